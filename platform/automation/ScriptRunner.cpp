/*
 * Runs a plain-text script against the client, one step per line, and turns the outcome into an
 * exit code. Launch options are first taken out of the argument list, then a new harness launches
 * the client with what remains. Each line is split into tokens, and the first token with the token
 * count picks the harness call to make. The steps share one harness, so a later line acts on the
 * screen that earlier lines left. The first failing step ends the run with its line number, its
 * reason and a dump of the screen.
 */
#include "platform/automation/ScriptRunner.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>

#include "platform/automation/AppHarness.h"
#include "platform/automation/DrawingLibrary.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/NumberText.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"

namespace {

// A word, or a text in double quotes; inside, \" and \\ stand for themselves, \n for the
// return key and \b for the delete key.
struct Token {
    std::string text;
    // Kept because quoting changes meaning later: a quoted target is looked up only as text, a
    // quoted number is refused, and the texts of type and of a counted tap must be quoted.
    bool quoted = false;
};

char unescape(char c) {
    if (c == 'n') return '\n';
    if (c == 'b') return '\b';
    return c;
}

// Nothing is returned only for an unclosed quote. A blank or comment line gives an empty list,
// which callers must check before reading the first token.
std::optional<std::vector<Token>> tokenize(const std::string& line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // Reached only between tokens, so a # starts a comment at the start of a word but stays
        // part of a#b or of a quoted text.
        if (line[i] == '#') break;
        Token token;
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            while (i < line.size() && line[i] != '"') {
                // A backslash that ends the line has nothing to escape and is kept as it is, which
                // also keeps the read of the next character inside the line.
                if (line[i] != '\\' || i + 1 >= line.size()) {
                    token.text += line[i++];
                    continue;
                }
                token.text += unescape(line[i + 1]);
                i += 2;
            }
            if (i >= line.size()) return std::nullopt;
            ++i;
        } else {
            // A bare word runs to the next white space and treats quotes and backslashes as
            // ordinary characters: a"b c" becomes the two words a"b and c".
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                token.text += line[i++];
        }
        tokens.push_back(token);
    }
    return tokens;
}

// The line as a failure report shows it: typed text may be a password, so it is left out.
std::string shownLine(const std::vector<Token>& t, const std::string& line) {
    if (t.size() != 3 || t[0].text != "type") return line;
    return t[0].text + " " + t[1].text + " (typed text not shown)";
}

std::optional<double> number(const Token& token) {
    if (token.quoted || token.text.empty()) return std::nullopt;
    return NumberText::parse(token.text);
}

// A count or an index: a whole number from 0 that an int holds.
// Empty when the picture was written, else why not. The drawing library comes with the first.
std::string shoot(const std::filesystem::path& path) {
    std::string why;
    const DrawingLibrary* drawing = DrawingLibrary::shared(&why);
    if (!drawing) return "cannot draw: " + why;
    return drawing->screenshot(path.c_str()) ? "" : "cannot write " + path.string();
}

// The range test comes before any cast to int, so callers can convert the value once this passes.
// 2 passes; 2.5, -1 and a token that was no number do not.
bool isIndex(const std::optional<double>& n) {
    return n && *n >= 0 && *n <= INT_MAX && *n == std::floor(*n);
}

// Longer waits would only fire repeating timers over and over.
constexpr double kMaxWaitSeconds = 24 * 60 * 60;

// Holds references to the harness and the output stream, so both must outlive it.
class Run {
  public:
    Run(AppHarness& harness, std::ostream& out) : harness_(harness), out_(out) {}

