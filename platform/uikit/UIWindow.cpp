/*
 * Keeps the root controller's view in the window and routes touches to the views under them.
 * Setting a root before the window is visible only stores it; makeKeyAndVisible shows it, and
 * later roots are swapped in at once. Taps and drags are offered from the hit view upwards until
 * one view accepts. A drag then stays with that view, its movements converted from the start point
 * that beginDrag stored.
 */
#include "platform/uikit/UIWindow.h"

#include "platform/uikit/Keyboard.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIEvent.h"
#include "platform/uikit/UIViewController.h"

UIWindow::~UIWindow() = default;

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
    if (controller == root_) return;
    // The local owner keeps the old controller alive through its disappearance, while root_
    // already names the new one.
    auto old = std::move(root_);
    root_ = std::move(controller);
    if (old) {
        if (visible_) old->beginAppearanceTransition(false);
        if (old->isViewLoaded()) old->view()->removeFromSuperview();
        if (visible_) old->endAppearanceTransition();
    }
    if (visible_) showRoot();
}

void UIWindow::showRoot() {
    if (!root_) return;
    auto view = root_->view();
    view->setFrame(bounds());
    // The view is added between the two calls, so the controller's appearance is bracketed around
    // its entry into the window.
    root_->beginAppearanceTransition(true);
    addSubview(view);
    root_->endAppearanceTransition();
}

void UIWindow::makeKeyAndVisible() {
    makeKeyWindow();
    if (visible_) return;
    // Set once, so a repeated call only makes the window key again.
    visible_ = true;
    setHidden(false);
    showRoot();
}

void UIWindow::makeKeyWindow() {
    UIApplication::sharedApplication()->setKeyWindow(self<UIWindow>());
}

bool UIWindow::isKeyWindow() const {
    return UIApplication::sharedApplication()->keyWindow().get() == this;
}

std::shared_ptr<UIView> UIWindow::sendTap(CGPoint point) {
    // The keyboard lies over the window: a touch on it is a key, not a touch outside the field.
    if (Keyboard::tapAt(Keyboard::interfacePointOf(point))) return self<UIView>();
    layoutIfNeeded();
    auto hit = hitTest(point);
    for (auto view = hit; view;
         view = view->superview() ? view->superview()->self<UIView>() : nullptr) {
        // The null view stands for window coordinates. If a label inside a button declines, the
        // button is asked next, with the point in its own coordinates.
        if (view->receiveTap(view->convertPointFromView(point, nullptr))) return view;
    }
    if (!hit) return nullptr;
    UITouches touches{UITouch(point, hit)};
    UIEvent event;
    hit->touchesBegan(touches, &event);
    hit->touchesEnded(touches, &event);
    return hit;
}

std::shared_ptr<UIView> UIWindow::sendDrag(CGPoint point, CGPoint translation) {
    auto view = beginDrag(point, translation);
    if (!view) return nullptr;
    moveDrag(view, translation);
    view->endDrag();
    return view;
}

// Converting both ends and subtracting cancels the view's position and leaves its turn and scale:
// a movement of (10, 0) stays (10, 0) in a view that is merely offset, but is (0, -10) in one
// turned by pi/2.
CGPoint UIWindow::translationIn(const UIView& view, CGPoint point, CGPoint translation) {
    CGPoint from = view.convertPointFromView(point, nullptr);
    CGPoint to =
        view.convertPointFromView({point.x + translation.x, point.y + translation.y}, nullptr);
    return {to.x - from.x, to.y - from.y};
}

std::shared_ptr<UIView> UIWindow::beginDrag(CGPoint point, CGPoint translation) {
    if (Keyboard::coversWindowPoint(point)) return nullptr;
    layoutIfNeeded();
    auto hit = hitTest(point);
    for (auto view = hit; view;
         view = view->superview() ? view->superview()->self<UIView>() : nullptr) {
        if (view->beginDrag(translationIn(*view, point, translation))) {
            dragStart_ = point;
            return view;
        }
    }
    return nullptr;
}

// The translation is the whole way from dragStart_, not the step since the last call. The window
// keeps one start, so it follows one drag at a time.
void UIWindow::moveDrag(const std::shared_ptr<UIView>& view, CGPoint translation) {
    if (view) view->moveDrag(translationIn(*view, dragStart_, translation));
}
