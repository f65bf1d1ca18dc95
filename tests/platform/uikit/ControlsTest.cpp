/*
 * Checks buttons, images, labels, the page control and the spinner through their public state,
 * with no picture compared on screen. Touches go in through a window's sendTap, which finds the
 * control under the point and makes it fire its target actions. Image lookup by name depends on a
 * process-wide resource root and a cache, so the test that uses them sets both up and puts them
 * back. Label sizes come from a fixed font model, which allows exact expected numbers.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/imaging/PngCodec.h"
#include "platform/uikit/Resources.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIPageControl.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualTime.h"

namespace {

using ControlsTest = VirtualTime;

TEST_F(ControlsTest, ButtonTitlesAndImagesFollowTheStateWithNormalAsFallback) {
    TempFolder folder;
    // Only the header of a PNG matters for its size.
    auto png = [&](const std::string& name, unsigned w, unsigned h) {
        std::string data = "\x89PNG\r\n\x1a\n";
        // The explicit length is needed because the text starts with zero bytes, which would
        // otherwise end it at once.
        data += std::string("\0\0\0\x0dIHDR", 8);
        // PNG stores width and height as four bytes each, highest byte first: 80 becomes 00 00 00
        // 50 in hex.
        for (unsigned v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8)
                data += static_cast<char>((v >> shift) & 0xFF);
        std::ofstream(folder.path() / name, std::ios::binary) << data;
    };
    png("qw_next.png", 80, 40);
    png("qw_next_on.png", 80, 40);
    png("qw_back@2x.png", 60, 40);
    Resources::setRoot(folder.path());
    // Images cached under an earlier root would otherwise answer for the same names.
    UIImage::clearCache();

    auto button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setTitle("下一题", UIControlState::Normal);
    button->setTitle("提交", UIControlState::Selected);
    button->setImage(UIImage::imageNamed("qw_next.png"), UIControlState::Normal);
    // The extension may be left out. The image keeps the name it was asked for, so the table below
    // expects "qw_next_on".
    button->setImage(UIImage::imageNamed("qw_next_on"), UIControlState::Highlighted);
    // Only the @2x file exists on disk, so this plain name has to resolve to it.
    button->setBackgroundImage(UIImage::imageNamed("qw_back.png"), UIControlState::Disabled);

    struct Case {
        bool selected, enabled, highlighted;
        const char* title;
        const char* image;
        const char* background;
    };
    // Each property is looked up on its own. In the last row the button is selected and disabled:
    // the title comes from Selected, the image falls back to Normal because neither state has one,
    // and the background comes from Disabled. No Normal background was set, so that fallback is
    // empty.
    const Case cases[] = {
        {false, true, false, "下一题", "qw_next.png", ""},
        {true, true, false, "提交", "qw_next.png", ""},
        {false, true, true, "下一题", "qw_next_on", ""},
        {false, false, false, "下一题", "qw_next.png", "qw_back.png"},
        {true, false, false, "提交", "qw_next.png", "qw_back.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.title) + c.image);
        button->setSelected(c.selected);
        button->setEnabled(c.enabled);
        button->setHighlighted(c.highlighted);
        EXPECT_EQ(button->currentTitle(), c.title);
        EXPECT_EQ(button->titleLabel()->text(), c.title);
        EXPECT_EQ(button->currentImageName(), c.image);
        EXPECT_EQ(button->currentBackgroundImageName(), c.background);
    }
    EXPECT_EQ(button->titleForState(UIControlState::Disabled), "下一题");

    // Images by name: pixel size over scale; the @2x file on a scale-2 screen.
    UIScreen::mainScreen()->reset();
    // The file is 60 by 40 pixels at scale 2, which makes 30 by 20 points.
    EXPECT_EQ(UIImage::imageNamed("qw_back.png")->size(), CGSizeMake(30, 20));
    EXPECT_DOUBLE_EQ(UIImage::imageNamed("qw_back.png")->scale(), 2);
    EXPECT_EQ(UIImage::imageNamed("qw_next.png")->size(), CGSizeMake(80, 40));
    EXPECT_EQ(UIImage::imageNamed("missing.png"), nullptr);
    // A name that leads out of the resource root gives null, just like a missing file.
    EXPECT_EQ(UIImage::imageNamed("../qw_next.png"), nullptr);
    auto view = std::make_shared<UIImageView>(UIImage::imageNamed("qw_next.png"));
    EXPECT_EQ(view->frame(), CGRectMake(0, 0, 80, 40));
    // The temporary folder goes away with this test, so neither the root nor the cache may keep
    // referring to it.
    Resources::setRoot({});
    UIImage::clearCache();
}

TEST_F(ControlsTest, ImagesFromDataAreDecodedWithinTheCaps) {
    Bitmap pixels;
    pixels.width = 3;
    pixels.height = 2;
    // Four bytes per pixel, so 3 by 2 pixels need 24 bytes.
    pixels.rgba.assign(3 * 2 * 4, 200);
    auto png = PngCodec::encode(pixels);
    ASSERT_TRUE(png);
    auto image = UIImage::imageWithData(*png);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), CGSizeMake(3, 2));
    ASSERT_TRUE(image->bitmap());
    // PNG is lossless, so the bytes must come back equal. JPEG is not, so below only its size is
    // compared.
    EXPECT_EQ(image->bitmap()->rgba, pixels.rgba);
    auto jpeg = UIImageJPEGRepresentation(image, 0.8);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(UIImage::imageWithData(*jpeg)->size(), CGSizeMake(3, 2));

    ImageLimits small;
    // The picture is 3 wide, one more than this cap, so decoding is refused with null.
    small.maxWidth = 2;
    EXPECT_EQ(UIImage::imageWithData(*png, small), nullptr);
    EXPECT_EQ(UIImage::imageWithData("not an image"), nullptr);
    EXPECT_EQ(UIImageJPEGRepresentation(nullptr, 0.8), std::nullopt);
}

TEST_F(ControlsTest, TapSendsTouchDownThenTouchUpInsideWhileHighlighted) {
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    auto button = std::make_shared<UIButton>(CGRectMake(0, 0, 100, 40));
    window->addSubview(button);
    std::vector<std::string> events;
    auto target = std::make_shared<NSObject>();
    button->addTarget(
        TargetAction(target,
                     [&](NSObject&, const id&) {
                         // Reading the state inside the callback shows that the highlight is
                         // already on when the touch-down action runs.
                         events.push_back(button->isHighlighted() ? "down highlighted" : "down");
                     }),
        UIControlEvents::TouchDown);
    button->addTarget(TargetAction(target,
                                   [&](NSObject&, const id& sender) {
                                       EXPECT_EQ(sender.get(), button.get());
                                       events.push_back("up inside");
                                   }),
                      UIControlEvents::TouchUpInside);
    // The point is the middle of the 100 by 40 button.
    window->sendTap({50, 20});
    EXPECT_EQ(events, (std::vector<std::string>{"down highlighted", "up inside"}));
    EXPECT_FALSE(button->isHighlighted());

    // A target that is gone gets nothing and does not break the others.
    button->removeTarget(target.get(), UIControlEvents::TouchDown);
    target.reset();
    window->sendTap({50, 20});
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(ControlsTest, LabelsMeasureTextWithTheFontModel) {
    // A line count of 0 means no limit. "第1题" is 20 + 11 + 20 = 51 wide. Five wide characters in a
    // width of 45 fit two to a line, giving three lines and 40 by 72; a limit of 2 cuts the height
    // to 48. "aa bb" would need 55, so it breaks at the space, which no longer counts, and each
    // line is 22 wide.
    struct Case {
        const char* text;
        int lines;
        double width;  // current width for wrapping
        CGSize expected;
    };
    // 20-point font: wide characters 20, others 11, lines 24 high.
    const Case cases[] = {
        {"题目", 1, 0, {40, 24}},        {"ab", 1, 0, {22, 24}},
        {"第1题", 1, 0, {51, 24}},       {"一二三四五", 0, 45, {40, 72}},
        {"一二三四五", 2, 45, {40, 48}}, {"aa bb", 0, 30, {22, 48}},
        {"上\n下", 0, 100, {20, 48}},    {"", 1, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto label = std::make_shared<UILabel>(CGRectMake(5, 5, c.width, 10));
        label->setFont(UIFont::systemFontOfSize(20));
        label->setNumberOfLines(c.lines);
        label->setText(c.text);
        label->sizeToFit();
        EXPECT_NEAR(label->frame().size.width, c.expected.width, 1e-9);
        EXPECT_NEAR(label->frame().size.height, c.expected.height, 1e-9);
        // sizeToFit changes the size and leaves the origin alone.
        EXPECT_EQ(label->frame().origin, CGPointMake(5, 5));
    }
    // The marquee's measure: a box 10000 wide and 100 high, wrapping at words.
    CGSize measured = sizeWithFont("亲爱的:小明", UIFont::systemFontOfSize(17), {10000, 100});
    // Five wide characters and a narrow colon make 85 + 9.35 = 94.35, which fits on one line of
    // height 20.4.
    EXPECT_NEAR(measured.width, 17 * 5 + 17 * 0.55, 1e-9);
    EXPECT_NEAR(measured.height, 17 * 1.2, 1e-9);
}

TEST_F(ControlsTest, PageControlSendsOnlyForTapsAndSpinnerHidesWhenStopped) {
    auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 320, 480));
    auto pages = std::make_shared<UIPageControl>(CGRectMake(0, 0, 100, 20));
    window->addSubview(pages);
    pages->setNumberOfPages(3);
    int changes = 0;
    auto target = std::make_shared<NSObject>();
    pages->addTarget(TargetAction(target, [&](NSObject&, const id&) { ++changes; }),
                     UIControlEvents::ValueChanged);
    pages->setCurrentPage(2);
    // Setting the page from code sends no event.
    EXPECT_EQ(changes, 0);
    window->sendTap({10, 10});
    // The tap near the left end steps back one page, from 2 to 1, and sends one event.
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_EQ(changes, 1);
    pages->setCurrentPage(7);
    // With three pages the last index is 2, so 7 is held to that.
    EXPECT_EQ(pages->currentPage(), 2);

    UIActivityIndicatorView spinner(UIActivityIndicatorViewStyle::White);
    // The spinner starts out hidden, before it has ever been animated.
    EXPECT_TRUE(spinner.isHidden());
    spinner.startAnimating();
    EXPECT_TRUE(spinner.isAnimating());
    EXPECT_FALSE(spinner.isHidden());
    spinner.stopAnimating();
    EXPECT_TRUE(spinner.isHidden());
}

}  // namespace