    // Needs at least one token. A known verb with the wrong number of tokens, or with an unquoted
    // text where quotes are required, matches no line here and ends as "not a step".
    StepResult step(const std::vector<Token>& t) {
        const std::string& verb = t[0].text;
        if (verb == "tap" && t.size() == 2) return harness_.tap(target(t[1]));
        if (verb == "tap" && t.size() == 3 && t[1].quoted) return tapNth(t[1].text, t[2]);
        if (verb == "type" && t.size() == 3 && t[2].quoted)
            return harness_.type(target(t[1]), t[2].text);
        if (verb == "drag" && t.size() == 4) return drag(t);
        if (verb == "drag-to" && t.size() == 4) return dragTo(t);
        if (verb == "drag-begin" && t.size() == 4) return dragBegin(t);
        if (verb == "drag-move" && t.size() == 3) return dragMove(t);
        if (verb == "drag-end" && t.size() == 1) return harness_.endDrag();
        if (verb == "tap-row" && (t.size() == 3 || t.size() == 4)) return tapRow(t);
        if (verb == "push" && t.size() == 2) return harness_.push(t[1].text);
        if (verb == "tap-outside-popover" && t.size() == 1) return harness_.tapOutsidePopover();
        if (verb == "finish-video" && t.size() == 1) return harness_.finishVideo();
        if (verb == "wait" && t.size() == 2) return wait(t[1]);
        if (verb == "idle" && t.size() == 1) return idle();
        if (verb == "alert-button" && t.size() == 2) return alertButton(t[1]);
        if (verb == "expect" && t.size() == 3) return expect(t[1].text, t[2]);
        if (verb == "screenshot" && t.size() == 2) return screenshot(t[1].text);
        if (verb == "dump" && t.size() == 1) {
            out_ << harness_.dump();
            return StepResult::pass();
        }
        return StepResult::fail("not a step");
    }

    // Screenshots go to this folder; relative names of the screenshot step too.
    void setScreenshotDir(std::filesystem::path dir) { shotDir_ = std::move(dir); }
    const std::filesystem::path& screenshotDir() const { return shotDir_; }

    StepResult screenshot(const std::string& file) {
        std::filesystem::path path = file;
        // With the folder shots, a.png is written to shots/a.png, while an absolute path is used
        // unchanged. Without a folder, a relative name is left to the working directory.
        if (path.is_relative() && !shotDir_.empty()) path = shotDir_ / path;
        std::string failure = shoot(path);
        return failure.empty() ? StepResult::pass() : StepResult::fail(failure);
    }

  private:
    // A bare word is tried as an outlet first and as shown text second, so an outlet wins when
    // both exist. Quoting forces the text lookup. The result is null when neither finds a view,
    // and it is handed to the harness like that.
    std::shared_ptr<UIView> target(const Token& token) {
        if (token.quoted) return harness_.findByText(token.text);
        if (auto view = harness_.findByOutlet(token.text)) return view;
        return harness_.findByText(token.text);
    }

    // The Nth view, from 1, that shows the text, in reading order.
    StepResult tapNth(const std::string& text, const Token& which) {
        auto n = number(which);
        if (!n || *n < 1 || *n != static_cast<int>(*n))
            return StepResult::fail("tap \"TEXT\" N needs a position from 1");
        auto found = harness_.findAllByText(text);
        if (found.size() < static_cast<std::size_t>(*n))
            return StepResult::fail(std::to_string(found.size()) + " views show \"" + text + "\"");
        // Script positions start at 1 and the list at 0, so tap "OK" 2 takes found[1]; the size
        // check above has made sure that it exists.
        return harness_.tap(found[static_cast<std::size_t>(*n) - 1]);
    }

    StepResult drag(const std::vector<Token>& t) {
        auto dx = number(t[2]), dy = number(t[3]);
        if (!dx || !dy) return StepResult::fail("drag needs two distances");
        return harness_.drag(target(t[1]), *dx, *dy);
    }

    StepResult dragBegin(const std::vector<Token>& t) {
        auto dx = number(t[2]), dy = number(t[3]);
        if (!dx || !dy) return StepResult::fail("drag-begin needs two distances");
        return harness_.beginDrag(target(t[1]), *dx, *dy);
    }

