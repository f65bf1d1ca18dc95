/*
 * Keeps a tree of rectangles in which a superview owns its subviews through shared pointers and
 * they point back with raw ones. From the tree it works out where a view lies, what area of the
 * window it covers and which view a touch reaches. Centre, bounds and transform are the stored
 * geometry; the frame is derived from them, and conversions walk the tree one superview at a time.
 * A visible change marks the area shown before it and the area shown after it. A change of size
 * first autoresizes the subviews, then asks for a layout pass, which the run loop carries out
 * later. Drawing goes from back to front, hit testing from front to back.
 */
#include "platform/uikit/UIView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/DrawingContext.h"
#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIWindow.h"

UIView::UIView(const CGRect& frame) {
    setFrame(frame);
}

UIView::~UIView() {
    // Subviews and recognizers may be held elsewhere and outlive this view, so their raw pointers
    // to it are cleared here.
    for (auto& child : subviews_) child->superview_ = nullptr;
    for (auto& recognizer : recognizers_) recognizer->setView(nullptr);
}

namespace {
// Declared early because drawnExtent() and shownArea() use it before its definition below.
CGRect boxAround(const CGRect& rect, const std::function<CGPoint(CGPoint)>& convert);
}  // namespace

namespace {

// A turn by a quarter (or three quarters) swaps the axes.
bool swapsAxes(const CGAffineTransform& t) {
    // Both cosines vanish at 90 and 270 degrees. The tolerance is needed because a computed cosine
    // of 90 degrees is about 6e-17, not zero.
    return std::abs(t.a) < 1e-9 && std::abs(t.d) < 1e-9;
}

// Turns leave sines and cosines a hair off whole numbers; points snap back to them.
double snap(double v) {
    // Rounds to nine decimals: 6e-17 becomes 0 and 99.99999999999 becomes 100, so exact
    // comparisons of sizes and points still work after a turn.
    return std::round(v * 1e9) / 1e9;
}
CGPoint snap(CGPoint p) {
    return {snap(p.x), snap(p.y)};
}

}  // namespace

// The box the transformed bounds take in the superview, as the framework gives it.
CGRect UIView::frame() const {
    const double w = bounds_.size.width, h = bounds_.size.height;
    if (transform_.isIdentity()) return CGRectMake(center_.x - w / 2, center_.y - h / 2, w, h);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    // Corners are taken relative to the middle, since the transform works about the centre. Bounds
    // of 100 by 40 centred at (50, 20) and turned a quarter reach from -20 to 20 across and -50 to
    // 50 down, so the frame is (30, -30, 40, 100).
    for (CGPoint corner : {CGPoint{-w / 2, -h / 2}, CGPoint{w / 2, -h / 2}, CGPoint{-w / 2, h / 2},
                           CGPoint{w / 2, h / 2}}) {
        CGPoint p = transform_.apply(corner);
        x0 = first ? p.x : std::min(x0, p.x);
        y0 = first ? p.y : std::min(y0, p.y);
        x1 = first ? p.x : std::max(x1, p.x);
        y1 = first ? p.y : std::max(y1, p.y);
        first = false;
    }
    return CGRectMake(snap(center_.x + x0), snap(center_.y + y0), snap(x1 - x0), snap(y1 - y0));
}

// A view turned a quarter takes the frame's size turned into its bounds, so that a rotated
// screen fills the place its container gives it.
void UIView::setFrame(const CGRect& frame) {
    // For a view turned a quarter, a frame of 320 by 480 gives bounds of 480 by 320. The bounds'
    // origin is left alone, so a content offset survives a new frame.
    CGSize size =
        swapsAxes(transform_) ? CGSizeMake(frame.size.height, frame.size.width) : frame.size;
    CGPoint center{frame.midX(), frame.midY()};
    if (size == bounds_.size && center == center_) return;
    CGSize old = bounds_.size;
    // Marked twice: this call still sees the old geometry, the one after the assignments sees the
    // new.
    displayChanged();
    bounds_.size = size;
    center_ = center;
    displayChanged();
    // A mere move needs no layout. The call comes last because the subviews are resized against
    // the new bounds.
    if (old != bounds_.size) resized(old);
}

