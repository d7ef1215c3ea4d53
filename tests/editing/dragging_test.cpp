// Changing items with the mouse, and what shows meanwhile.
#include "editing/gestures.h"

#include <psapi.h>

namespace
{
using Dragging = Gestures;
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

// Enough for the first drags to make what the later ones reuse, and for the checked build to fill its quarantine of
// freed blocks.
constexpr int kWarmUpDrags = 200;
// A thousand drags that kept a quarter of a kilobyte each would reach it. Without the warm-up the checked build grows
// by up to 170 KB here, with it by nothing.
constexpr size_t kDragMemoryMargin = 256 * 1024;

// What the system charges to the process's own memory: its commit charge on Windows, its anonymous pages under Wine.
size_t PrivateBytes()
{
    // Only cb, the first member, is given a value. It tells GetProcessMemoryInfo how large the
    // structure is, and the rest starts at zero.
    PROCESS_MEMORY_COUNTERS counters{sizeof counters};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}
}  // namespace

// Box takes a corner and a size while Bounds gives edges, so the box made at 10, 10 covers 10 to
// 50. The drag goes 100 down and nothing sideways, which takes its top from 10 to 110.
TEST_F(Dragging, MovingABoxCarriesItsArrowAndUndoesInOneStep)
{
    const auto from = Box(10, 10, 40, 40), to = Box(200, 10, 40, 40);
    const auto arrow = Arrow(from, to);
    Select({from.Get()});
    // Cleared after the setup, so that the flag read below tells of the drag alone.
    diagram->put_Dirty(VARIANT_FALSE);
    Drag({30, 30}, {30, 130});
    EXPECT_EQ(Bounds(from), Rect(10, 110, 50, 150));
    EXPECT_TRUE(Touches(arrow, from));
    EXPECT_TRUE(IsDirty());
    // Given a list, Take picks out just these kinds, so other events of the drag don't disturb the
    // comparison of their order.
    EXPECT_EQ(events->Take({evSelectionMoved, evDocModified, evUndoActionRecorded}),
              (EventIds{evSelectionMoved, evDocModified, evUndoActionRecorded}));
    // The arrow's end moved along with the box, so a single Undo has to bring back both.
    diagram->Undo();
    EXPECT_EQ(Bounds(from), Rect(10, 10, 50, 50));
    EXPECT_TRUE(Touches(arrow, from));
}

TEST_F(Dragging, AHandleResizesUnlessTheHostRefuses)
{
    const auto box = Box(100, 100, 80, 60);
    Select({box.Get()});
    // 180, 160 is the bottom right corner of the box. It follows the mouse by 40 each way, while
    // the top left corner stays at 100, 100.
    Drag({180, 160}, {220, 200});
    EXPECT_EQ(Bounds(box), Rect(100, 100, 220, 200));
    // Argument 3 is 2 for a drag of this corner; moving a whole table gives 8 in the same place. A
    // resize doesn't count as a move of the selection either.
    EXPECT_EQ(events->Last(evBoxModifying).Number(3), 2);
    EXPECT_EQ(events->Count(evSelectionMoved), 0);

    events->Clear();
    // The earlier events are dropped first, so that the undo count below covers the refused drag
    // alone. That drag takes the middle of the left side, at y 150 now that the box reaches from
    // 100 to 200.
    events->Veto(evBoxModifying);
    Drag({100, 150}, {40, 150});
    EXPECT_EQ(Bounds(box), Rect(100, 100, 220, 200));
    EXPECT_EQ(events->Count(evUndoActionRecorded), 0);
}

