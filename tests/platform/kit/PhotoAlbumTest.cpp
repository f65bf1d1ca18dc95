/*
 * Checks that saved images become numbered PNG files in the Photos folder of the home. Saving
 * hands its result to a completion on the main run loop, so the tests queue their saves and then
 * run the loop until it is idle. An empty error text means success, and a failure brings a
 * description.
 */
#include "platform/kit/PhotoAlbum.h"

#include <gtest/gtest.h>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Files.h"
#include "tests/platform/imaging/ImageFixtures.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualTime.h"

namespace {

class PhotoAlbumTest : public VirtualTime {
  protected:
    void SetUp() override {
        // The override hides the base version, so the virtual clock and run loop are set up only
        // through this call.
        VirtualTime::SetUp();
        AppHome::setRoot(home.path());
    }

    // Saves and runs the loop until the completion has come; its error text.
    std::vector<std::string> saveAll(const std::vector<Bitmap>& images) {
        // The completions hold a reference to this local list, so the loop must run idle before
        // the function returns.
        std::vector<std::string> errors;
        for (const auto& image : images)
            PhotoAlbum::save(image, [&errors](const std::string& error) {
                EXPECT_TRUE(RunLoop::main().isMainThread());
                errors.push_back(error);
            });
        EXPECT_TRUE(errors.empty()) << "a completion came before save() returned";
        EXPECT_TRUE(loop().runUntilIdle());
        return errors;
    }

    TempFolder home;
};

TEST_F(PhotoAlbumTest, SavedImagesAreKeptWholeAndNeverReplaced) {
    Bitmap first = fixtures::solid(3, 2, {10, 20, 30, 128});
    Bitmap second = fixtures::solid(5, 1, {200, 0, 0, 255});
    EXPECT_EQ(saveAll({first}), std::vector<std::string>{""});
    // Both saves are queued before the loop runs, and they must still get different numbers, 2 and
    // 3, although the images are equal.
    EXPECT_EQ(saveAll({second, second}), (std::vector<std::string>{"", ""}));

    auto photos = PhotoAlbum::photos();
    ASSERT_EQ(photos.size(), 3u);
    EXPECT_EQ(photos[0], home.path() / "Photos" / "IMG_0001.png");
    EXPECT_EQ(photos[2].filename(), "IMG_0003.png");
    auto back = ImageCodec::decode(Files::read(photos[0]).value_or(""));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    // The half-transparent pixels must come back byte for byte, so the colours may not be changed
    // by their alpha on the way.
    EXPECT_EQ(back->rgba, first.rgba) << "alpha kept";
    EXPECT_EQ(ImageCodec::decode(Files::read(photos[2]).value_or(""))->rgba, second.rgba);
}

TEST_F(PhotoAlbumTest, NumbersGoOnPastIMG_9999) {
    ASSERT_TRUE(Files::makeFolders(PhotoAlbum::folder()));
    ASSERT_TRUE(Files::writeAtomic(PhotoAlbum::folder() / "IMG_9999.png", "kept"));
    // The gap after 42 is not filled. The next number is one more than the highest, so the saves
    // get 10000 and 10001.
    ASSERT_TRUE(Files::writeAtomic(PhotoAlbum::folder() / "IMG_0042.png", "kept"));
    Bitmap image = fixtures::solid(1, 1, {0, 0, 0, 255});
    EXPECT_EQ(saveAll({image, image}), (std::vector<std::string>{"", ""}));
    std::vector<std::string> names;
    for (const auto& photo : PhotoAlbum::photos()) names.push_back(photo.filename().string());
    // The order is by number. Sorted as text, "IMG_10000.png" would come before "IMG_9999.png".
    EXPECT_EQ(names, (std::vector<std::string>{"IMG_0042.png", "IMG_9999.png", "IMG_10000.png",
                                               "IMG_10001.png"}));
    EXPECT_EQ(Files::read(PhotoAlbum::folder() / "IMG_9999.png"), "kept");
}

TEST_F(PhotoAlbumTest, FailuresComeBackAsADescriptionAndSaveNothing) {
    Bitmap broken = fixtures::solid(2, 2, {1, 2, 3, 4});
    // A 2 by 2 image needs 2 * 2 * 4 = 16 bytes, so three bytes no longer match its size.
    broken.rgba.resize(3);
    auto errors = saveAll({broken});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(errors[0].empty());

    ASSERT_TRUE(Files::writeAtomic(home.path() / "Photos", "a file where the folder should be"));
    errors = saveAll({fixtures::solid(1, 1, {0, 0, 0, 255})});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(errors[0].empty());
    // With a file in place of the folder, listing gives an empty list and does not fail.
    EXPECT_TRUE(PhotoAlbum::photos().empty());
}

TEST_F(PhotoAlbumTest, ANullCompletionIsAllowed) {
    PhotoAlbum::save(fixtures::solid(1, 1, {9, 9, 9, 255}), nullptr);
    ASSERT_TRUE(loop().runUntilIdle());
    EXPECT_EQ(PhotoAlbum::photos().size(), 1u);
}

}  // namespace