void UIView::setBounds(const CGRect& bounds) {
    if (bounds == bounds_) return;
    // The centre stays put, so a new size grows or shrinks the view on both sides. A change of
    // origin alone, as in scrolling, marks the display but asks for no layout.
    CGSize old = bounds_.size;
    displayChanged();
    bounds_ = bounds;
    displayChanged();
    if (old != bounds.size) resized(old);
}

void UIView::resized(CGSize old) {
    if (autoresizesSubviews_) {
        // Walks a copy, because setFrame() is virtual and an override may change the list of
        // subviews.
        for (auto& child : std::vector(subviews_))
            child->resizeWithOldSuperviewSize(old, bounds_.size);
    }
    setNeedsLayout();
}

namespace {

// Shares a change of length among the flexible parts (margin before, length, margin after) in
// proportion to their sizes, evenly when they are all zero. Returns the changes of the margin
// before and of the length.
std::pair<double, double> share(double delta, double before, double length, double after,
                                bool flexBefore, bool flexLength, bool flexAfter) {
    // With a delta of 100, parts 20, 60 and 20, and the length and the margin after flexible, the
    // total is 80: the length gets 75 and the margin after 25, so the result is {0, 75}. The
    // margin after isn't returned, as it follows from the other two.
    double parts[3] = {before, length, after};
    bool flexible[3] = {flexBefore, flexLength, flexAfter};
    double total = 0;
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        if (!flexible[i]) continue;
        // A negative margin, of a view sticking out of its superview, weighs nothing; otherwise it
        // would turn its share around.
        total += std::max(0.0, parts[i]);
        ++count;
    }
    // With nothing flexible the view keeps its place and size, and the division by count below is
    // never reached with zero.
    if (count == 0) return {0, 0};
    auto portion = [&](int i) {
        if (!flexible[i]) return 0.0;
        return total > 0 ? delta * std::max(0.0, parts[i]) / total : delta / count;
    };
    return {portion(0), portion(1)};
}

}  // namespace

void UIView::resizeWithOldSuperviewSize(CGSize old, CGSize now) {
    using namespace UIViewAutoresizing;
    if (autoresizing_ == None) return;
    CGRect f = frame();
    // The frame still fits the old superview size, so the margin after is measured against that.
    // Going from 320 to 480 wide, a view at x 10 with width 300 and only a flexible width takes
    // all 160 and becomes 460 wide.
    auto [dx, dw] = share(now.width - old.width, f.minX(), f.size.width, old.width - f.maxX(),
                          autoresizing_ & FlexibleLeftMargin, autoresizing_ & FlexibleWidth,
                          autoresizing_ & FlexibleRightMargin);
    auto [dy, dh] = share(now.height - old.height, f.minY(), f.size.height, old.height - f.maxY(),
                          autoresizing_ & FlexibleTopMargin, autoresizing_ & FlexibleHeight,
                          autoresizing_ & FlexibleBottomMargin);
    setFrame(CGRectMake(f.minX() + dx, f.minY() + dy, f.size.width + dw, f.size.height + dh));
}

void UIView::setAlpha(double alpha) {
    // Values out of range are clamped before the comparison, so setting 1.5 on an opaque view
    // changes and marks nothing.
    setShown(alpha_, std::clamp(alpha, 0.0, 1.0));
}

// The tree.

std::size_t UIView::indexOf(const UIView* view) const {
    for (std::size_t i = 0; i < subviews_.size(); ++i) {
        if (subviews_[i].get() == view) return i;
    }
    // The size of the list stands for "not found", also for a null view; callers test for it or
    // use it as the position at the end.
    return subviews_.size();
}

void UIView::detach() {
    if (!superview_) return;
    UIView* parent = superview_;
    // Must come before the link is cut, since the shown area is found by climbing through the
    // superviews.
    displayChanged();
    // Relies on the rule that a view with a superview is in that superview's list; attach() and
    // detach() change both sides together.
    std::size_t at = parent->indexOf(this);
    superview_ = nullptr;
    // Keeps this view alive until its removal has been announced.
    auto keep = parent->subviews_[at];
    parent->subviews_.erase(parent->subviews_.begin() + at);
    // The callbacks run once both sides are unlinked, so an override sees the view already out of
    // the tree.
    keep->didMoveToSuperview();
    keep->notifyMovedToWindow();
}