TEST_F(Dragging, TheRotationHandleTurnsAShapeAndTheCursorsTurnWithIt)
{
    diagram->put_BoxStyle(bsShape);
    const auto box = Box(100, 100, 100, 100);
    // -1 sets every bit of the mask.
    box->put_MnpHandlesMask(-1);
    Select({box.Get()});
    // Two corners, the middles of two sides and the centre, each with the cursor it has while the
    // box is upright.
    const std::pair<Point, const wchar_t*> upright[] = {{{100, 100}, IDC_SIZENWSE},
                                                        {{200, 100}, IDC_SIZENESW},
                                                        {{150, 200}, IDC_SIZENS},
                                                        {{100, 150}, IDC_SIZEWE},
                                                        {{150, 150}, IDC_SIZEALL}};
    for (const auto& [point, cursor] : upright)
    {
        MouseMove(point);
        EXPECT_TRUE(IsCursor(cursor)) << point.x << ", " << point.y;
    }

    // The drag starts 72 straight above the centre at 150, 150 and ends 100 right and 100 above
    // it. That direction is 45 degrees clockwise from straight up, hence the angle expected below.
    Drag({150, 78}, {250, 50});
    EXPECT_NEAR(Get(box, &IBoxItem::get_RotationAngle), 45, 1);
    MouseMove({150, 79});  // the top left corner is now straight above the centre
    // The corner had the north-west cursor while upright. An eighth of a turn clockwise makes that
    // the vertical one, and the vertical cursor of a top side becomes the north-east one.
    EXPECT_TRUE(IsCursor(IDC_SIZENS));
    MouseMove({185, 115});  // the middle of the top side
    EXPECT_TRUE(IsCursor(IDC_SIZENESW));
}

TEST_F(Dragging, SeveralItemsMoveAsOne)
{
    const auto first = Box(10, 10, 40, 40), second = Box(100, 10, 40, 40), other = Box(300, 10, 40, 40);
    Select({first.Get(), second.Get()});
    // Both selected boxes shift by 20 and 100, though the mouse holds only the first.
    Drag({30, 30}, {50, 130});
    EXPECT_EQ(Bounds(first), Rect(30, 110, 70, 150));
    EXPECT_EQ(Bounds(second), Rect(120, 110, 160, 150));
    EXPECT_EQ(Bounds(other), Rect(300, 10, 340, 50));
    // One event stands for the whole selection, and one Undo takes back the move of the box that
    // the mouse never touched as well.
    EXPECT_EQ(events->Count(evSelectionMoved), 1);
    diagram->Undo();
    EXPECT_EQ(Bounds(second), Rect(100, 10, 140, 50));
}

TEST_F(Dragging, AutomaticHandlesLetAnUnselectedBoxBeDraggedAtOnce)
{
    diagram->put_ModificationStart(mdAutoHandles);
    const auto box = Box(100, 100, 80, 60);
    // The handles must come from the mouse being near, so nothing may be selected when the plain
    // picture is taken.
    Select({});
    const Pixels plain = Screenshot();
    MouseMove({140, 130});
    // The box ends at x 180. Its handles still show 34 units to the right of that and are gone at
    // 37. An empty Rect from DifferenceFrom means that the two pictures are the same.
    MouseMove({214, 130});  // within 7 mm and a handle of the box
    EXPECT_NE(Screenshot().DifferenceFrom(plain), Rect());
    MouseMove({217, 130});
    EXPECT_EQ(Screenshot().DifferenceFrom(plain), Rect());

    // No click comes first: the press selects the box and starts the move in one go, so it is the
    // active box afterwards.
    Drag({140, 130}, {240, 130});
    EXPECT_EQ(Bounds(ActiveBox()), Rect(200, 100, 280, 160));
    EXPECT_EQ(events->Take({evBoxSelected, evSelectionChanged}), (EventIds{evBoxSelected, evSelectionChanged}));
}

TEST_F(Dragging, SplittingTheActiveArrowIsTwoUndoSteps)
{
    diagram->put_ArrowsSplittable(VARIANT_TRUE);
    // With this behaviour a drag that finds nothing to change doesn't draw a new item instead.
    diagram->put_Behavior(bhModify);
    const auto arrow = Arrow(Box(10, 80, 40, 40), Box(300, 80, 40, 40));
    Select({});
    // The arrow runs level at y 100 between the boxes, so this drag begins on it. It isn't
    // selected, and so it keeps its two points.
    Drag({150, 100}, {150, 200});
    EXPECT_EQ(Points(arrow).size(), 2u);

    Select({arrow.Get()});
    // A press and release without a move must not leave a new point behind.
    Click({150, 100});
    EXPECT_EQ(Points(arrow).size(), 2u);
    Drag({150, 100}, {150, 200});
    EXPECT_EQ(Points(arrow).at(1), Point(150, 200));
    // Adding the point and moving it are recorded apart. The first Undo puts the new point back on
    // the line at 150, 100, the second takes it out.
    diagram->Undo();
    EXPECT_EQ(Points(arrow).at(1), Point(150, 100));
    diagram->Undo();
    EXPECT_EQ(Points(arrow).size(), 2u);
}

