/*
 * Exercises boxes, tables and arrow ends through the mouse and the COM interface. The Nodes tests
 * cover resizing, moving, drawing, selecting and deleting; the LinkEnds tests move or reshape a
 * node and check that its arrow's end keeps its place on it. Expected values are exact
 * coordinates, which hold because the fixture has no grid.
 */
#include "item_test_fixture.h"

namespace
{
using Nodes = ItemTest;

TEST_F(Nodes, EachHandleDragsItsEdgesWithinTheSizeLimits)
{
    const struct
    {
        Point handle, offset;
        Rect expected;
    } cases[] = {
        {{200, 200}, {-10, -20}, {190, 180, 300, 300}},
        {{300, 200}, {90, 90}, {200, 240, 350, 300}},    // too wide, too low
        {{300, 300}, {-90, 90}, {200, 200, 250, 360}},   // too narrow, too high
        {{200, 300}, {-90, -10}, {150, 200, 300, 290}},  // too wide
        {{250, 200}, {30, -90}, {200, 140, 300, 300}},
        {{300, 250}, {20, 30}, {200, 200, 320, 300}},
        {{250, 300}, {30, -110}, {200, 140, 300, 200}},  // just past the top: the minimum holds on that side
        {{200, 250}, {110, 0}, {300, 200, 350, 300}},    // just past the right edge
        {{200, 250}, {180, 0}, {300, 200, 380, 300}},
    };
    auto box = Square(0, 0);
    // Together these allow a width of 50 to 150 and a height of 60 to 160. In the second case the
    // right edge would go to 390 and the top to 290, so the width is cut to 150, up to 350, and
    // the height is held at 60, from 240.
    box->put_Constraints(ncMinWidth, 50);
    box->put_Constraints(ncMinHeight, 60);
    box->put_Constraints(ncMaxWidth, 150);
    box->put_Constraints(ncMaxHeight, 160);
    for (const auto& [handle, offset, expected] : cases)
    {
        // Each case starts from the same rectangle, since the drag before has changed it.
        box->SetRect(200, 200, 300, 300);
        DragHandle(box, handle, offset);
        EXPECT_EQ(Bounds(box), expected) << testing::PrintToString(handle);
    }
}

TEST_F(Nodes, AMoveDirectionHoldsForADraggedAndForACarriedNode)
{
    auto horizontal = Square(100, 100), vertical = Square(200, 100), master = Square(300, 300);
    horizontal->put_Constraints(ncMoveDirection, 1);
    vertical->put_Constraints(ncMoveDirection, 2);
    Group(master)->AttachToCorner(vertical.Get(), 0);

    DragBy(horizontal, {10, 20});
    // The vertical node is carried by its master here, not dragged, and its constraint still drops
    // the 10 and keeps the 20.
    DragBy(master, {10, 20});

    EXPECT_EQ(Place(horizontal), (Point{110, 100}));
    EXPECT_EQ(Place(vertical), (Point{200, 120}));
}

TEST_F(Nodes, ResizingARotatedNodeLeavesItsOppositeSideInPlace)
{
    diagram->put_BoxStyle(bsShape);
    auto box = Box(200, 200, 100, 60);
    box->put_RotationAngle(90);

    // The right side now points down. The left one, at y = 180, has to stay, so the centre goes down by 20.
    Select(box);
    MouseDown({250, 280});
    MouseMove({250, 320});
    MouseUp({250, 320});

    box->put_RotationAngle(0);
    // The drag adds 40 to the width of 100. Around the new centre 250, 250 that gives 180 to 320
    // across and 220 to 280 down.
    EXPECT_EQ(Bounds(box), (Rect{180, 220, 320, 280}));
}

TEST_F(Nodes, NoNodeIsDrawnOrResizedBelowTheMinimumOrOutOfTheDocument)
{
    diagram->put_Behavior(bhCreateBox);
    // A width of 5 is too small even with a height of 100; the next drag is 6 wide, runs from
    // right to left, and makes a box.
    Drag({100, 100}, {105, 200});
    EXPECT_EQ(BoxCount(), 0);
    Drag({106, 200}, {100, 100});
    EXPECT_EQ(BoxCount(), 1);

    diagram->put_RestrObjsToDoc(rdInsideOnly);
    auto box = Square(20, 20);
    // Moving the right side by -35 would leave a width of 5, and moving the box by -21 would put
    // its left edge at -1. Both are refused as a whole, not cut to what would fit.
    DragHandle(box, {60, 40}, {-35, 0});
    DragBy(box, {-21, 0});
    EXPECT_EQ(Bounds(box), (Rect{20, 20, 60, 60}));
}

TEST_F(Nodes, ARubberBandHasToMeetTheOutlineOrLieWhollyInsideOrAroundTheBounds)
{
    diagram->put_BoxStyle(bsRhombus);
    auto rhombus = Box(100, 100, 200, 200);
    const auto selects = [&](Point from, Point to) {
        diagram->ClearSelection();
        Drag(from, to);
        return Get(rhombus, &IBoxItem::get_Selected) != VARIANT_FALSE;
    };
    // The upper left side of the rhombus is the line x + y = 300. A band ending at 130, 130
    // reaches into the bounds but stops short of that line, while one ending at 170, 170 crosses
    // it. The third band touches no side and still selects, because it lies wholly inside the
    // bounds.
    EXPECT_FALSE(selects({50, 50}, {130, 130}));
    EXPECT_TRUE(selects({50, 50}, {170, 170}));
    EXPECT_TRUE(selects({105, 105}, {130, 130}));
    EXPECT_TRUE(selects({50, 50}, {350, 350}));
}

TEST_F(Nodes, LockingOrSettingVisibilityDeselects)
{
    auto box = Square(10, 10);
    const auto staysSelected = [&](auto change) {
        Select(box);
        change();
        return Get(box, &IBoxItem::get_Selected) != VARIANT_FALSE;
    };
    EXPECT_TRUE(staysSelected([&] { box->put_Locked(VARIANT_FALSE); }));
    // Setting Visible deselects even when the value is true, whereas Locked does so just when it
    // is set to true.
    EXPECT_FALSE(staysSelected([&] { box->put_Visible(VARIANT_TRUE); }));
    EXPECT_FALSE(staysSelected([&] { box->put_Locked(VARIANT_TRUE); }));
}

TEST_F(Nodes, TheDeletionEventSeesAWholeItemEvenAfterASinkClearedTheDiagram)
{
    auto from = Square(10, 10), to = Square(200, 10);
    auto arrow = Arrow(from, to);
    arrow->put_Tag(7);
    events->On(evArrowDeleted, [&](const Event&) {
        EXPECT_TRUE(Same(Get(arrow, &IArrowItem::get_Origin), from));
        // Deleting the arrow again and clearing the diagram inside its own deletion event must
        // neither raise the event a second time nor take away the data the sink can still read.
        diagram->DeleteItem(arrow.Get());
        diagram->ClearAll();
        EXPECT_EQ(Get(arrow, &IArrowItem::get_Tag), 7);
        arrow->Update();
    });

    diagram->DeleteItem(arrow.Get());

    EXPECT_EQ(events->Count(evArrowDeleted), 1);
    long tag = 0;
    // The test's pointer keeps the object alive, but once the deletion is over, calls on it have
    // to fail.
    EXPECT_NE(arrow->get_Tag(&tag), S_OK);
}

using LinkEnds = ItemTest;

TEST_F(LinkEnds, AnEndKeepsItsRelativePlaceThroughResizingAndRotation)
{
    diagram->put_BoxStyle(bsShape);
    auto box = Box(100, 100, 100, 40);
    auto arrow = Arrow(box, Square(400, 400));
    MovePoint(arrow, 0, {200, 110});

    box->SetRect(100, 100, 300, 180);
    // The end was at the right edge, a quarter of the way down: 10 of 40. With a height of 80 that
    // is 20 below the top. Turning by 90 degrees around the centre 200, 140 takes the offset 100,
    // -20 to 20, 100.
    EXPECT_EQ(Points(arrow).front(), (Point{300, 120}));
    box->put_RotationAngle(90);
    EXPECT_EQ(Points(arrow).front(), (Point{220, 240}));
}

TEST_F(LinkEnds, AFreeEndStaysWhereItWasPut)
{
    auto box = Square(200, 200);
    auto arrow = Arrow(box, nullptr);
    MovePoint(arrow, 1, {50, 300});
    box->MoveTo(300, 200);
    EXPECT_EQ(Points(arrow).back(), (Point{50, 300}));
}

TEST_F(LinkEnds, RowEndsFollowADraggedTableAndStopAtItsBottom)
{
    auto from = Table(100, 100, 100, 110), to = Table(400, 100, 100, 110);
    auto arrow = Relation(from, 3, to, 0);
    ASSERT_EQ(Points(arrow).front(), (Point{200, 200}));

    DragHandle(from, {150, 110}, {10, 20});
    EXPECT_EQ(Points(arrow).front(), (Point{210, 220}));
    from->SetRect(110, 120, 210, 180);
    // Row 3 lies 100 below the table's top, which would be 220, but the table now ends at 180.
    EXPECT_EQ(Points(arrow).front(), (Point{210, 180}));
}

TEST_F(LinkEnds, ARowAnchorOfAColumnLiesInItsCellAndAStaleAnchorIsNone)
{
    auto pattern = CreateObject<IAnchorPattern>(CLSID_AnchorPattern);
    pattern->AddAnchorPoint(0, 50, VARIANT_TRUE, VARIANT_FALSE, msNone, 0);
    pattern->AddAnchorPoint(50, 50, VARIANT_FALSE, VARIANT_TRUE, msNone, 0);
    pattern->SetAnchorPointColumn(1, 1);
    auto from = Table(100, 100, 100, 110), to = Table(400, 100, 100, 110);
    from->put_RowAnchorPattern(-1, pattern.Get());
    auto arrow = Relation(from, 0, to, 0);

    arrow->put_OrgnAnchor(1);
    // Halfway across the whole table would be 150; 176 is halfway across the cell of column 1.
    EXPECT_EQ(Points(arrow).front(), (Point{176, 134}));
    from->SetRect(110, 100, 210, 210);
    EXPECT_EQ(Points(arrow).front(), (Point{186, 134}));

    // The new pattern has no point 1, so the arrow's anchor number no longer leads anywhere. The
    // end then keeps its place relative to the table and moves on by 10 with it.
    from->put_RowAnchorPattern(-1, CreateObject<IAnchorPattern>(CLSID_AnchorPattern).Get());
    from->SetRect(120, 100, 220, 210);
    EXPECT_EQ(Points(arrow).front(), (Point{196, 134}));
}
}  // namespace
