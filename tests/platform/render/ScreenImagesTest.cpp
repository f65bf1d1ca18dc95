/*
 * Checks the image files under resources against the list in scripts/images.json. SetUp reads the
 * list and points the resource root at the source tree; the tests then load the listed images by
 * name, decode both files of each to compare pixel sizes, and look up the names that interface
 * files use. The resource root and the image cache are shared state, so TearDown resets both.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/foundation/Files.h"
#include "platform/foundation/Json.h"
#include "platform/imaging/ImageCodec.h"
#include "platform/uikit/InterfaceImages.h"
#include "platform/uikit/Resources.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIScreen.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = QWJDS_SOURCE_DIR;

// The image generator's list: every image of resources/images with its size in points.
class ScreenImagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto text = Files::read(kSource / "scripts" / "images.json");
        // A failed ASSERT in SetUp also keeps the test body from running, so the tests can rely on
        // the list being there.
        ASSERT_TRUE(text);
        auto list = Json::parse(*text);
        ASSERT_TRUE(list && (*list)["images"].is_array());
        images = (*list)["images"];
        // A nearly empty list would let the loops in the tests pass while checking next to
        // nothing.
        ASSERT_GT(images.size(), 30u);
        UIScreen::mainScreen()->reset();
        Resources::setRoot(kSource / "resources");
        // Follows the change of root, so that no image cached under an earlier root is handed out.
        UIImage::clearCache();
    }
    void TearDown() override {
        UIImage::clearCache();
        Resources::setRoot({});
    }

    json images;
};

TEST_F(ScreenImagesTest, EveryListedImageLoadsByItsNameAtThePhonesScale) {
    for (const auto& entry : images) {
        std::string name = entry["name"];
        SCOPED_TRACE(name);
        auto image = UIImage::imageNamed(name);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->scale(), 2);
        ASSERT_TRUE(image->bitmap());
        EXPECT_EQ(image->bitmap()->width, image->size().width * 2);
    }
    // Without the extension, as the screens sometimes name them.
    EXPECT_TRUE(UIImage::imageNamed("qw_3星"));
}

// Both files of an image are drawn from the list at its size, so neither is a stray copy.
TEST_F(ScreenImagesTest, BothScalesHaveTheListedSize) {
    for (const auto& entry : images) {
        std::string name = entry["name"];
        for (int scale : {1, 2}) {
            std::string file = name;
            if (scale == 2) file.insert(file.rfind('.'), "@2x");
            SCOPED_TRACE(file);
            auto data = Files::read(kSource / "resources" / "images" / file);
            ASSERT_TRUE(data);
            auto bitmap = ImageCodec::decode(*data);
            ASSERT_TRUE(bitmap);
            // Rounds up because a size in points may be fractional: 22.5 points need 23 pixels at
            // scale 1 and 45 at scale 2.
            EXPECT_EQ(bitmap->width, std::ceil(entry["size"][0].get<double>() * scale));
            EXPECT_EQ(bitmap->height, std::ceil(entry["size"][1].get<double>() * scale));
        }
    }
}

TEST_F(ScreenImagesTest, EveryImageAnInterfaceFileNamesIsListed) {
    std::set<std::string> listed;
    for (const auto& entry : images) listed.insert(entry["name"].get<std::string>());
    // Goes one way only: a listed image that no interface file names is accepted.
    for (const auto& name : InterfaceImages::named(kSource / "resources"))
        EXPECT_TRUE(listed.count(name)) << name << " is named by an interface file";
}

}  // namespace
