#pragma once

#include <memory>

#include "platform/uikit/UIView.h"

class UIViewController;

// The root of a view tree on the screen. It holds the root view controller, whose view fills
// it, and delivers touches: a tap goes to the view the hit test finds and up its superviews
// until a control or a recognizer takes it; when none does, the hit view gets the touches,
// which travel up the responder chain.
class UIWindow : public UIView {
  public:
    using UIView::UIView;
    ~UIWindow() override;

    const std::shared_ptr<UIViewController>& rootViewController() const { return root_; }
    // Replaces the root; the old one's view leaves the window and the old stack is released.
    void setRootViewController(std::shared_ptr<UIViewController> controller);
    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    bool isVisible() const { return visible_; }

    // A tap at a point in window coordinates; the view that took it or got its touches, or
    // null when nothing is there to touch. A tap on the keyboard presses its key and returns
    // the window.
    std::shared_ptr<UIView> sendTap(CGPoint point);
    // A drag starting at a point; the view that took it, or null.
    std::shared_ptr<UIView> sendDrag(CGPoint point, CGPoint translation);
    // The first movement of a drag that goes on: the view that follows it, or null; then each
    // movement so far and the end go to that view through moveDrag and endDrag.
    std::shared_ptr<UIView> beginDrag(CGPoint point, CGPoint translation);
    void moveDrag(const std::shared_ptr<UIView>& view, CGPoint translation);
    // A movement in window coordinates as the view sees it (turned with a turned screen).
    static CGPoint translationIn(const UIView& view, CGPoint point, CGPoint translation);

  private:
    void showRoot();

    std::shared_ptr<UIViewController> root_;
    bool visible_ = false;
    CGPoint dragStart_;
};
