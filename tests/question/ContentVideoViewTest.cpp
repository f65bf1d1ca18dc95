#include "question/ContentVideoView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/kit/MoviePlayerController.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "question/Topic.h"
#include "tests/question/TopicScreenFixture.h"
#include "util/FileUtils.h"

namespace {

// These two ids choose the directory of the local files. The screen and storeLocally must use the
// same pair, or the page would look for a stored file elsewhere.
constexpr const char* kBmid = "811";
constexpr const char* kPsid = "8110101";

class ContentVideoViewTest : public TopicScreenFixture {
  protected:
    // The file name defaults to the id plus ".mp4", so V1 asks for V1.mp4. Entries in extra are
    // written last and replace defaults of the same key, which is how a test puts in a bad VIDEO
    // name.
    static json video(const std::string& eqid, const json& extra = json::object()) {
        json r = record(5, eqid, nullptr, {{"VIDEO", eqid + ".mp4"}});
        for (const auto& [key, value] : extra.items()) r[key] = value;
        return r;
    }
    void openVideos(const json& paper, bool test = false) {
        open(paper, [&](TopicViewController& s) {
            s.setBmid(kBmid);
            s.setPsid(kPsid);
            s.setIsTest(test);
        });
    }
    // An output stream does not create missing directories, so they are made first. The content is
    // no real movie; the tests look at the file's presence and at the address given to the player,
    // not at playback.
    static void storeLocally(const std::string& name) {
        const std::filesystem::path path = FileUtils::getFile(kBmid, std::string(kPsid), name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "movie";
    }
    std::shared_ptr<ContentVideoView> current() { return shown<ContentVideoView>(); }
    // Lets the messages on show time out.
    void clearMessages() {
        advance(10.0);
        harness.runUntilIdle();
    }
    // The port is known only once the server runs, so addresses are put together at the time of
    // use.
    std::string standinAddress(const std::string& path) {
        return "http://127.0.0.1:" + std::to_string(standin.port()) + path;
    }
};

TEST_F(ContentVideoViewTest, ThePlayButtonFollowsTheLocalFileAndTheOnlineFlags) {
    enum Online { None, Laid, Centred };
    struct Case {
        bool local;
        json isdown;
        json isremote;
        bool play;
        Online online;
    };
    // A local file wins over both flags: it gives the play button and no online button. Without
    // one, ISREMOTE must be the string "1" for the online button to appear, and ISDOWN only
    // decides its place, laid beside the preview when it is "1" and centred on it otherwise.
    // ISDOWN alone offers nothing.
    const std::vector<Case> table = {
        {true, "1", "1", true, None},       {true, nullptr, nullptr, true, None},
        {false, "1", "1", false, Laid},     {false, nullptr, "1", false, Centred},
        {false, 1, "1", false, Centred},  // a numeric flag is not set
        {false, "1", nullptr, false, None}, {false, nullptr, nullptr, false, None},
    };
    int n = 0;
    for (const Case& c : table) {
        SCOPED_TRACE(n);
        // Each row needs an id of its own, since a file stored for one row stays on disk. With a
        // shared id, the V1.mp4 of the first row would make the later rows count as local.
        const std::string eqid = "V" + std::to_string(++n);
        if (c.local) storeLocally(eqid + ".mp4");
        navigation()->popToRootViewControllerAnimated(false);
        openVideos(json::array({video(eqid, {{"ISDOWN", c.isdown}, {"ISREMOTE", c.isremote}})}));
        auto page = current();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->btnVideoPlay->isHidden(), !c.play);
        EXPECT_EQ(page->btnVideoOnline->isHidden(), c.online == None);
        if (c.online == Laid) {
            // Where the interface file puts it: beside the preview, covering none of it.
            EXPECT_EQ(page->btnVideoOnline->frame(), CGRectMake(320, 104, 120, 44));
            EXPECT_FALSE(page->btnVideoOnline->frame().intersects(page->imgVideoPreview->frame()));
        }
        if (c.online == Centred) {
            EXPECT_EQ(page->btnVideoOnline->center(), page->imgVideoPreview->center());
        }
    }
}

TEST_F(ContentVideoViewTest, TheLocalFilePlaysInsideThePage) {
    storeLocally("V1.mp4");
    openVideos(json::array({video("V1")}));
    auto page = current();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->labTopicContent->text().empty());
    tapView(page->btnVideoPlay);
    auto player = screen->controller();
    ASSERT_TRUE(player);
    const std::string path = FileUtils::getFile(kBmid, std::string(kPsid), "V1.mp4");
    EXPECT_EQ(player->contentURL(), "file://" + path);
    // The player's view is put into the page's own container at the preview's frame, so the movie
    // takes the place of the picture instead of opening another screen.
    EXPECT_EQ(player->view()->superview(), page->viewVideoContent.get());
    EXPECT_EQ(player->view()->frame(), page->imgVideoPreview->frame());
    EXPECT_TRUE(harness.messages().empty());
}

