#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Runs a line-based automation script against the client: one verb per line, "#" comments.
//   tap TARGET             TARGET is an outlet name or a shown text in double quotes
//   tap "TEXT" N           the Nth view on screen showing the text, top to bottom, from 1
//   type TARGET "TEXT"     types into a text field or view through its delegate checks
//                          (\n is the return key, \b the delete key)
//   drag TARGET DX DY      drags a scrolling view by the finger's movement
//   drag-to TARGET X Y     drags a scroll view to the content offset (X, Y) and lets go
//   tap-row TARGET ROW [SECTION]   taps a row of a table (on screen) beside its controls
//   push CLASS             pushes a new screen of the class on the navigation stack
//   tap-outside-popover    taps the window outside the popover on top
//   finish-video           lets the playing video reach its end
//   wait SECONDS           advances the virtual clock
//   idle                   runs until nothing is due or in flight
//   alert-button N         taps button N of the alert on top
//   expect screen CLASS    the top screen of the navigation stack is of that class
//   expect text "…"        a view on screen shows the text
//   expect alert "…"       an alert that is up has that title or message
//   expect opened "URL"    the client opened the URL (a web address, another app)
//   dump                   prints the screen
//   screenshot FILE        saves the screen as a PNG at the screen's scale
// With "--screenshot-dir DIR" among the arguments, a PNG of the screen is saved there after
// every step (001-tap.png, 002-type.png, …), and relative screenshot files go there too.
// Each "--installed-scheme NAME" makes an app of that URL scheme installed on the device
// (none is by default).
// With "--home DIR" the run uses that home folder and leaves it, so that a second run on it is
// a relaunch; otherwise it runs in a fresh one that is removed afterwards.
// A failing step prints why and the screen, and the run ends with a non-zero result. Every
// step ends by running until idle, which does not move the clock: the stack changes at once,
// but an animated transition's did-appear calls and animation completions need a wait.
class ScriptRunner {
  public:
    // Launches the application delegate class with a virtual clock (and a fresh home folder
    // unless "--home" says otherwise) and runs the script file; 0 when every step passed.
    static int runScript(const std::string& path, const std::string& delegateClassName,
                         const std::vector<std::string>& arguments = {});
    // The same over script text, writing to out.
    static int runText(const std::string& script, const std::string& delegateClassName,
                       const std::vector<std::string>& arguments, std::ostream& out);
};
