/*
 * Keeps a stack of screens and shows the top one's view under the navigation bar. Push, pop and
 * replace each hand changeStack a function from the old stack to the new one; performChange then
 * swaps the stack, the views, the bar's item and the appearance calls. Changes asked for during a
 * running change wait in a queue. An animated change on screen leaves its closing calls in
 * pendingEnd_, which finishTransition runs from a timer, or earlier when another change or
 * appearance transition begins.
 */
#include "platform/uikit/UINavigationController.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIScreen.h"

namespace {

// The controller's own view, which lays its content out again when it is resized.
class NavigationView : public UIView {
  public:
    NavigationView(const CGRect& frame, std::function<void()> layout)
        : UIView(frame), layout_(std::move(layout)) {}
    void layoutSubviews() override { layout_(); }

  private:
    std::function<void()> layout_;
};

bool contains(const std::vector<std::shared_ptr<UIViewController>>& stack,
              const UIViewController* controller) {
    return std::any_of(stack.begin(), stack.end(),
                       [&](const auto& c) { return c.get() == controller; });
}

}  // namespace

UINavigationController::UINavigationController(std::shared_ptr<UIViewController> root) {
    if (!root) return;
    adopt(root);
    stack_.push_back(std::move(root));
}

UINavigationController::~UINavigationController() {
    if (pending_) pending_->invalidate();
    // A screen may outlive this controller through other owners, so its parent, set from a plain
    // this pointer, is cleared. One that has since been given another parent keeps it.
    for (auto& controller : stack_) {
        if (controller->parentViewController() == this) controller->setParent(nullptr);
    }
}

void UINavigationController::adopt(const std::shared_ptr<UIViewController>& controller) {
    controller->setParent(this);
}

std::shared_ptr<UIViewController> UINavigationController::topViewController() const {
    return stack_.empty() ? nullptr : stack_.back();
}

const std::shared_ptr<UINavigationBar>& UINavigationController::navigationBar() {
    if (!bar_) {
        double width = UIScreen::mainScreen()->bounds().size.width;
        bar_ = std::make_shared<UINavigationBar>(CGRectMake(0, 0, width, UINavigationBar::kHeight));
        bar_->setHidden(barHidden_);
    }
    return bar_;
}

void UINavigationController::setNavigationBar(std::shared_ptr<UINavigationBar> bar) {
    if (!bar || isViewLoaded()) return;
    bar_ = std::move(bar);
    bar_->setHidden(barHidden_);
}

void UINavigationController::loadView() {
    auto view = std::make_shared<NavigationView>(
        UIScreen::mainScreen()->bounds(), [weak = weak_from_this()] {
            auto self = weak.lock();
            if (!self) return;
            static_cast<UINavigationController&>(*self).layoutContent();
        });
    // The view is set before the rest because contentFrame and layoutContent check isViewLoaded:
    // without it the first would give the screen's bounds and the second would return at once.
    setView(view);
    view->addSubview(navigationBar());
    if (auto top = topViewController()) {
        top->view()->setFrame(contentFrame());
        view->insertSubviewBelow(top->view(), bar_.get());
    }
    layoutContent();
    showTopItem();
}

CGRect UINavigationController::contentFrame() const {
    if (!isViewLoaded()) return UIScreen::mainScreen()->bounds();
    CGRect b = const_cast<UINavigationController*>(this)->view()->bounds();
    if (barHidden_) return CGRectMake(0, 0, b.size.width, b.size.height);
    // With the bar shown, a 320×480 view leaves a content frame of (0, 44, 320, 436).
    return CGRectMake(0, UINavigationBar::kHeight, b.size.width,
                      b.size.height - UINavigationBar::kHeight);
}

void UINavigationController::layoutContent() {
    if (!isViewLoaded()) return;
    CGRect b = view()->bounds();
    navigationBar()->setFrame(CGRectMake(0, 0, b.size.width, UINavigationBar::kHeight));
    if (auto top = topViewController(); top && top->isViewLoaded())
        top->view()->setFrame(contentFrame());
}

void UINavigationController::setNavigationBarHidden(bool hidden, bool) {
    barHidden_ = hidden;
    navigationBar()->setHidden(hidden);
    layoutContent();
}

void UINavigationController::showTopItem() {
    if (!bar_) return;
    auto top = topViewController();
    std::shared_ptr<UINavigationItem> previous;
    if (stack_.size() >= 2) previous = stack_[stack_.size() - 2]->navigationItem();
    // The target is passed as a weak pointer: the controller owns the bar, so a strong one kept
    // there would form a cycle.
    TargetAction back(weak_from_this(), [](NSObject& target, const id&) {
        static_cast<UINavigationController&>(target).popViewControllerAnimated(true);
    });
    bar_->showItem(top ? top->navigationItem() : nullptr, previous, std::move(back));
}

void UINavigationController::finishTransition() {
    if (pending_) pending_->invalidate();
    pending_.reset();
    // The closing calls are taken out of the member before they run, so a callback that starts
    // another change or calls finishTransition again cannot run them twice.
    auto end = std::move(pendingEnd_);
    pendingEnd_ = nullptr;
    if (end) end();
}