void UIView::attach(const std::shared_ptr<UIView>& view, std::size_t index) {
    if (!view || view.get() == this) return;
    // The argument may refer to an element of the very list that detach() erases from, so a copy
    // is held.
    auto keep = view;
    keep->detach();
    // Clamped after detaching, because taking the view out of this same list shortens it. With A,
    // B, C, inserting A at 3 leaves B, C and goes in at 2, giving B, C, A.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + index, keep);
    keep->superview_ = this;
    keep->displayChanged();
    keep->didMoveToSuperview();
    keep->notifyMovedToWindow();
}

void UIView::notifyMovedToWindow() {
    // Sent from the top down after each attach and detach, even when the tree has no window at its
    // root; overrides should ask window() where they are.
    didMoveToWindow();
    for (auto& child : std::vector(subviews_)) child->notifyMovedToWindow();
}

void UIView::addSubview(const std::shared_ptr<UIView>& view) {
    attach(view, subviews_.size());
}

void UIView::insertSubview(const std::shared_ptr<UIView>& view, std::size_t index) {
    attach(view, index);
}

void UIView::insertSubviewBelow(const std::shared_ptr<UIView>& view, const UIView* sibling) {
    // Taken out first so that the sibling's index is right for the shortened list. With A, B, C,
    // putting A below C finds C at 1 and gives B, A, C; an index taken earlier would be 2 and give
    // B, C, A.
    if (view && view->superview_ == this) view->detach();
    attach(view, indexOf(sibling));
}

void UIView::insertSubviewAbove(const std::shared_ptr<UIView>& view, const UIView* sibling) {
    if (view && view->superview_ == this) view->detach();
    std::size_t at = indexOf(sibling);
    // A sibling that isn't a subview here puts the view in front of all the others, as it does in
    // insertSubviewBelow().
    attach(view, at == subviews_.size() ? at : at + 1);
}

void UIView::removeFromSuperview() {
    detach();
}

void UIView::bringSubviewToFront(const UIView* view) {
    std::size_t at = indexOf(view);
    // Covers the frontmost view, a view not found and an empty list in one test.
    if (at + 1 >= subviews_.size()) return;
    // Rotating keeps the order of the others, A, B, C becoming B, C, A, and sends no moved
    // callbacks, since the view never leaves the tree.
    std::rotate(subviews_.begin() + at, subviews_.begin() + at + 1, subviews_.end());
    displayChanged();
}

void UIView::sendSubviewToBack(const UIView* view) {
    std::size_t at = indexOf(view);
    if (at == 0 || at == subviews_.size()) return;
    std::rotate(subviews_.begin(), subviews_.begin() + at, subviews_.begin() + at + 1);
    displayChanged();
}

bool UIView::isDescendantOfView(const UIView* view) const {
    // The walk starts at this view, so a view counts as its own descendant; endEditing() depends
    // on that. A null view gives false.
    for (const UIView* v = this; v; v = v->superview_) {
        if (v == view) return true;
    }
    return false;
}

std::shared_ptr<UIView> UIView::viewWithTag(int tag) {
    // Tags start at 0, so a search for 0 finds this view itself unless it was given another tag.
    if (tag_ == tag) return self<UIView>();
    for (auto& child : subviews_) {
        if (auto found = child->viewWithTag(tag)) return found;
    }
    return nullptr;
}

UIWindow* UIView::window() const {
    const UIView* root = this;
    while (root->superview_) root = root->superview_;
    // Null when the topmost view isn't a window, as in a tree not yet put on screen.
    return dynamic_cast<UIWindow*>(const_cast<UIView*>(root));
}

void UIView::displayChanged() const {
    if (auto area = shownArea()) DisplayChanges::mark(*area);
}

void UIView::layerChanged() const {
    if (shownArea()) DisplayChanges::mark();
}

