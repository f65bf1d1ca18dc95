/*
 * Loads the cell from its interface description and checks how it changes its colours, spinner and
 * selection. loadCell() does the client's class registration and settings before loading, and both
 * tests work on the parts the load has connected, so they assert these before use.
 */
#include "ui/GetMoreCell.h"

#include <gtest/gtest.h>

#include "app/ClientSetup.h"
#include "platform/uikit/InterfaceLoader.h"
#include "platform/uikit/UIActivityIndicatorView.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILabel.h"
#include "tests/support/VirtualTime.h"

namespace {

using GetMoreCellTest = VirtualTime;

// Returns null if the load fails, gives no objects, or has something other than this cell in first
// place.
std::shared_ptr<GetMoreCell> loadCell() {
    ClientSetup::registerClasses();
    ClientSetup::applySettings();
    InterfaceLoad load = InterfaceLoader::load("GetMoreCell", nullptr);
    if (!load.ok() || load.objects.empty()) return nullptr;
    return std::dynamic_pointer_cast<GetMoreCell>(load.objects.front());
}

TEST_F(GetMoreCellTest, UpdateOneTurnsTipAndSpinnerGreyAndOtherValuesChangeNothing) {
    struct Case {
        int style;
        bool grey;
    };
    for (const Case& c : {Case{0, false}, Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(c.style);
        // Each value gets a fresh cell, since the grey from one would hide what the next does.
        auto cell = loadCell();
        ASSERT_TRUE(cell && cell->aivLoading && cell->labTips);
        // A copy of the colour, not the pointer, so a change made in place would be noticed too.
        const UIColor before = *cell->labTips->textColor();
        const auto style = cell->aivLoading->activityIndicatorViewStyle();
        cell->update(c.style);
        if (c.grey) {
            EXPECT_EQ(*cell->labTips->textColor(), *UIColor::darkGrayColor());
            EXPECT_EQ(cell->aivLoading->activityIndicatorViewStyle(),
                      UIActivityIndicatorViewStyle::Gray);
        } else {
            EXPECT_EQ(*cell->labTips->textColor(), before);
            EXPECT_EQ(cell->aivLoading->activityIndicatorViewStyle(), style);
        }
    }
}

TEST_F(GetMoreCellTest, TheSpinnerShowsOnlyWhileLoadingAndTheCellIsNeverSelected) {
    auto cell = loadCell();
    ASSERT_TRUE(cell && cell->aivLoading);
    EXPECT_TRUE(cell->aivLoading->isHidden());
    cell->ShowLoading();
    EXPECT_FALSE(cell->aivLoading->isHidden());
    EXPECT_TRUE(cell->aivLoading->isAnimating());
    cell->HiddenLoading();
    EXPECT_TRUE(cell->aivLoading->isHidden());
    EXPECT_FALSE(cell->aivLoading->isAnimating());
    cell->setSelected(true, false);
    // The request to select is ignored, so the cell stays unselected.
    EXPECT_FALSE(cell->isSelected());
    EXPECT_EQ(GetMoreCell::Height(), 35);
}

}  // namespace
