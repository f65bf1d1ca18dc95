/*
 * Checks the navigation bar, its button items and the helpers that put buttons and titles on a
 * UINavigationItem. The tests build these objects directly, then read back frames, colours, image
 * names and titles, finding inner views by their tags. Taps are made by sending TouchUpInside to a
 * button and are counted by a small target object. The fixture gives every test a fresh run loop
 * and applies the client's settings before it begins.
 */
#include "ui/Navbar.h"

#include <gtest/gtest.h>

#include "app/ClientSetup.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/ViewClasses.h"
#include "tests/support/VirtualTime.h"
#include "ui/CustomBarButtonItem.h"
#include "ui/NavBarButtonItem.h"

namespace {

// Built on VirtualTime, so a test here also fails if it leaves work in flight on the loop.
class NavbarTest : public VirtualTime {
  protected:
    void SetUp() override {
        VirtualTime::SetUp();
        ClientSetup::applySettings();
    }
    static int strips(const UIView& bar) {
        int count = 0;
        // Adds 1 for each matching tag and 0 otherwise. Only direct subviews are counted, and
        // duplicates show up, which viewWithTag alone would not reveal.
        for (const auto& view : bar.subviews()) count += view->tag() == Navbar::kStripTag;
        return count;
    }
};

// A target for bar buttons that counts the taps.
class Tapped : public NSObject {
  public:
    // Has the shape of a button action, with the sender as its argument, which is ignored.
    // Deriving from NSObject lets a weak_ptr<NSObject> hold the target.
    void tapped(const id&) { ++taps; }
    int taps = 0;
};

TEST_F(NavbarTest, ABareBarGetsOneBlackStripAndTheBlackStyle) {
    auto bar = std::make_shared<Navbar>(CGRectMake(0, 20, 320, 44));
    // Asking for layout again and again must not add another strip.
    for (int i = 0; i < 3; ++i) bar->setNeedsLayout();
    EXPECT_EQ(strips(*bar), 1);
    auto strip = bar->viewWithTag(Navbar::kStripTag);
    // In the bar's own coordinates: with the bar at y 20, a strip at -20 and 20 high covers 0 to
    // 20 of the view around it, just above the bar.
    EXPECT_EQ(strip->frame(), CGRectMake(0, -20, 320, 20));
    // Dereferenced to compare the colours themselves, not whether both pointers name one object.
    EXPECT_EQ(*strip->backgroundColor(), *UIColor::blackColor());
    EXPECT_EQ(bar->barStyle(), 1);
    EXPECT_FALSE(bar->isTranslucent());
    EXPECT_EQ(*bar->tintColor(), *UIColor::clearColor());
}

TEST_F(NavbarTest, AnInterfaceFileMayNameTheBar) {
    ClientSetup::registerClasses();
    // The class is looked up by its name as a string, so the name registered and the one used here
    // must agree.
    const ViewClass* found = ViewClasses::find("Navbar");
    ASSERT_TRUE(found);
    EXPECT_TRUE(std::dynamic_pointer_cast<Navbar>(found->make()));
}

TEST_F(NavbarTest, TheFirstColourMakesTheStripALaterOneIsOnlyKept) {
    auto bar = std::make_shared<Navbar>(CGRectMake(0, 20, 320, 44));
    auto red = UIColor::redColor();
    // No strip has been asked for yet, so this call makes it and paints it red.
    bar->setStateBarColor(red);
    ASSERT_EQ(strips(*bar), 1);
    EXPECT_EQ(*bar->viewWithTag(Navbar::kStripTag)->backgroundColor(), *red);
    // The getter reports blue from now on while the strip stays red: the stored colour and the one
    // on screen can differ.
    bar->setStateBarColor(UIColor::blueColor());
    bar->setCusBarStyele(2);
    EXPECT_EQ(strips(*bar), 1);
    EXPECT_EQ(*bar->viewWithTag(Navbar::kStripTag)->backgroundColor(), *red);
    EXPECT_EQ(*bar->stateBarColor(), *UIColor::blueColor());
    EXPECT_EQ(bar->barStyle(), 2);
    // Puts the bar style back from 2 to 1.
    bar->setDefault();
    EXPECT_EQ(bar->barStyle(), 1);
    EXPECT_EQ(bar->stateBarStyle(), 1);
}

TEST_F(NavbarTest, ItemImagesAndInsetsFollowTheType) {
    // image is the button's normal image; highlighted and plain are the background images after
    // switching on and off. A null name means that no image is expected.
    struct Case {
        std::int32_t type;
        const char* image;
        const char* highlighted;
        const char* plain;
        UIEdgeInsets insets;
    };
    const std::vector<Case> cases = {
        {0, "bar_button_item.png", "bar_button_item_s.png", "bar_button_item.png", {0, 0, 0, 0}},
        {1, "后退按钮.png", "backP.png", "后退按钮.png", {0, 5, 0, 0}},
        {2, nullptr, nullptr, nullptr, {3, 3, 3, 3}},
    };
    // Gives a missing image a printable name, so one comparison covers both cases and a failure
    // stays readable.
    auto name = [](const std::shared_ptr<UIImage>& image) {
        return image ? image->name() : std::string("(none)");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        NavBarButtonItem item;
        item.initWithType(c.type, CGRectMake(0, 0, 60, 30));
        auto button = item.button();
        button->setContentEdgeInsets({3, 3, 3, 3});  // what other types leave alone
        // Setting the title also applies the type's insets, over the 3s set just before: type 0
        // gets zeros, type 1 a left inset of 5, and type 2 keeps its 3s.
        item.setTitle("返回");
        EXPECT_EQ(button->contentEdgeInsets(), c.insets);
        EXPECT_EQ(name(button->imageForState(UIControlState::Normal)),
                  c.image ? c.image : "(none)");
        // A background is put there first so that the null expected for type 2 shows the switch
        // clearing it, not merely leaving it unset.
        button->setBackgroundImage(UIImage::imageNamed("backP.png"), UIControlState::Normal);
        item.setHighlightedWhileSwitch(true);
        EXPECT_EQ(name(button->backgroundImageForState(UIControlState::Normal)),
                  c.highlighted ? c.highlighted : "(none)");
        item.setHighlightedWhileSwitch(false);
        EXPECT_EQ(name(button->backgroundImageForState(UIControlState::Normal)),
                  c.plain ? c.plain : "(none)");
        EXPECT_EQ(button->frame(), CGRectMake(0, 0, 60, 30));
        // One setTitle call must reach the other states as well as the normal one.
        EXPECT_EQ(button->titleForState(UIControlState::Highlighted), "返回");
        EXPECT_EQ(button->titleForState(UIControlState::Selected), "返回");
        EXPECT_EQ(*button->titleColorForState(UIControlState::Normal),
                  *UIColor::colorWithRed(63 / 255.0, 133 / 255.0, 246 / 255.0, 1));
        EXPECT_EQ(item.font()->pointSize(), 15);
    }
}

TEST_F(NavbarTest, BarItemsCarryTheirButtonAndAction) {
    auto target = std::make_shared<Tapped>();
    UINavigationItem item;
    // The back item is a left item with an empty title, the back image and the left inset of 5
    // that type 1 has in the table above.
    CustomBarButtonItem::setBackItemWithTarget(item, target, &Tapped::tapped,
                                               CGRectMake(0, 0, 50, 30));
    auto back = std::dynamic_pointer_cast<UIButton>(item.leftBarButtonItem()->customView());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->titleForState(UIControlState::Normal), "");
    EXPECT_EQ(back->imageForState(UIControlState::Normal)->name(), "后退按钮.png");
    EXPECT_EQ(back->contentEdgeInsets().left, 5);
    back->sendActionsForControlEvents(UIControlEvents::TouchUpInside);

