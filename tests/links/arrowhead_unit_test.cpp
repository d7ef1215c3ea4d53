/*
 * Fits arrow heads of size 10 to segments that start at the origin and compares the resulting
 * outline with worked coordinates.
 */
#include "links/arrowhead.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace
{
std::vector<Point> Fitted(ArrowHeadShape& shape, EArrowHead kind, Point to)
{
    shape.FitToSegment(kind, 10, {0, 0}, to);
    return {shape.Points().begin(), shape.Points().end()};
}

TEST(ArrowHead, TurnsWithItsSegmentAndIsNothingWithoutOne)
{
    ArrowHeadShape shape;
    EXPECT_EQ(Fitted(shape, ahTriangle, {100, 0}), (std::vector<Point>{{100, 0}, {91, 3}, {91, -3}}));
    EXPECT_EQ(Fitted(shape, ahTriangle, {0, 100}), (std::vector<Point>{{0, 100}, {-3, 91}, {3, 91}}));
    // A circle is given by its centre alone, 5 short of the tip, which equals its radius.
    EXPECT_EQ(Fitted(shape, ahCircle, {100, 0}), (std::vector<Point>{{95, 0}}));
    EXPECT_EQ(shape.Radius(), 5);
    EXPECT_TRUE(Fitted(shape, ahTriangle, {0, 0}).empty());
}
}  // namespace
