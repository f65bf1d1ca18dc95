#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Timer.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UIViewController.h"

// A stack of screens under a navigation bar. While the stack is on screen, a change of its top
// calls, in this order: the new top's viewDidLoad (when its view is new), the old top's
// viewWillDisappear, the new top's viewWillAppear, the old top's viewDidDisappear and the new
// top's viewDidAppear. Animated changes call the last two when the transition ends, after
// kTransitionDuration on the run loop; the stack itself changes at once.
class UINavigationController : public UIViewController {
  public:
    static constexpr double kTransitionDuration = 0.35;

    UINavigationController() = default;
    explicit UINavigationController(std::shared_ptr<UIViewController> root);
    ~UINavigationController() override;

    void pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated);
    // The popped screen, or null when only the root is left.
    std::shared_ptr<UIViewController> popViewControllerAnimated(bool animated);
    // The popped screens; none (and nothing happens) for a screen not on the stack.
    std::vector<std::shared_ptr<UIViewController>> popToViewController(
        const std::shared_ptr<UIViewController>& controller, bool animated);
    std::vector<std::shared_ptr<UIViewController>> popToRootViewControllerAnimated(bool animated);
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers,
                            bool animated = false);
    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return stack_; }
    std::shared_ptr<UIViewController> topViewController() const;
    std::shared_ptr<UIViewController> visibleViewController() const { return topViewController(); }

    const std::shared_ptr<UINavigationBar>& navigationBar();
    // A bar of the application's own class, in place of the plain one; before the view loads.
    void setNavigationBar(std::shared_ptr<UINavigationBar> bar);
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    // Ends a running animated transition at once (its did… calls run now).
    void finishTransition();

    void loadView() override;
    void beginAppearanceTransition(bool appearing, bool animated = false) override;
    void endAppearanceTransition() override;

  private:
    // Moves the stack to `next`, with the appearance calls when on screen.
    void changeStack(std::vector<std::shared_ptr<UIViewController>> next, bool animated);
    CGRect contentFrame() const;
    void layoutContent();
    void showTopItem();
    void adopt(const std::shared_ptr<UIViewController>& controller);

    std::vector<std::shared_ptr<UIViewController>> stack_;
    std::shared_ptr<UINavigationBar> bar_;
    bool barHidden_ = false;
    std::shared_ptr<Timer> pending_;
    std::function<void()> pendingEnd_;
};
