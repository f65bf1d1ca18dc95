/*
 * Runs short scripts through ScriptRunner::runText against a demo app and checks the picture files
 * they leave in a temporary folder. An app delegate has to be registered under the name that
 * runText is given before the run starts. The tests also watch UIFont::textMetrics, state shared
 * by the whole process: a run that draws pictures has it set while the app launches, and it must
 * be null again once the run returns.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/automation/ScriptRunner.h"
#include "platform/foundation/Files.h"
#include "platform/uikit/UIImage.h"
#include "tests/platform/render/RenderDemo.h"
#include "tests/support/TempFolder.h"

namespace {

// Pictures are compared as decoded pixels, so two files match when they show the same image. A
// file that cannot be read gives nullopt, which ASSERT_TRUE in the caller reports.
std::optional<Bitmap> pixelsOf(const std::filesystem::path& path) {
    auto data = Files::read(path);
    if (!data) return std::nullopt;
    return ImageCodec::decode(*data);
}

TEST(ScriptScreenshotTest, AScreenshotDirHoldsAPictureAfterEveryStep) {
    ApplicationDelegates::add<RenderDemoDelegate>("RenderDemoDelegate");
    TempFolder folder;
    auto dir = folder.path() / "shots";
    std::ostringstream out;
    int result = ScriptRunner::runText(
        "expect text \"未开始\"\n# a comment takes no picture\n"
        "tap btnGo\nscreenshot started.png\n",
        "RenderDemoDelegate", {"--screenshot-dir", dir.string()}, out);
    ASSERT_EQ(result, 0) << out.str();
    for (const char* name :
         {"001-expect.png", "002-tap.png", "003-screenshot.png", "started.png"}) {
        SCOPED_TRACE(name);
        auto shot = pixelsOf(dir / name);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->width, 640);
        EXPECT_EQ(shot->height, 960);
    }
    // The script has four lines but three steps. Had the comment line been counted, tap would be
    // 003 and the screenshot step 004.
    EXPECT_FALSE(Files::exists(dir / "004-screenshot.png"));
    // The label changed between the first picture and the second.
    EXPECT_NE(pixelsOf(dir / "001-expect.png")->rgba, pixelsOf(dir / "002-tap.png")->rgba);
    // Nothing changes the screen between the script's own picture and the one taken after that
    // step, so the two must match.
    EXPECT_EQ(pixelsOf(dir / "003-screenshot.png")->rgba, pixelsOf(dir / "started.png")->rgba);
    // The run puts the deterministic text model back.
    EXPECT_FALSE(UIFont::textMetrics());
}

// Remembers whether the screen was laid out with the fonts pictures are drawn with.
class MeasuringDelegate : public RenderDemoDelegate {
  public:
    static inline bool measuredAsDrawn = false;
    bool didFinishLaunchingWithOptions(const std::shared_ptr<UIApplication>& application,
                                       const json& options) override {
        // Read before the base class runs, so it tells which metrics are in force when the demo
        // starts to launch.
        measuredAsDrawn = UIFont::textMetrics() != nullptr;
        return RenderDemoDelegate::didFinishLaunchingWithOptions(application, options);
    }
};

// A run that draws lays its text out as the window does, so that its pictures show what the
// client shows; a run that draws nothing keeps the model and never loads the drawing.
TEST(ScriptScreenshotTest, ARunThatTakesPicturesIsLaidOutWithTheFontsItDrawsWith) {
    ApplicationDelegates::add<MeasuringDelegate>("MeasuringDelegate");
    TempFolder folder;
    struct Run {
        std::string script;
        bool toFolder;
        bool measuredAsDrawn;
    };
    const std::string shot = (folder.path() / "shot.png").string();
    const Run runs[] = {{"idle\n", false, false},
                        {"idle\nscreenshot " + shot + "\n", false, true},
                        {"idle\n", true, true}};
    for (const Run& run : runs) {
        SCOPED_TRACE(run.script + (run.toFolder ? " with a screenshot folder" : ""));
        std::vector<std::string> arguments;
        if (run.toFolder) arguments = {"--screenshot-dir", (folder.path() / "shots").string()};
        std::ostringstream out;
        // Starts from the opposite of the expected value, so a run that never reaches the delegate
        // fails the check below instead of passing on a leftover.
        MeasuringDelegate::measuredAsDrawn = !run.measuredAsDrawn;
        ASSERT_EQ(ScriptRunner::runText(run.script, "MeasuringDelegate", arguments, out), 0)
            << out.str();
        EXPECT_EQ(MeasuringDelegate::measuredAsDrawn, run.measuredAsDrawn);
        EXPECT_FALSE(UIFont::textMetrics());
    }
}

TEST(ScriptScreenshotTest, AScreenshotThatCannotBeWrittenFailsTheStep) {
    ApplicationDelegates::add<RenderDemoDelegate>("RenderDemoDelegate");
    TempFolder folder;
    std::ostringstream out;
    // The parent folder is never created, so the write has to fail and the run must return 1.
    auto target = (folder.path() / "no-such-folder" / "x.png").string();
    EXPECT_EQ(ScriptRunner::runText("screenshot " + target + "\n", "RenderDemoDelegate", {}, out),
              1);
    EXPECT_NE(out.str().find("cannot write"), std::string::npos) << out.str();
}

}  // namespace
