#include <gtest/gtest.h>

#include <filesystem>

#include "platform/uikit/Resources.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIScreen.h"

namespace {

// Every image the screens name, found by name in resources/images at the phone's scale and
// decodable.
TEST(ScreenImagesTest, EveryImageTheScreensNameLoadsByItsName) {
    const char* const names[] = {"qw_0星.png",
                                 "qw_1星.png",
                                 "qw_2星.png",
                                 "qw_3星.png",
                                 "qw_4星.png",
                                 "qw_5星.png",
                                 "login_selected.png",
                                 "login_noselected.png",
                                 "btn_check_bg_n.png",
                                 "btn_check_bg_o.png",
                                 "btn_checked_bg_n.png",
                                 "btn_checked_bg_o.png",
                                 "后退按钮.png",
                                 "backP.png",
                                 "arrowGray.png",
                                 "arrowWhite.png",
                                 "37x-Checkmark.png",
                                 "qwj_challenge_btn_bg_normal.png",
                                 "qwj_challenge_btn_bg_pressed.png",
                                 "bar_button_item.png",
                                 "bar_button_item_s.png",
                                 "选项.png",
                                 "选项点击.png",
                                 "qw_A按钮.png",
                                 "竖线_分割线.png",
                                 "导航背景.png",
                                 "icon_save.png",
                                 "icon_save_active.png",
                                 "zx.png",
                                 "zxfk.png",
                                 "nc.png",
                                 "image.png",
                                 "thumb_pic.png",
                                 "video_preview.png",
                                 "video.png",
                                 "qw_下拉.png",
                                 "qw_下拉框.png",
                                 "qw_上一页.png",
                                 "qw_下一页.png",
                                 "qw_小按钮.png",
                                 "qw_语文.png",
                                 "qw_数学.png",
                                 "qw_英语.png",
                                 "qw_物理.png",
                                 "qw_化学.png"};
    UIScreen::mainScreen()->reset();
    Resources::setRoot(std::filesystem::path(QWJDS_SOURCE_DIR) / "resources");
    UIImage::clearCache();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto image = UIImage::imageNamed(name);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->scale(), 2);
        ASSERT_TRUE(image->bitmap());
        EXPECT_EQ(image->bitmap()->width, image->size().width * 2);
    }
    // Without the extension, as the screens sometimes name them.
    EXPECT_TRUE(UIImage::imageNamed("qw_3星"));
    UIImage::clearCache();
    Resources::setRoot({});
}

}  // namespace
