/*
 * Tests the geometry beneath the boxes without a diagram: the registry of built-in templates, the
 * polygon resources, and the outlines that ShapeInstance derives by fitting a template into a
 * rectangle at an orientation. The registry is shared state, so the fixture fills it before each
 * test and empties it afterwards. Expected outlines are exact points where they can be worked out
 * by hand, and PolygonContains is compared with GDI itself.
 */
#include "nodes/polygon.h"
#include "nodes/predefined_shapes.h"
#include "nodes/shape_instance.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace
{
using Points = std::vector<Point>;

class Shapes : public testing::Test
{
protected:
    Shapes() { BuildPredefinedShapes(); }
    ~Shapes() override { FreePredefinedShapes(); }

    // The id has to be registered, since the result of Find is dereferenced unchecked.
    static ShapeTemplate& Named(const wchar_t* id) { return *ShapeTemplateRegistry::Find(id); }
};

Points OutlineOf(const ShapeInstance& shape) { return shape.GetOutlinePolygon({}, 0); }

// An arc takes three entries in kinds and any other segment one, so a line, an arc and a line are
// five entries but three elements.
size_t CountElements(const SegmentList& list)
{
    size_t count = 0;
    for (size_t i = 0; i < list.kinds.size(); i += list.kinds[i] == kArcSegment ? 3 : 1)
        ++count;
    return count;
}

TEST_F(Shapes, TheTableIsReadWhole)
{
    size_t decorated = 0, filled = 0, withTextArea = 0, anchored = 0, elements = 0;
    // Stops the test on a wrong count, before the loop dereferences positions that might not
    // exist.
    ASSERT_EQ(ShapeTemplateRegistry::Count(), 112u);
    for (long i = 0; i < 112; ++i)
    {
        ShapeTemplate& shape = *ShapeTemplateRegistry::At(i);
        SegmentList textArea;
        // Kind 2 selects the text area. The method returns it through an untyped output pointer,
        // so the cast has to match the SegmentList it fills.
        shape.GetDefinition(2, reinterpret_cast<long**>(&textArea));
        decorated += !shape.GetDecorations().kinds.empty();
        filled += !shape.GetFilledDecorations().empty();
        withTextArea += !textArea.kinds.empty();
        anchored += !shape.anchorPatternName.empty();
        elements += CountElements(shape.GetOutline().segments) + CountElements(shape.GetDecorations()) +
                    CountElements(textArea);
        for (const auto& fill : shape.GetFilledDecorations())
            elements += CountElements(fill.figure.segments);
    }
    EXPECT_EQ((std::array{decorated, filled, withTextArea, anchored, elements}),
              (std::array<size_t, 5>{43, 21, 46, 3, 1169}));
}

TEST_F(Shapes, TheResourcesHoldThePolygons)
{
    size_t bytes = 0;
    for (long number = 0; number < 51; ++number)
        bytes += PredefinedPolygon(number).size();
    EXPECT_EQ(bytes, 2 * 333u);
    EXPECT_TRUE(std::ranges::equal(PredefinedPolygon(0), std::array{0, 100, 70, 100, 100, 0, 30, 0}));
    // Numbers just outside 0 to 50, and the largest long, give an empty polygon rather than a
    // failure.
    for (const long missing : {-1L, 51L, LONG_MAX})
        EXPECT_TRUE(PredefinedPolygon(missing).empty());
}

TEST_F(Shapes, ATurnedTemplateOfUnequalScalesStillFillsTheBox)
{
    const auto triangle = MakeCom<ShapeTemplate>();
    triangle->put_HorizontalScale(200);
    triangle->AddOutlineStraight(0, 100);
    triangle->AddOutlineStraight(100, 0);
    triangle->AddOutlineStraight(200, 100);
    triangle->Complete(L"");

    // The box is 80 by 40 and the template 200 by 100, so at 0 the tip (100, 0) lands at x = 10 +
    // 100 * 80 / 200 = 50, y = 20. At 90 a point (x, y) first becomes (100 - y, x) in a space of
    // 100 by 200: the tip turns into (100, 100) and lands at (90, 40). An angle of 45 gives the
    // same outline as 0.
    const std::pair<short, Points> cases[] = {{0, {{10, 60}, {50, 20}, {90, 60}}},
                                              {90, {{10, 20}, {90, 40}, {10, 60}}},
                                              {180, {{90, 20}, {50, 60}, {10, 20}}},
                                              {270, {{90, 60}, {10, 40}, {90, 20}}},
                                              {45, {{10, 60}, {50, 20}, {90, 60}}}};
    for (const auto& [orientation, points] : cases)
        EXPECT_EQ(OutlineOf({*triangle, {10, 20, 90, 60}, orientation}), points) << orientation;
    // The tip is at half of the width. Scaling it multiplies 100 by 2,000,000,000, which does not
    // fit in a 32-bit long.
    EXPECT_EQ(OutlineOf({*triangle, {0, 0, 2'000'000'000, 10}, 0})[1], Point(1'000'000'000, 0));
}

TEST_F(Shapes, ArcsTurnWithTheirShape)
{
    // The round side of the gate is on the right, and its hollow on the left.
    const ShapeInstance gate(Named(L"Gate"), {0, 0, 100, 100}, 90);
    EXPECT_TRUE(PolygonContains(gate.GetOutlinePolygon(), {50, 90}));
    EXPECT_FALSE(PolygonContains(gate.GetOutlinePolygon(), {50, 20}));
    EXPECT_FALSE(PolygonContains(gate.GetOutlinePolygon(), {5, 90}));
}

TEST_F(Shapes, AnInstanceFollowsATemplateThatGrows)
{
    const auto shape = MakeCom<ShapeTemplate>();
    // Made while the template is still empty, so the instance must look at the template again
    // later instead of keeping what it found here.
    ShapeInstance instance(*shape, {0, 0, 100, 100}, 0);
    EXPECT_FALSE(instance.HasOutline());

    shape->AddOutlineStraight(0, 0);
    shape->AddOutlineStraight(100, 0);
    shape->Complete(L"");
    // A completed template still takes segments. The two points before enclose no area, so the
    // height and the inner point checked below can only come from this curve.
    shape->AddOutlineBezier(100, 100, 60, 100, 0, 60);
    instance.Fit({0, 0, 200, 200});
    EXPECT_EQ(PointsBoundingRect(instance.GetOutlinePolygon()), Rect(0, 0, 200, 200));
    EXPECT_TRUE(PolygonContains(instance.GetOutlinePolygon(), {100, 140}));
}

TEST_F(Shapes, TheIntersectionIsTheCrossingNearestToTheSecondPoint)
{
    const ShapeInstance shape(Named(L"Rectangle"), {0, 0, 100, 40}, 0);
    const Point center(50, 20);
    // The line crosses the sides at x = 0 and x = 100, and the crossing nearer to the second point
    // wins. Swapping the points therefore gives the other side.
    EXPECT_EQ(shape.GetIntersection({-50, 10}, {150, 10}, center, 0), Point(100, 10));
    EXPECT_EQ(shape.GetIntersection({150, 10}, {-50, 10}, center, 0), Point(0, 10));
    // A line wholly inside crosses no side, and the next one passes below the shape. Both fall
    // back to the given centre.
    EXPECT_EQ(shape.GetIntersection({10, 10}, {90, 10}, center, 0), center);
    EXPECT_EQ(shape.GetIntersection({-50, 90}, {150, 90}, center, 0), center);
    // Turned by 90 about its centre, the 100 by 40 box stands 100 high, so its lower side is at 20
    // + 50 = 70.
    EXPECT_NEAR(shape.GetIntersection(center, {50, 200}, center, 90).y, 70, 1);
}

TEST_F(Shapes, ThePolygonTestAgreesWithGdiRegions)
{
    for (const wchar_t* id : {L"Star", L"Collate", L"Lightning", L"Cloud", L"Cube"})
    {
        const Points polygon = OutlineOf({Named(id), {-20, -10, 57, 43}, 0});
        const auto region = PolygonRegion(polygon);
        int differences = 0;
        // The grid reaches two pixels beyond the box on each side, so points on the edges and at
        // negative coordinates are compared as well.
        for (long y = -12; y < 46; ++y)
            for (long x = -22; x < 60; ++x)
                differences += PolygonContains(polygon, {x, y}) != (PtInRegion(region, x, y) != 0);
        EXPECT_EQ(differences, 0) << id;
    }
}
}  // namespace