TEST_F(ContentVideoViewTest, AnUnusableLocalNameShowsTheBadPathMessage) {
    // The three names stand for no name, a parent directory and a path with a separator. None of
    // them may become a path below the video directory.
    for (const std::string name : {"", "..", "a/b.mp4"}) {
        SCOPED_TRACE(name);
        navigation()->popToRootViewControllerAnimated(false);
        // The check below compares the whole list of messages, so one left from the previous name
        // would make it fail.
        clearMessages();
        openVideos(json::array({video("V1", {{"VIDEO", name}})}));
        auto page = current();
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->btnVideoPlay->isHidden());
        // The play button is hidden for these names, so a tap could not get here; the action is
        // called directly to show that it checks the name itself.
        page->actOpenVideo(nullptr);
        EXPECT_EQ(harness.messages(), std::vector<std::string>{"不正确的视频路径"});
        EXPECT_FALSE(screen->controller());
    }
}

// The test screen's own online request, its download callbacks and its audio failure.
TEST_F(ContentVideoViewTest, TheScreenAsksForTheOnlineVideoAndLooksAgainAfterADownload) {
    // The pupil has to be known to the server and the token stored before the request is made.
    ASSERT_TRUE(
        standin.state().pupils().signIn(PupilRegistry::Account::StudyNumber, kUserId, "xm2014ab"));
    storeToken("ok");
    openVideos(json::array({video("Q1005")}));
    screen->getRemote();
    harness.runUntilIdle();
    ASSERT_EQ(sent("vod.url").size(), 1u);
    // value() returns the given default for a missing key, so a request without the field fails
    // the comparison instead of throwing.
    EXPECT_EQ(sent("vod.url")[0].value("vodid", ""), "Q1005");
    EXPECT_EQ(sent("vod.url")[0].value("type", ""), "remote");
    ASSERT_TRUE(screen->controller());
    EXPECT_EQ(screen->controller()->contentURL(), standinAddress("/media/video/q1005.mp4"));

    ASSERT_TRUE(current()->btnVideoPlay->isHidden());
    storeLocally("Q1005.mp4");
    // The file is already on disk when fail() is called, and the button still stays hidden. Only
    // success() makes the page look again, so storing the file first is what tells the two
    // callbacks apart.
    screen->fail();
    EXPECT_TRUE(current()->btnVideoPlay->isHidden());
    screen->success();
    EXPECT_FALSE(current()->btnVideoPlay->isHidden());

    screen->openFailed();
    harness.runUntilIdle();
    ASSERT_EQ(harness.alerts().size(), 1u);
    EXPECT_EQ(harness.alerts()[0].title, "");
    EXPECT_EQ(harness.alerts()[0].message, "音频读取失败！");
    ASSERT_EQ(harness.alerts()[0].buttons.size(), 1u);
    EXPECT_EQ(harness.alerts()[0].buttons[0], "关闭");
}

TEST_F(ContentVideoViewTest, TheOnlineButtonAsksTheServiceAndPlaysItsAddress) {
    ASSERT_TRUE(
        standin.state().pupils().signIn(PupilRegistry::Account::StudyNumber, kUserId, "xm2014ab"));
    storeToken("ok");
    // Both questions carry ISREMOTE and have no local file, so each shows the online button. The
    // server has a video for the first id only.
    openVideos(
        json::array({video("Q1005", {{"ISREMOTE", "1"}}), video("NOPE", {{"ISREMOTE", "1"}})}));
    tapView(current()->btnVideoOnline);
    harness.runUntilIdle();
    // The page's button uses a request of its own, vod.url.simple, whereas the screen's getRemote
    // sends vod.url.
    ASSERT_EQ(sent("vod.url.simple").size(), 1u);
    EXPECT_EQ(sent("vod.url.simple")[0].value("vodid", ""), "Q1005");
    ASSERT_TRUE(screen->controller());
    EXPECT_EQ(screen->controller()->contentURL(), standinAddress("/media/video/q1005.mp4"));
    screen->showNext();  // a question the service has no video for
    // The step to the next question has to settle before current() is asked for the page whose
    // button is tapped.
    harness.runUntilIdle();
    tapView(current()->btnVideoOnline);
    harness.runUntilIdle();
    EXPECT_EQ(harness.messages(), std::vector<std::string>{"对不起！暂时还没有视频！"});
}