    // Names no view, because the harness remembers the drag that drag-begin started. The distances
    // count from the start of that drag: drag-begin V 0 10 followed by drag-move 0 30 ends 30
    // away, not 40.
    StepResult dragMove(const std::vector<Token>& t) {
        auto dx = number(t[1]), dy = number(t[2]);
        if (!dx || !dy) return StepResult::fail("drag-move needs two distances");
        return harness_.moveDrag(*dx, *dy);
    }

    StepResult dragTo(const std::vector<Token>& t) {
        auto x = number(t[2]), y = number(t[3]);
        if (!x || !y) return StepResult::fail("drag-to needs an offset x and y");
        return harness_.dragTo(target(t[1]), *x, *y);
    }

    StepResult tapRow(const std::vector<Token>& t) {
        auto row = number(t[2]);
        // A section left out means 0, but one that is given and cannot be read stays empty and
        // fails the check below.
        auto section = t.size() == 4 ? number(t[3]) : std::optional<double>(0);
        if (!isIndex(row) || !isIndex(section))
            return StepResult::fail("tap-row needs a row (and a section) number");
        return harness_.tapRow(target(t[1]), static_cast<int>(*row), static_cast<int>(*section));
    }

    StepResult wait(const Token& token) {
        auto seconds = number(token);
        if (!seconds || *seconds < 0 || *seconds > kMaxWaitSeconds)
            return StepResult::fail("wait needs a number of seconds, at most a day");
        harness_.advance(*seconds);
        return StepResult::pass();
    }

    StepResult idle() {
        if (harness_.runUntilIdle()) return StepResult::pass();
        return StepResult::fail("the client did not come to rest in time");
    }

    StepResult alertButton(const Token& token) {
        auto index = number(token);
        if (!isIndex(index)) return StepResult::fail("alert-button needs a button index");
        return harness_.tapAlertButton(static_cast<int>(*index));
    }

    StepResult expect(const std::string& what, const Token& value) {
        if (what == "screen") {
            auto screen = harness_.topScreen();
            // With no screen on top the name is "none", so expect screen none passes then.
            std::string shown = screen ? screen->className() : "none";
            if (shown == value.text) return StepResult::pass();
            return StepResult::fail("the screen is " + shown);
        }
        if (what == "text") {
            if (harness_.showsText(value.text)) return StepResult::pass();
            return StepResult::fail("nothing shows \"" + value.text + "\"");
        }
        if (what == "alert") {
            for (const auto& alert : harness_.alerts()) {
                // The title or the message must equal the whole text; a part of it does not match.
                if (alert.title == value.text || alert.message == value.text)
                    return StepResult::pass();
            }
            return StepResult::fail("no alert says \"" + value.text + "\"");
        }
        if (what == "opened") {
            // Searches the whole list the harness keeps, so a URL opened by a much earlier step
            // still counts.
            for (const auto& url : harness_.openedURLs())
                if (url == value.text) return StepResult::pass();
            return StepResult::fail("\"" + value.text + "\" was not opened");
        }
        return StepResult::fail("expect takes screen, text, alert or opened");
    }

    AppHarness& harness_;
    std::ostream& out_;
    std::filesystem::path shotDir_;
};

// "NAME VALUE" taken out of the client's arguments.
std::filesystem::path takeOption(std::vector<std::string>& arguments, const std::string& name) {
    // Takes the first match only and removes the name with its value. A name that comes last has
    // no value, so it is left in place and the result is empty.
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] != name) continue;
        std::filesystem::path dir = arguments[i + 1];
        arguments.erase(arguments.begin() + i, arguments.begin() + i + 2);
        return dir;
    }
    return {};
}

// Every "--installed-scheme NAME" is taken out of the client's arguments: the apps the
// device has.
std::set<std::string> takeInstalledSchemes(std::vector<std::string>& arguments) {
    std::set<std::string> schemes;
    // The index stays put after an erase, since the next argument has moved into its place;
    // advancing would miss a second switch that directly follows the first pair.
    for (std::size_t i = 0; i + 1 < arguments.size();) {
        if (arguments[i] != "--installed-scheme") {
            ++i;
            continue;
        }
        schemes.insert(arguments[i + 1]);
        arguments.erase(arguments.begin() + i, arguments.begin() + i + 2);
    }
    return schemes;
}

