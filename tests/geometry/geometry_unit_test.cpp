/*
 * Pins down the arithmetic of the geometry helpers with literal results: how they round, what they
 * do at the ends of the coordinate range, which borders count and which way angles turn. The curve
 * tests check flattening and distances, and the last test checks which selection handle a point
 * hits. The functions are called directly, without a fixture or shared state. The flattening
 * functions append to the vector they are given, so the tests clear it between calls where they
 * need a fresh list.
 */
#include "geometry/curves.h"
#include "geometry/geometry.h"
#include "graphics/selection_handles.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace
{
// A long has 32 bits on Windows, so these are the ends of its range.
constexpr long kMax = INT32_MAX;
constexpr long kMin = INT32_MIN;

TEST(Coordinates, StopAtTheEndsOfTheRange)
{
    EXPECT_EQ(Truncate(-2.9), -2);
    EXPECT_EQ(Truncate(1e300), kMax);
    EXPECT_EQ(Truncate(-HUGE_VAL), kMin);
    EXPECT_EQ(Truncate(NAN), 0);
    // Halves go up, not away from zero: 2.5 gives 3, but -2.5 gives -2.
    EXPECT_EQ(Round(2.5), 3);
    EXPECT_EQ(Round(-2.5), -2);
    EXPECT_EQ(Round(-2.51), -3);
    // The product, 6000000000, does not fit 32 bits, though the result does.
    EXPECT_EQ(Scale(2000000000, 3, 4), 1500000000);
    // The exact result would be one more than kMax. The width below, 2^32 - 1, and the right edge
    // after it stop at kMax in the same way.
    EXPECT_EQ(Scale(kMin, -1), kMax);
    EXPECT_EQ(Rect(kMin, 0, kMax, 1).Width(), kMax);
    EXPECT_EQ(Rect(0, 0, kMax, 1) + Point(5, -5), Rect(5, -5, kMax, -4));
    EXPECT_EQ(MidPoint({kMax, -3}, {kMax, 0}), Point(kMax, -1));
}

TEST(Geometry, RectanglesKeepTheirRulesForBordersAndEmptiness)
{
    // The last two numbers are right and bottom, so this rectangle has its corners the wrong way
    // round. Its left top corner still belongs to it.
    EXPECT_TRUE(PointInRect({10, 5}, {10, 5, 0, 0}));
    EXPECT_FALSE(PointInRect({11, 5}, {10, 5, 0, 0}));
    // Touching along x = 10 gives the empty rectangle, not one of zero width there.
    EXPECT_EQ(IntersectRects({0, 0, 10, 10}, {10, 0, 20, 10}), Rect());
    EXPECT_EQ(IntersectRects({0, 0, 10, 10}, {4, -5, 20, 6}), Rect(4, 0, 10, 6));
    // An empty rectangle is not skipped: its corner at (0, 0) pulls the union there.
    EXPECT_EQ(UnionRects({5, 5, 9, 9}, {}), Rect(0, 0, 9, 9));

    Rect rect(0, 0, 10, 10);
    ExtendRect(rect, -3, 4);
    EXPECT_EQ(rect, Rect(-3, 0, 10, 14));

    // 15 is 5 of 20 along the width, 25 percent; 0 is 30 of 40 down the height, 75 percent.
    EXPECT_EQ(PointToPercent({15, 0}, {10, -30, 30, 10}), (PointF{25, 75}));
    // Without a width both results are 50, even though 2 of 10 down the height would be 20
    // percent.
    EXPECT_EQ(PointToPercent({1, 2}, {7, 0, 7, 10}), (PointF{50, 50}));
    EXPECT_EQ(PercentToPoint({50, 50}, {0, 0, 5, 5}), Point(3, 3));
}

TEST(Geometry, RotationIsClockwiseAndPolarAnglesAreNot)
{
    // The exact result is 80.71 both ways, so rotated points are cut off, not rounded.
    EXPECT_EQ(RotatePoint({110, 10}, {10, 10}, 45), Point(80, 80));
    // At this distance even so small an angle would move the point by some 187 units; it is taken
    // as no rotation.
    EXPECT_EQ(RotatePoint({kMax, 3}, {}, 0.5e-5f), Point(kMax, 3));
    EXPECT_EQ(RotateRectBounds({-10, -10, 10, 10}, {}, 45), Rect(-14, -14, 14, 14));

    // With y growing downwards, a point below has the angle -90. Down to the left is 225, not
    // -135.
    const std::tuple<Point, float, float> lines[] = {
        {{0, 0}, 0, 0}, {{0, 5}, -90, 5}, {{0, -5}, 90, 5}, {{-1, 0}, 180, 1}, {{-3, 3}, 225, 4.24264f}};
    for (const auto& [to, angle, length] : lines)
    {
        EXPECT_NEAR(LineAngle({}, to).angle, angle, 1e-4);
        EXPECT_NEAR(LineAngle({}, to).length, length, 1e-4);
    }
    EXPECT_NEAR(PolarToPoint({10, 10}, 90, 4).y, 6, 1e-4);
}

TEST(Geometry, DistanceToAPolylineNamesTheEarliestNearestSegment)
{
    const Point line[] = {{0, 0}, {100, 0}, {100, 100}, {200, 200}};
    // (90, 10) is 10 away from both of the first two segments, and the earlier one is named. (160,
    // 140) is 20 / sqrt(2) = 14.14 from the slanting one.
    const std::tuple<Point, long, int> cases[] = {
        {{50, -7}, 7, 0}, {{90, 10}, 10, 0}, {{104, 50}, 4, 1}, {{-3, -4}, 5, 0}, {{160, 140}, 14, 2}};
    for (const auto& [point, distance, nearest] : cases)
    {
        int segment = -1;
        EXPECT_EQ(DistanceToPolyline(point, line, &segment), distance);
        EXPECT_EQ(segment, nearest);
    }
    // A single point makes no segment.
    EXPECT_EQ(DistanceToPolyline({}, std::span(line, 1)), kNoDistance);

    // Products of these differences reach 4e12, far beyond 32 bits.
    const Point distant[] = {{1000000, 1000000}, {3000000, 3000000}};
    EXPECT_EQ(DistanceToPolyline({2000010, 1999990}, distant), 14);
}

TEST(Geometry, OnlyAHorizontalProjectionStaysOnItsSegment)
{
    // The projection is held at the end (10, 0) here, while the vertical and slanting lines below
    // are treated as endless.
    EXPECT_EQ(ProjectPointOnLine({50, 9}, {0, 0}, {10, 0}), Point(10, 0));
    EXPECT_EQ(ProjectPointOnLine({9, 50}, {3, 0}, {3, 10}), Point(3, 50));
    EXPECT_EQ(ProjectPointOnLine({0, 40}, {0, 0}, {10, 10}), Point(20, 20));
}

TEST(Geometry, SegmentsFromTheCentreMeetOutlinesOnTheSideTheyLeaveBy)
{
    const Rect rect(0, 0, 100, 50);
    // From (150, -75) the way to the centre falls at 45 degrees and crosses the top at (75, 0). It
    // meets the ellipse at (72.36, 2.64), which is cut off to (72, 2).
    const std::tuple<Point, Point, Point> cases[] = {
        {{50, -99}, {50, 0}, {50, 0}},     {{50, 99}, {50, 50}, {50, 50}},   {{-99, 25}, {0, 25}, {0, 25}},
        {{199, 25}, {100, 25}, {100, 25}}, {{150, -75}, {75, 0}, {72, 2}},   {{-50, 125}, {25, 50}, {27, 47}},
        {{-150, -25}, {0, 12}, {5, 13}},   {{250, 75}, {100, 37}, {94, 36}},
    };
    for (const auto& [outside, onRect, onEllipse] : cases)
    {
        EXPECT_EQ(SegmentRectIntersection(rect, outside, {50, 25}), onRect);
        EXPECT_EQ(SegmentEllipseIntersection(rect, outside, {50, 25}), onEllipse);
    }
    // The segment passes below the ellipse, yet a point comes back: (50, 80), the middle of the
    // segment.
    EXPECT_EQ(SegmentEllipseIntersection(rect, {0, 80}, {100, 80}), Point(50, 80)) << "a miss";
    EXPECT_EQ(SegmentEllipseIntersection({5, 5, 5, 5}, {0, 0}, {9, 7}), Point(5, 5));
}

TEST(Geometry, SegmentsMeetOnlyWhereBothReach)
{
    EXPECT_EQ(SegmentIntersection({0, 0}, {5, 5}, {0, 5}, {5, 0}), Point(3, 3));
    EXPECT_EQ(SegmentIntersection({4, 0}, {4, 9}, {0, 2}, {8, 6}), Point(4, 4));
    EXPECT_EQ(SegmentIntersection({0, 0}, {200000, 200000}, {0, 200000}, {200000, 0}), Point(100000, 100000));
    EXPECT_FALSE(SegmentIntersection({0, 0}, {2, 2}, {0, 10}, {10, 0}));
    // These two are parallel, one unit apart.
    EXPECT_FALSE(SegmentIntersection({-20000, -20000}, {0, 0}, {-20000, -19999}, {0, 1}));
}

TEST(Curves, FlatteningAccumulatesItsSteps)
{
    std::vector<Point> points;
    // The middle point is at t = 0.5: x = (3 * 80 + 80) / 8 = 40 and y = (3 * 80 + 3 * 80) / 8 =
    // 60.
    FlattenBezier(points, {0, 0}, {0, 80}, {80, 80}, {80, 0}, 2);
    EXPECT_EQ(points, (std::vector<Point>{{0, 0}, {40, 60}, {80, 0}}));

    points.clear();
    FlattenBezier(points, {}, {}, {}, {}, 12);
    // Exact twelfths would give 13 points. The steps are added up, and 1/12 has no exact binary
    // value. Equal points are kept.
    EXPECT_EQ(points.size(), 14u);

    points.clear();
    FlattenEllipse(points, {0, 0}, {100, 50}, 40);
    EXPECT_EQ(points.size(), 41u);
    // Five steps of 9 degrees make 45: (50 + 35.36, 25 + 17.68), cut off.
    EXPECT_EQ(points[5], Point(85, 42));

    points.clear();
    FlattenArc(points, {0, 0}, {100, 50}, 90, -45, 36);
    EXPECT_EQ(points, std::vector{Point(85, 42)});

    // Adds to the one point already there. The sweep has to be limited, or it would give a flood
    // of points.
    FlattenArc(points, {0, 0}, {100, 50}, 0, kMax, 36);
    EXPECT_LT(points.size(), 80u);
}

TEST(Curves, DistanceIsFoundBetweenTheCoarseSamplesOfEveryWholeSegment)
{
    // An arch with its top at (400, 600), then a straight run.
    const Point chain[] = {{0, 0}, {0, 800}, {800, 800}, {800, 0}, {900, 0}, {1000, 0}, {1100, 0}};
    EXPECT_EQ(DistanceToBezier({0, 0}, chain), 0);
    EXPECT_NEAR(DistanceToBezier({400, 620}, chain), 20, 1);
    EXPECT_NEAR(DistanceToBezier({1100, -30}, chain), 30, 1);
    // Six points hold one whole segment; the rest is ignored, so the nearest point is (800, 0).
    EXPECT_NEAR(DistanceToBezier({1100, 0}, std::span(chain, 6)), 300, 1);
    EXPECT_EQ(DistanceToBezier({0, 0}, std::span(chain, 3)), kNoDistance);
}

TEST(SelectionHandles, EachStyleHasItsOwnHandlesAndMoveArea)
{
    constexpr long kAll = -1;
    constexpr int kNone = -1;
    // The box runs from (100, 100) to (300, 200) with handles of 8, which reach 4 from their
    // centre: 304 hits and 305 misses. Turned by 90 degrees about (200, 150), the right handle
    // moves from (300, 150) to (200, 250). A mask hides handles, so that another one under the
    // same point may answer.
    const struct
    {
        ESelStyle style;
        Point point;
        int handle;
        long mask = kAll;
        long band = 0;
        float angle = 0;
    } cases[] = {
        {sstMoveOnly, {100, 100}, kMoveHandle},
        {sstInvisibleMove, {150, 150}, kNone, 0xFF},
        {sstSquareHandles, {304, 96}, kTopRightHandle},
        {sstSquareHandles, {305, 96}, kNone},
        {sstSquareHandles, {200, 150}, kMoveHandle},
        {sstSquareHandles, {150, 120}, kNone},
        {sstSquareHandles, {200, 73}, kRotationHandle},
        {sstSquareHandles, {200, 250}, kRightHandle, kAll, 0, 90},
        {sstEasyMove, {211, 150}, kNone},
        {sstEasyMove, {212, 150}, kMoveHandle},
        {sstHatchHandles, {150, 107}, kMoveHandle},
        {sstHatchHandles, {150, 108}, kNone},
        {sstDashFrame, {100, 200}, kBottomLeftHandle},
        {sstDashFrame, {100, 200}, kBottomHandle, 0xF0},
        {sstDashFrame, {150, 99}, kTopHandle},
        {sstDashFrame, {150, 98}, kNone},
        {sstDashFrame, {200, 77}, kRotationHandle},
        {sstDashFrame, {150, 109}, kNone},
        {sstDashFrame, {150, 110}, kMoveHandle},
        {sstDashFrame, {150, 122}, kMoveHandle, kAll, 22},
        {sstDashFrame, {150, 123}, kNone, kAll, 22},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HitTestSelectionHandles(c.point, {100, 100, 300, 200}, c.angle, c.mask, c.band, c.style, 8, uPixel)
                      .value_or(kNone),
                  c.handle)
            << "style " << c.style << " at " << testing::PrintToString(c.point);
}
}  // namespace
