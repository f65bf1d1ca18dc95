/*
 * Checks the helpers that change one value of a view's frame, measure a label's height or set a
 * view's corners. Each frame setter also returns an int, the far edge along the axis it changed.
 */
#include "util/FLViewFrameUtil.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIView.h"

TEST(FLViewFrameUtilTest, EachOperationMovesOneValueAndGivesTheTruncatedFarEdge) {
    UIView view(CGRect{{3.5, 12.5}, {80.9, 25.7}});
    // The new top 10 plus the untouched height 25.7 is 35.7, and the fraction is cut off. Rounding
    // would give 36.
    EXPECT_EQ(FLViewFrameUtil::setTop(10, view), 35);
    EXPECT_DOUBLE_EQ(view.frame().origin.y, 10);
    EXPECT_DOUBLE_EQ(view.frame().size.height, 25.7);

    view.setFrame(CGRect{{3.5, 12.5}, {80.9, 25.7}});
    EXPECT_EQ(FLViewFrameUtil::setHeight(40, view), 52);
    EXPECT_DOUBLE_EQ(view.frame().size.height, 40);
    EXPECT_DOUBLE_EQ(view.frame().origin.y, 12.5);

    EXPECT_EQ(FLViewFrameUtil::setLeft(7, view), 87);
    EXPECT_DOUBLE_EQ(view.frame().origin.x, 7);
    EXPECT_DOUBLE_EQ(view.frame().size.width, 80.9);
}

TEST(FLViewFrameUtilTest, WidthLabelHeightAndCorners) {
    UIView view(CGRect{{3.5, 12.5}, {80.9, 25.7}});
    EXPECT_EQ(FLViewFrameUtil::setWidth(40, view), 43);
    EXPECT_DOUBLE_EQ(view.frame().size.width, 40);
    EXPECT_DOUBLE_EQ(view.frame().origin.x, 3.5);

    int one = FLViewFrameUtil::getLabHeight("短", 16, 200);
    int many = FLViewFrameUtil::getLabHeight(std::string(60, 'w') + " 中文 " + std::string(60, 'w'),
                                             16, 200);
    // Only relations between heights are checked, so the test does not depend on exact font
    // metrics.
    EXPECT_GT(one, 0);
    EXPECT_GT(many, 2 * one);
    EXPECT_LE(FLViewFrameUtil::getLabHeight("", 16, 200), one);

    FLViewFrameUtil::setCornerRadius(12, view);
    // The layer ends with 4 rather than the 12 passed in, so the argument is not copied straight
    // through.
    EXPECT_DOUBLE_EQ(view.layer().cornerRadius, 4);
    EXPECT_TRUE(view.clipsToBounds());
}
