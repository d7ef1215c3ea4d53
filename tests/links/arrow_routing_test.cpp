// Arrows that find their own way, and the options that steer them.
#include "links/arrow_fixture.h"

#include <random>

namespace
{
// Tests each segment against the four sides, the modulo closing the ring from the last corner to
// the first. A line that stays wholly inside meets no side and does not count. Callers shrink the
// rectangle by one where an arrow's own ends lie on the outline.
bool Crosses(const Line& line, const Rect& rect)
{
    const auto corners = rect.Corners();
    for (size_t i = 1; i < line.size(); ++i)
        for (size_t side = 0; side < 4; ++side)
            if (SegmentIntersection(line[i - 1], line[i], corners[side], corners[(side + 1) % 4]))
                return true;
    return false;
}

// Segment i runs from point i - 1 to point i, so the odd ones follow the first axis and the even
// ones the other. A segment without length passes on either axis, which lets a straight route of
// three points such as (60, 200), (380, 200), (380, 200) through.
bool AlternatesBetweenTheAxes(const Line& line, bool horizontalFirst)
{
    for (size_t i = 1; i < line.size(); ++i)
        if ((i % 2 == 1) == horizontalFirst ? line[i].y != line[i - 1].y : line[i].x != line[i - 1].x)
            return false;
    return true;
}

class Routing : public ArrowTest
{
protected:
    // Adds another arrow from left to right on each call and leaves the earlier ones in the
    // diagram. The style goes to the diagram, so it has to be set before the arrow is made.
    ComPtr<IArrowItem> Routed(EArrowStyle style)
    {
        UseStyle(style, 1);
        const auto arrow = Arrow(left, right);
        EXPECT_TRUE(Get(arrow, &IArrowItem::Route));
        return arrow;
    }

    // It hangs down further than it reaches up, and blocks the cells of 16 units from (192, 160) to (240, 400).
    ComPtr<IBoxItem> Wall() { return Box(194, 162, 44, 236); }

