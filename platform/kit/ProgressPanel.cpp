/*
 * Lays a modal panel over a view, with a centred box that stacks an indicator, a label and a
 * details label. Public setters and show or hide calls go through onMain, so they may come from
 * another thread; the change then happens later on the main run loop. Each effective show or hide
 * raises a generation number, by which a fade-out that was overtaken by a new show is recognised
 * and dropped. While the panel is shown and has a superview, a notice on the NoticeBoard mirrors
 * its mode and text, and it is withdrawn as soon as hiding begins.
 */
#include "platform/kit/ProgressPanel.h"

#include <algorithm>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/kit/RoundProgressView.h"
#include "platform/uikit/NoticeBoard.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIProgressView.h"
#include "platform/uikit/UprightTurn.h"

namespace {

// Space between the indicator and the label, and between the two labels.
constexpr double padding = 4;
// A zooming panel shrinks from 1.5 to its full size as it appears, and on to 0.5 as it goes.
constexpr double zoomedOut = 0.5;
constexpr double zoomedIn = 1.5;

Notice::Kind kindOf(ProgressPanelMode mode) {
    switch (mode) {
        case ProgressPanelMode::Spinner:
            return Notice::Kind::Waiting;
        case ProgressPanelMode::Determinate:
        case ProgressPanelMode::Annular:
        case ProgressPanelMode::Bar:
            return Notice::Kind::Progress;
        case ProgressPanelMode::CustomView:
        case ProgressPanelMode::Text:
            break;
    }
    return Notice::Kind::Message;
}

std::shared_ptr<UILabel> makeLabel(std::shared_ptr<UIFont> font, int lines) {
    auto label = std::make_shared<UILabel>();
    label->setFont(std::move(font));
    label->setTextColor(UIColor::whiteColor());
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextAlignment(NSTextAlignment::Center);
    label->setNumberOfLines(lines);
    return label;
}

// A missing or hidden view counts as zero, which makes arrange() leave it out along with its
// padding.
CGSize sizeOf(const std::shared_ptr<UIView>& view) {
    if (!view || view->isHidden()) return {0, 0};
    return view->bounds().size;
}

// A label's size within the width; nothing when it has no text.
CGSize sizeOf(const UILabel& label, double maxWidth) {
    if (label.text().empty()) return {0, 0};
    CGSize size = label.sizeThatFits({maxWidth, 0});
    return {std::min(size.width, maxWidth), size.height};
}

}  // namespace

ProgressPanel::ProgressPanel(const std::shared_ptr<UIView>& view)
    : UIView(view ? view->bounds() : CGRect{}),
      box_(std::make_shared<UIView>()),
      label_(makeLabel(UIFont::boldSystemFontOfSize(16), 1)),
      details_(makeLabel(UIFont::boldSystemFontOfSize(12), 0)) {
    // The bounds of a scrolled view may start away from zero, so only their size is kept.
    setFrame({{0, 0}, frame().size});
    setBackgroundColor(UIColor::clearColor());
    setAlpha(0);
    // The box takes no touches itself; they are left to the panel, whose receiveTap swallows them.
    box_->setUserInteractionEnabled(false);
    box_->layer().cornerRadius = 10;
    // No shared pointer owns the panel during construction, so onMain runs this at once on
    // whichever thread constructs it.
    setColor(nullptr);
    addSubview(box_);
    box_->addSubview(label_);
    box_->addSubview(details_);
    // The indicator must exist before arrange(), which measures it.
    replaceIndicator();
    arrange();
}

ProgressPanel::~ProgressPanel() {
    // The board knows the notice by this address, so it must be gone before the object is.
    if (reported_) NoticeBoard::remove(this);
}

std::shared_ptr<ProgressPanel> ProgressPanel::showAddedTo(const std::shared_ptr<UIView>& view,
                                                          bool animated) {
    auto panel = std::make_shared<ProgressPanel>(view);
    if (view) view->addSubview(panel);
    // Shown only after it was added, because report() posts nothing for a panel without a
    // superview.
    panel->show(animated);
    return panel;
}

std::shared_ptr<ProgressPanel> ProgressPanel::panelForView(const UIView& view) {
    const auto& children = view.subviews();
    // Searched from the back, so that the panel added last, the topmost, is found first. Only
    // direct subviews are looked at.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (auto panel = std::dynamic_pointer_cast<ProgressPanel>(*it)) return panel;
    }
    return nullptr;
}

// On the main thread the change is applied before this returns. From another thread it is queued
// with a strong reference, so the panel outlives the wait, and a getter read straight after a
// setter may still give the old value.
void ProgressPanel::onMain(std::function<void(ProgressPanel&)> change) {
    if (RunLoop::main().isMainThread()) {
        change(*this);
        return;
    }
    auto keep = std::dynamic_pointer_cast<ProgressPanel>(weak_from_this().lock());
    if (!keep) {
        // Not shared yet, so no other thread can see it.
        change(*this);
        return;
    }
    dispatchAsyncMain([keep, change = std::move(change)] { change(*keep); });
}

