#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/DisplayChanges.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIResponder.h"

class DrawingContext;
class UIGestureRecognizer;
class UIWindow;

// Layer properties, stored for drawing.
struct ViewLayer {
    double cornerRadius = 0;
    double borderWidth = 0;
    std::shared_ptr<UIColor> borderColor;
    std::shared_ptr<UIColor> shadowColor;
    CGSize shadowOffset{0, -3};
    double shadowOpacity = 0;
    double shadowRadius = 3;
    bool masksToBounds = false;
};

enum class UIViewAnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

namespace UIViewAnimationOptions {
constexpr unsigned AllowUserInteraction = 1u << 1;
constexpr unsigned BeginFromCurrentState = 1u << 2;
constexpr unsigned Repeat = 1u << 3;
constexpr unsigned Autoreverse = 1u << 4;
constexpr unsigned CurveEaseInOut = 0u << 16;
constexpr unsigned CurveEaseIn = 1u << 16;
constexpr unsigned CurveEaseOut = 2u << 16;
constexpr unsigned CurveLinear = 3u << 16;
}  // namespace UIViewAnimationOptions

namespace UIViewAutoresizing {
constexpr unsigned None = 0;
constexpr unsigned FlexibleLeftMargin = 1u << 0;
constexpr unsigned FlexibleWidth = 1u << 1;
constexpr unsigned FlexibleRightMargin = 1u << 2;
constexpr unsigned FlexibleTopMargin = 1u << 3;
constexpr unsigned FlexibleHeight = 1u << 4;
constexpr unsigned FlexibleBottomMargin = 1u << 5;
}  // namespace UIViewAutoresizing

// One animation as committed: its name (empty for block animations), timing and when it began.
struct AnimationRecord {
    std::string name;
    double duration = 0;
    double delay = 0;
    unsigned options = 0;
    UIViewAnimationCurve curve = UIViewAnimationCurve::EaseInOut;
    double startTime = 0;
};

// A rectangle of the screen in a tree of views. The frame is the centre and the size of the
// bounds; the bounds' origin shifts what the subviews show (a scroll view's content offset).
// The transform turns and scales the view about its centre, for drawing, hit testing and
// conversions alike; the frame is then the box the turned bounds take.
class UIView : public UIResponder {
  public:
    UIView() = default;
    explicit UIView(const CGRect& frame);
    ~UIView() override;

    // Geometry.
    CGRect frame() const;
    virtual void setFrame(const CGRect& frame);
    const CGRect& bounds() const { return bounds_; }
    virtual void setBounds(const CGRect& bounds);
    CGPoint center() const { return center_; }
    void setCenter(CGPoint center) { setShown(center_, center); }
    const CGAffineTransform& transform() const { return transform_; }
    void setTransform(const CGAffineTransform& t) { setShown(transform_, t); }