void UINavigationController::changeStack(std::function<Stack(const Stack&)> next, bool animated) {
    // Appearance callbacks may push or pop while a change is under way. Such a change is queued as
    // a function, not as a finished stack, so it acts on the stack as it stands at its turn: with
    // [A, B], a pop whose callback pushes C ends as [A, C].
    if (changing_) {
        deferred_.emplace_back(std::move(next), animated);
        return;
    }
    changing_ = true;
    performChange(next(stack_), animated);
    while (!deferred_.empty()) {
        // Each entry is moved out and erased before it runs, because its callbacks can append to
        // the queue and invalidate references into it.
        auto [change, changeAnimated] = std::move(deferred_.front());
        deferred_.erase(deferred_.begin());
        performChange(change(stack_), changeAnimated);
    }
    changing_ = false;
}

void UINavigationController::performChange(std::vector<std::shared_ptr<UIViewController>> next,
                                           bool animated) {
    // The previous transition closes first, so its did… calls come before this change's will…
    // calls.
    finishTransition();
    auto old = topViewController();
    auto previous = std::move(stack_);
    for (auto& controller : next) adopt(controller);
    stack_ = std::move(next);
    auto top = topViewController();
    // Screens that left the stack lose it once their disappearance is over.
    auto release = [this, previous] {
        // Tested against stack_ as it is when this runs: a screen still there, or already given
        // another parent, keeps its parent. The captured copy of the old stack keeps popped
        // screens alive until then.
        for (auto& controller : previous) {
            if (controller->parentViewController() == this && !contains(stack_, controller.get()))
                controller->setParent(nullptr);
        }
    };
    // An unchanged top, such as when only lower screens are replaced, needs no view swap or
    // appearance calls, but the bar is refreshed since its back button depends on the screen
    // below.
    if (!isViewLoaded() || top == old) {
        release();
        showTopItem();
        return;
    }
    bool live = isOnScreen();
    // Loads a new top's view now, so viewDidLoad comes before either will… call.
    if (top) top->view();
    if (live && old) old->beginAppearanceTransition(false, animated);
    if (live && top) top->beginAppearanceTransition(true, animated);
    if (old && old->isViewLoaded()) old->view()->removeFromSuperview();
    if (top) {
        top->view()->setFrame(contentFrame());
        view()->insertSubviewBelow(top->view(), bar_.get());
    }
    showTopItem();
    auto end = [old, top, release, live] {
        release();
        if (!live) return;
        if (old) old->endAppearanceTransition();
        if (top) top->endAppearanceTransition();
    };
    if (!animated || !live) {
        end();
        return;
    }
    pendingEnd_ = end;
    std::weak_ptr<NSObject> weak = weak_from_this();
    pending_ = RunLoop::main().performAfterDelay(kTransitionDuration, [weak] {
        if (auto nav = std::dynamic_pointer_cast<UINavigationController>(weak.lock()))
            nav->finishTransition();
    });
}

void UINavigationController::pushViewController(const std::shared_ptr<UIViewController>& controller,
                                                bool animated) {
    if (!controller) return;
    changeStack(
        [controller](const Stack& stack) {
            if (contains(stack, controller.get())) return stack;
            auto next = stack;
            next.push_back(controller);
            return next;
        },
        animated);
}

std::shared_ptr<UIViewController> UINavigationController::popViewControllerAnimated(bool animated) {
    if (stack_.size() <= 1) return nullptr;
    auto popped = stack_.back();
    changeStack(
        [](const Stack& stack) {
            return stack.size() <= 1 ? stack : Stack(stack.begin(), stack.end() - 1);
        },
        animated);
    return popped;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToViewController(
    const std::shared_ptr<UIViewController>& controller, bool animated) {
    auto at = std::find(stack_.begin(), stack_.end(), controller);
    if (!controller || at == stack_.end()) return {};
    std::vector<std::shared_ptr<UIViewController>> popped(at + 1, stack_.end());
    if (popped.empty()) return {};
    // The function keeps its own copy of controller: popToRootViewControllerAnimated passes a
    // reference into stack_, which performChange moves from. The search is repeated because the
    // stack may differ by the time a queued change runs.
    changeStack(
        [controller](const Stack& stack) {
            auto found = std::find(stack.begin(), stack.end(), controller);
            return found == stack.end() ? stack : Stack(stack.begin(), found + 1);
        },
        animated);
    return popped;
}

std::vector<std::shared_ptr<UIViewController>>
UINavigationController::popToRootViewControllerAnimated(bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(stack_.front(), animated);
}

void UINavigationController::setViewControllers(
    std::vector<std::shared_ptr<UIViewController>> controllers, bool animated) {
    std::vector<std::shared_ptr<UIViewController>> unique;
    // Nulls and repeats are dropped and the first occurrence is kept: [A, null, B, A] becomes [A,
    // B].
    for (auto& controller : controllers) {
        if (controller && !contains(unique, controller.get())) unique.push_back(controller);
    }
    changeStack([unique](const Stack&) { return unique; }, animated);
}

void UINavigationController::beginAppearanceTransition(bool appearing, bool animated) {
    // Closes a running push or pop first, so the top screen gets its pending did… call before the
    // new will… call is passed on.
    finishTransition();
    UIViewController::beginAppearanceTransition(appearing, animated);
    if (auto top = topViewController()) top->beginAppearanceTransition(appearing, animated);
}

void UINavigationController::endAppearanceTransition() {
    UIViewController::endAppearanceTransition();
    if (auto top = topViewController()) top->endAppearanceTransition();
}
