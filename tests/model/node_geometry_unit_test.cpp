/*
 * Works on a CBox directly instead of dragging it, and checks the rectangles and points derived
 * from its bounds of 100, 100, 160, 140.
 */
#include "nodes/box.h"
#include "support/printers.h"
#include "support/real_control.h"
#include "support/shared_tables.h"

#include <gtest/gtest.h>

namespace
{
class NodeGeometry : public testing::Test
{
protected:
    NodeGeometry()
    {
        box.Style = bsRect;
        box.SetRect({100, 100, 160, 140});
    }

    SharedTables tables;
    RealControl control;
    CBox box{control.document};
};

TEST_F(NodeGeometry, TheRepaintRectangleCoversPenHandlesAndWhatTheShadowAdds)
{
    control.com->put_SelHandleSize(2);
    box.PenWidth = 1;
    box.ShadowOffsetX = 5;
    box.ShadowOffsetY = -3;
    // Left and bottom grow by 3, for pen and handle; top grows by 4 and right by 6, for pen and
    // shadow.
    EXPECT_EQ(box.CChartObject::GetRepaintRect(Dependants::Exclude), Rect(97, 96, 166, 143));
}

TEST_F(NodeGeometry, TextBelowIsAtLeastAsWideAsTheControlAsks)
{
    control.com->put_IconTextHeight(30);
    control.com->put_IconTextWidth(101);
    // The width of 101 is halved to 50 on each side of the centre at 130.
    EXPECT_EQ(box.GetIconTextRect(), Rect(80, 147, 180, 177));
    control.com->put_IconTextWidth(20);
    EXPECT_EQ(box.GetIconTextRect(), Rect(100, 147, 160, 177));
}

TEST_F(NodeGeometry, TheNearestOutlinePointIsOnTheNearestSideAndHitsTheNode)
{
    EXPECT_EQ(box.GetNearestOutlinePoint({120, 105}), Point(120, 100));
    EXPECT_EQ(box.GetNearestOutlinePoint({90, 125}), Point(100, 125));

    box.Style = bsRhombus;
    // The point is 4, 6 away from 145, 130, the middle of the lower right side, and square to that
    // side, so the middle is nearest. The distance of 1 leaves room for rounding.
    const Point onSlope = box.GetNearestOutlinePoint({149, 136});
    EXPECT_LE(PointDistance(onSlope, {145, 130}), 1);
    EXPECT_TRUE(box.HitTest(onSlope));
}
}  // namespace