// Whether a step of the script takes a picture.
bool takesPictures(const std::string& script) {
    // Reads the script ahead of the launch, because the choice of fonts is a launch option. Lines
    // with an unclosed quote are passed over here and reported when the run reaches them.
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        auto tokens = tokenize(line);
        if (tokens && !tokens->empty() && tokens->front().text == "screenshot") return true;
    }
    return false;
}

std::string shotName(int number, const std::string& verb) {
    std::string digits = std::to_string(number);
    // Pads to three digits so that names sort in step order: 7 and tap give 007-tap.png. From 1000
    // on the number is used whole; the size test keeps the unsigned subtraction from wrapping.
    return std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits + "-" + verb +
           ".png";
}

}  // namespace

// Returns 0 when every step passed and 1 when the launch or a step failed. The arguments must come
// without the program name.
int ScriptRunner::runText(const std::string& script, const std::string& delegateClassName,
                          const std::vector<std::string>& arguments, std::ostream& out) {
    AppHarness harness;
    HarnessOptions options;
    options.delegateClassName = delegateClassName;
    options.arguments = arguments;
    // These calls shorten the copy in options, so the client is launched without the switches they
    // take and the caller's list stays as it was.
    auto shotDir = takeOption(options.arguments, "--screenshot-dir");
    options.home = takeOption(options.arguments, "--home");
    options.tallPhone = takeOption(options.arguments, "--screen") == "4";
    options.installedURLSchemes = takeInstalledSchemes(options.arguments);
    // A run that draws lays its text out with the fonts it draws with, as the window does.
    options.measuresAsDrawn = !shotDir.empty() || takesPictures(script);
    if (!shotDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(shotDir, error);
    }
    auto launched = harness.launch(options);
    if (!launched) {
        out << "launch: " << launched.message << "\n";
        return 1;
    }
    Run run(harness, out);
    run.setScreenshotDir(shotDir);
    int shots = 0;
    std::istringstream lines(script);
    std::string line;
    // The count goes up in the loop header, so blank and comment lines are counted although they
    // are skipped, and a report names the line as an editor numbers it.
    for (int number = 1; std::getline(lines, line); ++number) {
        auto tokens = tokenize(line);
        StepResult result;
        if (!tokens)
            result = StepResult::fail("a quoted text is not closed");
        else if (tokens->empty())
            continue;
        else
            result = run.step(*tokens);
        // Taken after the step, even one that failed, so the last picture shows the state at the
        // failure. A picture that cannot be made fails the step and replaces its message.
        if (!shotDir.empty() && tokens && !tokens->empty()) {
            std::string failure = shoot(shotDir / shotName(++shots, tokens->front().text));
            if (!failure.empty()) result = StepResult::fail(failure);
        }
        if (result) continue;
        out << "line " << number << ": " << (tokens ? shownLine(*tokens, line) : line) << "\n  "
            << result.message << "\n"
            << harness.dump();
        return 1;
    }
    return 0;
}

// Returns 2 when the script cannot be read, which sets that apart from a failing run's 1.
int ScriptRunner::runScript(const std::string& path, const std::string& delegateClassName,
                            const std::vector<std::string>& arguments) {
    auto script = Files::read(path);
    if (!script) {
        std::cerr << path << ": cannot be read\n";
        return 2;
    }
    // The script's own switch is not passed on to the client.
    std::vector<std::string> rest;
    // Starts at 1 to leave out the program name. At the switch, the extra increment skips its
    // value as well.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--script") {
            ++i;
            continue;
        }
        rest.push_back(arguments[i]);
    }
    return runText(*script, delegateClassName, rest, std::cout);
}
