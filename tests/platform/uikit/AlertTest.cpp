/*
 * Checks how alert views and action sheets number their buttons, and how they report presentation
 * and clicks to a delegate. Clicks are made by calling clickButtonAtIndex on the panel, whose
 * return value tells whether the click was taken. The list of visible panels links the steps:
 * show() adds a panel at the back, and an accepted click removes it. The test delegates write down
 * what they hear, so that texts and order can be compared afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIActionSheet.h"
#include "platform/uikit/UIAlertView.h"
#include "platform/uikit/UILabel.h"
#include "tests/support/VirtualTime.h"

namespace {

// Each callback is an interface of its own, and a delegate takes part by inheriting the ones it
// wants. The two click callbacks share a name and differ only in the panel type.
class Listener : public NSObject,
                 public UIAlertViewDelegate::ClickedButton,
                 public UIAlertViewDelegate::WillPresent,
                 public UIActionSheetDelegate::ClickedButton {
  public:
    // One list for alerts and sheets alike, so the order across several panels can be checked.
    std::vector<std::string> heard;
    void clickedButtonAtIndex(const std::shared_ptr<UIAlertView>& alert, int index) override {
        heard.push_back("alert " + std::to_string(alert->tag()) + " button " +
                        std::to_string(index) + " " + alert->buttonTitleAtIndex(index));
    }
    void willPresentAlertView(const std::shared_ptr<UIAlertView>& alert) override {
        heard.push_back("present " + alert->title());
        // The message is the third subview, a label, and can be restyled before showing.
        auto message = std::dynamic_pointer_cast<UILabel>(alert->subviews().at(2));
        // In a helper like this a failed ASSERT leaves only this function; the test that caused
        // the call carries on.
        ASSERT_TRUE(message);
        EXPECT_EQ(message->text(), alert->message());
        message->setTextAlignment(NSTextAlignment::Left);
    }
    void clickedButtonAtIndex(const std::shared_ptr<UIActionSheet>& sheet, int index) override {
        heard.push_back("sheet button " + std::to_string(index) + " " +
                        sheet->buttonTitleAtIndex(index));
    }
};

// Only the click is implemented here; the others are optional.
class ClickOnly : public NSObject, public UIAlertViewDelegate::ClickedButton {
  public:
    // Stays -1 until a click arrives, since 0 is a valid button index.
    int clicked = -1;
    void clickedButtonAtIndex(const std::shared_ptr<UIAlertView>&, int index) override {
        clicked = index;
    }
};

using AlertTest = VirtualTime;

// For an alert with cancel "取消" and others "确定" and "更新", cancel is 0 and the others follow as 1
// and 2. A sheet puts the destructive button first, then the others, then cancel, so "删除", "a",
// "取消" gives cancel index 2. An empty cancel or destructive title adds no button, and a missing
// cancel is reported as -1.
TEST_F(AlertTest, ButtonIndexesPutCancelFirstForAlertsAndLastForSheets) {
    struct Case {
        const char* name;
        std::shared_ptr<AlertPanel> panel;
        std::vector<std::string> titles;
        int cancel;
    };
    auto none = std::shared_ptr<NSObject>();
    const Case cases[] = {
        {"alert with cancel",
         std::make_shared<UIAlertView>("t", "m", none, "取消",
                                       std::vector<std::string>{"确定", "更新"}),
         {"取消", "确定", "更新"},
         0},
        {"alert without cancel",
         std::make_shared<UIAlertView>("t", "m", none, "", std::vector<std::string>{"确定"}),
         {"确定"},
         -1},
        {"sheet",
         std::make_shared<UIActionSheet>("", none, "取消", "",
                                         std::vector<std::string>{"打开摄像机", "从本地视频获取"}),
         {"打开摄像机", "从本地视频获取", "取消"},
         2},
        {"sheet with destructive",
         std::make_shared<UIActionSheet>("", none, "取消", "删除", std::vector<std::string>{"a"}),
         {"删除", "a", "取消"},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> titles;
        for (int i = 0; i < c.panel->numberOfButtons(); ++i)
            titles.push_back(c.panel->buttonTitleAtIndex(i));
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(c.panel->cancelButtonIndex(), c.cancel);
    }
}

TEST_F(AlertTest, SeveralAlertsCanBeUpAndEachReportsItsOwnClick) {
    auto listener = std::make_shared<Listener>();
    // A weak pointer watches the first alert's lifetime without prolonging it.
    std::weak_ptr<UIAlertView> firstWeak;
    {
        auto first = std::make_shared<UIAlertView>("下线通知", "已在别处登录", listener, "确定");
        first->setTag(1);
        first->show();
        firstWeak = first;
        auto second = std::make_shared<UIAlertView>("更新", "有新版本", listener, "取消",
                                                    std::vector<std::string>{"更新"});
        second->setTag(2);
        second->show();
    }
    // Shown alerts keep themselves alive.
    ASSERT_EQ(AlertPanel::visiblePanels().size(), 2u);
    ASSERT_FALSE(firstWeak.expired());
    // The alert shown last is at the back, so this is the one with tag 2. Holding it here keeps it
    // usable after it has been dismissed.
    auto top = AlertPanel::visiblePanels().back();
    // Its valid indexes are 0 and 1, so 2 is refused and the alert stays up for the next click.
    EXPECT_FALSE(top->clickButtonAtIndex(2));
    EXPECT_TRUE(top->clickButtonAtIndex(1));
    EXPECT_FALSE(top->clickButtonAtIndex(0));  // already gone
    // With the second alert gone, the front panel is the first alert, whose only button is cancel
    // at 0.
    EXPECT_TRUE(AlertPanel::visiblePanels().front()->clickButtonAtIndex(0));
    EXPECT_TRUE(AlertPanel::visiblePanels().empty());
    EXPECT_TRUE(firstWeak.expired());
    // Both present entries come before the clicks because both alerts were shown first. The clicks
    // then follow in the order they were made, top alert before the one below.
    EXPECT_EQ(listener->heard,
              (std::vector<std::string>{"present 下线通知", "present 更新", "alert 2 button 1 更新",
                                        "alert 1 button 0 确定"}));

    // A delegate with only the click; a delegate that is gone hears nothing and breaks nothing.
    auto clickOnly = std::make_shared<ClickOnly>();
    auto alert = std::make_shared<UIAlertView>("t", "m", clickOnly, "好");
    alert->show();
    EXPECT_TRUE(alert->clickButtonAtIndex(0));
    EXPECT_EQ(clickOnly->clicked, 0);
    // The delegate is a temporary with no other owner, so it is gone once this statement ends.
    auto orphan = std::make_shared<UIAlertView>("t", "m", std::make_shared<ClickOnly>(), "好");
    orphan->show();
    EXPECT_TRUE(orphan->clickButtonAtIndex(0));

    auto sheet = std::make_shared<UIActionSheet>("", listener, "取消", "",
                                                 std::vector<std::string>{"打开摄像机"});
    // A sheet can be shown without a parent view. It has no destructive button, so the first other
    // title has index 0.
    sheet->showInView(nullptr);
    EXPECT_TRUE(sheet->clickButtonAtIndex(0));
    EXPECT_EQ(listener->heard.back(), "sheet button 0 打开摄像机");
}

}  // namespace
