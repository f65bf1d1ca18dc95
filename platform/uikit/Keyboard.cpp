/*
 * Keeps the one keyboard state of the process and turns shows, hides and touches into
 * notifications, display marks and edits of the first responder. show() and hide() post the "will"
 * notification at once and leave the "did" one to the main run loop. A touch passes from tapAt()
 * through the key list to press(), which changes the layout state or calls one of the typing
 * methods. Those look up the first responder themselves, so the keyboard holds no reference to an
 * input.
 */
#include "platform/uikit/Keyboard.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/DisplayChanges.h"
#include "platform/uikit/TextUnits.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIResponder.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"

#include "platform/foundation/NotificationCenter.h"

namespace {

struct State {
    bool shown = false;
    // A count and not a flag, so that handovers can nest.
    int handovers = 0;
    // Raised by show(), hide() and reset(); a delayed notification compares it to learn whether it
    // still applies.
    std::uint64_t generation = 0;
    KeyboardLayout::State layout;
};

State& state() {
    static State s;
    return s;
}

// The order x, y, width, height is the one endFrame() reads back.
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
    // The number is copied now and compared when the delay is over. If show() makes it 1 and
    // hide() makes it 2 within the 0.25 seconds, the "did show" finds 2 and stays silent. The
    // frames are copied too, but the name only as a pointer, so it must be a string that lives on,
    // such as the constants of the class.
    std::uint64_t generation = state().generation;
    RunLoop::main().performAfterDelay(Keyboard::kAnimationDuration, [=] {
        if (state().generation == generation) post(name, begin, end);
    });
}

// The layer and return key the first responder asks for.
KeyboardLayout::State layoutFor(const std::shared_ptr<UIResponder>& responder) {
    KeyboardLayout::State layout;
    // Without a text field, so also for a text view or no responder, the defaults stay: the
    // letters layer and the "default" return key.
    if (auto* field = dynamic_cast<UITextField*>(responder.get())) {
        layout.layer = KeyboardLayout::firstLayerFor(field->keyboardTypeName());
        layout.returnKey = field->returnKeyTypeName();
    }
    return layout;
}

}  // namespace

bool Keyboard::isShown() {
    return state().shown;
}

// Frames are in the coordinates of a screen shown in the status bar's orientation, as the
// phone reports them to such a screen: in landscape the keyboard lies along the long side.
CGSize Keyboard::interfaceSize() {
    CGSize screen = UIScreen::mainScreen()->bounds().size;
    // The bounds are taken as upright, so landscape swaps the sides: 320 × 480 becomes 480 × 320.
    if (!UIApplication::sharedApplication()->isLandscape()) return screen;
    return {screen.height, screen.width};
}

double Keyboard::height() {
    return UIApplication::sharedApplication()->isLandscape() ? kLandscapeHeight : kPortraitHeight;
}

// The panel sits on the bottom edge: on a 320 × 480 screen its top is at 480 − 216 = 264, in
// landscape at 320 − 162 = 158.
CGRect Keyboard::shownFrame() {
    CGSize size = interfaceSize();
    return CGRectMake(0, size.height - height(), size.width, height());
}

// The size matches the shown frame and only the top differs, so the move between them is straight
// up or down by the keyboard's height.
CGRect Keyboard::hiddenFrame() {
    CGSize size = interfaceSize();
    return CGRectMake(0, size.height, size.width, height());
}

void Keyboard::show() {
    // Read before the state changes. A keyboard that is already up begins at its shown frame, so a
    // handover announces no movement.
    const CGRect begin = state().shown ? shownFrame() : hiddenFrame();
    auto layout = layoutFor(UIResponder::currentFirstResponder());
    // The comparison needs the old layout, so it comes before the assignment below.
    if (!state().shown || layout != state().layout) DisplayChanges::mark();
    state().shown = true;
    // A fresh layout replaces the old one even when the keyboard was up: shift is dropped and the
    // layer goes back to the one the input starts on.
    state().layout = layout;
    // Must come before postLater(), which remembers the new number; a "did" notification still
    // waiting from earlier lapses.
    ++state().generation;
    post(kWillShow, begin, shownFrame());
    postLater(kDidShow, begin, shownFrame());
}

void Keyboard::hide() {
    // Hiding twice posts nothing. During a handover the keyboard stays up, so the show() for the
    // next input finds it shown.
    if (!state().shown || inHandover()) return;
    state().shown = false;
    ++state().generation;
    DisplayChanges::mark();
    post(kWillHide, shownFrame(), hiddenFrame());
    postLater(kDidHide, shownFrame(), hiddenFrame());
}

void Keyboard::reset() {
    if (state().shown) DisplayChanges::mark();
    state().shown = false;
    state().layout = {};
    state().handovers = 0;
    // Lets a notification still waiting in the run loop lapse, so none arrives after the reset.
    ++state().generation;
}