namespace {

// Points around a changed area that drawing may touch: smoothed edges, the soft shadow of text.
constexpr double kDrawnMargin = 2;

bool showsNothing(const UIView& view) {
    // The same threshold as in acceptsTouches() and render(); keep the three in step, or a view
    // could be drawn without its changes being marked.
    return view.isHidden() || view.alpha() < 0.01;
}

// Cuts the area to what a clipping view shows; false when nothing of it shows. An area of no
// size (a view not sized yet) stays where it is when it lies within.
bool clip(CGRect& area, const CGRect& shown) {
    if (area.isEmpty()) {
        return area.minX() >= shown.minX() && area.minX() <= shown.maxX() &&
               area.minY() >= shown.minY() && area.minY() <= shown.maxY();
    }
    area = area.intersection(shown);
    return !area.isEmpty();
}

CGRect outset(const CGRect& r, double by) {
    return CGRectMake(r.minX() - by, r.minY() - by, r.size.width + 2 * by, r.size.height + 2 * by);
}

}  // namespace

CGRect UIView::drawnExtent() const {
    CGRect extent = bounds_;
    if (layer_.shadowOpacity > 0) {
        using namespace geometry_bounds;
        CGRect shadow = bounds_;
        shadow.origin.x += coordinate(layer_.shadowOffset.width);
        shadow.origin.y += coordinate(layer_.shadowOffset.height);
        // The offset and radius are plain fields anyone may set, so they are limited before they
        // enter the geometry.
        extent =
            extent.unionWith(outset(shadow, clamped(layer_.shadowRadius, 0, kMaxShadowRadius)));
    }
    // Clipping leaves out the subviews but not the view's own shadow, which is already in the
    // extent.
    if (clipsToBounds()) return extent;
    for (const auto& child : subviews_) {
        if (showsNothing(*child)) continue;
        // The subview's extent is in its own bounds' coordinates and is brought into this view's
        // before joining. The recursion goes down until a view clips or has no visible subviews.
        CGRect drawn =
            boxAround(child->drawnExtent(), [&](CGPoint p) { return child->pointToSuperview(p); });
        extent = extent.unionWith(drawn);
    }
    return extent;
}

bool UIView::inShownWindow() const {
    const UIView* view = this;
    for (; view->superview_; view = view->superview_)
        if (showsNothing(*view)) return false;
    // The loop stops at the topmost view without testing it, so it is tested here.
    if (showsNothing(*view)) return false;
    if (view->host_) return view->host_->inShownWindow();
    return dynamic_cast<const UIWindow*>(view) != nullptr;
}

std::optional<CGRect> UIView::shownArea() const {
    // Views being made or configured off screen change often: they cost no more than this.
    if (!inShownWindow()) return std::nullopt;
    CGRect area = drawnExtent();
    const UIView* view = this;
    for (; view->superview_; view = view->superview_) {
        area = boxAround(area, [&](CGPoint p) { return view->pointToSuperview(p); });
        const UIView* up = view->superview_;
        // The area is in the superview's bounds' coordinates by now, so it can be cut by those
        // bounds directly, scrolled origin included.
        if (up->clipsToBounds() && !clip(area, up->bounds_)) return std::nullopt;
    }
    // A view drawn as part of another shows where that one does.
    if (view->host_) return view->host_->shownArea();
    // Added once, after all the clipping, so that no superview cuts the margin off again.
    return outset(area, kDrawnMargin);
}

UIResponder* UIView::nextResponder() const {
    // The controller comes between its root view and that view's superview in the chain.
    if (controller_) return controller_;
    return superview_;
}

// Coordinates.

// The transform turns the bounds about their middle, which sits at the centre.
CGPoint UIView::pointToSuperview(CGPoint p) const {
    // With bounds of 320 by 480 scrolled to y 100 and centred at (160, 240), the point (10, 150)
    // is (-150, -190) from the middle and lands at (10, 50).
    CGPoint r{p.x - bounds_.origin.x - bounds_.size.width / 2,
              p.y - bounds_.origin.y - bounds_.size.height / 2};
    if (transform_.isIdentity()) return {center_.x + r.x, center_.y + r.y};
    CGPoint t = transform_.apply(r);
    return snap(CGPoint{center_.x + t.x, center_.y + t.y});
}