TEST_F(Dragging, ACancelledMoveLeavesABoxInItsContainer)
{
    const auto container = Box(50, 50, 120, 40), first = Box(0, 0, 60, 40), second = Box(0, 0, 60, 40);
    container->put_Style(bsContainer);
    first->PutInContainer(container.Get());
    second->PutInContainer(container.Get());
    // Read only after both boxes are in the container, since that is the layout the cancelled drag
    // has to return to.
    const Rect before[] = {Bounds(container), Bounds(first), Bounds(second)};
    Select({first.Get()});

    // BeginDrag leaves the button down. The container already shrinks while the box is held
    // outside it, so cancelling has to undo more than the move of the dragged box.
    BeginDrag(Bounds(first).Center(), {400, 300});
    EXPECT_LT(Bounds(container).Height(), before[0].Height());
    Click({400, 300}, 0, Button::Right);
    EXPECT_EQ(Bounds(container), before[0]);
    EXPECT_EQ(Bounds(first), before[1]);
    EXPECT_EQ(Bounds(second), before[2]);
}

TEST_F(Dragging, FeedbackKeepsTheDrawingOrderOrPutsTheSelectionOnTop)
{
    const auto lower = Box(20, 20, 80, 80), upper = Box(200, 200, 80, 80);
    lower->put_FillColor(kRed);
    upper->put_FillColor(kBlue);
    for (const EGraphicsEngine engine : {geClassic, geGdiPlus})
        for (const bool onTop : {true, false})
        {
            SCOPED_TRACE(testing::Message() << "engine " << engine << ", on top " << onTop);
            UseEngine(engine);
            diagram->put_SelectionOnTop(ToVariantBool(onTop));
            Select({lower.Get()});
            MouseMove({60, 60});
            const Pixels resting = Screenshot();

            // The lower box moves by 150 each way to 170 to 250 and overlaps the upper one from
            // 200 on. The point at 225 lies in both and shows which is on top, the one at 185 lies
            // in the dragged box alone.
            BeginDrag({60, 60}, {210, 210});
            const Pixels shown = Screenshot();
            EXPECT_EQ(shown.At({225, 225}), onTop ? kRed : kBlue);
            EXPECT_EQ(shown.At({185, 185}), kRed);
            EXPECT_EQ(shown.Count(RGB(255, 255, 255), {0, 0, 160, 160}), 160 * 160) << "the way is left clean";
            // The right button cancels the drag. The left one is still down from BeginDrag and has
            // to be released before the next round.
            Click({210, 210}, 0, Button::Right);
            MouseUp({210, 210});
            EXPECT_EQ(Screenshot().DifferenceFrom(resting), Rect());
        }
    // The centre is read anew on each call, because every drag leaves the box 5 further on.
    EXPECT_EQ(LeakedGdiObjects([&] { Drag(Bounds(lower).Center(), Bounds(lower).Center() + Point(5, 5)); }), 0);
}

TEST_F(Dragging, SnappingPrefersOtherItemsToTheGrid)
{
    const auto moving = Box(20, 20, 40, 40);
    // This is the box to snap to, with edges at 200 and 300.
    Box(200, 200, 100, 100);
    // The snap distance is 20: a corner 19 away is pulled, one 20 away isn't. The grid results all
    // have the form 16n + 8, and a tie goes up: 111 is nearer to 104 than to 120, while 112 lies
    // halfway and becomes 120. In the last row the left edge goes from 205 to 200 and the bottom
    // edge from 190 to 200, which puts the top at 160.
    const struct
    {
        ESnapStyle style;
        bool grid;
        Point wanted, expected;  // the top left corner
    } cases[] = {
        {snpNone, true, {111, 112}, {104, 120}},
        {snpCtrlPtToCtrlPt, false, {319, 300}, {300, 300}},
        {snpCtrlPtToCtrlPt, false, {320, 300}, {320, 300}},  // exactly SnapDistance away is too far
        {snpCtrlPtToCtrlPt, true, {320, 300}, {328, 296}},   // and the grid takes over
        {snpCtrlPtToCtrlPt, false, {321, 300}, {321, 300}},
        {snpCtrlPtToCtrlPt, true, {400, 400}, {408, 408}},
        {snpBorderToBorder, false, {310, 230}, {300, 230}},
        {snpBorderToBorder, false, {320, 230}, {320, 230}},  // its left border exactly SnapDistance away
        {snpBorderToBorder, false, {310, 320}, {300, 320}},  // just near enough below for its sides, but not its top
        {snpBorderToBorder, false, {310, 340}, {310, 340}},  // too far below for its sides to count
        {snpBorderToBorder, false, {205, 150}, {200, 160}},
    };
    for (const auto& [style, grid, wanted, expected] : cases)
    {
        diagram->put_SnapStyle(style);
        diagram->put_AlignToGrid(ToVariantBool(grid));
        // The box starts 60 to the right of the wanted place and keeps its size of 40 by 40. Its
        // centre is 20 in from the corner, so the mouse ends 20 beyond the wanted corner.
        moving->SetRect(wanted.x + 60, wanted.y, wanted.x + 100, wanted.y + 40);
        Select({moving.Get()});
        const Point end = wanted + Point(20, 20);
        BeginDrag(Bounds(moving).Center(), end);
        MouseMove(end);  // the pull is measured from where the last move left the box
        MouseUp(end);
        EXPECT_EQ(Bounds(moving).TopLeft(), expected) << "style " << style << " at " << wanted.x << ", " << wanted.y;
    }
}

