// Where an arrow's points go when a host creates it, restyles it or moves its nodes.
#include "links/arrow_fixture.h"

namespace
{
// The centres are (40, 40) and (240, 140), a slope of one half. That is why the line between them
// meets the right side, 20 further on, at y = 50 and not at its middle. Tests that expect (60, 40)
// are about anchors or chosen sides.
class ArrowShape : public ArrowTest
{
protected:
    // The line between the centres leaves the first at (60, 50) and enters the second at (220, 130).
    const ComPtr<IBoxItem> upperLeft = Box(20, 20, 40, 40), lowerRight = Box(220, 120, 40, 40);
};

TEST_F(ArrowShape, ANewArrowRunsFromOutlineToOutlineInItsStyle)
{
    // Inner points divide the line evenly and drop fractions: 160 / 3 gives 113 and 166, 80 / 3
    // gives 76 and 103. A perpendicular arrow needs a corner, so one segment becomes two legs.
    // With three, the step is half way at 140; with four, both axes are halved, at 90 and 140.
    const struct
    {
        EArrowStyle style;
        short segments;
        EPrpStartOrientation start;
        Line points;
    } cases[] = {
        {asPolyline, 3, soAuto, {{60, 50}, {113, 76}, {166, 103}, {220, 130}}},
        {asBezier, 1, soAuto, {{60, 50}, {113, 76}, {166, 103}, {220, 130}}},
        {asPerpendicular, 1, soAuto, {{60, 50}, {220, 50}, {220, 130}}},
        {asPerpendicular, 3, soAuto, {{60, 50}, {140, 50}, {140, 130}, {220, 130}}},
        {asPerpendicular, 4, soVertical, {{60, 50}, {60, 90}, {140, 90}, {140, 130}, {220, 130}}},
    };
    for (const auto& c : cases)
    {
        UseStyle(c.style, c.segments);
        diagram->put_PrpArrowStartOrnt(c.start);
        EXPECT_EQ(Points(Arrow(upperLeft, lowerRight)), c.points);
    }

    // A rigid arrow is one level or upright segment, whatever number was asked for. The second
    // node is centred on the same line here, so both ends reach an outline.
    UseStyle(asHRigid, 3);
    EXPECT_EQ(Points(Arrow(upperLeft, Box(200, 10, 40, 60))), (Line{{60, 40}, {200, 40}}));
    UseStyle(asVRigid, 3);
    EXPECT_EQ(Points(Arrow(upperLeft, Box(10, 200, 60, 40))), (Line{{40, 60}, {40, 200}}));
    UseStyle(asPolyline, 1);
    // Overlapping nodes have no outline between them to stop at, so the ends go to the centres.
    EXPECT_EQ(Points(Arrow(upperLeft, Box(40, 40, 40, 40))), (Line{{40, 40}, {60, 60}})) << "the nodes overlap";
}

TEST_F(ArrowShape, BecomingPerpendicularChoosesTheSidesThatFaceEachOther)
{
    // With three segments an arrow arrives along the axis it left by, with two along the other
    // one. So soHorizontal with two leaves the right side at (60, 40) and enters the top at (240,
    // 120). The ends are the middles of the sides, and the step lies half way: 140 across or 90
    // down.
    const struct
    {
        EPrpStartOrientation start;
        short segments;
        Line forth, back;
    } cases[] = {
        {soHorizontal, 3, {{60, 40}, {140, 40}, {140, 140}, {220, 140}}, {{220, 140}, {140, 140}, {140, 40}, {60, 40}}},
        {soHorizontal, 2, {{60, 40}, {240, 40}, {240, 120}}, {{220, 140}, {40, 140}, {40, 60}}},
        {soVertical, 3, {{40, 60}, {40, 90}, {240, 90}, {240, 120}}, {{240, 120}, {240, 90}, {40, 90}, {40, 60}}},
        {soVertical, 2, {{40, 60}, {40, 140}, {220, 140}}, {{240, 120}, {240, 40}, {60, 40}}},
    };
    for (const auto& c : cases)
    {
        UseStyle(asPolyline, c.segments);
        diagram->put_PrpArrowStartOrnt(c.start);
        const auto forth = Arrow(upperLeft, lowerRight), back = Arrow(lowerRight, upperLeft);
        // The arrows are drawn as polylines first, with their ends on the line between the
        // centres, so the change of style has to choose new ends.
        forth->put_Style(asPerpendicular);
        back->put_Style(asPerpendicular);
        EXPECT_EQ(Points(forth), c.forth);
        EXPECT_EQ(Points(back), c.back);
    }
}

TEST_F(ArrowShape, AnchorsAreChosenKeptAndDropped)
{
    GiveSideAnchors(upperLeft);
    const auto arrow = Arrow(upperLeft, lowerRight);
    // Anchor 2 is the middle of the right side, the one that faces the other box. The lower right
    // box has no anchors, and its end stays on the outline at (220, 130).
    EXPECT_EQ(Get(arrow, &IArrowItem::get_OrgnAnchor), 2);
    EXPECT_EQ(Points(arrow), (Line{{60, 40}, {220, 130}}));

    arrow->put_OrgnAnchor(3);
    arrow->put_Segments(2);
    // The free-standing end is worked out again from the anchor: the line from (40, 60) to the
    // centre (240, 140) falls 0.4 per unit, and 180 * 0.4 puts it at 132.
    EXPECT_EQ(Points(arrow), (Line{{40, 60}, {130, 96}, {220, 132}}));

    // The node has no anchor 5. The index becomes -1, and the end stays where anchor 3 had put it.
    arrow->put_OrgnAnchor(5);
    EXPECT_EQ(Get(arrow, &IArrowItem::get_OrgnAnchor), -1);
    EXPECT_EQ(Points(arrow).front(), Point(40, 60));
}

TEST_F(ArrowShape, ALoopStandsOnItsNodeAndMovesWithIt)
{
    const auto box = Box(100, 100, 60, 40);
    const Point top(130, 100), left(84, 43), right(175, 43);
    const auto loop = Arrow(box, box);
    // A loop becomes a curve even though the diagram's style was not set to one.
    EXPECT_EQ(Get(loop, &IArrowItem::get_Style), asBezier);
    EXPECT_EQ(Points(loop), (Line{top, left, right, top}));

    loop->put_Segments(2);
    // Two curves meet half way between the control points, at (84 + 175) / 2 = 129, and each
    // control point is doubled.
    EXPECT_EQ(Points(loop), (Line{top, left, left, {129, 43}, right, right, top}));

    loop->put_Segments(5);
    loop->put_Style(asPerpendicular);
    // The five segments give way to a fixed shape of three, starting and ending 10 to each side of
    // the top's middle and rising 20.
    EXPECT_EQ(Points(loop), (Line{{120, 100}, {120, 80}, {140, 80}, {140, 100}}));
    box->MoveTo(130, 110);
    EXPECT_EQ(Points(loop), (Line{{150, 110}, {150, 90}, {170, 90}, {170, 110}}));
    box->SetRect(130, 110, 250, 150);
    // The ends keep their share of the width: 120 and 140 were one and two thirds along a box of
    // 60, which on a box of 120 from 130 is 170 and 210. The rise stays at 20.
    EXPECT_EQ(Points(loop), (Line{{170, 110}, {170, 90}, {210, 90}, {210, 110}}));
}

TEST_F(ArrowShape, EndsKeepTheirPlaceOnAMovedNodeUnlessTheArrowIsDynamic)
{
    const auto fixed = Arrow(upperLeft, lowerRight), dynamic = Arrow(upperLeft, lowerRight);
    dynamic->put_Dynamic(VARIANT_TRUE);
    UseStyle(asPerpendicular, 3);
    const auto stepped = Arrow(upperLeft, lowerRight);

    lowerRight->MoveTo(20, 220);

    // The end was on the left side, 10 of 40 down, and keeps that place: 220 + 10 = 230. The
    // dynamic arrow chooses its ends anew, and the stepped one keeps its middle leg at 140.
    EXPECT_EQ(Points(fixed), (Line{{60, 50}, {20, 230}}));
    EXPECT_EQ(Points(dynamic), (Line{{40, 60}, {40, 220}}));
    EXPECT_EQ(Points(stepped), (Line{{60, 50}, {140, 50}, {140, 230}, {20, 230}}));
}

TEST_F(ArrowShape, AShapeOverlapsWhatItReachesBeyondItsBox)
{
    const auto wide = CreateObject<IShapeTemplate>(CLSID_ShapeTemplate);
    // The coordinates are percentages of the box, so this outline is three times as wide as the
    // box and reaches x = 300. The boxes lie 100 apart, yet the shapes overlap and the ends go to
    // the centres.
    for (auto [x, y] : {std::pair<short, short>(0, 0), {300, 0}, {300, 100}, {0, 100}})
        wide->AddOutlineStraight(x, y);
    wide->CompleteDefinition(Bstr(L""));
    const auto from = Box(0, 300, 100, 40), to = Box(200, 300, 200, 40);
    from->put_shape(wide.Get());
    EXPECT_EQ(Points(Arrow(from, to)), (Line{{50, 320}, {300, 320}}));
}

TEST_F(ArrowShape, AFreeEndStaysWhereItWasPut)
{
    const auto arrow = Arrow(upperLeft, nullptr);
    SetPoints(arrow, {{60, 40}, {300, 40}});
    upperLeft->MoveTo(20, 60);
    EXPECT_EQ(Points(arrow), (Line{{60, 80}, {300, 40}}));
    arrow->put_Segments(2);
    EXPECT_EQ(Points(arrow).back(), Point(300, 40));
}

TEST_F(ArrowShape, ARigidArrowTakesItsFreeEndAlong)
{
    UseStyle(asHRigid, 1);
    const auto level = Arrow(upperLeft, nullptr);
    SetPoints(level, {{60, 40}, {150, 40}});
    UseStyle(asPolyline, 1);
    const auto rigid = Arrow(upperLeft, nullptr);
    SetPoints(rigid, {{40, 60}, {100, 200}});
    rigid->put_Rigid(VARIANT_TRUE);

    Click({30, 30});
    // The box moves by (20, 40). The level arrow takes over the height but leaves its free end at
    // x = 150, while the rigid one shifts as a whole.
    Drag({40, 40}, {60, 80});
    EXPECT_EQ(Points(level), (Line{{80, 80}, {150, 80}}));
    EXPECT_EQ(Points(rigid), (Line{{60, 100}, {120, 240}}));
}

TEST_F(ArrowShape, AnEndCanBeGivenToAnotherNode)
{
    const auto arrow = Arrow(upperLeft, lowerRight);
    const auto right = Box(320, 30, 40, 40);

    // The origin is not touched. The new end is found on the way from (60, 50) to the centre (340,
    // 50), and the arrow has to leave the old node's list as it enters the new one.
    arrow->put_Destination(right.Get());
    EXPECT_EQ(Points(arrow), (Line{{60, 50}, {320, 50}}));
    EXPECT_EQ(Get(Get(lowerRight, &IBoxItem::get_IncomingArrows), &IArrows::get_count), 0);
    EXPECT_EQ(Get(Get(right, &IBoxItem::get_IncomingArrows), &IArrows::get_count), 1);

    arrow->put_Origin(right.Get());
    // Both ends are now on one node, which turns the arrow into a loop above the top's middle
    // (340, 30).
    EXPECT_EQ(Points(arrow), (Line{{340, 30}, {294, -26}, {385, -26}, {340, 30}}));
}

TEST_F(ArrowShape, ACloneHasTheSamePointsAndFreeEnds)
{
    const auto loop = Arrow(lowerRight, lowerRight);
    const Line points = Points(loop);
    const auto clone = Get(loop, &IArrowItem::Clone);
    // The clone has no nodes, so moving the box must leave its points alone.
    lowerRight->MoveTo(300, 300);

    EXPECT_EQ(Points(clone), points);
    EXPECT_EQ(Get(clone, &IArrowItem::get_OriginType), aiNone);
    EXPECT_EQ(clone->put_Style(asPolyline), S_OK) << "a loop of one segment would refuse";
}

TEST_F(ArrowShape, BoundsLengthAndHitsFollowTheLine)
{
    const auto arrow = FreeArrow({{100, 200}, {130, 240}, {130, 300}});
    arrow->put_PenWidth(3);
    // The margin is 4 on each side for a pen of width 3. The length is 50 for the slanted leg, a
    // 3-4-5 triangle, plus 60.
    EXPECT_EQ(Bounds(arrow), Rect(96, 196, 134, 304));
    EXPECT_EQ(Get(arrow, &IArrowItem::get_Length), 110);
    EXPECT_TRUE(Get(arrow, &IArrowItem::IntersectsNode, Box(120, 250, 20, 20).Get()));
    // This box lies within the arrow's bounds but touches no segment, so the line itself has to be
    // tested.
    EXPECT_FALSE(Get(arrow, &IArrowItem::IntersectsNode, Box(90, 270, 20, 20).Get()));

    const auto curve = FreeArrow({{300, 300}, {300, 200}, {400, 200}, {400, 300}}, asBezier);
    // The exact length of this curve is 200; the margin leaves room for approximation. At its
    // middle it has risen to (300 + 600 + 600 + 300) / 8 = 225, which is where the hit below is
    // tried.
    EXPECT_NEAR(Get(curve, &IArrowItem::get_Length), 200, 2);
    EXPECT_TRUE(Same(Get(diagram, &IDiagrex::GetArrowAt, 350, 225), curve));
    EXPECT_FALSE(Get(diagram, &IDiagrex::GetArrowAt, 350, 290));
}

TEST_F(ArrowShape, TheLongestArrowsDoNotOverflow)
{
    UseStyle(asPolyline, 4);
    const auto arrow = Arrow(Box(-1'000'000'000, 0, 40, 40), Box(1'000'000'040, 0, 40, 40));
    // The span of 2,000,000,000 still fits a long, but three times that does not, so the third
    // quarter point needs wider arithmetic on the way.
    EXPECT_EQ(Points(arrow)[3], Point(500'000'040, 20));
    EXPECT_FALSE(Get(arrow, &IArrowItem::Route)) << "the grid would be too large";
    EXPECT_EQ(Points(arrow), (Line{{-999'999'960, 20}, {1'000'000'040, 20}}));
}
}  // namespace
