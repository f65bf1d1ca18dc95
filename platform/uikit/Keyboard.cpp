/*
 * Tracks whether the keyboard is up and announces each change through the default notification
 * center. show and hide flip the flag, mark the display as changed, post the "will" notification
 * at once and leave the "did" one to the main run loop. Frames are worked out from the screen and
 * the orientation at the moment of the call. Receivers read the user info back with endFrame and
 * duration.
 */
#include "platform/uikit/Keyboard.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/DisplayChanges.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"

#include "platform/foundation/NotificationCenter.h"

namespace {

struct State {
    bool shown = false;
    // A count and not a flag, so that handovers may nest.
    int handovers = 0;
    std::uint64_t generation = 0;
};

State& state() {
    static State s;
    return s;
}

json frameValue(const CGRect& r) {
    return json::array({r.origin.x, r.origin.y, r.size.width, r.size.height});
}

void post(const char* name, const CGRect& begin, const CGRect& end) {
    json info = {{Keyboard::kFrameBegin, frameValue(begin)},
                 {Keyboard::kFrameEnd, frameValue(end)},
                 {Keyboard::kDuration, Keyboard::kAnimationDuration},
                 {Keyboard::kCurve, 7}};
    NotificationCenter::defaultCenter().post(name, nullptr, info);
}

// The did… notification follows when the keyboard's animation is over, unless it has changed
// direction meanwhile.
void postLater(const char* name, const CGRect& begin, const CGRect& end) {
    // Copied now and compared when the delay ends. If show makes it 1 and hide makes it 2 within
    // 0.25 seconds, the pending did-show finds 2 instead of 1 and stays silent, while did-hide
    // still goes out.
    std::uint64_t generation = state().generation;
    RunLoop::main().performAfterDelay(Keyboard::kAnimationDuration, [=] {
        if (state().generation == generation) post(name, begin, end);
    });
}

}  // namespace

bool Keyboard::isShown() {
    return state().shown;
}

// Frames are in the coordinates of a screen shown in the status bar's orientation, as the
// phone reports them to such a screen: in landscape the keyboard lies along the long side.
CGSize Keyboard::interfaceSize() {
    CGSize screen = UIScreen::mainScreen()->bounds().size;
    if (!UIApplication::sharedApplication()->isLandscape()) return screen;
    return {screen.height, screen.width};
}

double Keyboard::height() {
    return UIApplication::sharedApplication()->isLandscape() ? kLandscapeHeight : kPortraitHeight;
}

// On a 320 by 480 screen the top edge is 480 - 216 = 264 in portrait, and 320 - 162 = 158 in
// landscape, where the width is 480.
CGRect Keyboard::shownFrame() {
    CGSize size = interfaceSize();
    return CGRectMake(0, size.height - height(), size.width, height());
}

CGRect Keyboard::hiddenFrame() {
    CGSize size = interfaceSize();
    return CGRectMake(0, size.height, size.width, height());
}

void Keyboard::show() {
    if (state().shown) return;
    state().shown = true;
    ++state().generation;
    DisplayChanges::mark();
    post(kWillShow, hiddenFrame(), shownFrame());
    postLater(kDidShow, hiddenFrame(), shownFrame());
}

// A call ignored during a handover is not made up for when the handover ends; the keyboard then
// stays up until hide is called again.
void Keyboard::hide() {
    if (!state().shown || inHandover()) return;
    state().shown = false;
    ++state().generation;
    DisplayChanges::mark();
    post(kWillHide, shownFrame(), hiddenFrame());
    postLater(kDidHide, shownFrame(), hiddenFrame());
}

// Advancing the generation also silences a "did" notification that is still waiting.
void Keyboard::reset() {
    if (state().shown) DisplayChanges::mark();
    state().shown = false;
    state().handovers = 0;
    ++state().generation;
}

Keyboard::Handover::Handover() {
    ++state().handovers;
}
Keyboard::Handover::~Handover() {
    --state().handovers;
}
bool Keyboard::inHandover() {
    return state().handovers > 0;
}

// The frame must have exactly four elements, or the result is empty. A single element that is no
// number counts as 0 and the other three are kept.
CGRect Keyboard::endFrame(const json& userInfo) {
    if (!userInfo.is_object()) return {};
    auto frame = userInfo.find(kFrameEnd);
    if (frame == userInfo.end() || !frame->is_array() || frame->size() != 4) return {};
    auto at = [&](size_t i) { return (*frame)[i].is_number() ? (*frame)[i].get<double>() : 0.0; };
    return {{at(0), at(1)}, {at(2), at(3)}};
}

double Keyboard::duration(const json& userInfo) {
    if (!userInfo.is_object()) return 0.0;
    auto value = userInfo.find(kDuration);
    return value != userInfo.end() && value->is_number() ? value->get<double>() : 0.0;
}
