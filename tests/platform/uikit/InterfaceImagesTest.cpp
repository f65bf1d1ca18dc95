/*
 * Checks that InterfaceImages::named() collects the image names used by a folder's .json files
 * into one set, adding .png where a name has no extension.
 */
#include "platform/uikit/InterfaceImages.h"

#include <gtest/gtest.h>

#include "platform/foundation/Files.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(InterfaceImagesTest, FindsPlainAndPerStateImagesAtAnyDepthWithTheirExtension) {
    TempFolder folder;
    ASSERT_TRUE(Files::writeAtomic(folder.path() / "A.json", R"({
        "class": "UIView", "subviews": [
          { "class": "UIImageView", "image": "plain.png", "highlightedImage": "lit" },
          { "class": "UIView", "subviews": [
            { "class": "UIButton", "image": { "normal": "n.png", "highlighted": "h.png" },
              "backgroundImage": { "normal": "" }, "title": { "normal": "not.png" } } ] } ] })"));
    ASSERT_TRUE(Files::writeAtomic(folder.path() / "B.json", R"({ "image": "second.png" })"));
    ASSERT_TRUE(Files::writeAtomic(folder.path() / "notes.txt", R"({ "image": "no.png" })"));
    ASSERT_TRUE(Files::writeAtomic(folder.path() / "Broken.json", R"({ "image": )"));

    // Left out are the empty name, the title that merely looks like a file name, the .txt file,
    // and Broken.json, which must not stop the others from being read.
    EXPECT_EQ(InterfaceImages::named(folder.path()),
              (std::set<std::string>{"h.png", "lit.png", "n.png", "plain.png", "second.png"}));
}

}  // namespace