TEST_F(Dragging, TheGridMirrorsForNegativeCoordinates)
{
    diagram->put_AlignToGrid(VARIANT_TRUE);
    diagram->put_RestrObjsToDoc(rdNoRestriction);
    diagram->ScrollTo(-100, -100);
    // With the view at -100, -100 the mouse goes from -16, -1 to 16, 115 in the document. 16 is a
    // tie that goes up to 24, and -16 goes to -24, away from zero, rather than to -8.
    Drag({84, 99}, {116, 215});
    EXPECT_EQ(Bounds(ActiveBox()), Rect(-24, -8, 24, 120));
}

TEST_F(Dragging, PanningKeepsTheGrabbedPointUnderTheMouse)
{
    diagram->put_MiddleButtonAction(mbaPan);
    // The view moves against the mouse: 20 to the left and 50 up add 20 and 50 to the scroll
    // position.
    Drag({300, 300}, {280, 250}, 0, Button::Middle);
    EXPECT_EQ(ScrollPosition(), Point(20, 50));

    diagram->put_StaticMode(VARIANT_TRUE);
    // In static mode, Alt and the left button pan. From 20, 50 this would lead to -80, 60.
    Drag({300, 300}, {400, 290}, kAltKey);
    EXPECT_EQ(ScrollPosition(), Point(0, 60));  // stopped by the document's edge

    diagram->put_StaticMode(VARIANT_FALSE);
    diagram->put_Behavior(bhPanAndModify);
    Drag({300, 300}, {290, 300});
    EXPECT_EQ(ScrollPosition(), Point(10, 60));
    // Nothing was taken from the events before, so this covers all three pans: none of them may
    // look like a click to the host.
    EXPECT_EQ(events->Take({evMouseUp, evClicked}), EventIds{});
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Dragging, BeyondTheEdgeTheViewScrollsOnAndTheItemFollows)
{
    using namespace std::chrono_literals;
    const auto box = Box(500, 100, 40, 40);
    Select({box.Get()});
    MouseDown({520, 120});
    // The first step of 11 comes with the move itself. Later ones need no further mouse input,
    // only messages being handled, and 22 shows that a second step was made.
    MouseMove({660, 120});
    EXPECT_EQ(ScrollPosition(), Point(11, 0));

    ASSERT_TRUE(PumpUntil([&] { return ScrollPosition().x >= 22; }));
    const Point scrolled = ScrollPosition();
    // The mouse holds the box by its centre, so in document coordinates the centre is the mouse
    // position plus the scroll position, however many steps were made.
    EXPECT_EQ(Bounds(box).Center(), Point(660, 120) + scrolled);
    MouseUp({660, 120});
    // Gives a scroll that outlived the release the time to show.
    Pump(250ms);
    EXPECT_EQ(ScrollPosition(), scrolled);
}

