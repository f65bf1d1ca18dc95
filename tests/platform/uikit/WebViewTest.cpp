/*
 * Drives a web view through whole loads and checks what its delegate hears, how high the page
 * becomes and which pictures arrive. Loads work on the run loop: a test starts one, turns the loop
 * until it is idle or an event is logged, and only then reads the view. Page ties a view 300
 * points wide to a LoadRecorder, whose log gives the order of events. Layout is also measured
 * directly through HtmlLayout at the same width. Pages and pictures that need a server come from a
 * TestServer whose routes are registered before it starts.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/imaging/ImageCodec.h"
#include "platform/uikit/BoundedHtml.h"
#include "platform/uikit/HtmlContainer.h"
#include "platform/uikit/HtmlImages.h"
#include "platform/uikit/HtmlLayout.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIWebView.h"
#include "platform/uikit/UIWebViewDelegate.h"
#include "tests/platform/net/TestServer.h"
#include "tests/support/VirtualTime.h"

namespace {

using WebViewTest = VirtualTime;

// Keeps the delegate's calls in the order they came, so that one comparison with {"start",
// "finish"} shows a missing, doubled or misplaced event at once.
class LoadRecorder : public NSObject,
                     public UIWebViewDelegate::DidStartLoad,
                     public UIWebViewDelegate::DidFinishLoad,
                     public UIWebViewDelegate::DidFailLoad {
  public:
    void webViewDidStartLoad(const std::shared_ptr<UIWebView>&) override { log.push_back("start"); }
    void webViewDidFinishLoad(const std::shared_ptr<UIWebView>& v) override {
        log.push_back("finish");
        // Read inside the callback, because a height read after the loop has run could not show
        // whether the layout was already final when the finish was reported.
        heightAtFinish = v->scrollView()->contentSize().height;
    }
    void didFailLoadWithError(const std::shared_ptr<UIWebView>&, const NSError& e) override {
        log.push_back("fail");
        error = e;
    }
    std::vector<std::string> log;
    // No page has a negative height, so -1 means that no finish was reported, which 0 could not
    // tell from an empty page.
    double heightAtFinish = -1;
    NSError error;
};

// The delegate is set in the constructor, before a test can begin a load, so the log misses no
// start. The view is only 50 points high, so most heights measured here are those of the content
// and not of the frame.
struct Page {
    std::shared_ptr<UIWebView> view = std::make_shared<UIWebView>(CGRectMake(0, 0, 300, 50));
    std::shared_ptr<LoadRecorder> recorder = std::make_shared<LoadRecorder>();
    Page() { view->setDelegate(recorder); }
};

// Starting a load only marks the view as loading. The log stays empty until the loop turns, so a
// caller may still finish its own setup after the call without missing an event.
TEST_F(WebViewTest, EachLoadReportsItsFinishOnceAndLaterOnTheRunLoop) {
    Page page;
    page.view->loadHTMLString("<p>一</p>", "");
    EXPECT_TRUE(page.recorder->log.empty());
    EXPECT_TRUE(page.view->isLoading());
    loop().runUntilIdle();
    EXPECT_EQ(page.recorder->log, (std::vector<std::string>{"start", "finish"}));
    EXPECT_FALSE(page.view->isLoading());
    EXPECT_GT(page.recorder->heightAtFinish, 0);
    EXPECT_EQ(page.view->shownText(), "一");

    // A load replaced before it finished reports nothing more.
    page.recorder->log.clear();
    // Both loads are asked for before the loop gets a turn, so the first does not even report its
    // start: the log holds two entries, not three or four. The further run below would bring out a
    // finish that came late.
    page.view->loadHTMLString("<p>二</p>", "");
    page.view->loadHTMLString("<p>三</p>", "");
    loop().runUntilIdle();
    EXPECT_EQ(page.recorder->log, (std::vector<std::string>{"start", "finish"}));
    EXPECT_EQ(page.view->shownText(), "三");
    loop().runUntilIdle();
    EXPECT_EQ(page.recorder->log.size(), 2u);
}

// The pages are ordered so that each must be strictly higher than the one before: nothing, one
// sentence, three, three and one more paragraph, then a picture box 300 high, then the same with a
// heading. A new page that is added must keep this order.
TEST_F(WebViewTest, TheContentHeightGrowsWithTheText) {
    std::string sentence = "这是一道关于分数加法的题目，请仔细阅读。";
    std::vector<std::string> pages = {
        "",
        "<p>" + sentence + "</p>",
        "<p>" + sentence + sentence + sentence + "</p>",
        "<p>" + sentence + sentence + sentence + "</p><p>" + sentence + "</p>",
        "<p>" + sentence + "</p><img src=\"a.png\" width=\"200\" height=\"300\">",
        "<h1>Fractions</h1><p>" + sentence + "</p><img src=\"a.png\" width=\"200\" height=\"300\">",
    };
    // Starts below zero so that the empty first page passes with a height of 0.
    double last = -1;
    for (const auto& html : pages) {
        Page page;
        page.view->loadHTMLString(html, "");
        loop().runUntilIdle();
        double height = page.view->contentHeight();
        EXPECT_GT(height, last) << html;
        // The scroll view's content keeps the width of the view, 300; only its height follows the
        // text.
        EXPECT_EQ(page.view->scrollView()->contentSize(), (CGSize{300, height}));
        last = height;
    }
    // Script and style take no room and no script runs.
    EXPECT_EQ(
        HtmlLayout::measure("<p>x</p><script>document.write('y')</script><style>p{}</style>", 300)
            .text,
        "x");
}

// A page's words are the pieces between the places where a line may break, as in labels: a
// closing mark stays with the character before it and an opening one with the one after.
TEST(HtmlWordsTest, AWordEndsOnlyWhereALineMayBreak) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;  // words, and " " for a space
    } cases[] = {
        {"题目，答案。", {"题", "目，", "答", "案。"}},
        {"他说“好”吗", {"他", "说", "“好”", "吗"}},
        {"（一）二", {"（一）", "二"}},
        {"用 word 和题", {"用", " ", "word", " ", "和", "题"}},
        {"x=3²", {"x=3²"}},
    };
    for (const auto& c : cases) {
        // The width plays no part in the result: the text is only split here, not laid out.
        HtmlContainer container(300);
        std::vector<std::string> pieces;
        // Words and spaces come through two callbacks, and both append to one list, so the
        // comparison also covers their order. "用 word 和题" gives six pieces: each Chinese character
        // alone, the Latin word whole and each space by itself.
        container.split_text(
            c.text, [&](const char* w) { pieces.emplace_back(w); },
            [&](const char* sp) { pieces.emplace_back(sp); });
        EXPECT_EQ(pieces, c.pieces) << c.text;
    }
}

TEST_F(WebViewTest, ChineseTextWrapsAtTheWidthByTheFontModel) {
    // 16-point wide characters: 284 points of line hold 17 of them; 8-point margins.
    std::string line17;
    // 17 characters take 17 * 16 = 272 of the 284 points. One more would need 288, so it goes to a
    // second line, and the height rises by one line of 19, from 35 to 54.
    for (int i = 0; i < 17; ++i) line17 += "题";
    double one = HtmlLayout::measure("<div>" + line17 + "</div>", 300).height;
    double two = HtmlLayout::measure("<div>" + line17 + "题</div>", 300).height;
    EXPECT_DOUBLE_EQ(one, 16 + 19);
    EXPECT_DOUBLE_EQ(two, 16 + 2 * 19);

    // A line break ends a line.
    EXPECT_DOUBLE_EQ(HtmlLayout::measure("<div>题<br>题<br/>题</div>", 300).height, 16 + 3 * 19);

    // The same 18 characters in a view that becomes 600 wide have 584 points of line and fit in
    // one. The height is read straight after setFrame, with no turn of the loop, so the new flow
    // may not wait for one.
    Page page;
    page.view->loadHTMLString("<div>" + line17 + "题</div>", "");
    loop().runUntilIdle();
    page.view->setFrame(CGRectMake(0, 0, 600, 50));  // wider: one line again
    EXPECT_DOUBLE_EQ(page.view->contentHeight(), one);
}

// The first page is 25000 elements deep with its text at the very bottom, which must still be
// shown. The second is at least four times the size limit and must be cut, yet both finish as
// ordinary loads and not as failures.
TEST_F(WebViewTest, ADeepOrHugePageLoadsAndShowsWhatFits) {
    std::string deep;
    // The elements are never closed, so the text that follows lies inside all of them.
    for (int i = 0; i < 25000; ++i) deep += "<div>";
    deep += "题目";
    std::string huge;
    while (huge.size() < 4 * BoundedHtml::maxBytes()) huge += "<p>第一段文字</p>";
    struct Case {
        std::string html;
        std::string text;
    } cases[] = {{deep, "题目"}, {huge, ""}};
    for (const auto& c : cases) {
        Page page;
        page.view->loadHTMLString(c.html, "");
        loop().runUntilIdle();
        EXPECT_EQ(page.recorder->log, (std::vector<std::string>{"start", "finish"}));
        EXPECT_GT(page.view->contentHeight(), 0);
        // The kept page may pass the limit by up to 64 bytes, but no further.
        EXPECT_LE(page.view->html().size(), BoundedHtml::maxBytes() + 64);
        // An empty expected text means that the text is not compared: how much of the huge page
        // remains depends on the limit.
        if (!c.text.empty()) {
            EXPECT_EQ(page.view->shownText(), c.text);
        }
    }
}

// A PNG of one colour, as a server of pictures sends it.
std::string png(int width, int height) {
    // Four bytes for each pixel, all 200. The width is widened to size_t first, so that the
    // product is not computed in int.
    Bitmap bitmap{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 200)};
    return *ImageCodec::encodePng(bitmap);
}

// Serves /w60h30.png and /w600h300.png, a page that names one relatively, and answers that are
// no picture.
struct PictureServer {
    // The constructor only registers the routes; each test starts the server itself and asserts
    // that it came up.
    TestServer server;
    PictureServer() {
        auto& http = server.server();
        for (auto [name, w, h] : {std::tuple{"/w60h30.png", 60, 30}, {"/w600h300.png", 600, 300}}) {
            std::string body = png(w, h);
            // The body is captured by value, because the handler answers requests long after this
            // turn of the loop has ended.
            http.Get(name, [body](const httplib::Request&, httplib::Response& res) {
                res.set_content(body, "image/png");
            });
        }
        http.Get("/page", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<img src=\"w60h30.png\">", "text/html");
        });
        // The type claims a PNG but the bytes are none, so the request succeeds and only the
        // decoding can fail.
        http.Get("/text.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("not a picture", "image/png");
        });
        // An http address that redirects to a file one, so the scheme has to be checked again
        // after the redirect and not only on the address in the page.
        http.Get("/elsewhere.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
    }
    std::string at(const std::string& path) const { return server.base() + path; }
};

// A page of one picture (with the given attributes) at the top, measured once it finished.
double pictureHeight(const std::string& src, const std::string& attributes,
                     std::size_t* arrived = nullptr) {
    // The body has no margin, so the height comes from the picture's line alone and two calls can
    // be compared directly.
    Page page;
    page.view->loadHTMLString(
        "<body style=\"margin:0\"><img src=\"" + src + "\" " + attributes + "></body>", "");
    // Waits for whatever follows the start. A failure ends the wait as well and is then reported
    // by the comparison of the log.
    EXPECT_TRUE(RunLoop::main().runUntil(
        [&] { return !page.recorder->log.empty() && page.recorder->log.back() != "start"; }));
    EXPECT_EQ(page.recorder->log, (std::vector<std::string>{"start", "finish"})) << src;
    // What the page reports when it finishes is its final height.
    EXPECT_EQ(page.recorder->heightAtFinish, page.view->contentHeight()) << src;
    if (arrived) *arrived = page.view->images()->count();
    return page.view->contentHeight();
}

// No height is written down as a number. Each fetched picture is compared with a page whose
// picture never comes but whose attributes give the expected size: 60 by 30 at a width of 120 must
// match a box of 120 by 60, and 600 by 300 in a view of 300 one of 300 by 150.
TEST_F(WebViewTest, PicturesArriveBeforeTheLoadFinishesAndTakeTheirSize) {
    PictureServer pictures;
    ASSERT_TRUE(pictures.server.start());
    auto box = [&](const std::string& attributes) {
        return pictureHeight("none.png", attributes);  // never fetched: a box
    };
    std::size_t arrived = 0;
    // The natural size, as a box of that size would be.
    EXPECT_EQ(pictureHeight(pictures.at("w60h30.png"), "", &arrived),
              box("width=\"60\" height=\"30\""));
    EXPECT_EQ(arrived, 1u);
    // The width given, the height in proportion.
    EXPECT_EQ(pictureHeight(pictures.at("w60h30.png"), "width=\"120\""),
              box("width=\"120\" height=\"60\""));
    // Wider than the view (300): scaled to fit it.
    EXPECT_EQ(pictureHeight(pictures.at("w600h300.png"), ""), box("width=\"300\" height=\"150\""));
}

// The page flows again at a new width while a picture is still on its way.
TEST_F(WebViewTest, AResizeWhileAPictureComesFlowsThePageAgain) {
    TestServer server;
    // The handler waits on this promise, which holds the answer back until the test is over.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    server.server().Get("/slow.png", [released, body = png(10, 10)](const httplib::Request&,
                                                                    httplib::Response& res) {
        released.wait();
        res.set_content(body, "image/png");
    });
    ASSERT_TRUE(server.start());
    // Sets the promise on every way out, a failed ASSERT included. It is declared after the server
    // and so destroyed before it, which means the handler no longer waits when the server is taken
    // down.
    struct Release {
        std::promise<void>& promise;
        ~Release() { promise.set_value(); }
    } atEnd{release};
    std::string line18;
    for (int i = 0; i < 18; ++i) line18 += "题";
    Page page;
    page.view->loadHTMLString(
        "<div>" + line18 + "</div><img src=\"" + server.base() + "/slow.png\">", "");
    // A height above 0 shows that the text was laid out without waiting for the picture.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return page.view->contentHeight() > 0; }));
    // 18 characters need 288 points, so they take two lines at a width of 300 and one at 600. The
    // picture's part is the same both times, which leaves a difference of one line, 19.
    const double narrow = page.view->contentHeight();
    page.view->setFrame(CGRectMake(0, 0, 600, 50));
    EXPECT_EQ(page.recorder->log, (std::vector<std::string>{"start"})) << "the picture still comes";
    EXPECT_DOUBLE_EQ(page.view->contentHeight(), narrow - 19) << "one line fewer";
}

// A picture that cannot be had does not fail the page: it still reports start and finish, and the
// 80 by 40 given in its attributes stays reserved. The sources cover a path with no route, bytes
// that do not decode, a redirect away from http, and addresses that are not http at all.
TEST_F(WebViewTest, APictureThatFailsKeepsItsBox) {
    PictureServer pictures;
    ASSERT_TRUE(pictures.server.start());
    std::string sized = "width=\"80\" height=\"40\"";
    double box = pictureHeight("none.png", sized);
    for (const std::string& src : std::vector<std::string>{
             pictures.at("missing.png"), pictures.at("text.png"), pictures.at("elsewhere.png"),
             "ftp://127.0.0.1/a.png", "file:///etc/passwd", "data:image/png;base64,AAAA"}) {
        // Starts at 1, so the 0 expected below must have been written by the call.
        std::size_t arrived = 1;
        EXPECT_EQ(pictureHeight(src, sized, &arrived), box) << src;
        EXPECT_EQ(arrived, 0u) << src;
    }
}

TEST_F(WebViewTest, APagesRelativePicturesComeFromItsAddress) {
    PictureServer pictures;
    ASSERT_TRUE(pictures.server.start());
    Page page;
    page.view->loadRequest(pictures.at("page"));
    ASSERT_TRUE(loop().runUntil([&] { return page.recorder->log.size() >= 2; }));
    EXPECT_EQ(page.recorder->log, (std::vector<std::string>{"start", "finish"}));
    // Pictures are looked up by the source as the page writes it, not by the full address it was
    // resolved to.
    ASSERT_TRUE(page.view->images()->imageFor("w60h30.png"));
    EXPECT_EQ(page.view->images()->sizeOf("w60h30.png"), (CGSize{60, 30}));
}

TEST_F(WebViewTest, AnAddressIsFetchedOverHttpAndLaidOut) {
    TestServer server;
    server.server().Get("/page", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<p>活动页</p>", "text/html; charset=utf-8");
    });
    ASSERT_TRUE(server.start());
    Page page;
    page.view->loadRequest(server.base() + "page");
    ASSERT_TRUE(loop().runUntil([&] { return page.recorder->log.size() >= 2; }));
    EXPECT_EQ(page.recorder->log, (std::vector<std::string>{"start", "finish"}));
    EXPECT_EQ(page.view->shownText(), "活动页");
    EXPECT_GT(page.view->contentHeight(), 0);
}

TEST_F(WebViewTest, AnAddressThatCannotBeLoadedReportsAFailureOnce) {
    std::string refused;
    {
        // Starting a server and letting it go out of scope yields an address with a real port on
        // which connections are refused.
        TestServer closed;
        ASSERT_TRUE(closed.start());
        refused = closed.base() + "page";
    }  // nothing listens there any more
    struct Case {
        std::string url;
        long code;
    } cases[] = {
        {refused, NSURLError::cannotConnectToHost},
        {"file:///etc/passwd", NSURLError::unsupportedURL},
        {"ftp://127.0.0.1/a.html", NSURLError::unsupportedURL},
        {"javascript:alert(1)", NSURLError::unsupportedURL},
    };
    // The start is reported even for a scheme that is refused, so a delegate can pair each start
    // with one finish or failure. Nothing is laid out, and the height stays 0.
    for (const auto& c : cases) {
        Page page;
        page.view->loadRequest(c.url);
        ASSERT_TRUE(loop().runUntilIdle()) << c.url;
        EXPECT_EQ(page.recorder->log, (std::vector<std::string>{"start", "fail"})) << c.url;
        EXPECT_EQ(page.recorder->error.code, c.code) << c.url;
        EXPECT_FALSE(page.view->isLoading());
        EXPECT_EQ(page.view->contentHeight(), 0);
    }
}

TEST_F(WebViewTest, AStoppedFetchReportsNothing) {
    TestServer server;
    server.server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        // Holds the answer at the gate, so that the test and not the timing decides whether the
        // stop or the answer comes first.
        server.waitAtGate(5);
        res.set_content("<p>late</p>", "text/html");
    });
    ASSERT_TRUE(server.start());
    Page page;
    page.view->loadRequest(server.base() + "slow");
    loop().runOnce();  // started, the fetch under way
    // The stop must come before the gate opens. The answer then arrives for a load that is already
    // given up, and the loop is run to idle to show that it brings neither an event nor any html.
    page.view->stopLoading();
    server.openGate();
    EXPECT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(page.recorder->log, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(page.view->html().empty());
}

}  // namespace
