#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/kit/ProgressPanelDelegate.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

enum class ProgressPanelMode {
    Spinner,      // a spinning indicator above the label (the default)
    Determinate,  // a round pie filled by progress
    Annular,      // a ring filled by progress
    Bar,          // a horizontal bar filled by progress
    CustomView,   // the custom view above the label (a checkmark image, say)
    Text,         // the labels alone
};

enum class ProgressPanelAnimation { Fade, Zoom };

// A modal panel over a view: a dim rounded box with an indicator and up to two labels, centred
// on the view (moved by the offsets). The panel covers the whole view it is added to and takes
// the touches meant for it, as long as it is shown.
//
// While shown it reports itself on the NoticeBoard (text and custom view as a message, spinner
// as waiting, the determinate modes as progress) so that the automation can read it; the
// report goes when the hide starts or when the panel leaves its superview.
//
// Setters, show and hide may be called from any thread: off the main thread they are carried
// out on the main run loop, in the order they were called. Getters belong to the main thread.
class ProgressPanel : public UIView {
  public:
    // Made for the view: covers its bounds. It is not added to it; the caller adds it.
    explicit ProgressPanel(const std::shared_ptr<UIView>& view);
    ~ProgressPanel() override;

    // Makes a panel for the view, adds it on top and shows it.
    static std::shared_ptr<ProgressPanel> showAddedTo(const std::shared_ptr<UIView>& view,
                                                      bool animated);
    // The front-most panel among the view's subviews, or none.
    static std::shared_ptr<ProgressPanel> panelForView(const UIView& view);

    // How long the fades (and zooms) of show and hide take.
    static constexpr double animationDuration = 0.3;

    ProgressPanelMode mode() const { return mode_; }
    void setMode(ProgressPanelMode mode);
    ProgressPanelAnimation animationType() const { return animation_; }
    void setAnimationType(ProgressPanelAnimation animation);
    const std::string& labelText() const { return label_->text(); }
    void setLabelText(std::string text);
    const std::string& detailsLabelText() const { return details_->text(); }
    void setDetailsLabelText(std::string text);
    std::shared_ptr<UIFont> labelFont() const { return label_->font(); }
    void setLabelFont(std::shared_ptr<UIFont> font);
    std::shared_ptr<UIFont> detailsLabelFont() const { return details_->font(); }
    void setDetailsLabelFont(std::shared_ptr<UIFont> font);
    // 0..1, shown by the determinate modes.
    double progress() const { return progress_; }
    void setProgress(double progress);
    const std::shared_ptr<UIView>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<UIView> view);
    // Space between the box's edge and its contents, and between the box and the view's edge.
    double margin() const { return margin_; }
    void setMargin(double margin);
    // The box's centre lies this far right of and below the centre of the view.
    double xOffset() const { return xOffset_; }
    void setXOffset(double offset);
    double yOffset() const { return yOffset_; }
    void setYOffset(double offset);
    CGSize minSize() const { return minSize_; }
    void setMinSize(CGSize size);
    // The box colour; none is black at 0.8.
    const std::shared_ptr<UIColor>& color() const { return color_; }
    void setColor(std::shared_ptr<UIColor> color);
    double cornerRadius() const { return std::as_const(*box_).layer().cornerRadius; }
    void setCornerRadius(double radius);
    bool dimBackground() const { return dimBackground_; }
    void setDimBackground(bool dim);
    bool removeFromSuperViewOnHide() const { return removeOnHide_; }
    void setRemoveFromSuperViewOnHide(bool remove);
    // Told once for each hide, when it has finished; held weakly.
    std::shared_ptr<NSObject> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<NSObject>& delegate);

    void show(bool animated);
    // The delegate is told when the fade is over (at once when not animated).
    void hide(bool animated);
    // Hides after the delay on the main run loop; the pending hide keeps the panel alive.
    void hide(bool animated, double delay);
    // Shows the panel, runs the task on the background queue and hides the panel when it
    // returns. The task may change the panel through its setters.
    void showWhileExecuting(std::function<void()> task, bool animated);
    // Shown and not yet hiding.
    bool isShown() const { return shown_; }

    // The parts, for reading; the panel lays them out.
    const std::shared_ptr<UIView>& box() const { return box_; }
    const std::shared_ptr<UIView>& indicator() const { return indicator_; }
    const std::shared_ptr<UILabel>& label() const { return label_; }
    const std::shared_ptr<UILabel>& detailsLabel() const { return details_; }

    bool receiveTap(CGPoint point) override;
    void layoutSubviews() override;

  protected:
    void didMoveToSuperview() override;

  private:
    // Runs the change now on the main thread, else posts it there.
    void onMain(std::function<void(ProgressPanel&)> change);
    void showNow(bool animated);
    void hideNow(bool animated);
    void finishHide(std::uint64_t generation);
    // The zoom of the show and hide animations, over the turn that keeps the panel upright.
    void setZoom(double zoom);
    void tellDelegate();
    void replaceIndicator();
    void applyProgress();
    void arrange();
    void report();
    void withdraw();

    ProgressPanelMode mode_ = ProgressPanelMode::Spinner;
    ProgressPanelAnimation animation_ = ProgressPanelAnimation::Fade;
    double progress_ = 0;
    double margin_ = 20;
    double xOffset_ = 0;
    double yOffset_ = 0;
    CGSize minSize_;
    bool dimBackground_ = false;
    bool removeOnHide_ = false;
    bool shown_ = false;
    bool reported_ = false;
    std::uint64_t generation_ = 0;
    CGAffineTransform upright_;
    std::shared_ptr<UIColor> color_;
    std::shared_ptr<UIView> box_;
    std::shared_ptr<UIView> indicator_;
    std::shared_ptr<UIView> customView_;
    std::shared_ptr<UILabel> label_;
    std::shared_ptr<UILabel> details_;
    std::weak_ptr<NSObject> delegate_;
};