// Settings.

void ProgressPanel::setMode(ProgressPanelMode mode) {
    onMain([mode](ProgressPanel& p) {
        // Setting the same mode again keeps the present indicator, so a spinner is not restarted.
        if (p.mode_ == mode) return;
        p.mode_ = mode;
        p.replaceIndicator();
        p.arrange();
        p.report();
    });
}

void ProgressPanel::setAnimationType(ProgressPanelAnimation animation) {
    onMain([animation](ProgressPanel& p) { p.animation_ = animation; });
}

void ProgressPanel::setLabelText(std::string text) {
    onMain([text = std::move(text)](ProgressPanel& p) {
        p.label_->setText(text);
        p.arrange();
        p.report();
    });
}

void ProgressPanel::setDetailsLabelText(std::string text) {
    onMain([text = std::move(text)](ProgressPanel& p) {
        p.details_->setText(text);
        p.arrange();
        p.report();
    });
}

void ProgressPanel::setLabelFont(std::shared_ptr<UIFont> font) {
    onMain([font = std::move(font)](ProgressPanel& p) {
        p.label_->setFont(font);
        p.arrange();
    });
}

void ProgressPanel::setDetailsLabelFont(std::shared_ptr<UIFont> font) {
    onMain([font = std::move(font)](ProgressPanel& p) {
        p.details_->setFont(font);
        p.arrange();
    });
}

void ProgressPanel::setProgress(double progress) {
    onMain([progress](ProgressPanel& p) {
        // The value is kept in the panel as well as in the indicator, so it survives a change of
        // mode. 1.7 is stored as 1.
        p.progress_ = std::clamp(progress, 0.0, 1.0);
        p.applyProgress();
    });
}

void ProgressPanel::setCustomView(std::shared_ptr<UIView> view) {
    onMain([view = std::move(view)](ProgressPanel& p) {
        // Stored in any mode; outside CustomView mode it first appears when setMode switches to
        // it.
        p.customView_ = view;
        if (p.mode_ != ProgressPanelMode::CustomView) return;
        p.replaceIndicator();
        p.arrange();
    });
}

void ProgressPanel::setMargin(double margin) {
    onMain([margin](ProgressPanel& p) {
        p.margin_ = margin;
        p.arrange();
    });
}

void ProgressPanel::setXOffset(double offset) {
    onMain([offset](ProgressPanel& p) {
        p.xOffset_ = offset;
        p.arrange();
    });
}

void ProgressPanel::setYOffset(double offset) {
    onMain([offset](ProgressPanel& p) {
        p.yOffset_ = offset;
        p.arrange();
    });
}

void ProgressPanel::setMinSize(CGSize size) {
    onMain([size](ProgressPanel& p) {
        p.minSize_ = size;
        p.arrange();
    });
}

void ProgressPanel::setColor(std::shared_ptr<UIColor> color) {
    onMain([color = std::move(color)](ProgressPanel& p) {
        p.color_ = color;
        // Null stands for the default, black at 80 percent.
        p.box_->setBackgroundColor(color ? color : UIColor::colorWithWhite(0, 0.8));
    });
}

void ProgressPanel::setCornerRadius(double radius) {
    onMain([radius](ProgressPanel& p) { p.box_->layer().cornerRadius = radius; });
}

void ProgressPanel::setDimBackground(bool dim) {
    onMain([dim](ProgressPanel& p) {
        p.dimBackground_ = dim;
        p.setBackgroundColor(dim ? UIColor::colorWithWhite(0, 0.5) : UIColor::clearColor());
    });
}

void ProgressPanel::setRemoveFromSuperViewOnHide(bool remove) {
    onMain([remove](ProgressPanel& p) { p.removeOnHide_ = remove; });
}

void ProgressPanel::setDelegate(const std::shared_ptr<NSObject>& delegate) {
    // Made weak before it is queued, so that a waiting change does not keep the delegate alive.
    std::weak_ptr<NSObject> weak = delegate;
    onMain([weak](ProgressPanel& p) { p.delegate_ = weak; });
}

// Showing and hiding.

void ProgressPanel::show(bool animated) {
    onMain([animated](ProgressPanel& p) { p.showNow(animated); });
}

void ProgressPanel::hide(bool animated) {
    onMain([animated](ProgressPanel& p) { p.hideNow(animated); });
}

