/*
 * Shows a status in the key window, fades it in and takes it away again after a time. showStatus
 * fills, sizes and reports the toast and books a timed dismissal; dismissNow withdraws the report,
 * fades out and leaves the window when the fade ends. Both raise generation_, and the callbacks of
 * the timer and of the fade-out act only while the number they captured is still current, so a
 * newer status is not cut short by an older one.
 */
#include "platform/kit/TextToast.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/NoticeBoard.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/UprightTurn.h"

namespace {

constexpr double inset = 12;
constexpr double gap = 8;
constexpr double maxTextWidth = 200;
// The width of the whole box, both insets included.
constexpr double minWidth = 100;

}  // namespace

TextToast::TextToast()
    : label_(std::make_shared<UILabel>()), imageView_(std::make_shared<UIImageView>()) {
    setUserInteractionEnabled(false);
    setBackgroundColor(UIColor::colorWithWhite(0, 0.8));
    layer().cornerRadius = 10;
    setAlpha(0);
    label_->setFont(UIFont::boldSystemFontOfSize(16));
    label_->setTextColor(UIColor::whiteColor());
    label_->setBackgroundColor(UIColor::clearColor());
    label_->setTextAlignment(NSTextAlignment::Center);
    // Zero lifts the line limit, so the label can show all the lines arrange() measures.
    label_->setNumberOfLines(0);
    addSubview(imageView_);
    addSubview(label_);
}

TextToast::~TextToast() {
    // The board's entry is keyed by this object's address and must not outlive it.
    if (reported_) NoticeBoard::remove(this);
}

std::shared_ptr<TextToast> TextToast::shared() {
    // Never destroyed, so that it outlives the notice board at exit.
    static auto* toast = new std::shared_ptr<TextToast>(std::make_shared<TextToast>());
    return *toast;
}

void TextToast::showWithStatus(const std::string& status, std::shared_ptr<UIImage> image) {
    shared()->showStatus(status, std::move(image), defaultDuration);
}

void TextToast::showOnlyStatus(const std::string& status, double duration) {
    shared()->showStatus(status, nullptr, duration);
}

void TextToast::dismiss() {
    shared()->dismissNow();
}

void TextToast::sharedDismissAfterDelay(double delay) {
    shared()->dismissAfterDelay(delay);
}

void TextToast::showStatus(const std::string& status, std::shared_ptr<UIImage> image,
                           double duration) {
    // Read before up_ changes: a toast already up keeps its present alpha, any other starts its
    // fade from 0.
    bool wasUp = up_;
    if (auto window = UIApplication::sharedApplication()->keyWindow()) {
        if (superview() == window.get())
            window->bringSubviewToFront(this);
        else
            window->addSubview(self<UIView>());
    }
    // Makes a fade-out still running harmless: show takes 1, dismissal 2, this show 3, so the
    // fade's end, holding 2, does not remove the toast.
    std::uint64_t generation = ++generation_;
    up_ = true;
    label_->setText(status);
    imageView_->setImage(std::move(image));
    // Comes after the toast has joined the window, because arrange() centres it on its superview.
    arrange();
    NoticeBoard::show(this, {Notice::Kind::Message, status});
    reported_ = true;

    if (!wasUp) setAlpha(0);
    UIView::animateWithDuration(fadeDuration, [this] { setAlpha(1); });
    if (timedDismiss_) timedDismiss_->invalidate();
    auto keep = self<TextToast>();
    timedDismiss_ = RunLoop::main().performAfterDelay(duration, [keep, generation] {
        if (keep->generation_ == generation) keep->dismissNow();
    });
}

void TextToast::dismissNow() {
    if (!up_) return;
    // Cleared before the view leaves the window, so didMoveToSuperview() does not take this for a
    // removal from outside.
    up_ = false;
    std::uint64_t generation = ++generation_;
    withdraw();
    if (timedDismiss_) timedDismiss_->invalidate();
    timedDismiss_ = nullptr;
    auto keep = self<TextToast>();
    UIView::animateWithDuration(
        fadeDuration, [this] { setAlpha(0); },
        [keep, generation](bool) {
            if (keep->generation_ == generation) keep->removeFromSuperview();
        });
}

void TextToast::dismissAfterDelay(double delay) {
    auto keep = self<TextToast>();
    // Captures no generation, so it dismisses whatever status is up by then.
    RunLoop::main().performAfterDelay(delay, [keep] { keep->dismissNow(); });
}

void TextToast::arrange() {
    CGSize text = label_->text().empty()
                      ? CGSize{}
                      : label_->font()->sizeOfText(label_->text(), {maxTextWidth, 0},
                                                   NSLineBreakMode::WordWrapping);
    CGSize picture = image() ? image()->size() : CGSize{};
    double between = text.height > 0 && picture.height > 0 ? gap : 0;
    // A text of 80x20 under a picture of 40x40 gives a width of max(80, 40, 76) + 24 = 104 and a
    // height of 40 + 8 + 20 + 24 = 92. The label then starts at y = 12 + 40 + 8 = 60.
    double width = std::max({text.width, picture.width, minWidth - 2 * inset}) + 2 * inset;
    double height = picture.height + between + text.height + 2 * inset;
    setBounds(CGRectMake(0, 0, width, height));
    if (UIView* parent = superview()) UprightTurn::centre(*this, *parent);
    imageView_->setHidden(!image());
    imageView_->setFrame(
        CGRectMake((width - picture.width) / 2, inset, picture.width, picture.height));
    label_->setFrame(CGRectMake((width - text.width) / 2, inset + picture.height + between,
                                text.width, text.height));
}

void TextToast::didMoveToSuperview() {
    if (superview() || !up_) return;
    // Taken away by someone else: it is no longer up.
    up_ = false;
    // The timed dismissal may still be waiting; its number no longer matches, so it does nothing.
    ++generation_;
    withdraw();
}

void TextToast::withdraw() {
    // Lets the report be withdrawn once for each show, whichever way the toast goes.
    if (!reported_) return;
    NoticeBoard::remove(this);
    reported_ = false;
}
