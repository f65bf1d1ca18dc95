#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UIResponder.h"
#include "platform/uikit/UIView.h"

class UINavigationController;

// A screen: its view is made on first use, from the interface file it names when it names one,
// then viewDidLoad runs. Appearance callbacks come from the window or the container it is in.
class UIViewController : public UIResponder {
  public:
    UIViewController() = default;
    explicit UIViewController(std::string nibName) : nibName_(std::move(nibName)) {}
    ~UIViewController() override;

    // Names the interface file (resources/<name>.json) the view is loaded from.
    void initWithNibName(std::string nibName, const void* bundle = nullptr);
    const std::string& nibName() const { return nibName_; }

    const std::shared_ptr<UIView>& view();
    void setView(std::shared_ptr<UIView> view);
    bool isViewLoaded() const { return static_cast<bool>(view_); }
    // Why the interface file could not be loaded ("" when it was); the view is then empty.
    const std::string& loadError() const { return loadError_; }

    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool) {}
    virtual void viewDidAppear(bool) {}
    virtual void viewWillDisappear(bool) {}
    virtual void viewDidDisappear(bool) {}
    virtual void didReceiveMemoryWarning() {}
    virtual bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) {
        return orientation == UIInterfaceOrientation::Portrait;
    }

    // The stack the screen is on; null when it is on none.
    std::shared_ptr<UINavigationController> navigationController() const;
    UIViewController* parentViewController() const { return parent_; }
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::shared_ptr<UINavigationItem>& navigationItem();
    bool isAppeared() const { return phase_ == Phase::Appeared; }

    // A screen shown over the whole window; the screens under it disappear meanwhile. Animated
    // changes end after kModalDuration on the run loop, then the completion runs.
    static constexpr double kModalDuration = 0.4;
    void presentViewController(const std::shared_ptr<UIViewController>& controller, bool animated,
                               std::function<void()> completion = nullptr);
    // Dismisses what this screen presented (or, for a presented screen, itself).
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = nullptr);
    const std::shared_ptr<UIViewController>& presentedViewController() const { return presented_; }
    UIViewController* presentingViewController() const { return presenting_; }

    // Appearance as a window or a container drives it: will… at the start, did… at the end.
    virtual void beginAppearanceTransition(bool appearing, bool animated = false);
    virtual void endAppearanceTransition();

    UIResponder* nextResponder() const override;

  protected:
    friend class UINavigationController;
    void setParent(UIViewController* parent) { parent_ = parent; }
    bool isOnScreen() const { return phase_ == Phase::Appearing || phase_ == Phase::Appeared; }

  private:
    enum class Phase { Disappeared, Appearing, Appeared, Disappearing };

    std::string nibName_;
    std::shared_ptr<UIView> view_;
    std::string loadError_;
    std::string title_;
    std::shared_ptr<UINavigationItem> navigationItem_;
    UIViewController* parent_ = nullptr;
    std::shared_ptr<UIViewController> presented_;
    UIViewController* presenting_ = nullptr;
    Phase phase_ = Phase::Disappeared;
    bool animated_ = false;
    bool loading_ = false;
};