void ProgressPanel::hide(bool animated, double delay) {
    onMain([animated, delay](ProgressPanel& p) {
        auto keep = std::dynamic_pointer_cast<ProgressPanel>(p.weak_from_this().lock());
        if (!keep) return;
        // The timer holds the panel until it fires. A later show does not cancel it: with a hide
        // due after 2 seconds and a new show after 1, the panel still goes at 2. If it is hidden
        // already by then, hideNow does nothing.
        RunLoop::main().performAfterDelay(delay, [keep, animated] { keep->hideNow(animated); });
    });
}

void ProgressPanel::showWhileExecuting(std::function<void()> task, bool animated) {
    onMain([task = std::move(task), animated](ProgressPanel& p) {
        p.showNow(animated);
        auto keep = std::dynamic_pointer_cast<ProgressPanel>(p.weak_from_this().lock());
        if (!keep) return;
        // The task runs off the main thread, so it must not touch views directly, but it may call
        // the panel's setters, which go through onMain. An empty task just shows the panel and
        // hides it again.
        dispatchAsyncBackground([keep, task, animated]() mutable {
            if (task) task();
            // The panel goes back to the main thread whole, so that it is never released here.
            dispatchAsyncMain([keep = std::move(keep), animated] { keep->hideNow(animated); });
        });
    });
}

void ProgressPanel::showNow(bool animated) {
    // Voids a fade-out still under way, whose finishHide carries the older number.
    ++generation_;
    shown_ = true;
    setHidden(false);
    arrange();
    // Must follow shown_ = true, without which report() returns at once.
    report();
    if (!animated) {
        setAlpha(1);
        setZoom(1);
        return;
    }
    setAlpha(0);
    if (animation_ == ProgressPanelAnimation::Zoom) setZoom(zoomedIn);
    UIView::animateWithDuration(
        animationDuration, 0, UIViewAnimationOptions::CurveEaseInOut,
        [this] {
            setAlpha(1);
            setZoom(1);
        },
        nullptr);
}

void ProgressPanel::hideNow(bool animated) {
    // A second hide stops here, so one showing is neither finished nor told to the delegate twice.
    if (!shown_) return;
    shown_ = false;
    // If a show made the number 1, this hide makes it 2. A show during the fade makes it 3, and
    // finishHide(2) then leaves the panel alone.
    std::uint64_t generation = ++generation_;
    // The notice goes at the start of the fade, not at its end.
    withdraw();
    // Also protects the unanimated path: removeFromSuperview in finishHide may drop the last other
    // reference while the panel is still at work. A panel that no shared pointer owns cannot be
    // held through a fade, so it hides at once.
    auto keep = std::dynamic_pointer_cast<ProgressPanel>(weak_from_this().lock());
    if (!animated || !keep) {
        finishHide(generation);
        return;
    }
    UIView::animateWithDuration(
        animationDuration, 0, UIViewAnimationOptions::CurveEaseInOut,
        [this] {
            setAlpha(0);
            if (animation_ == ProgressPanelAnimation::Zoom) setZoom(zoomedOut);
        },
        [keep, generation](bool) { keep->finishHide(generation); });
}

void ProgressPanel::setZoom(double zoom) {
    // Scales on top of the turn noted in didMoveToSuperview. Setting the scale alone would lose
    // that turn; a zoom of 1 gives back exactly upright_.
    setTransform(CGAffineTransform::scale(zoom, zoom).concat(upright_));
}

void ProgressPanel::finishHide(std::uint64_t generation) {
    // Shown again while fading out: this hide is void.
    if (generation != generation_) return;
    setAlpha(0);
    // Undoes the zoom-out, so that a later show without zoom starts at full size.
    setZoom(1);
    if (removeOnHide_) removeFromSuperview();
    // Told last, so the delegate finds the panel already transparent and, if so set, out of its
    // superview. It may show the panel again from here.
    tellDelegate();
}

void ProgressPanel::tellDelegate() {
    auto delegate = delegate_.lock();
    // The delegate is held as a plain NSObject; one that is gone or does not implement
    // ProgressPanelDelegate is passed over.
    auto* told = dynamic_cast<ProgressPanelDelegate*>(delegate.get());
    if (!told) return;
    auto panel = std::dynamic_pointer_cast<ProgressPanel>(weak_from_this().lock());
    if (panel) told->hudWasHidden(panel);
}

// Touches: a shown panel is modal over its view.

bool ProgressPanel::receiveTap(CGPoint) {
    return true;
}

// Parts and layout.

