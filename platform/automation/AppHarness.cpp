/*
 * Drives the application as a person would: it launches it on a virtual clock, finds views in the
 * key window, taps, types and drags, and reports what is shown. Steps aimed at a view first check
 * that it can be reached, and a failed StepResult says what stood in the way. After acting, a step
 * runs the main run loop until idle, so the next one meets a settled screen. launch comes first,
 * as the others work on the shared application. Much of the platform's state is shared by the
 * process, so both launch and the destructor clear it.
 */
#include "platform/automation/AppHarness.h"

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>

#include "platform/automation/DrawingLibrary.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberText.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/VirtualClock.h"
#include "platform/kit/MoviePlayerController.h"
#include "platform/kit/PopoverController.h"
#include "platform/uikit/AlertPanel.h"
#include "platform/uikit/ApplicationDelegates.h"
#include "platform/uikit/InterfaceOwners.h"
#include "platform/uikit/Keyboard.h"
#include "platform/uikit/Resources.h"
#include "platform/uikit/TextUnits.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIControl.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIWindow.h"

namespace {

std::filesystem::path makeHome() {
    std::error_code ignored;
    auto temp = std::filesystem::temp_directory_path(ignored);
    if (temp.empty()) temp = "/tmp";
    // mkdtemp replaces the six X's in place, so pattern holds the real folder name afterwards. An
    // empty path stands for failure; launch checks for it and reports it.
    std::string pattern = (temp / "qwjds-home-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

// Every view of the tree, front-most first.
void frontToBack(const std::shared_ptr<UIView>& view, std::vector<std::shared_ptr<UIView>>& out) {
    // Later siblings lie in front, so they are walked in reverse, and children come before their
    // parent because they are drawn over it. A window holding A and then B, where B holds C, gives
    // C, B, A, window.
    auto children = view->subviews();
    for (auto it = children.rbegin(); it != children.rend(); ++it) frontToBack(*it, out);
    out.push_back(view);
}

bool shown(const UIView& view) {
    for (const UIView* v = &view; v; v = v->superview()) {
        if (v->isHidden() || v->alpha() < 0.01) return false;
    }
    return true;
}

// The front-most match that is not hidden, else the front-most match at all.
std::shared_ptr<UIView> pick(const std::shared_ptr<UIWindow>& window,
                             const std::function<bool(const UIView&)>& match) {
    if (!window) return nullptr;
    std::vector<std::shared_ptr<UIView>> all;
    frontToBack(window, all);
    std::shared_ptr<UIView> any;
    for (const auto& view : all) {
        if (!match(*view)) continue;
        if (shown(*view)) return view;
        if (!any) any = view;
    }
    // Returning a hidden match lets a following tap fail with the reason it is hidden, where null
    // could only say that no such view exists. Callers that need a visible view must test shown
    // themselves.
    return any;
}

std::string describeView(const UIView& view) {
    std::string text = view.className();
    if (!view.outletName().empty()) text += " " + view.outletName();
    if (!view.shownText().empty()) text += " \"" + view.shownText() + "\"";
    return text;
}

// Why the view itself or one of its ancestors keeps touches away, or "".
std::string blockedBy(const UIView& view) {
    // Walks from the view up to the window and stops at the first obstacle, so the message names
    // the nearest one. It asks more than shown does: disabled interaction and disabled controls
    // block a touch on a view that is plainly visible.
    for (const UIView* v = &view; v; v = v->superview()) {
        std::string who = v == &view ? "it" : "its superview " + describeView(*v);
        if (v->isHidden()) return who + " is hidden";
        if (v->alpha() < 0.01) return who + " is transparent";
        if (!v->isUserInteractionEnabled()) return who + " takes no touches";
        auto* control = dynamic_cast<const UIControl*>(v);
        if (control && !control->isEnabled()) return who + " is disabled";
    }
    return "";
}

// The visible part of the view in window coordinates: clipped by the window and by ancestors
// that clip.
CGRect visiblePart(const UIView& view, const UIWindow& window) {
    // Converting to a null view gives window coordinates, the same space as the clipping
    // rectangles below. Ancestors that do not clip are passed over, since a child may be drawn and
    // seen outside them.
    CGRect rect = view.convertRectToView(view.bounds(), nullptr);
    rect = rect.intersection(window.bounds());
    for (const UIView* v = view.superview(); v && v != &window; v = v->superview()) {
        if (v->clipsToBounds())
            rect = rect.intersection(v->convertRectToView(v->bounds(), nullptr));
    }
    return rect;
}

// A point of the view's visible part that a touch there would reach it by, as a person picks
// one: the middle when nothing covers it, else the first uncovered point of a finer and finer
// grid over the part.
// What a touch at the point lands on, when that is the view or lies within it and the
// keyboard does not cover the point; else nothing.
std::shared_ptr<UIView> hitWithin(UIWindow& window, const std::shared_ptr<UIView>& view,
                                  CGPoint p) {
    // The keyboard is asked separately, before the window's hit test. The view found is returned
    // rather than a yes or no, because tapRow goes on to look at what lies between it and the
    // cell.
    if (Keyboard::coversWindowPoint(p)) return nullptr;
    auto hit = window.hitTest(p);
    return hit && (hit == view || hit->isDescendantOfView(view.get())) ? hit : nullptr;
}

std::optional<CGPoint> uncoveredPoint(UIWindow& window, const std::shared_ptr<UIView>& view,
                                      const CGRect& part) {
    auto reaches = [&](CGPoint p) { return hitWithin(window, view, p) != nullptr; };
    CGPoint middle{part.midX(), part.midY()};
    if (reaches(middle)) return middle;
    // Points are the centres of the cells: a part from x 0 to 60 cut into 3 gives 10, 30 and 50.
    // Coarse grids come first, so a mostly free view is settled quickly; a fully covered one costs
    // 1 + 9 + 25 + 81 + 289 = 405 hit tests.
    for (int cells : {3, 5, 9, 17}) {
        for (int row = 0; row < cells; ++row) {
            for (int column = 0; column < cells; ++column) {
                CGPoint p{part.minX() + part.size.width * (column + 0.5) / cells,
                          part.minY() + part.size.height * (row + 0.5) / cells};
                if (reaches(p)) return p;
            }
        }
    }
    return std::nullopt;
}

// One key: "\b" deletes backward; "\n" is the return key of a field and a line break in a
// text view; anything else is typed through the input's checks.
void pressKey(UITextField& field, const std::string& key) {
    // Field and text view share no overload, since only the field has a return key; a line break
    // typed into a text view goes through insertText like other characters.
    if (key == "\b")
        field.deleteBackward();
    else if (key == "\n")
        field.pressReturn();
    else
        field.insertText(key);
}

void pressKey(UITextView& view, const std::string& key) {
    if (key == "\b")
        view.deleteBackward();
    else
        view.insertText(key);
}

void dumpView(const UIView& view, int depth, std::ostringstream& out) {
    // Two spaces for each level, so the tree can be read from the indentation alone: a view three
    // levels below the window starts after six spaces.
    out << std::string(depth * 2, ' ') << view.className();
    if (!view.outletName().empty()) out << " outlet=" << view.outletName();
    out << " frame=" << describe(view.frame());
    if (!view.shownText().empty()) out << " text=\"" << view.shownText() << "\"";
    auto* field = dynamic_cast<const UITextField*>(&view);
    // The placeholder is written only while the field is empty, which is when it stands in for the
    // text.
    if (field && field->text().empty() && !field->placeholder().empty())
        out << " placeholder=\"" << field->placeholder() << "\"";
    if (auto* scroll = dynamic_cast<const UIScrollView*>(&view)) {
        CGPoint offset = scroll->contentOffset();
        CGSize content = scroll->contentSize();
        out << " content=" << NumberText::format(content.width, 6) << "x"
            << NumberText::format(content.height, 6);
        // Written only when the content has been scrolled, so an unscrolled view shows its content
        // size alone.
        if (offset != CGPoint{})
            out << " offset=" << NumberText::format(offset.x, 6) << ","
                << NumberText::format(offset.y, 6);
    }
    if (view.isHidden()) out << " hidden";
    out << "\n";
    for (const auto& child : view.subviews()) dumpView(*child, depth + 1, out);
}

}  // namespace

AppHarness::AppHarness() : home_(makeHome()) {}

AppHarness::~AppHarness() {
    // The application goes first, so that nothing it holds writes into a removed folder.
    AlertPanel::dismissAllSilently();
    // Notices, popovers, the first responder, the keyboard and the observers belong to the
    // process, not to this object; left in place they would reach the next harness.
    NoticeBoard::clear();
    PopoverController::dismissAllSilently();
    UIResponder::clearFirstResponder();
    Keyboard::reset();
    UIApplication::reset();
    NotificationCenter::defaultCenter().removeAll();
    RunLoop::main().reset(std::make_shared<VirtualClock>());
    // Text metrics are set for the whole process, so those found before the first change are put
    // back here.
    if (savedMetrics_) UIFont::setTextMetrics(*savedMetrics_);
    // The folder goes last, after the application and the run loop have been reset. Only the
    // harness's own folder is removed, not one named in the launch options.
    if (!home_.empty()) Files::remove(home_);
}

StepResult AppHarness::measureAsDrawn() {
    std::string why;
    const DrawingLibrary* drawing = DrawingLibrary::shared(&why);
    if (!drawing) return StepResult::fail("cannot draw: " + why);
    // Saved once only. A second launch that measures as drawn would otherwise save the drawing
    // library's metrics as the ones to restore.
    if (!savedMetrics_) savedMetrics_ = UIFont::textMetrics();
    drawing->installTextMetrics();
    return StepResult::pass();
}

StepResult AppHarness::launch(const HarnessOptions& options) {
    if (home_.empty()) return StepResult::fail("no home folder could be made");
    // The clock and the cleared state come before anything of the application is made, so that a
    // second launch with the same harness starts without the first one's alerts, notices,
    // observers or cached images.
    RunLoop::main().reset(std::make_shared<VirtualClock>());
    launchedHome_ = options.home;
    AppHome::setRoot(home());
    NotificationCenter::defaultCenter().removeAll();
    AlertPanel::dismissAllSilently();
    NoticeBoard::clear();
    PopoverController::dismissAllSilently();
    UIResponder::clearFirstResponder();
    Keyboard::reset();
    UIView::clearAnimationLog();
    UIImage::clearCache();
    UIApplication::reset();
    // Screen size, system version, resource folder and text metrics must be set before the
    // delegate is made and launched, because the first screens are laid out during the launch.
    UIScreen::mainScreen()->setTallPhone(options.tallPhone);
    UIDevice::currentDevice()->setSystemVersion(options.systemVersion);
    if (!options.resources.empty()) Resources::setRoot(options.resources);
    if (options.measuresAsDrawn) {
        // A StepResult tests as true when it passed, so this returns only on failure, with the
        // reason it cannot draw.
        if (auto drawn = measureAsDrawn(); !drawn) return drawn;
    }

    auto delegate = ApplicationDelegates::make(options.delegateClassName);
    if (!delegate)
        return StepResult::fail("no application delegate class named " + options.delegateClassName);
    std::vector<std::string> arguments{"qwjds"};
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    if (!options.settings.is_null()) {
        // Written to the harness's own folder even when the options name another home, so it
        // disappears with the harness. The file and its argument exist only when settings were
        // given.
        auto path = home_ / "settings.json";
        if (!Files::writeAtomic(path, Json::write(options.settings)))
            return StepResult::fail("the settings could not be written");
        arguments.push_back("--settings");
        arguments.push_back(path.string());
    }
    auto application = UIApplication::sharedApplication();
    application->setInstalledURLSchemes(options.installedURLSchemes);
    // Schemes, arguments and delegate have to be in place before launch is called, as the delegate
    // may ask for them while it starts up.
    application->setArguments(arguments);
    application->setDelegate(delegate);
    application->launch(options.launchOptions);
    runUntilIdle();
    // Checked only after the loop is idle, so a window that is made key by a delayed call still
    // counts.
    if (!window()) return StepResult::fail("the application showed no key window");
    return StepResult::pass();
}

std::shared_ptr<UIWindow> AppHarness::window() const {
    return UIApplication::sharedApplication()->keyWindow();
}

std::shared_ptr<UIViewController> AppHarness::topScreen() const {
    auto w = window();
    if (!w) return nullptr;
    // Follows the chain of presented screens to its end first and looks into a navigation stack
    // after that. A presented screen therefore wins over whatever lies on the stack beneath it,
    // and null comes back when there is no window or no root.
    auto screen = w->rootViewController();
    while (screen && screen->presentedViewController()) screen = screen->presentedViewController();
    if (auto nav = std::dynamic_pointer_cast<UINavigationController>(screen))
        return nav->topViewController();
    return screen;
}

StepResult AppHarness::push(const std::string& className) {
    // The cast also turns down a name that makes an object other than a screen, so both an unknown
    // class and a class of another kind end in the same failure.
    auto screen = std::dynamic_pointer_cast<UIViewController>(InterfaceOwners::make(className));
    if (!screen) return StepResult::fail("no screen class " + className);
    auto top = topScreen();
    auto navigation = top ? top->navigationController() : nullptr;
    if (!navigation) return StepResult::fail("no navigation stack to push on");
    // Pushed without animation, on the stack of the screen now on top; a presented screen that has
    // no navigation controller fails above.
    navigation->pushViewController(screen, false);
    runUntilIdle();
    return StepResult::pass();
}

std::shared_ptr<UIView> AppHarness::findByOutlet(const std::string& outlet) const {
    return pick(window(), [&](const UIView& v) { return v.outletName() == outlet; });
}

std::shared_ptr<UIView> AppHarness::findByText(const std::string& text) const {
    return pick(window(), [&](const UIView& v) { return v.shownText() == text; });
}

std::vector<std::shared_ptr<UIView>> AppHarness::findAllByText(const std::string& text) const {
    std::vector<std::shared_ptr<UIView>> all, found;
    if (auto w = window()) frontToBack(w, all);
    // Hidden matches are left out here, unlike in findByText, so the result may be empty while
    // findByText still finds a view.
    for (const auto& view : all)
        if (view->shownText() == text && shown(*view)) found.push_back(view);
    auto place = [](const std::shared_ptr<UIView>& view) {
        CGPoint origin = view->convertPointToView({0, 0}, nullptr);
        return std::pair(origin.y, origin.x);
    };
    // Reading order: by the top edge, then by the left edge, in window coordinates. Origins (200,
    // 10), (5, 40) and (100, 40) come out in just that order. The sort is stable, so views with
    // the same origin stay front-most first.
    std::stable_sort(found.begin(), found.end(),
                     [&](const auto& a, const auto& b) { return place(a) < place(b); });
    return found;
}

StepResult AppHarness::checkTappable(const std::shared_ptr<UIView>& view) const {
    auto w = window();
    if (!view) return StepResult::fail("there is no such view");
    if (!w || view->window() != w.get())
        return StepResult::fail(describeView(*view) + " is not on screen");
    // While an alert is up every view is refused, wherever it lies; the alert itself is answered
    // through tapAlertButton.
    if (!AlertPanel::visiblePanels().empty())
        return StepResult::fail("an alert is up over " + describeView(*view));
    std::string blocked = blockedBy(*view);
    if (!blocked.empty()) return StepResult::fail(describeView(*view) + ": " + blocked);
    // Frames may be out of date after the last change, so the layout is brought up to date before
    // the visible part is measured.
    w->layoutIfNeeded();
    CGRect part = visiblePart(*view, *w);
    if (part.isEmpty()) return StepResult::fail(describeView(*view) + " is off screen");
    if (uncoveredPoint(*w, view, part)) return StepResult::pass();
    // Reached only when no grid point hits the view. The middle then serves as the example for the
    // message: the keyboard is named first, otherwise the view that a touch there would land on.
    CGPoint middle{part.midX(), part.midY()};
    if (Keyboard::coversWindowPoint(middle))
        return StepResult::fail(describeView(*view) + " is covered by the keyboard");
    auto hit = w->hitTest(middle);
    return StepResult::fail(describeView(*view) + " is covered by " +
                            (hit ? describeView(*hit) : "nothing"));
}

StepResult AppHarness::tap(const std::shared_ptr<UIView>& view) {
    auto check = checkTappable(view);
    if (!check) return check;
    auto w = window();
    // The check above has already found a window and a reachable point, and nothing runs between
    // the two calls, so both may be dereferenced. The touch may land on a subview, which counts as
    // reaching the view.
    auto point = uncoveredPoint(*w, view, visiblePart(*view, *w));
    w->sendTap(*point);
    runUntilIdle();
    return StepResult::pass();
}

StepResult AppHarness::tapOutlet(const std::string& outlet) {
    // A hidden match is found too when no visible one exists, so the failure then comes from tap
    // and says why the view is out of reach.
    auto view = findByOutlet(outlet);
    if (!view) return StepResult::fail("no view with outlet " + outlet);
    return tap(view);
}

StepResult AppHarness::tapText(const std::string& text) {
    auto view = findByText(text);
    if (!view) return StepResult::fail("no view shows \"" + text + "\"");
    return tap(view);
}

StepResult AppHarness::type(const std::shared_ptr<UIView>& view, const std::string& text) {
    // Casting a null pointer gives null, so both casts may come before the null check. At most one
    // kind is expected; a view that is neither takes no typing.
    auto field = std::dynamic_pointer_cast<UITextField>(view);
    auto area = std::dynamic_pointer_cast<UITextView>(view);
    if (!view) return StepResult::fail("there is no such view");
    if (!field && !area) return StepResult::fail(describeView(*view) + " takes no typing");
    // A view that is already being edited is not tapped again, so several calls in a row continue
    // the same entry.
    if (!view->isFirstResponder()) {
        auto tapped = tap(view);
        if (!tapped) return tapped;
    }
    if (!view->isFirstResponder())
        return StepResult::fail(describeView(*view) + " did not start editing");
    // Keys go in one by one, each through the input's own checks, so a rejected character does not
    // hold back those after it. The run loop runs only after the last key, and delayed work
    // therefore sees the whole text.
    for (const auto& key : TextUnits::keystrokes(text)) {
        if (field) {
            pressKey(*field, key);
        } else {
            pressKey(*area, key);
        }
    }
    runUntilIdle();
    return StepResult::pass();
}

namespace {

// Where a finger goes down to drag the view: the middle of its visible part. Fails where a
// person could not touch it.
StepResult dragPoint(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIWindow>& w,
                     CGPoint& point) {
    if (!view) return StepResult::fail("there is no such view");
    if (!w || view->window() != w.get())
        return StepResult::fail(describeView(*view) + " is not on screen");
    std::string blocked = blockedBy(*view);
    if (!blocked.empty()) return StepResult::fail(describeView(*view) + ": " + blocked);
    CGRect part = visiblePart(*view, *w);
    if (part.isEmpty()) return StepResult::fail(describeView(*view) + " is off screen");
    // The point is written only on success; callers must not use it after a failure. Success also
    // means that the window is not null, which drag and beginDrag rely on.
    point = {part.midX(), part.midY()};
    return StepResult::pass();
}

}  // namespace

StepResult AppHarness::drag(const std::shared_ptr<UIView>& view, double dx, double dy) {
    auto w = window();
    CGPoint point;
    if (StepResult where = dragPoint(view, w, point); !where) return where;
    // The window looks for something that scrolls at the point, so a view that does not scroll
    // itself may still be dragged by what holds it.
    if (!w->sendDrag(point, {dx, dy}))
        return StepResult::fail(describeView(*view) + " does not scroll");
    runUntilIdle();
    return StepResult::pass();
}

StepResult AppHarness::beginDrag(const std::shared_ptr<UIView>& view, double dx, double dy) {
    // dragged_ does not keep the view alive. When the dragged view is destroyed it expires, and a
    // new drag may begin without endDrag.
    if (!dragged_.expired()) return StepResult::fail("a drag is already under way");
    auto w = window();
    CGPoint point;
    if (StepResult where = dragPoint(view, w, point); !where) return where;
    auto taker = w->beginDrag(point, {dx, dy});
    if (!taker) return StepResult::fail(describeView(*view) + " does not scroll");
    // The view that took the drag is kept, not the one asked for, as the later movements and the
    // end are addressed to it.
    dragged_ = taker;
    w->moveDrag(taker, {dx, dy});  // the first movement, which began it
    runUntilIdle();
    return StepResult::pass();
}

StepResult AppHarness::moveDrag(double dx, double dy) {
    auto view = dragged_.lock();
    if (!view) return StepResult::fail("no drag is under way");
    if (auto w = window()) w->moveDrag(view, {dx, dy});
    runUntilIdle();
    return StepResult::pass();
}

StepResult AppHarness::endDrag() {
    auto view = dragged_.lock();
    // Cleared before the test, so that no drag is left under way whichever way the call ends.
    dragged_.reset();
    if (!view) return StepResult::fail("no drag is under way");
    view->endDrag();
    runUntilIdle();
    return StepResult::pass();
}

StepResult AppHarness::dragTo(const std::shared_ptr<UIView>& view, double x, double y) {
    // Both checks below need this order: a null view and a view of another kind give a null cast
    // alike, and only the test of view tells them apart.
    auto scroll = std::dynamic_pointer_cast<UIScrollView>(view);
    if (!view) return StepResult::fail("there is no such view");
    if (!scroll) return StepResult::fail(describeView(*view) + " is not a scroll view");
    auto w = window();
    if (!w || view->window() != w.get())
        return StepResult::fail(describeView(*view) + " is not on screen");
    std::string blocked = blockedBy(*view);
    if (!blocked.empty()) return StepResult::fail(describeView(*view) + ": " + blocked);
    if (visiblePart(*view, *w).isEmpty())
        return StepResult::fail(describeView(*view) + " is off screen");
    // Sets the content offset to aim for, where drag gives a finger's movement. A refusal by the
    // scroll view is reported as a failure.
    if (!scroll->dragToOffset({x, y}))
        return StepResult::fail(describeView(*view) + " does not scroll that way");
    runUntilIdle();
    return StepResult::pass();
}

StepResult AppHarness::tapRow(const std::shared_ptr<UIView>& view, int row, int section) {
    auto table = std::dynamic_pointer_cast<UITableView>(view);
    if (!view) return StepResult::fail("there is no such view");
    if (!table) return StepResult::fail(describeView(*view) + " is not a table");
    auto w = window();
    // The table must have laid out its rows before it is asked for a cell; a row that is scrolled
    // out of sight has none and is reported as not on screen.
    if (w) w->layoutIfNeeded();
    auto path = NSIndexPath::indexPathForRow(row, section);
    auto cell = table->cellForRowAtIndexPath(path);
    if (!cell)
        return StepResult::fail("row " + path.description() + " of " + describeView(*view) +
                                " is not on screen");
    auto check = checkTappable(cell);
    if (!check) return check;
    // A point of the row that no control of the cell takes, as a person would pick.
    CGRect part = visiblePart(*cell, *w);
    // Tried at mid-height, near the left edge first. On a row 320 wide starting at x 0 the points
    // are 32, 160, 288, 96 and 224, and the first free one is tapped.
    for (double share : {0.1, 0.5, 0.9, 0.3, 0.7}) {
        CGPoint point{part.minX() + part.size.width * share, part.midY()};
        auto hit = hitWithin(*w, cell, point);
        if (!hit) continue;
        bool onControl = false;
        // Looks at everything from the view hit up to the cell, the cell excluded, because a label
        // inside a button is no control itself but a touch on it still goes to the button.
        for (UIView* v = hit.get(); v && v != cell.get(); v = v->superview())
            onControl = onControl || dynamic_cast<UIControl*>(v);
        if (onControl) continue;
        w->sendTap(point);
        runUntilIdle();
        return StepResult::pass();
    }
    return StepResult::fail("every part of row " + path.description() + " is taken by a control");
}

StepResult AppHarness::tapOutsidePopover() {
    auto popovers = PopoverController::visiblePopovers();
    if (popovers.empty()) return StepResult::fail("no popover is up");
    // The last popover in the list is the one taken. Its outside point may be missing when it
    // leaves no room, which is reported rather than tapped.
    auto point = popovers.back()->outsidePoint();
    auto w = window();
    if (!point || !w) return StepResult::fail("the popover leaves no room outside it");
    w->sendTap(*point);
    runUntilIdle();
    return StepResult::pass();
}

StepResult AppHarness::finishVideo() {
    // The call ends every playback at once and returns how many there were; 0 means there was
    // nothing to finish.
    if (MoviePlayerController::finishAllPlaybackForTesting() == 0)
        return StepResult::fail("no video is playing");
    runUntilIdle();
    return StepResult::pass();
}

StepResult AppHarness::tapAlertButton(int index) {
    auto panels = AlertPanel::visiblePanels();
    if (panels.empty()) return StepResult::fail("no alert is up");
    // With several alerts up, only the last one is answered. Buttons count from 0, as in the lists
    // that alerts and dump give.
    auto top = panels.back();
    if (!top->clickButtonAtIndex(index))
        return StepResult::fail("the alert \"" + top->title() + "\" has no button " +
                                std::to_string(index));
    runUntilIdle();
    return StepResult::pass();
}

std::vector<AlertInfo> AppHarness::alerts() const {
    std::vector<AlertInfo> out;
    for (const auto& panel : AlertPanel::visiblePanels()) {
        AlertInfo info;
        info.title = panel->title();
        // Only a UIAlertView carries a message; for other panels it stays empty.
        if (auto alert = std::dynamic_pointer_cast<UIAlertView>(panel))
            info.message = alert->message();
        for (int i = 0; i < panel->numberOfButtons(); ++i)
            info.buttons.push_back(panel->buttonTitleAtIndex(i));
        out.push_back(info);
    }
    return out;
}

std::vector<std::string> AppHarness::openedURLs() const {
    return UIApplication::sharedApplication()->openedURLs();
}

std::vector<std::string> AppHarness::messages() const {
    std::vector<std::string> out;
    for (const auto& notice : NoticeBoard::current()) {
        if (notice.kind == Notice::Kind::Message) out.push_back(notice.text);
    }
    return out;
}

std::vector<std::string> AppHarness::waitingIndicators() const {
    std::vector<std::string> out;
    for (const auto& notice : NoticeBoard::current()) {
        // Every kind of notice that is not a message counts as waiting, so this list and messages
        // together cover the whole board without overlap.
        if (notice.kind != Notice::Kind::Message) out.push_back(notice.text);
    }
    return out;
}

bool AppHarness::showsText(const std::string& text) const {
    auto view = findByText(text);
    // findByText may return a hidden view, but only when no visible one matches, so testing this
    // single view settles the question for the whole window. Alerts and notices are searched after
    // it, as they are kept outside the view tree.
    if (view && shown(*view)) return true;
    for (const auto& alert : alerts()) {
        if (alert.title == text || alert.message == text) return true;
    }
    for (const auto& notice : NoticeBoard::current()) {
        if (notice.text == text) return true;
    }
    return false;
}

void AppHarness::enterBackground() {
    UIApplication::sharedApplication()->enterBackground();
    runUntilIdle();
}

void AppHarness::enterForeground() {
    UIApplication::sharedApplication()->enterForeground();
    runUntilIdle();
}

bool AppHarness::openURLFromApplication(const std::string& url,
                                        const std::string& sourceApplication) {
    // The application's answer is taken before the loop runs, so it tells whether the URL was
    // accepted, not what came of it.
    bool taken = UIApplication::sharedApplication()->openURLFromApplication(url, sourceApplication);
    runUntilIdle();
    return taken;
}

void AppHarness::advance(double seconds) {
    // Moves the virtual clock on, so delays pass without real waiting; work that has come due may
    // start more, which the second call runs out.
    RunLoop::main().advance(seconds);
    runUntilIdle();
}

bool AppHarness::runUntilIdle(double bound) {
    return RunLoop::main().runUntilIdle(bound);
}

std::string AppHarness::dump() const {
    std::ostringstream out;
    auto screen = topScreen();
    // One text for the whole state: top screen, view tree, alerts, notices, then opened URLs. The
    // number in brackets before an alert's button is the index tapAlertButton takes.
    out << "screen " << (screen ? screen->className() : "none") << "\n";
    if (auto w = window()) dumpView(*w, 0, out);
    for (const auto& alert : alerts()) {
        out << "alert \"" << alert.title << "\" \"" << alert.message << "\"";
        for (std::size_t i = 0; i < alert.buttons.size(); ++i)
            out << " [" << i << "] " << alert.buttons[i];
        out << "\n";
    }
    for (const auto& notice : NoticeBoard::current()) {
        out << (notice.kind == Notice::Kind::Message ? "message" : "waiting") << " \""
            << notice.text << "\"\n";
    }
    for (const auto& url : openedURLs()) out << "opened \"" << url << "\"\n";
    return out.str();
}