    const ComPtr<IRoutingOptions> options = Get(diagram, &IDiagrex::get_RoutingOptions);
    // Both boxes have their middle at y = 200, so the clear way runs level from (60, 200) to (380,
    // 200).
    const ComPtr<IBoxItem> left = Box(20, 180, 40, 40), right = Box(380, 180, 40, 40);
};

TEST_F(Routing, AClearWayIsTakenStraight)
{
    EXPECT_EQ(Points(Routed(asPolyline)), (Line{{60, 200}, {380, 200}}));
    // Both control points lie half way, at (60 + 380) / 2 = 220, so the curve is a straight line.
    EXPECT_EQ(Points(Routed(asBezier)), (Line{{60, 200}, {220, 200}, {220, 200}, {380, 200}}));

    const auto arrow = Routed(asPerpendicular);
    // A perpendicular route keeps three points even when it is straight; its last segment then has
    // no length.
    EXPECT_EQ(Points(arrow), (Line{{60, 200}, {380, 200}, {380, 200}}));
    right->MoveTo(380, 185);
    Get(arrow, &IArrowItem::Route);
    // The right box now has its middle at 205, so a step is needed. It stands at 216, the centre
    // of the cell from 208 to 224.
    EXPECT_EQ(Points(arrow), (Line{{60, 200}, {216, 200}, {216, 205}, {380, 205}})) << "a step half way";
}

TEST_F(Routing, EachStyleMakesItsOwnPointsOfTheWayAroundANode)
{
    // With this cost at zero the route may pass in the cells next to the wall. The wall blocks
    // from 160 down, and the row above it, from 144 to 160, has its centre at 152.
    options->put_NodeVicinityCost(0);
    const auto wall = Wall();

    // Out to the second cell, over the wall in the row of cells above it, and in from the second cell.
    const auto perpendicular = Routed(asPerpendicular);
    const Line corners = Points(perpendicular);
    // Taken out so that the routes below are found without it; its points were copied first.
    diagram->DeleteItem(perpendicular.Get());
    ASSERT_EQ(corners.size(), 6u);
    // The two columns are read from the result, so the test fixes the shape and the rows but not
    // how far out the route turns.
    const long up = corners[1].x, down = corners[3].x;
    EXPECT_EQ(corners, (Line{{60, 200}, {up, 200}, {up, 152}, {down, 152}, {down, 200}, {380, 200}}));

    const Line curves = Points(Routed(asBezier));
    // Each of the four inner corners becomes one curve, and 4 * 3 + 1 makes 13 points. A corner
    // serves as a control point, and neighbouring curves join in the middle of a leg: (200 + 152)
    // / 2 = 176.
    ASSERT_EQ(curves.size(), 13u);
    EXPECT_EQ(Line(curves.begin(), curves.begin() + 5),
              (Line{corners[0], corners[1], corners[1], {up, 176}, corners[2]}));

    const Line polyline = Points(Routed(asPolyline));
    EXPECT_LE(polyline.size(), 4u);
    EXPECT_FALSE(Crosses(polyline, Bounds(wall)));
}

TEST_F(Routing, OnlyVisibleObstaclesThatDoNotTravelWithTheArrowAreAvoided)
{
    const auto wall = Wall();
    const auto arrow = Routed(asPerpendicular);
    // Routes again before it looks, so each call answers for the state of the diagram at that
    // moment. Three points are the straight perpendicular route.
    const auto goesThrough = [&] {
        Get(arrow, &IArrowItem::Route);
        return Points(arrow).size() == 3;
    };
    EXPECT_FALSE(goesThrough());

    // Each property is switched back on before the next is tried, so a straight route has a single
    // cause.
    for (auto put : {&IBoxItem::put_Visible, &IBoxItem::put_Obstacle})
    {
        ((*wall).*put)(VARIANT_FALSE);
        EXPECT_TRUE(goesThrough());
        ((*wall).*put)(VARIANT_TRUE);
    }
    // In the arrow's group the wall moves along with the arrow, so it no longer counts as an
    // obstacle.
    Get(diagram, &IDiagrex::CreateGroup, arrow.Get())->AttachToArrowPoint(wall.Get(), 0);
    EXPECT_TRUE(goesThrough());
}

TEST_F(Routing, UndoAlsoBringsBackWhatTheRouteCarriedAlong)
{
    Wall();
    const auto note = Box(100, 420, 20, 20);
    const auto arrow = Arrow(left, right);
    // The note hangs on the first segment and is carried along when routing moves that segment.
    // Undo has to restore this box too, not just the arrow's points.
    Get(diagram, &IDiagrex::CreateGroup, arrow.Get())->AttachToArrowSegment(note.Get(), 0);
    const Rect before = Bounds(note);

    diagram->put_UndoDepth(5);
    diagram->RouteAllArrows();
    EXPECT_NE(Bounds(note), before);
    diagram->Undo();
    EXPECT_EQ(Bounds(note), before);
}

TEST_F(Routing, OrientationAndAnchoringDecideHowARouteLeavesAndArrives)
{
    const auto arrow = Routed(asPerpendicular);
    // Both ends are put inside their boxes, where the nearest side and the asked direction can
    // differ. The start is 2 from the top but 5 from the right side, and soHorizontal still makes
    // it leave to the right. The end is 2 from the bottom, and soVertical brings it in from below.
    SetPoints(arrow, {{55, 182}, {385, 182}, {385, 218}});
    options->put_StartOrientation(soHorizontal);
    options->put_EndOrientation(soVertical);
    Get(arrow, &IArrowItem::Route);
    Line points = Points(arrow);
    EXPECT_TRUE(points[1].y == 182 && points[1].x > 60);
    EXPECT_TRUE(points.end()[-2].x == 385 && points.end()[-2].y > 220);

    GiveSideAnchors(left);
    // Anchor 3 is the middle of the bottom side, which faces away from the right box. Keeping must
    // hold on to it, while reassigning changes to anchor 2 on the facing side.
    arrow->put_OrgnAnchor(3);
    options->put_Anchoring(ancKeep);
    EXPECT_TRUE(Get(arrow, &IArrowItem::Route));
    EXPECT_EQ(Points(arrow).front(), Point(40, 220));

    options->put_Anchoring(ancReassign);
    EXPECT_TRUE(Get(arrow, &IArrowItem::Route));
    EXPECT_EQ(Get(arrow, &IArrowItem::get_OrgnAnchor), 2);
    // Moving the box shows that the link took over the new anchor's place along with the point:
    // the right side's middle is now (60, 120).
    left->MoveTo(20, 100);
    EXPECT_EQ(Points(arrow).front(), Point(60, 120)) << "the new place is the one that follows the node";
}

TEST_F(Routing, AnArrowWithoutAWayIsStraightened)
{
    UseStyle(asPerpendicular, 5);
    diagram->put_PrpArrowStartOrnt(soVertical);
    const auto arrow = Arrow(left, right);
    // This box covers the whole of the right one, so no route can reach the destination.
    Box(300, 100, 200, 200);

    EXPECT_FALSE(Get(arrow, &IArrowItem::Route));
    // The five segments and the vertical start are given up as well: the arrow goes back to three
    // segments and an automatic start, and the middle one has no length because the ends are
    // level.
    EXPECT_EQ(Points(arrow), (Line{{60, 200}, {220, 200}, {220, 200}, {380, 200}}));
    EXPECT_EQ(Get(arrow, &IArrowItem::get_PrpStartOrientation), soAuto);
}

TEST_F(Routing, AnArrowIsRoutedWhileItIsDrawnAndWhenItsNodeIsDragged)
{
    const Rect wall = Bounds(Wall());
    UseStyle(asPerpendicular, 2);
    diagram->put_RouteArrows(VARIANT_TRUE);
    // Joining two enumerators gives an integer, hence the cast.
    options->put_TriggerRerouting(static_cast<ERerouteArrow>(raWhileCreating | raWhenModified));
    diagram->ClearSelection();

    ComPtr<IArrowItem> arrow;
    // The event hands over the arrow while it is still being drawn, so its points can be read
    // before the button is released.
    events->On(evInitializeArrow, [&](const Event& event) { arrow = event.Object<IArrowItem>(); });
    // The cursor stops 4 units below the top of the right box, which makes y = 180 the nearest
    // side.
    BeginDrag({40, 200}, {400, 184});
    EXPECT_FALSE(Crosses(Points(arrow), wall));
    MouseUp({400, 184});
    EXPECT_EQ(Points(arrow).back().y, 180) << "the side nearest to the cursor";
    EXPECT_FALSE(Crosses(Points(arrow), wall));

    // The handler refers to the local arrow and would replace it if another one were begun.
    events->On(evInitializeArrow, nullptr);
    Click({30, 190});
    // Pulls the box down by 100, which takes the start from (60, 200) to (60, 300). The route has
    // to be found anew to stay clear of the wall.
    Drag({40, 200}, {40, 300});
    EXPECT_EQ(Points(arrow).front(), Point(60, 300));
    EXPECT_FALSE(Crosses(Points(arrow), wall));
}

TEST_F(Routing, ALoopRoutedWhileItIsDrawnJoinsTheNearestSidesWithRoomBetweenThem)
{
    UseStyle(asPerpendicular, 2);
    diagram->put_RouteArrows(VARIANT_TRUE);
    options->put_TriggerRerouting(raWhileCreating);
    // The press is 10 from both the left and the top side, the release 10 from both the right and
    // the bottom. Of these ties the left and right sides are expected, which lie opposite each
    // other.
    Drag({30, 190}, {50, 210});

    const Line loop = Points(events->Last(evArrowCreated).Object<IArrowItem>());
    EXPECT_EQ(loop.front(), Point(20, 200));
    EXPECT_EQ(loop.back(), Point(60, 200));
    EXPECT_FALSE(Crosses(loop, Bounds(left).Inflated(-1)));
}

TEST_F(Routing, AllArrowsOfACrowdedDiagramKeepClearOfNodesAndUndoInOneStep)
{
    diagram->ClearAll();
    std::mt19937 random(7);
    // A plain remainder is used because the numbers of mt19937 are fixed by the standard. With the
    // constant seed the layout is the same on each run.
    const auto upTo = [&](long limit) { return static_cast<long>(random() % limit); };
    std::vector<ComPtr<IBoxItem>> boxes;
    // Six columns and five rows, 150 apart and starting at -200, so negative coordinates are
    // covered too. A box reaches at most 29 + 49 = 78 into its square, which leaves at least 72
    // free before the next.
    for (long i = 0; i < 30; ++i)
        boxes.push_back(Box(i % 6 * 150 - 200 + upTo(30), i / 6 * 150 - 200 + upTo(30), 20 + upTo(30), 20 + upTo(30)));
    UseStyle(asPerpendicular, 2);
    std::vector<ComPtr<IArrowItem>> arrows;
    // The step to the destination is 1 to 29 out of 30 boxes, so an arrow never returns to its own
    // box.
    for (size_t i = 0; i < 60; ++i)
        arrows.push_back(Arrow(boxes[i % 30], boxes[(i + 1 + upTo(29)) % 30]));
    const auto allPoints = [&] {
        std::vector<Line> lines;
        std::ranges::transform(arrows, std::back_inserter(lines), Points);
        return lines;
    };

    diagram->put_UndoDepth(5);
    const auto unrouted = allPoints();
    for (auto mode :
         {&IRoutingOptions::SetDefaultMode, &IRoutingOptions::SetQuickMode, &IRoutingOptions::SetMinSegmentsMode})
    {
        ((*options).*mode)();
        diagram->RouteAllArrows();
        const auto routed = allPoints();
        for (size_t i = 0; i < arrows.size(); ++i)
        {
            EXPECT_TRUE(AlternatesBetweenTheAxes(routed[i], Get(arrows[i], &IArrowItem::get_PrpHorzFirst))) << i;
            // Includes the arrow's own two nodes; shrinking by one keeps the ends on their
            // outlines from counting.
            for (const auto& box : boxes)
                EXPECT_FALSE(Crosses(routed[i], Bounds(box).Inflated(-1))) << i;
        }

        // One undo must bring back all sixty arrows. Routing again then has to give the same
        // result, and the last undo hands the next mode the same starting point.
        diagram->Undo();
        ASSERT_EQ(allPoints(), unrouted);
        diagram->RouteAllArrows();
        EXPECT_EQ(allPoints(), routed);
        diagram->Undo();
    }
}

TEST_F(Routing, TheOptionsFollowTheMeasureUnitAndOutliveTheControl)
{
    Wall();
    const Line usual = Points(Routed(asPolyline));
    // Zero reads back as zero but routes like the usual grid.
    options->put_GridSize(0);
    EXPECT_EQ(Points(Routed(asPolyline)), usual);
    EXPECT_EQ(Get(options, &IRoutingOptions::get_GridSize), 0);

    diagram->put_MeasureUnit(uPoint);
    EXPECT_EQ(Get(options, &IRoutingOptions::get_NodeVicinitySize), 33);

    options->put_GridSize(30);
    // The options object is still held here and must work without its diagram. The mode's preset
    // replaces the 30 set above, and the size is still given in points.
    ReleaseDiagram();
    options->SetMinSegmentsMode();
    EXPECT_EQ(Get(options, &IRoutingOptions::get_GridSize), 11);
    EXPECT_EQ(Get(options, &IRoutingOptions::get_TurnCost), 100);
}
}  // namespace