    // Wrapping the file name in ImageName makes it the button's picture; the bare string given to
    // the left item below becomes its title.
    CustomBarButtonItem::setRightItemWithTarget(item, target, &Tapped::tapped,
                                                NavBarButtonItem::ImageName{"nc.png"},
                                                CGRectMake(0, 0, 40, 30));
    auto right = std::dynamic_pointer_cast<UIButton>(item.rightBarButtonItem()->customView());
    ASSERT_TRUE(right);
    EXPECT_EQ(right->imageForState(UIControlState::Normal)->name(), "nc.png");
    right->sendActionsForControlEvents(UIControlEvents::TouchUpInside);

    // Takes the place of the back item on the left. The back button was already tapped, so its
    // count is not lost.
    CustomBarButtonItem::setLeftItemWithTarget(item, target, &Tapped::tapped, "完成",
                                               CGRectMake(0, 0, 50, 30));
    auto left = std::dynamic_pointer_cast<UIButton>(item.leftBarButtonItem()->customView());
    EXPECT_EQ(left->titleForState(UIControlState::Normal), "完成");
    left->sendActionsForControlEvents(UIControlEvents::TouchUpInside);
    // Three buttons, one tap each, all counted by the same target.
    EXPECT_EQ(target->taps, 3);
}

TEST_F(NavbarTest, AnItemsOwnTargetAndSelectorAreKeptApartFromTheButtonsAction) {
    auto item = NavBarButtonItem::defauleItemWithTarget(std::make_shared<Tapped>(), &Tapped::tapped,
                                                        "完成", CGRectMake(0, 0, 50, 30));
    EXPECT_FALSE(item->target()) << "the constructors leave the item's target unset";
    EXPECT_FALSE(item->selector());

    auto own = std::make_shared<Tapped>();
    // Two setters share this name. Given a weak pointer, it sets the item's own target; given an
    // object and a method, as further down, it sets the button's action.
    item->setTarget(std::weak_ptr<NSObject>(own));
    // The cast relies on the target being a Tapped, so this selector and the target set above
    // belong together.
    item->setSelector(
        [](NSObject& t, const id& sender) { static_cast<Tapped&>(t).tapped(sender); });
    auto other = std::make_shared<Tapped>();
    item->setTarget(other, &Tapped::tapped);
    EXPECT_EQ(item->target(), own) << "setting the button's action leaves the item's target";
    ASSERT_TRUE(item->selector());
    // Called by hand, since tapping the button doesn't run the item's selector: the tap below
    // raises only the other target's count.
    item->selector()(*item->target(), nullptr);
    EXPECT_EQ(own->taps, 1);
    item->button()->sendActionsForControlEvents(UIControlEvents::TouchUpInside);
    EXPECT_EQ(other->taps, 1);
    EXPECT_EQ(own->taps, 1);

    // The last strong reference; the pointers returned by target() above were temporaries and are
    // gone, so the item's weak one must now be empty.
    own.reset();
    EXPECT_FALSE(item->target()) << "the item does not keep its target alive";
}

