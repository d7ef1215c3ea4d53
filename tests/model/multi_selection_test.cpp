/*
 * Drags several selected items at once and checks where they, their arrows and whatever is tied to
 * them end up. A test selects first and then presses on or between the selected items, and one
 * offset has to serve the whole selection. Cancelling, the grid, containers and a sink that clears
 * the diagram are covered too.
 */
#include "item_test_fixture.h"

namespace
{
using MultiSelection = ItemTest;

TEST_F(MultiSelection, MovesItsItemsTheirArrowsAndAllThatIsRigidlyTiedExactlyOnce)
{
    auto a = Square(100, 100), b = Square(200, 100), subordinate = Square(100, 200), fixed = Square(100, 300);
    auto tied = Square(300, 100), tiedToTied = Square(400, 100), loose = Square(300, 300);
    Group(a)->AttachToCorner(subordinate.Get(), 0);
    fixed->put_MnpHandlesMask(0xFF);
    auto inner = BentArrow(a, b, {{170, 50}}), leaving = BentArrow(b, loose, {{220, 320}});
    RigidArrow(b, tied);
    Arrow(tiedToTied, tied)->put_Style(asHRigid);

    Select(subordinate, a, inner, fixed, b);
    // The offset is 10, 20. The subordinate is both selected and attached to a, and inner is both
    // selected and carried by its two ends, so either could be moved twice: the bend at 170, 50
    // has to land at 180, 70, not at 190, 90.
    Drag({110, 110}, {120, 130});

    EXPECT_EQ(Place(a), (Point{110, 120}));
    EXPECT_EQ(Place(b), (Point{210, 120}));
    EXPECT_EQ(Place(subordinate), (Point{110, 220}));
    EXPECT_EQ(Place(tied), (Point{310, 120}));
    // The whole offset arrives through an asHRigid arrow here, although a drag of a single item
    // passes just the vertical part along one.
    EXPECT_EQ(Place(tiedToTied), (Point{410, 120}));
    EXPECT_EQ(Place(fixed), (Point{100, 300}));
    EXPECT_EQ(Points(inner)[1], (Point{180, 70}));
    EXPECT_EQ(Points(leaving)[1], (Point{220, 320}));
    EXPECT_TRUE(Touches(inner, a) && Touches(inner, b) && Touches(leaving, b) && Touches(leaving, loose));
}

TEST_F(MultiSelection, AnArrowBetweenTheSubordinatesOfTwoSelectedMastersMovesWholeAndOnce)
{
    auto a = Square(100, 100), b = Square(200, 100), underA = Square(100, 200), underB = Square(200, 200);
    Group(a)->AttachToCorner(underA.Get(), 0);
    Group(b)->AttachToCorner(underB.Get(), 0);
    auto arrow = BentArrow(underA, underB, {{170, 300}});

    Select(a, b);
    Drag({110, 110}, {120, 130});

    EXPECT_EQ(Points(arrow)[1], (Point{180, 320}));
    EXPECT_TRUE(Touches(arrow, underA) && Touches(arrow, underB));
}

TEST_F(MultiSelection, ADragThatPutsAnyItemOutsideIsCancelledAsOne)
{
    diagram->put_RestrObjsToDoc(rdInsideOnly);
    auto a = Square(20, 100), b = Square(200, 100), tied = Square(300, 100);
    auto arrow = BentArrow(a, b, {{130, 50}});
    RigidArrow(b, tied);
    const auto points = Points(arrow);

    Select(a, b);
    // The offset -30, 30 takes a from x = 20 to -10. The others have room, yet they must not move
    // either.
    Drag({220, 120}, {190, 150});

    EXPECT_EQ(Place(a), (Point{20, 100}));
    EXPECT_EQ(Place(tied), (Point{300, 100}));
    EXPECT_EQ(Points(arrow), points);

    // Rigid arrows are at work again.
    b->MoveTo(210, 100);
    EXPECT_EQ(Place(tied), (Point{310, 100}));
}

TEST_F(MultiSelection, MovesByWholeGridStepsEvenFromAResizeHandle)
{
    auto a = Square(103, 103), b = Square(205, 103);
    diagram->put_AlignToGrid(VARIANT_TRUE);
    Select(a, b);

    // This starts on b's bottom right corner, yet nothing is resized. The offset 35, 2 snaps to
    // 32, 0, not the positions, so the boxes stay 102 apart.
    Drag({245, 143}, {280, 145});

    EXPECT_EQ(Bounds(a), (Rect{135, 103, 175, 143}));
    EXPECT_EQ(Bounds(b), (Rect{237, 103, 277, 143}));
}

TEST_F(MultiSelection, TheGapBetweenItemsIsAHandleOnlyInTheRectangleStyle)
{
    auto a = Square(100, 100), b = Square(200, 200), dropped = Square(400, 400);
    Select(a, b);
    Drag({170, 170}, {180, 190});
    EXPECT_EQ(Place(a), (Point{100, 100}));

    diagram->put_MultiSelStyle(msRectangle);
    Select(a, dropped, b);
    // With dropped selected, the common rectangle would reach 440 and hold the point 300, 300;
    // without it, the rectangle ends at 240.
    diagram->RemoveFromSelection(dropped.Get());
    Drag({300, 300}, {310, 320});
    EXPECT_EQ(Place(a), (Point{100, 100}));
    Drag({170, 170}, {180, 190});
    EXPECT_EQ(Place(a), (Point{110, 120}));
}

TEST_F(MultiSelection, EntersAndLeavesAContainerTogether)
{
    auto container = Box(300, 200, 120, 60), a = Square(20, 20), b = Square(100, 20), refusing = Square(20, 100);
    container->put_Style(bsContainer);
    refusing->put_AllowContainment(VARIANT_FALSE);
    const auto contained = [&] {
        return Get(Get(container, &IBoxItem::get_ContainedItems), &IGroupItem::get_AttachmentCount);
    };

    Select(a, b, refusing);
    // The offset 290, 190 would put b at 390 to 430, past the container's right edge at 420, and b
    // is still taken in.
    Drag({40, 40}, {330, 230});
    EXPECT_EQ(contained(), 2);

    Select(a, b);
    Drag(Bounds(a).Center(), {60, 300});
    EXPECT_EQ(contained(), 0);
    EXPECT_EQ(events->Count(evObjRemoveFromContainer), 2);
}

TEST_F(MultiSelection, ASinkMayClearTheDiagramWhileTheItemsReportTheirMove)
{
    Select(Square(100, 100), Square(200, 100));
    events->On(evObjectModified, [&](const Event&) { diagram->ClearAll(); });
    Drag({120, 120}, {130, 150});
    // The first report clears the diagram, so the second item must not report.
    EXPECT_EQ(events->Count(evObjectModified), 1);
    events->On(evObjectModified, nullptr);

    auto root = Square(100, 100), tied = Square(200, 100);
    RigidArrow(root, tied);
    root->MoveTo(110, 100);
    EXPECT_EQ(Place(tied), (Point{210, 100}));
}
}  // namespace