TEST_F(Dragging, AutoScrollingEndsOutsideTheZoneAndWithTheControl)
{
    using namespace std::chrono_literals;
    diagram->put_ScrollZoneSize(16);
    diagram->ScrollTo(200, 200);
    // 10 is inside the zone of 16 at the left edge and scrolls one step, from 200 to 189, with no
    // button down. The move to 100 leaves the zone before a second step.
    MouseMove({10, 100});
    MouseMove({100, 100});
    Pump(250ms);
    EXPECT_EQ(ScrollPosition(), Point(189, 200));

    // Scrolling is started again at the top edge, and the control then goes away with it under
    // way. Pumping messages afterwards must not reach what is gone; there is no value left to
    // compare.
    MouseMove({100, 10});
    ReleaseDiagram();
    Pump(250ms);
}

TEST_F(Dragging, AContainerFitsAroundAResizedBoxInAnUndoStepOfItsOwn)
{
    const auto container = Box(50, 50, 120, 40), inner = Box(0, 0, 60, 40);
    container->put_Style(bsContainer);
    inner->PutInContainer(container.Get());
    const Rect containerBefore = Bounds(container), innerBefore = Bounds(inner);
    Select({inner.Get()});
    Drag(innerBefore.BottomRight(), innerBefore.BottomRight() + Point(0, 100));
    EXPECT_EQ(Bounds(container).Height(), containerBefore.Height() + 100);
    // One step is the resize and the other the container's fit, so both sizes are back only after
    // the second Undo.
    diagram->Undo();
    diagram->Undo();
    EXPECT_EQ(Bounds(container), containerBefore);
    EXPECT_EQ(Bounds(inner), innerBefore);
}

TEST_F(Dragging, TheDocumentGrowsWithTheDraggedItemAndShrinksBack)
{
    const auto box = Box(900, 100, 40, 40);
    diagram->put_AutoSizeDoc(VARIANT_TRUE);
    // Without scrolling the view stays at 350, and mouse positions convert by a fixed 350: 570 is
    // 920, the centre of the box, and 770 is 1120, which puts its right edge at 1140.
    diagram->put_AutoScroll(VARIANT_FALSE);
    diagram->ScrollTo(350, 0);
    Select({box.Get()});
    BeginDrag({570, 120}, {770, 120});
    EXPECT_GE(Get(diagram, &IDiagrex::get_DocRight), 1140);
    MouseMove({120, 120});
    MouseUp({120, 120});
    // The box now ends at 490, yet the document stops shrinking at 1000.
    EXPECT_EQ(Get(diagram, &IDiagrex::get_DocRight), 1000);
}

TEST_F(Dragging, TheNodeUnderTheMouseShowsItsAnchorPoints)
{
    const auto box = Box(100, 100, 80, 60);
    box->put_AnchorPattern(Get(diagram, &IDiagrex::get_AnchorPatterns, Bstr(L"Decision2In2Out")).Get());
    // Unselected, so that a change in the picture comes from the mouse being over the box.
    Select({});
    const Pixels plain = Screenshot();
    MouseMove({140, 130});
    EXPECT_NE(Screenshot().DifferenceFrom(plain), Rect());
    MouseMove({300, 300});
    EXPECT_EQ(Screenshot().DifferenceFrom(plain), Rect());
}

// The checked build alone counts the DLL's blocks. The process's own memory also holds what the system's libraries keep
// for it outside any heap, where a handle or an input event that a drag left behind would show.
TEST_F(Dragging, AThousandDragsKeepNoMemory)
{
    // The fixture allows 50 undo steps, and their records would count as kept memory.
    diagram->put_UndoDepth(0);
    const auto box = Box(100, 100, 40, 40), other = Box(300, 300, 40, 40);
    Arrow(box, other);
    Select({box.Get()});
    // Each call makes two drags and ends where it began, so the loops count in twos. The recorded
    // events are dropped each time, as the test's own list would otherwise grow with the drags.
    const auto there = [&] {
        Drag({120, 120}, {220, 120});
        Drag({220, 120}, {120, 120});
        Pump();
        events->Clear();
    };
    for (int drag = 0; drag < kWarmUpDrags; drag += 2)
        there();
    // Empty in a build that doesn't count blocks; the comparison below then holds between two
    // empty values.
    const std::optional<long> blocks = LiveBlocks();
    const size_t bytes = PrivateBytes();
    for (int drag = 0; drag < 1000; drag += 2)
        there();
    EXPECT_EQ(Bounds(box), Rect(100, 100, 140, 140));
    EXPECT_EQ(LiveBlocks(), blocks);
    EXPECT_LE(PrivateBytes(), bytes + kDragMemoryMargin) << "grew by " << (PrivateBytes() - bytes) / 1024 << " KB";
}