TEST_F(NavbarTest, TitleViewsCarryTheirTags) {
    UINavigationItem item;
    CustomBarButtonItem::setNameTitle(item, "小明");  // no title view: nothing shows
    EXPECT_EQ(item.titleView(), nullptr);

    CustomBarButtonItem::setCustomeTitle(item, "排行榜");
    auto holder = item.titleView();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->frame(), CGRectMake(0, 0, 220, 44));
    auto divider = std::dynamic_pointer_cast<UIImageView>(
        holder->viewWithTag(CustomBarButtonItem::kDividerTag));
    ASSERT_TRUE(divider);
    EXPECT_EQ(divider->image()->name(), "竖线_分割线.png");
    auto title = std::dynamic_pointer_cast<UILabel>(
        holder->viewWithTag(CustomBarButtonItem::kCustomTitleTag));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "排行榜");

    // The second name must replace the first: one label is left and it shows the later text.
    CustomBarButtonItem::setNameTitle(item, "小明");
    CustomBarButtonItem::setNameTitle(item, "花花");
    int names = 0;
    // Counted over the subviews because viewWithTag returns a single view and would hide a
    // duplicate.
    for (const auto& view : holder->subviews()) names += view->tag() == 300;
    EXPECT_EQ(names, 1);
    auto name =
        std::dynamic_pointer_cast<UILabel>(holder->viewWithTag(CustomBarButtonItem::kNameTitleTag));
    EXPECT_EQ(name->text(), "花花");
    EXPECT_EQ(name->frame(), CGRectMake(95, 15, 100, 24));

    // Replaces the whole title view: the label itself is now the title, not a child of the earlier
    // holder.
    CustomBarButtonItem::setNewTitle(item, "一个很长很长的标题");
    auto label = std::dynamic_pointer_cast<UILabel>(item.titleView());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->tag(), CustomBarButtonItem::kNewTitleTag);
    EXPECT_EQ(label->lineBreakMode(), NSLineBreakMode::TruncatingMiddle);
    EXPECT_EQ(label->textAlignment(), NSTextAlignment::Center);

    auto image = UIImage::imageNamed("nc.png");
    // Stops the test here if the picture can't be found, as its size is read through the pointer
    // below.
    ASSERT_TRUE(image);
    CustomBarButtonItem::setNewTitleImage(item, image);
    auto view = item.titleView();
    EXPECT_EQ(view->tag(), CustomBarButtonItem::kTitleImageTag);
    // The view takes the picture's own size instead of a fixed frame.
    EXPECT_EQ(view->bounds().size, image->size());
}

}  // namespace