    // Appearance and interaction.
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { setShown(hidden_, hidden); }
    bool isUserInteractionEnabled() const { return userInteraction_; }
    void setUserInteractionEnabled(bool enabled) { userInteraction_ = enabled; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::shared_ptr<UIColor>& backgroundColor() const { return background_; }
    void setBackgroundColor(std::shared_ptr<UIColor> color) {
        setShown(background_, std::move(color));
    }
    bool clipsToBounds() const { return layer_.masksToBounds; }
    void setClipsToBounds(bool clips) { setShown(layer_.masksToBounds, clips); }
    // The layer's fields are set directly, so taking it to change them marks the view.
    ViewLayer& layer() {
        layerChanged();
        return layer_;
    }
    const ViewLayer& layer() const { return layer_; }
    // The outlet name the interface file gave the view; the automation finds views by it.
    const std::string& outletName() const { return outletName_; }
    void setOutletName(std::string name) { outletName_ = std::move(name); }
    // The text a person reads on the view, for the automation and dumps.
    virtual std::string shownText() const { return ""; }

    // The tree, in z-order from back to front.
    UIView* superview() const { return superview_; }
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    void addSubview(const std::shared_ptr<UIView>& view);
    void insertSubview(const std::shared_ptr<UIView>& view, std::size_t index);
    void insertSubviewBelow(const std::shared_ptr<UIView>& view, const UIView* sibling);
    void insertSubviewAbove(const std::shared_ptr<UIView>& view, const UIView* sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const UIView* view);
    void sendSubviewToBack(const UIView* view);
    bool isDescendantOfView(const UIView* view) const;
    // This view or the first descendant, depth first, with the tag.
    std::shared_ptr<UIView> viewWithTag(int tag);
    UIWindow* window() const;
    // Where this view shows in its window's coordinates, with its shadow and what it draws
    // beyond its bounds; nothing while it is not on screen (outside every window, hidden, or
    // outside what a clipping superview shows).
    std::optional<CGRect> shownArea() const;
    UIResponder* nextResponder() const override;
    // The screen whose root view this is, for the responder chain.
    void setViewController(UIResponder* controller) { controller_ = controller; }
    // A view drawn as part of another without being its subview (a button's title label):
    // its changes show where the host is.
    void setDrawingHost(const UIView* host) { host_ = host; }

    // Coordinates; a null view means the window's (the root's) coordinates.
    CGPoint convertPointToView(CGPoint point, const UIView* view) const;
    CGPoint convertPointFromView(CGPoint point, const UIView* view) const;
    CGRect convertRectToView(const CGRect& rect, const UIView* view) const;
    CGRect convertRectFromView(const CGRect& rect, const UIView* view) const;

    // Touches: hidden views, nearly transparent views and views that take no interaction get
    // none, nor do their subviews.
    virtual bool pointInside(CGPoint point) const;
    virtual std::shared_ptr<UIView> hitTest(CGPoint point);
    // Whether this view can take touches at all (subclasses add their own conditions).
    virtual bool acceptsTouches() const;
    // A tap that hit this view or a subview that did not take it; true when taken.
    virtual bool receiveTap(CGPoint point);
    // A drag by a translation, begun, moved and ended at once; scrolling views take it.
    bool receiveDrag(CGPoint translation);
    // A drag as the finger moves: begun with the first movement (false when this view does
    // not follow it), moved by the whole translation so far, then ended when the finger lifts.
    virtual bool beginDrag(CGPoint translation);
    virtual void moveDrag(CGPoint translation);
    virtual void endDrag();
    void addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    void removeGestureRecognizer(const UIGestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const {
        return recognizers_;
    }
    // Resigns the first responder if it is this view or inside it.
    bool endEditing(bool force);

    // Layout and drawing. When a view's size changes, subviews with an autoresizing mask follow
    // it: the change is shared among their flexible margins and length.
    unsigned autoresizingMask() const { return autoresizing_; }
    void setAutoresizingMask(unsigned mask) { autoresizing_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool resizes) { autoresizesSubviews_ = resizes; }
    virtual void setNeedsLayout();
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    virtual CGSize sizeThatFits(CGSize size) const { return size; }
    void sizeToFit();
    // What drawRect draws changed: the view draws again, and the screen if it is on one.
    void setNeedsDisplay();
    bool needsDisplay() const { return needsDisplay_; }
    virtual void drawRect(const CGRect& rect);
    // Sent to every view an interface file made, once its outlets and actions are bound.
    virtual void awakeFromNib() {}
    // Draws this view and its visible subviews into the context.
    void render(DrawingContext& context);

    // Animations: the end values are set at once and the completion runs on the run loop after
    // the delay and the duration.
    static void animateWithDuration(double duration, const std::function<void()>& animations);
    static void animateWithDuration(double duration, const std::function<void()>& animations,
                                    std::function<void(bool)> completion);
    static void animateWithDuration(double duration, double delay, unsigned options,
                                    const std::function<void()>& animations,
                                    std::function<void(bool)> completion);
    static void beginAnimations(const std::string& name, void* context = nullptr);
    static void setAnimationDuration(double duration);
    static void setAnimationDelay(double delay);
    static void setAnimationCurve(UIViewAnimationCurve curve);
    static void setAnimationDidStop(std::function<void()> didStop);
    static void commitAnimations();
    static const std::vector<AnimationRecord>& animationLog();
    static void clearAnimationLog();

  protected:
    // Marks the area this view shows for a new frame when it is on screen.
    void displayChanged() const;
    // Sets a property that drawing shows; only a different value marks the screen, both where
    // the view was and where it is now.
    template <class T, class V>
    void setShown(T& field, V&& value) {
        if (DisplayChanges::same(field, static_cast<const T&>(value))) return;
        displayChanged();
        field = std::forward<V>(value);
        displayChanged();
    }

    virtual void didMoveToSuperview() {}
    virtual void didMoveToWindow() {}

  private:
    void resized(CGSize old);
    // The layer is changed after it is handed out, to a reach not known yet: the whole screen.
    void layerChanged() const;
    // What this view draws, in its bounds' coordinates: the bounds, the shadow, and the
    // subviews' when it does not clip them.
    CGRect drawnExtent() const;
    // Whether the view and every view above it show, up to a window (through the view it is
    // drawn into, if any): the cheap half of shownArea(), asked before its extent is worked out.
    bool inShownWindow() const;
    void resizeWithOldSuperviewSize(CGSize old, CGSize now);
    void detach();
    void attach(const std::shared_ptr<UIView>& view, std::size_t index);
    void notifyMovedToWindow();
    std::size_t indexOf(const UIView* view) const;
    std::shared_ptr<UIView> hitTestSubviews(CGPoint point);
    // A point of this view's bounds in its superview's, and back.
    CGPoint pointToSuperview(CGPoint point) const;
    CGPoint pointFromSuperview(CGPoint point) const;

    CGPoint center_;
    CGRect bounds_;
    CGAffineTransform transform_;
    double alpha_ = 1.0;
    bool hidden_ = false;
    bool userInteraction_ = true;
    int tag_ = 0;
    std::shared_ptr<UIColor> background_;
    ViewLayer layer_;
    std::string outletName_;
    UIView* superview_ = nullptr;
    const UIView* host_ = nullptr;
    UIResponder* controller_ = nullptr;
    std::vector<std::shared_ptr<UIView>> subviews_;
    std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers_;
    unsigned autoresizing_ = UIViewAutoresizing::None;
    bool autoresizesSubviews_ = true;
    bool needsLayout_ = false;
    bool layoutPosted_ = false;
    bool needsDisplay_ = false;
};