CGPoint UIView::pointFromSuperview(CGPoint p) const {
    const CGAffineTransform& m = transform_;
    // Undoes pointToSuperview() in reverse: first the centre and the translation, then the matrix,
    // then the shift to the middle of the bounds.
    CGPoint q{p.x - center_.x - m.tx, p.y - center_.y - m.ty};
    double det = m.a * m.d - m.b * m.c;
    CGPoint r = q;
    // A transform that flattens the view, such as a scale of zero, has no inverse; the matrix step
    // is then skipped instead of dividing by zero.
    if (!m.isIdentity() && std::abs(det) > 1e-12)
        r = snap(CGPoint{(m.d * q.x - m.c * q.y) / det, (m.a * q.y - m.b * q.x) / det});
    return {r.x + bounds_.origin.x + bounds_.size.width / 2,
            r.y + bounds_.origin.y + bounds_.size.height / 2};
}

CGPoint UIView::convertPointToView(CGPoint p, const UIView* view) const {
    // Climbs to the root's bounds, then goes down into the target. The two conversions call each
    // other with a null view, which ends the recursion. The result has meaning only when both
    // views share a root.
    for (const UIView* v = this; v->superview_; v = v->superview_) p = v->pointToSuperview(p);
    return view ? view->convertPointFromView(p, nullptr) : p;
}

CGPoint UIView::convertPointFromView(CGPoint p, const UIView* view) const {
    if (view) p = view->convertPointToView(p, nullptr);
    // The chain is collected going up but applied from the top down, as each step needs the point
    // in the superview's coordinates.
    std::vector<const UIView*> chain;
    for (const UIView* v = this; v->superview_; v = v->superview_) chain.push_back(v);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = (*it)->pointFromSuperview(p);
    return p;
}

namespace {

// The box around four converted corners.
CGRect boxAround(const CGRect& rect, const std::function<CGPoint(CGPoint)>& convert) {
    // All four corners are needed, since after a turn any of them may be the outermost. A square
    // of 100 turned 45 degrees gives a box about 141.4 wide.
    CGPoint corners[4] = {convert(rect.origin), convert({rect.maxX(), rect.minY()}),
                          convert({rect.minX(), rect.maxY()}), convert({rect.maxX(), rect.maxY()})};
    double x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const CGPoint& c : corners) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace

CGRect UIView::convertRectToView(const CGRect& rect, const UIView* view) const {
    return boxAround(rect, [&](CGPoint p) { return convertPointToView(p, view); });
}

CGRect UIView::convertRectFromView(const CGRect& rect, const UIView* view) const {
    return boxAround(rect, [&](CGPoint p) { return convertPointFromView(p, view); });
}

// Touches.

bool UIView::pointInside(CGPoint point) const {
    return bounds_.contains(point);
}

bool UIView::acceptsTouches() const {
    return !hidden_ && alpha_ >= 0.01 && userInteraction_;
}

std::shared_ptr<UIView> UIView::hitTest(CGPoint point) {
    // Tested before the subviews, so a subview gets no touches where it sticks out of this view's
    // bounds.
    if (!acceptsTouches() || !pointInside(point)) return nullptr;
    if (auto hit = hitTestSubviews(point)) return hit;
    return self<UIView>();
}

std::shared_ptr<UIView> UIView::hitTestSubviews(CGPoint point) {
    auto children = subviews_;
    // The last subview is drawn on top, so it is asked first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto hit = (*it)->hitTest((*it)->pointFromSuperview(point))) return hit;
    }
    return nullptr;
}

bool UIView::receiveTap(CGPoint) {
    // The first recognizer to take the tap ends the search. The copy keeps the loop valid if its
    // action adds or removes recognizers.
    for (auto& recognizer : std::vector(recognizers_)) {
        if (recognizer->recognizeTap()) return true;
    }
    return false;
}

bool UIView::receiveDrag(CGPoint translation) {
    if (!beginDrag(translation)) return false;
    auto keep = self<UIView>();  // the end may let go of the view
    moveDrag(translation);
    endDrag();
    return true;
}

