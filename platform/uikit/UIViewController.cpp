/*
 * Loads a screen's view on first use, steps the screen through its appearance phases and shows or
 * dismisses modal screens. Presenting links two controllers, the presenter owning the presented
 * one and the latter pointing back without owning. Both then begin their transitions, the window's
 * views change at once, and finishModal() ends the transitions now or on the run loop. The phase
 * decides which callbacks go out, so a begin must come before its end.
 */
#include "platform/uikit/UIViewController.h"

#include <cstdio>

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/InterfaceLoader.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"

UIViewController::~UIViewController() {
    // The view and the presented screen may have other owners and outlive this one, so their plain
    // pointers back to it are cleared.
    if (view_) view_->setViewController(nullptr);
    if (presented_) presented_->presenting_ = nullptr;
}

namespace {

// The screen that stands for this one on the window: its outermost container.
UIViewController* outermost(UIViewController* controller) {
    while (controller->parentViewController()) controller = controller->parentViewController();
    return controller;
}

// Ends both transitions now, or after the duration when animated, then runs the completion.
void finishModal(const std::shared_ptr<UIViewController>& leaving,
                 const std::shared_ptr<UIViewController>& coming, bool animated,
                 std::function<void()> completion) {
    // The shared pointers keep both screens alive until a delayed end has run. The leaving screen
    // ends first, so its viewDidDisappear comes before the other's viewDidAppear.
    auto end = [leaving, coming, completion = std::move(completion)] {
        leaving->endAppearanceTransition();
        coming->endAppearanceTransition();
        if (completion) completion();
    };
    if (!animated) {
        end();
        return;
    }
    RunLoop::main().performAfterDelay(UIViewController::kModalDuration, end);
}

}  // namespace

void UIViewController::presentViewController(const std::shared_ptr<UIViewController>& controller,
                                             bool animated, std::function<void()> completion) {
    auto* base = outermost(this);
    UIWindow* window = base->isViewLoaded() ? base->view()->window() : nullptr;
    // Nothing happens, and the completion does not run, when this screen already presents one, the
    // other is already presented, or the outermost container's view is in no window.
    if (!controller || presented_ || controller->presenting_ || !window) return;
    presented_ = controller;
    controller->presenting_ = this;
    // The link is kept on this screen, but the callbacks go to its outermost container, whose view
    // the new one covers.
    auto leaving = base->self<UIViewController>();
    auto& view = controller->view();
    // Loading and sizing come before the transition begins, so viewWillAppear finds the view at
    // the window's size.
    view->setFrame(window->bounds());
    leaving->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
    window->addSubview(view);
    finishModal(leaving, controller, animated, std::move(completion));
}

void UIViewController::dismissViewControllerAnimated(bool animated,
                                                     std::function<void()> completion) {
    // A presented screen with nothing above it hands the call to its presenter. If A presented B
    // and B presented C, calling this on B or on C takes C away.
    if (!presented_ && presenting_) {
        presenting_->dismissViewControllerAnimated(animated, std::move(completion));
        return;
    }
    if (!presented_) return;
    // Moving it out leaves presented_ null, so the callbacks below may present again, while
    // leaving keeps the screen alive.
    auto leaving = std::move(presented_);
    leaving->presenting_ = nullptr;
    auto* base = outermost(this);
    auto coming = base->self<UIViewController>();
    leaving->beginAppearanceTransition(false, animated);
    coming->beginAppearanceTransition(true, animated);
    // viewWillDisappear has run with the view still in the window. The view goes at once even when
    // animated; only the end callbacks wait.
    if (leaving->isViewLoaded()) leaving->view()->removeFromSuperview();
    finishModal(leaving, coming, animated, std::move(completion));
}

void UIViewController::initWithNibName(std::string nibName, const void*) {
    nibName_ = std::move(nibName);
}

const std::shared_ptr<UIView>& UIViewController::view() {
    // While loadView() runs, a call from inside it gets the null view back instead of loading
    // again.
    if (view_ || loading_) return view_;
    loading_ = true;
    loadView();
    // Covers an empty interface name, a failed load and an override that sets no view, so
    // viewDidLoad has a view to work with.
    if (!view_) setView(std::make_shared<UIView>(UIScreen::mainScreen()->bounds()));
    loading_ = false;
    viewDidLoad();
    return view_;
}

void UIViewController::setView(std::shared_ptr<UIView> view) {
    if (view_) view_->setViewController(nullptr);
    view_ = std::move(view);
    if (view_) view_->setViewController(this);
}

void UIViewController::loadView() {
    if (nibName_.empty()) return;
    auto loaded = InterfaceLoader::load(nibName_, self<NSObject>());
    if (!loaded.ok()) {
        loadError_ = loaded.error;
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        return;
    }
    setView(loaded.objects.front());
}

std::shared_ptr<UINavigationController> UIViewController::navigationController() const {
    // The search starts at the parent, so a navigation controller does not find itself, and the
    // nearest one wins.
    for (auto* p = parent_; p; p = p->parent_) {
        if (auto* nav = dynamic_cast<UINavigationController*>(p)) {
            return std::dynamic_pointer_cast<UINavigationController>(nav->weak_from_this().lock());
        }
    }
    return nullptr;
}

void UIViewController::setTitle(std::string title) {
    title_ = std::move(title);
    navigationItem()->setTitle(title_);
}

const std::shared_ptr<UINavigationItem>& UIViewController::navigationItem() {
    if (!navigationItem_) {
        navigationItem_ = std::make_shared<UINavigationItem>();
        navigationItem_->setTitle(title_);
    }
    return navigationItem_;
}

void UIViewController::beginAppearanceTransition(bool appearing, bool animated) {
    // Stored even when the call is ignored below, so the did callback gets the flag of the latest
    // begin.
    animated_ = animated;
    if (appearing) {
        // A repeated begin sends no second callback. A screen still disappearing may turn back,
        // and then gets no viewDidDisappear for the transition it broke off.
        if (phase_ == Phase::Appeared || phase_ == Phase::Appearing) return;
        // Loaded first, so viewDidLoad comes before viewWillAppear.
        view();
        phase_ = Phase::Appearing;
        viewWillAppear(animated);
        return;
    }
    if (phase_ == Phase::Disappeared || phase_ == Phase::Disappearing) return;
    phase_ = Phase::Disappearing;
    viewWillDisappear(animated);
}

// In a settled phase this does nothing, so a late second end is harmless. The phase changes before
// the callback, which makes isAppeared() true inside viewDidAppear.
void UIViewController::endAppearanceTransition() {
    if (phase_ == Phase::Appearing) {
        phase_ = Phase::Appeared;
        viewDidAppear(animated_);
    } else if (phase_ == Phase::Disappearing) {
        phase_ = Phase::Disappeared;
        viewDidDisappear(animated_);
    }
}

UIResponder* UIViewController::nextResponder() const {
    if (view_ && view_->superview()) return view_->superview();
    return parent_;
}
