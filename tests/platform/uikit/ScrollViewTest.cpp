/*
 * Drives UIScrollView through drags, offsets set from code, insets, paging and zoom, and compares
 * the callbacks and resting offsets with exact values. Scroller pairs a 320 by 200 view with a
 * ScrollRecorder, whose log keeps the order of callbacks and the offset at each. Springs and snaps
 * advance on the fixture's virtual loop, so a test drags, reads what happened at once, then calls
 * runUntilIdle before it checks where the content rests. The final test loads scrolling views from
 * JSON and checks the properties they were given.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/InterfaceLoader.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITableViewCell.h"
#include "platform/uikit/UIWebView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/VirtualTime.h"

namespace {

using ScrollViewTest = VirtualTime;

// Writes down what a scroll view tells it, with the offset at the time.
class ScrollRecorder : public NSObject,
                       public UIScrollViewDelegate::DidScroll,
                       public UIScrollViewDelegate::WillBeginDragging,
                       public UIScrollViewDelegate::DidEndDragging,
                       public UIScrollViewDelegate::DidEndDecelerating {
  public:
    void scrollViewDidScroll(const std::shared_ptr<UIScrollView>& v) override { note("scroll", v); }
    void scrollViewWillBeginDragging(const std::shared_ptr<UIScrollView>& v) override {
        note("begin", v);
    }
    void scrollViewDidEndDragging(const std::shared_ptr<UIScrollView>& v,
                                  bool decelerate) override {
        note(decelerate ? "end+decelerate" : "end", v);
    }
    void scrollViewDidEndDecelerating(const std::shared_ptr<UIScrollView>& v) override {
        note("stopped", v);
    }
    // Entries read like "scroll 0,100", in the order the callbacks came. Tests compare the whole
    // vector, so a callback that is doubled, missing or out of order makes them fail.
    std::vector<std::string> log;

  private:
    void note(const std::string& what, const std::shared_ptr<UIScrollView>& v) {
        CGPoint p = v->contentOffset();
        // The casts drop fractions, so the log compares whole points only. A test that needs the
        // exact offset reads contentOffset() instead.
        log.push_back(what + " " + std::to_string(static_cast<int>(p.x)) + "," +
                      std::to_string(static_cast<int>(p.y)));
    }
};

struct Scroller {
    std::shared_ptr<UIScrollView> view = std::make_shared<UIScrollView>(CGRectMake(0, 0, 320, 200));
    std::shared_ptr<ScrollRecorder> recorder = std::make_shared<ScrollRecorder>();
    // The delegate is set last, so nothing that happens while the content size is applied can
    // reach the log, and each test starts with an empty one.
    Scroller(CGSize content) {
        view->setContentSize(content);
        view->setDelegate(recorder);
    }
};

TEST_F(ScrollViewTest, EveryOffsetChangeIsReportedWhateverMadeIt) {
    Scroller s({320, 1000});
    s.view->setContentOffset({0, 100});
    // An animated change is logged once with its final offset, without running the loop; there are
    // no entries for points in between. The UIView animation below behaves the same way.
    s.view->setContentOffset({0, 200}, true);
    UIView::animateWithDuration(0.3, [&] { s.view->setContentOffset({0, 300}); });
    s.view->setContentOffset({0, 300});  // no change, nothing to tell
    // A drag moves the content against the finger's sign: -50 takes the offset from 300 to 350.
    // The release at 350 is inside the range, so the entry is a plain "end" with no deceleration.
    EXPECT_TRUE(s.view->receiveDrag({0, -50}));
    EXPECT_EQ(s.recorder->log,
              (std::vector<std::string>{"scroll 0,100", "scroll 0,200", "scroll 0,300",
                                        "begin 0,300", "scroll 0,350", "end 0,350"}));
    EXPECT_EQ(s.view->bounds().origin, (CGPoint{0, 350}));
}

TEST_F(ScrollViewTest, ADragIsClampedWithoutBounceAndSpringsBackWithIt) {
    Scroller s({320, 1000});
    s.view->setBounces(false);
    s.view->receiveDrag({0, 80});
    EXPECT_EQ(s.view->contentOffset(), (CGPoint{0, 0}));
    // The largest offset is content height less view height, 1000 - 200 = 800, so a drag of 5000
    // stops there.
    s.view->receiveDrag({0, -5000});
    EXPECT_EQ(s.view->contentOffset(), (CGPoint{0, 800}));

    s.view->setBounces(true);
    s.view->setContentOffset({0, 0});
    s.recorder->log.clear();
    s.view->receiveDrag({0, 60});  // pulled down beyond the top
    // Read before the loop runs: the drag has left the content at -60 and announced a
    // deceleration, but the spring back has not started to move it.
    EXPECT_EQ(s.recorder->log,
              (std::vector<std::string>{"begin 0,0", "scroll 0,-60", "end+decelerate 0,-60"}));
    loop().runUntilIdle();
    EXPECT_EQ(s.recorder->log.back(), "stopped 0,0");
    EXPECT_EQ(s.view->contentOffset(), (CGPoint{0, 0}));
}

TEST_F(ScrollViewTest, InsetsSetOnReleaseDecideWhereTheContentRests) {
    // A refresh header keeps 52 points shown by an inset made when the drag ends.
    struct Refresher : ScrollRecorder {
        void scrollViewDidEndDragging(const std::shared_ptr<UIScrollView>& v, bool d) override {
            // The inset is made inside the release callback, so the view has to take it into
            // account when it picks the resting place. Here the drag ends at -70, which passes the
            // -52 threshold, and the content settles at -52 instead of 0.
            if (v->contentOffset().y <= -52) v->setContentInset({52, 0, 0, 0});
            ScrollRecorder::scrollViewDidEndDragging(v, d);
        }
    };
    Scroller s({320, 100});
    auto refresher = std::make_shared<Refresher>();
    // This replaces the recorder that Scroller installed, so the log to read from here on is
    // refresher's, not the one in s.
    s.view->setDelegate(refresher);
    s.view->setAlwaysBounceVertical(true);  // the content is shorter than the view
    s.view->receiveDrag({0, 70});
    loop().runUntilIdle();
    EXPECT_EQ(s.view->contentOffset(), (CGPoint{0, -52}));

    // The refresh ends: without the inset the content goes back to the top.
    refresher->log.clear();
    // Without the inset the lowest resting offset rises from -52 to 0, so the view moves the
    // content itself, and that counts as one reported scroll.
    UIView::animateWithDuration(0.3, [&] { s.view->setContentInset({}); });
    EXPECT_EQ(s.view->contentOffset(), (CGPoint{0, 0}));
    EXPECT_EQ(refresher->log, (std::vector<std::string>{"scroll 0,0"}));
    s.view->setContentOffset({0, -30});  // from code, an offset beyond stays
    // An inset of 30 makes -30 a valid resting offset, so the content is already in place and must
    // not be moved.
    s.view->setContentInset({30, 0, 0, 0});
    EXPECT_EQ(s.view->contentOffset(), (CGPoint{0, -30}));
}

TEST_F(ScrollViewTest, PagingDragsRestOnTheNearestWholePage) {
    // The rest is the offset after the drag, rounded to a page of 320 and kept between 0 and 960.
    // From 0, -170 gives 170 / 320 = 0.53 and goes on to page 1, while -150 gives 0.47 and falls
    // back. From 960, -300 gives 1260, nearest to 1280, but the last page starts at 960.
    struct Case {
        double startX, dragX, restX;
    } cases[] = {
        {0, -320, 320}, {0, -170, 320}, {0, -150, 0},     {320, 100, 320},
        {320, 200, 0},  {0, 200, 0},    {640, -400, 960}, {960, -300, 960},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.startX) + " dragged by " + std::to_string(c.dragX));
        Scroller s({320 * 4, 200});
        s.view->setPagingEnabled(true);
        s.view->setContentOffset({c.startX, 0});
        s.recorder->log.clear();
        ASSERT_TRUE(s.view->receiveDrag({c.dragX, 0}));
        loop().runUntilIdle();
        EXPECT_EQ(s.view->contentOffset().x, c.restX);
        EXPECT_FALSE(s.view->isDecelerating());
        // The first case lands exactly on a page, so there is no distance left to snap, and
        // "stopped" is still expected as the last entry.
        EXPECT_EQ(s.recorder->log.back(),
                  "stopped " + std::to_string(static_cast<int>(c.restX)) + ",0");
    }
}

// A finger held on the strip: the content follows every movement, along the axis the drag began
// on, and the snap comes only when it lifts.
TEST_F(ScrollViewTest, ALiveDragFollowsTheFingerAndSnapsOnRelease) {
    Scroller s({320 * 4, 200});
    s.view->setPagingEnabled(true);
    // The first movement only picks the axis and reports "begin"; the offset is still 0,0 in that
    // entry. Content starts to move with the first moveDrag.
    ASSERT_TRUE(s.view->beginDrag({-10, 0}));
    EXPECT_TRUE(s.view->isDragging());
    // Each x is the total distance since the finger went down, not a step, so -200 ends at offset
    // 200 and not at the sum of 300. The y of 15 is dropped because the drag began horizontally.
    for (double x : {-10.0, -90.0, -200.0}) s.view->moveDrag({x, 15});
    EXPECT_EQ(s.view->contentOffset(), CGPointMake(200, 0));
    loop().runUntilIdle();
    EXPECT_EQ(s.view->contentOffset(), CGPointMake(200, 0));  // no snap while held
    // 200 / 320 = 0.63, so the release snaps forward to page 1. The log shows the snap as a single
    // scroll from 200 to 320.
    s.view->endDrag();
    loop().runUntilIdle();
    EXPECT_EQ(s.view->contentOffset(), CGPointMake(320, 0));
    EXPECT_EQ(s.recorder->log,
              (std::vector<std::string>{"begin 0,0", "scroll 10,0", "scroll 90,0", "scroll 200,0",
                                        "end+decelerate 200,0", "scroll 320,0", "stopped 320,0"}));
    // The content is 200 high in a view 200 high, which leaves no vertical range, so the drag is
    // refused.
    EXPECT_FALSE(s.view->beginDrag({0, 30}));  // nothing to scroll vertically
}

TEST_F(ScrollViewTest, AnOffsetFromCodeStopsTheSnap) {
    Scroller s({320 * 4, 200});
    s.view->setPagingEnabled(true);
    s.view->receiveDrag({-100, 0});
    // Left alone, the drag to 100 would snap back to page 0, since 100 / 320 = 0.31. The new
    // offset has to cancel that pending snap, or the loop would pull the content away from 640.
    s.view->setContentOffset({640, 0});
    loop().runUntilIdle();
    EXPECT_EQ(s.view->contentOffset().x, 640);
    // rfind with position 0 returns 0 only when the text starts with "stopped", so this says the
    // cancelled snap never reported an end as the last event.
    EXPECT_NE(s.recorder->log.back().rfind("stopped", 0), 0u);
}

TEST_F(ScrollViewTest, ScrollRectToVisibleMovesAsLittleAsNeeded) {
    struct Case {
        CGPoint start;
        CGRect rect;
        CGPoint end;
    } cases[] = {
        {{0, 0}, {320, 0, 320, 50}, {320, 0}},    // a banner's first slide
        {{0, 300}, {0, 100, 320, 40}, {0, 100}},  // above: its top comes to the top
        {{0, 0}, {0, 250, 320, 40}, {0, 90}},     // below: its bottom comes to the bottom
        {{0, 100}, {0, 150, 320, 40}, {0, 100}},  // already shown
        {{0, 0}, {0, 950, 320, 200}, {0, 800}},   // not beyond the content
    };
    for (const auto& c : cases) {
        Scroller s({320 * 4, 1000});
        s.view->setContentOffset(c.start);
        s.view->scrollRectToVisible(c.rect, false);
        EXPECT_EQ(s.view->contentOffset(), c.end) << describe(c.rect);
    }
}

TEST_F(ScrollViewTest, ADragTheViewCannotFollowGoesToTheEnclosingScrollView) {
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    Scroller strip({320 * 3, 200});
    strip.view->setPagingEnabled(true);
    Scroller page({320, 600});
    window->addSubview(strip.view);
    strip.view->addSubview(page.view);

    // sendDrag returns the scroll view that took the drag. The page is the innermost one under the
    // point and has 600 - 200 = 400 points to scroll vertically, so it keeps this drag and the
    // strip hears nothing, not even a "begin".
    EXPECT_EQ(window->sendDrag({100, 100}, {0, -100}), page.view);
    EXPECT_EQ(page.view->contentOffset(), (CGPoint{0, 100}));
    EXPECT_TRUE(strip.recorder->log.empty());
    // The page's content is as wide as its frame, so it has no horizontal range and the drag
    // passes up to the strip.
    EXPECT_EQ(window->sendDrag({100, 100}, {-320, 0}), strip.view);
    loop().runUntilIdle();
    EXPECT_EQ(strip.view->contentOffset(), (CGPoint{320, 0}));

    strip.view->setScrollEnabled(false);
    // The strip now rests at 320, so x 100 in the window is 420 in its content, beyond the page's
    // 320 width. That leaves only the disabled strip under the finger, and no view takes the drag.
    EXPECT_EQ(window->sendDrag({100, 100}, {-320, 0}), nullptr);
}

TEST_F(ScrollViewTest, ZoomScalesTheZoomingViewWithinItsLimits) {
    struct Zoomer : NSObject, UIScrollViewDelegate::ViewForZooming, UIScrollViewDelegate::DidZoom {
        std::shared_ptr<UIView> image = std::make_shared<UIView>(CGRectMake(0, 0, 640, 480));
        int zooms = 0;
        std::shared_ptr<UIView> viewForZoomingInScrollView(
            const std::shared_ptr<UIScrollView>&) override {
            // The view returned here is the one that gets scaled. It is also the subview added
            // below, so its frame shows the zoom.
            return image;
        }
        void scrollViewDidZoom(const std::shared_ptr<UIScrollView>&) override { ++zooms; }
    };
    auto view = std::make_shared<UIScrollView>(CGRectMake(0, 0, 320, 568));
    view->setZoomScale(0.5);
    EXPECT_EQ(view->zoomScale(), 1);  // nothing to zoom, and limits of 1

    auto zoomer = std::make_shared<Zoomer>();
    view->setDelegate(zoomer);
    view->addSubview(zoomer->image);
    // The limits must be widened before the scale is set, because setZoomScale clamps to the
    // limits in force at that moment.
    view->setMinimumZoomScale(0.5);
    view->setMaximumZoomScale(2);
    view->setZoomScale(0.5);
    EXPECT_EQ(view->zoomScale(), 0.5);
    EXPECT_EQ(zoomer->image->frame(), CGRectMake(0, 0, 320, 240));
    EXPECT_EQ(view->contentSize(), (CGSize{320, 240}));
    // 8 is clamped to the maximum of 2. The size comes from the unscaled 640 by 480, giving 1280
    // by 960, so successive scales do not multiply.
    view->setZoomScale(8, true);
    EXPECT_EQ(view->zoomScale(), 2);
    EXPECT_EQ(zoomer->image->frame().size, (CGSize{1280, 960}));
    view->setZoomScale(2);
    // Setting 2 again changes nothing and is not reported, so only the changes to 0.5 and to 2 are
    // counted.
    EXPECT_EQ(zoomer->zooms, 2);
}

}  // namespace

namespace {

TEST_F(ScrollViewTest, ScrollingViewsInFilesTakeTheirPropertiesAndRefuseUnknownValues) {
    json file = json::parse(R"([
        { "class": "UIScrollView", "frame": [0, 0, 320, 100], "contentSize": [960, 100],
          "pagingEnabled": true, "bounces": false, "showsHorizontalScrollIndicator": false,
          "maximumZoomScale": 3 },
        { "class": "UITableView", "frame": [0, 0, 320, 200], "rowHeight": 45,
          "separatorStyle": "none", "style": "grouped", "allowsSelection": false },
        { "class": "UITableViewCell", "reuseIdentifier": "AccountCell", "selectionStyle": "none",
          "accessoryType": "disclosureIndicator" },
        { "class": "UIWebView", "frame": [0, 0, 300, 50], "scalesPageToFit": true,
          "opaque": false, "dataDetectorTypes": 0 } ])");
    auto load = InterfaceLoader::loadJson(file, "Scrolling.json", nullptr);
    ASSERT_TRUE(load.ok()) << load.error;
    // Objects come back in file order, and the indexes below rely on that. The ASSERT stops the
    // test before a short list could be read out of range.
    ASSERT_EQ(load.objects.size(), 4u);
    auto scroll = std::dynamic_pointer_cast<UIScrollView>(load.objects[0]);
    auto table = std::dynamic_pointer_cast<UITableView>(load.objects[1]);
    auto cell = std::dynamic_pointer_cast<UITableViewCell>(load.objects[2]);
    auto web = std::dynamic_pointer_cast<UIWebView>(load.objects[3]);
    // A failed cast gives null, so this has to stop the test before the pointers are used.
    ASSERT_TRUE(scroll && table && cell && web);
    EXPECT_EQ(scroll->contentSize(), (CGSize{960, 100}));
    EXPECT_TRUE(scroll->isPagingEnabled());
    EXPECT_FALSE(scroll->bounces());
    EXPECT_FALSE(scroll->showsHorizontalScrollIndicator());
    EXPECT_EQ(scroll->maximumZoomScale(), 3);
    EXPECT_EQ(table->rowHeight(), 45);
    EXPECT_EQ(table->separatorStyle(), UITableViewCellSeparatorStyle::None);
    EXPECT_EQ(table->style(), UITableViewStyle::Grouped);
    EXPECT_FALSE(table->allowsSelection());
    EXPECT_EQ(cell->reuseIdentifier(), "AccountCell");
    EXPECT_EQ(cell->selectionStyle(), UITableViewCellSelectionStyle::None);
    EXPECT_EQ(cell->accessoryType(), UITableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_TRUE(web->scalesPageToFit());
    EXPECT_FALSE(web->isOpaque());
    EXPECT_EQ(web->dataDetectorTypes(), UIDataDetectorTypes::None);
    // The inner scroll view fills the web view, with its origin at 0,0.
    EXPECT_EQ(web->scrollView()->frame(), CGRectMake(0, 0, 300, 50));

    auto bad = InterfaceLoader::loadJson(
        json::parse(R"({ "class": "UITableView", "separatorStyle": "dotted" })"), "Bad.json",
        nullptr);
    EXPECT_FALSE(bad.ok());
    // An unknown enum value fails the load, and the message must contain the file name passed in,
    // so a reader can find the bad file.
    EXPECT_NE(bad.error.find("Bad.json"), std::string::npos);
}

}  // namespace