// Worked out anew on each call from the current layout and orientation; a list kept from before a
// shift or a turn is out of date.
std::vector<KeyboardLayout::Key> Keyboard::keys() {
    return KeyboardLayout::keys(state().layout, shownFrame());
}

const KeyboardLayout::State& Keyboard::layoutState() {
    return state().layout;
}

CGPoint Keyboard::interfacePointOf(CGPoint p) {
    return UIApplication::sharedApplication()->uprightPointOf(p);
}

bool Keyboard::covers(CGPoint point) {
    return state().shown && shownFrame().contains(point);
}

bool Keyboard::coversWindowPoint(CGPoint windowPoint) {
    return covers(interfacePointOf(windowPoint));
}

bool Keyboard::tapAt(CGPoint point) {
    if (!covers(point)) return false;
    // A touch on the panel that reaches no key, such as one beside the shorter letter row, presses
    // nothing but still counts as taken.
    if (auto key = KeyboardLayout::keyAt(keys(), point)) press(*key);
    return true;
}

void Keyboard::press(const KeyboardLayout::Key& key) {
    auto& layout = state().layout;
    switch (key.action) {
        case KeyboardLayout::Action::Character:
            // The text already has its case from when the keys were built, so the shift can be
            // cleared afterwards.
            typeText(key.text);
            // A shift holds for one letter.
            if (layout.shifted) DisplayChanges::mark();
            layout.shifted = false;
            break;
        case KeyboardLayout::Action::Shift:
            // A second press takes the shift back before any letter is typed.
            layout.shifted = !layout.shifted;
            DisplayChanges::mark();
            break;
        case KeyboardLayout::Action::SwitchLayer:
            layout.layer = layout.layer == KeyboardLayout::Layer::Letters
                               ? KeyboardLayout::Layer::Digits
                               : KeyboardLayout::Layer::Letters;
            // Coming back from the digits therefore starts in lower case.
            layout.shifted = false;
            DisplayChanges::mark();
            break;
        case KeyboardLayout::Action::Space:
            // Space and delete leave the shift as it is, so shift, space, "a" key still types a
            // capital.
            typeText(" ");
            break;
        case KeyboardLayout::Action::Delete:
            deleteBackward();
            break;
        case KeyboardLayout::Action::Return:
            pressReturn();
            break;
    }
}

void Keyboard::typeText(const std::string& text) {
    // Looked up once for the whole text, so all its characters go to the same input even if the
    // first one moves the focus.
    auto responder = UIResponder::currentFirstResponder();
    // Splitting by code point and not by byte keeps a character of several UTF-8 bytes in one
    // insertion.
    for (char32_t cp : TextUnits::codePoints(text)) {
        std::string key = TextUnits::encode(cp);
        if (auto* field = dynamic_cast<UITextField*>(responder.get()))
            field->insertText(key);
        else if (auto* view = dynamic_cast<UITextView*>(responder.get()))
            view->insertText(key);
    }
}

void Keyboard::deleteBackward() {
    auto responder = UIResponder::currentFirstResponder();
    // At most one kind is expected to match; with any other responder, or none, nothing happens.
    if (auto* field = dynamic_cast<UITextField*>(responder.get())) field->deleteBackward();
    if (auto* view = dynamic_cast<UITextView*>(responder.get())) view->deleteBackward();
}

void Keyboard::pressReturn() {
    auto responder = UIResponder::currentFirstResponder();
    if (auto* field = dynamic_cast<UITextField*>(responder.get())) field->pressReturn();
    if (auto* view = dynamic_cast<UITextView*>(responder.get())) view->insertText("\n");
}

Keyboard::Handover::Handover() {
    ++state().handovers;
}
// Ending a handover hides nothing by itself: a hide() turned away meanwhile has to be called
// again.
Keyboard::Handover::~Handover() {
    --state().handovers;
}
bool Keyboard::inHandover() {
    return state().handovers > 0;
}

CGRect Keyboard::endFrame(const json& userInfo) {
    if (!userInfo.is_object()) return {};
    auto frame = userInfo.find(kFrameEnd);
    if (frame == userInfo.end() || !frame->is_array() || frame->size() != 4) return {};
    // An entry that is not a number counts as 0 while the others stay: [0, "x", 320, 216] gives a
    // frame at (0, 0) of 320 × 216.
    auto at = [&](size_t i) { return (*frame)[i].is_number() ? (*frame)[i].get<double>() : 0.0; };
    return {{at(0), at(1)}, {at(2), at(3)}};
}

double Keyboard::duration(const json& userInfo) {
    if (!userInfo.is_object()) return 0.0;
    auto value = userInfo.find(kDuration);
    return value != userInfo.end() && value->is_number() ? value->get<double>() : 0.0;
}