TEST_F(ContentVideoViewTest, OnlyAddressesOfTheNetworkOrLocalFilesArePlayed) {
    struct Case {
        json payload;
        std::string tag;
        bool plays;
        bool message;
    };
    const std::vector<Case> table = {
        {{{"url", "http://127.0.0.1/v.mp4"}}, "videoURL", true, false},
        {{{"url", "HTTPS://127.0.0.1/v.mp4"}}, "videoURL", true, false},
        {{{"url", "file:///tmp/v.mp4"}}, "videoURL", true, false},
        {{{"url", nullptr}}, "videoURL", false, true},
        {{{"url", ""}}, "videoURL", false, true},
        {{{"url", 5}}, "videoURL", false, true},
        {json::object(), "videoURL", false, true},
        {{{"url", "javascript:alert(1)"}}, "videoURL", false, true},
        {{{"url", "ftp://127.0.0.1/v.mp4"}}, "videoURL", false, true},
        {{{"url", "/tmp/v.mp4"}}, "videoURL", false, true},
        {{{"url", "http://127.0.0.1/v.mp4"}}, "other", false, false},
    };
    openVideos(json::array({video("V1")}));
    auto page = current();
    ASSERT_TRUE(page);
    for (const Case& c : table) {
        SCOPED_TRACE(c.payload.dump() + " " + c.tag);
        clearMessages();
        // All rows share one page, so a player from an earlier row may still be there. Only a
        // change of controller shows that this row started one.
        const auto before = screen->controller();
        page->loaded(c.payload, c.tag);
        EXPECT_EQ(screen->controller() != before, c.plays);
        EXPECT_EQ(!harness.messages().empty(), c.message);
        if (c.plays) {
            EXPECT_EQ(screen->controller()->contentURL(), c.payload["url"]);
        }
    }
}

TEST_F(ContentVideoViewTest, ThePreviewArrivesWithoutBlockingOrFallsBack) {
    struct Case {
        json preview;
        bool image;
        std::string name;
    };
    // An empty name marks a picture fetched from the server. With no address the page shows
    // video.png, but an address that fails, or that returns something other than an image, leaves
    // the preview without any picture.
    const std::vector<Case> table = {
        {nullptr, true, "video.png"},
        {"", true, "video.png"},
        {"/media/preview-q1005.png", true, ""},
        {"/media/missing.png", false, ""},
        {"/mobservice/Challenge.php", false, ""},  // not an image
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.preview.dump());
        navigation()->popToRootViewControllerAnimated(false);
        // Only a path with content is turned into a server address; null and the empty string have
        // to reach the page as they are to test the default picture.
        json preview = c.preview.is_string() && !c.preview.get<std::string>().empty()
                           ? json(standinAddress(c.preview))
                           : c.preview;
        openVideos(json::array({video("V1", {{"PREVIEW", preview}})}));
        auto page = current();
        ASSERT_TRUE(page);
        harness.runUntilIdle();
        auto image = page->imgVideoPreview->image();
        // Both outcomes are compared here, so the rows that expect no image can leave the loop
        // before the pointer is used.
        ASSERT_EQ(image != nullptr, c.image);
        if (!image) continue;
        EXPECT_EQ(image->name(), c.name);
        if (c.name.empty()) {
            EXPECT_EQ(image->size(), CGSizeMake(160, 120));
        }
    }
}

TEST_F(ContentVideoViewTest, NextGoesOnAndReportsNothing) {
    // Test mode is on and nothing has been answered, yet Next works: a video asks for no answer,
    // so the page does not hold the pupil back.
    openVideos(json::array({video("V1"), video("V2")}), true);
    tapView(current()->btnNext);
    EXPECT_EQ(screen->topicIndex(), 1);
    EXPECT_EQ(current()->reportCount(), 0);
}

}  // namespace