bool UIView::beginDrag(CGPoint) {
    // A plain view follows no drag, so receiveDrag() returns false for it; a subclass that returns
    // true here also overrides the other two steps.
    return false;
}

void UIView::moveDrag(CGPoint) {}

void UIView::endDrag() {}

void UIView::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    if (!recognizer) return;
    recognizer->setView(this);
    recognizers_.push_back(recognizer);
}

void UIView::removeGestureRecognizer(const UIGestureRecognizer* recognizer) {
    std::erase_if(recognizers_, [&](const auto& r) {
        if (r.get() != recognizer) return false;
        // Clears the raw pointer before the list lets go, as the recognizer may live on elsewhere.
        r->setView(nullptr);
        return true;
    });
}

bool UIView::endEditing(bool force) {
    auto responder = currentFirstResponder();
    auto* view = dynamic_cast<UIView*>(responder.get());
    // Nothing to end counts as success: no first responder, one that isn't a view, or one outside
    // this view.
    if (!view || !view->isDescendantOfView(this)) return true;
    if (responder->resignFirstResponder()) return true;
    // The responder refused to resign. Without force that refusal stands; with it the first place
    // is given up regardless.
    if (!force) return false;
    giveUpFirstPlace();
    return true;
}

// Layout and drawing.

void UIView::setNeedsLayout() {
    needsLayout_ = true;
    // Many requests before the run loop turns share one posted pass. This flag is apart from
    // needsLayout_ because a direct layoutIfNeeded() clears that one while the post is still
    // waiting.
    if (layoutPosted_) return;
    std::weak_ptr<NSObject> weak = weak_from_this();
    if (weak.expired()) return;  // still being made; the first layout pass will see the flag
    layoutPosted_ = true;
    // The block holds a weak pointer, so a waiting pass doesn't keep a dropped view alive.
    RunLoop::main().post([weak] {
        if (auto view = std::dynamic_pointer_cast<UIView>(weak.lock())) {
            // Reset before the layout, so that a request made during it can post a new pass.
            view->layoutPosted_ = false;
            view->layoutIfNeeded();
        }
    });
}

void UIView::layoutIfNeeded() {
    if (needsLayout_) {
        // Cleared first, so that a request made inside layoutSubviews() isn't lost.
        needsLayout_ = false;
        layoutSubviews();
    }
    // Subviews are visited even when this view needed nothing, since each has its own flag, and
    // after this view's layout, which may have resized them.
    for (auto& child : std::vector(subviews_)) child->layoutIfNeeded();
}

void UIView::sizeToFit() {
    // The current size is the proposal; the frame's origin is kept, so the centre moves. By
    // default the same size comes back and nothing changes.
    CGSize size = sizeThatFits(bounds_.size);
    CGRect f = frame();
    setFrame({f.origin, size});
}

void UIView::setNeedsDisplay() {
    needsDisplay_ = true;
    displayChanged();
}

void UIView::drawRect(const CGRect& rect) {
    // There is a current context only while something is being rendered, so a call at another time
    // may draw nothing.
    auto* context = DrawingContext::current();
    if (context && background_ && background_->alpha() > 0) context->fillRect(rect, *background_);
}

void UIView::render(DrawingContext& context) {
    if (hidden_ || alpha_ < 0.01) return;
    // Saved and put back at the end, so that a render nested in another leaves the outer one its
    // context.
    DrawingContext* previous = DrawingContext::current();
    DrawingContext::setCurrent(&context);
    drawRect(bounds_);
    needsDisplay_ = false;
    for (auto& child : std::vector(subviews_)) {
        CGRect f = child->frame();
        // Taking off the bounds' origin is what scrolls the content: with an origin of y 100, a
        // subview at y 150 is drawn 50 down.
        double dx = f.origin.x - bounds_.origin.x;
        double dy = f.origin.y - bounds_.origin.y;
        context.translate(dx, dy);
        child->render(context);
        // Undone with the same stored values, so the next subview starts from this view's origin
        // even if drawing changed a frame.
        context.translate(-dx, -dy);
    }
    DrawingContext::setCurrent(previous);
}