void ProgressPanel::replaceIndicator() {
    // The old indicator leaves the box first, or it would stay visible under the new one. Callers
    // arrange afterwards, since the new one has no place yet.
    if (indicator_) indicator_->removeFromSuperview();
    indicator_ = nullptr;
    switch (mode_) {
        case ProgressPanelMode::Spinner: {
            auto spinner =
                std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::WhiteLarge);
            spinner->startAnimating();
            indicator_ = spinner;
            break;
        }
        case ProgressPanelMode::Determinate:
        case ProgressPanelMode::Annular:
            indicator_ = std::make_shared<RoundProgressView>(mode_ == ProgressPanelMode::Annular);
            break;
        case ProgressPanelMode::Bar: {
            auto bar = std::make_shared<UIProgressView>(UIProgressViewStyle::Bar);
            // arrange() takes the indicator's size from its bounds, so the bar needs its width
            // here.
            bar->setFrame(CGRectMake(0, 0, 120, bar->bounds().size.height));
            bar->setProgressTintColor(UIColor::whiteColor());
            indicator_ = bar;
            break;
        }
        case ProgressPanelMode::CustomView:
            // May be null; the box then holds just the labels.
            indicator_ = customView_;
            break;
        case ProgressPanelMode::Text:
            break;
    }
    if (indicator_) box_->addSubview(indicator_);
    // A new indicator knows nothing of the progress set before, so it is handed on here.
    applyProgress();
}

void ProgressPanel::applyProgress() {
    // Goes by the indicator's type, not by the mode: a spinner is left alone, while a custom view
    // that is a UIProgressView follows the progress too.
    if (auto round = std::dynamic_pointer_cast<RoundProgressView>(indicator_))
        round->setProgress(progress_);
    if (auto bar = std::dynamic_pointer_cast<UIProgressView>(indicator_))
        bar->setProgress(progress_);
}

void ProgressPanel::layoutSubviews() {
    // The box's centre and the width allowed to the text both depend on the panel's bounds.
    arrange();
}

void ProgressPanel::arrange() {
    CGRect area = bounds();
    // Two margins inside the box and two outside it. In an area 320 wide with a margin of 20, text
    // may be 240 wide and its box 280, which leaves 20 free on each side. The indicator is not
    // limited by this.
    double maxWidth = std::max(0.0, area.size.width - 4 * margin_);
    CGSize indicator = sizeOf(indicator_);
    CGSize label = sizeOf(*label_, maxWidth);
    CGSize details = sizeOf(*details_, maxWidth);

    // The parts stack from the top, a padding between each two that are there.
    double contents = 0;
    // With a margin of 20, an indicator of 37 by 37, a label of 100 by 20 and no details, contents
    // is 37 + 4 + 20 = 61 and the box becomes 140 by 101.
    for (const CGSize& part : {indicator, label, details}) {
        if (part.height <= 0) continue;
        contents += (contents > 0 ? padding : 0) + part.height;
    }
    double width = std::max({indicator.width, label.width, details.width}) + 2 * margin_;
    width = std::max(width, minSize_.width);
    double height = std::max(contents + 2 * margin_, minSize_.height);
    box_->setFrame(CGRectMake(0, 0, width, height));
    box_->setCenter({area.midX() + xOffset_, area.midY() + yOffset_});

    // Equals the margin unless minSize_ made the box higher; then the parts are centred. Contents
    // of 61 in a height of 200 start at 69.5.
    double y = (height - contents) / 2;
    // Each placed part moves y down for the next, so the calls below must keep the order from top
    // to bottom. In the example above the indicator lies at y 20 and the label at 20 + 37 + 4 =
    // 61. A part without height is skipped and takes no padding.
    auto place = [&](UIView& view, CGSize size) {
        if (size.height <= 0) return;
        view.setFrame(CGRectMake((width - size.width) / 2, y, size.width, size.height));
        y += size.height + padding;
    };
    if (indicator_) place(*indicator_, indicator);
    place(*label_, label);
    place(*details_, details);
}

void ProgressPanel::didMoveToSuperview() {
    UIView* parent = superview();
    if (!parent) {
        // A panel taken out of its superview covers nothing, so its notice must not stay, even
        // though shown_ remains true.
        withdraw();
        return;
    }
    UprightTurn::cover(*this, *parent);
    // Read after cover(), as the base that setZoom scales from.
    upright_ = transform();
    arrange();
    // Catches up for a panel that was shown before it was added, when report() had no superview to
    // go by.
    if (shown_) report();
}

// The notice board.

void ProgressPanel::report() {
    // Callers need not check the state: text or mode set on a hidden or detached panel posts
    // nothing, and the next show or attachment reports the current values.
    if (!shown_ || !superview()) return;
    Notice notice;
    notice.kind = kindOf(mode_);
    // The details stand in only when the label is empty.
    notice.text = label_->text().empty() ? details_->text() : label_->text();
    NoticeBoard::show(this, std::move(notice));
    reported_ = true;
}

void ProgressPanel::withdraw() {
    // Both hiding and removal from the superview lead here, so the flag keeps the notice from
    // being removed twice.
    if (!reported_) return;
    NoticeBoard::remove(this);
    reported_ = false;
}
