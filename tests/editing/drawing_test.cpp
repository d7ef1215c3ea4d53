// Making items with the mouse.
#include "editing/gestures.h"

using Drawing = Gestures;

TEST_F(Drawing, EachBehaviourDrawsItsOwnKindOnEmptySpaceAndFromANode)
{
    const EventIds creations{evBoxCreated, evTableCreated, evArrowCreated, evDecorationCreated};
    // Each row gives what a drag creates when it starts on empty space and when it goes from one
    // box to another.
    const struct
    {
        EBehavior behavior;
        EventIds onEmptySpace, fromNode;
    } cases[] = {
        {bhModify, {}, {}},
        {bhCreateBox, {evBoxCreated}, {evBoxCreated}},
        {bhCreateArrow, {}, {evArrowCreated}},
        {bhDiagrex, {evBoxCreated}, {evArrowCreated}},
        {bhTableRelations, {evTableCreated}, {evArrowCreated}},
        {bhCreateTable, {evTableCreated}, {evTableCreated}},
        {bhPanAndModify, {}, {}},
        {bhDoNothing, {}, {}},
        {bhDrawLines, {evDecorationCreated}, {evDecorationCreated}},
        {static_cast<EBehavior>(42), {evDecorationCreated}, {evDecorationCreated}},  // keeps the one before
    };
    for (const auto& [behavior, onEmptySpace, fromNode] : cases)
    {
        SCOPED_TRACE(behavior);
        diagram->ClearAll();
        Box(20, 20, 60, 60);
        Box(200, 100, 60, 60);
        // Nothing may be selected, or the drag from the box could move it. Select also drops the
        // events of making the two boxes.
        Select({});
        // ClearAll doesn't reset the behaviour, and the last row depends on that: its value is
        // refused, so the one from the row above still applies. The order of the rows matters.
        diagram->put_Behavior(behavior);
        Drag({300, 300}, {400, 380});
        EXPECT_EQ(events->Take(creations), onEmptySpace);
        Drag({50, 50}, {230, 130});
        EXPECT_EQ(events->Take(creations), fromNode);
    }
}

TEST_F(Drawing, ABoxRaisesItsEventsInOrderAndUndoesInOneStep)
{
    // Another box is selected first, so that the new one takes the selection from it and the event
    // of that loss appears in the list.
    Select({Box(300, 300, 40, 40).Get()});
    // Drawn from the bottom right to the top left; the bounds still come out with left below right
    // and top below bottom.
    Drag({120, 90}, {20, 30});
    EXPECT_EQ(events->Take(),
              (EventIds{evMouseDown, evInitializeBox, evMouseUp, evRequestCreateBox, evBoxCreated, evBoxSelectionLost,
                        evBoxSelected, evSelectionChanged, evDocModified, evUndoActionRecorded}));
    EXPECT_EQ(Bounds(ActiveBox()), Rect(20, 30, 120, 90));
    diagram->Undo();
    EXPECT_EQ(BoxCount(), 1);

    // By default the mouse event comes before the box is made. With this flag it comes after
    // everything else.
    diagram->put_EventFlags(fFireMouseUpAfterModfProcessing, VARIANT_TRUE);
    Drag({20, 30}, {120, 90});
    EXPECT_EQ(events->Take().back(), evMouseUp);
}

TEST_F(Drawing, AClickAVetoAndAnotherButtonLeaveNothingBehind)
{
    const Pixels empty = Screenshot();
    // A move of 2 each way still counts as a click: the box is initialized, but its creation is
    // never requested.
    Drag({50, 50}, {52, 48});
    EXPECT_EQ(events->Take({evInitializeBox, evRequestCreateBox, evClicked}), (EventIds{evInitializeBox, evClicked}));

    BeginDrag({50, 50}, {150, 150});
    EXPECT_EQ(GetCapture(), InputWindow());
    Click({150, 150}, 0, Button::Right);
    EXPECT_EQ(GetCapture(), nullptr);
    // Releases the left button, which the cancelled drag left down. Capture was already given up
    // on the right click.
    MouseUp({150, 150});

    events->Veto(evRequestCreateBox);
    diagram->put_EventFlags(fRequestCreateOnMouseMove, VARIANT_TRUE);
    Drag({50, 50}, {150, 150});
    EXPECT_EQ(events->Count(evRequestCreateBox), 5);  // four moves and the release

    EXPECT_EQ(BoxCount(), 0);
    EXPECT_EQ(Screenshot().DifferenceFrom(empty), Rect());
}

TEST_F(Drawing, AnArrowNeedsAnOriginThatAllowsItAndAHostThatAgrees)
{
    const auto from = Box(20, 20, 60, 60), to = Box(200, 20, 60, 60);
    Select({});
    Drag({50, 50}, {230, 50});
    const auto arrow = Get(diagram, &IDiagrex::get_ActiveArrow);
    EXPECT_TRUE(Touches(arrow, from) && Touches(arrow, to));

    // Drops the first arrow's events, so that the count below is for the refused drag alone. The
    // host is asked once at the origin, not on every move.
    Select({});
    diagram->put_EventFlags(fRequestCreateArrowForOrigin, VARIANT_TRUE);
    events->Veto(evRequestCreateArrow);
    Drag({230, 70}, {50, 70});
    EXPECT_EQ(events->Count(evRequestCreateArrow), 1);
    EXPECT_EQ(ArrowCount(), 1);

    to->put_AllowOutgoingArrows(VARIANT_FALSE);
    // With no arrow allowed to leave this box, the same kind of drag draws a box, the third.
    Drag({230, 70}, {330, 170});
    EXPECT_EQ(BoxCount(), 3);
}

TEST_F(Drawing, AnUnconnectedArrowStartsOnEmptySpace)
{
    diagram->put_Behavior(bhCreateArrow);
    diagram->put_AllowUnconnectedArrows(VARIANT_TRUE);
    // The arrow has no node to attach to, so its ends are exactly where the button was pressed and
    // released.
    Drag({40, 50}, {200, 120});
    EXPECT_EQ(Points(Get(diagram, &IDiagrex::get_ActiveArrow)), (std::vector<Point>{{40, 50}, {200, 120}}));
}

TEST_F(Drawing, ALeftoverDragIsCancelledByTheNextPressAndByStaticMode)
{
    BeginDrag({50, 50}, {150, 150});
    // The first drag was never released. The new press drops it, so only the second one makes a
    // box.
    Drag({200, 200}, {260, 260});
    EXPECT_EQ(BoxCount(), 1);

    BeginDrag({230, 230}, {330, 330});
    diagram->put_StaticMode(VARIANT_TRUE);
    // Static mode has already ended the drag, so this release must not change the box.
    MouseUp({330, 330});
    EXPECT_EQ(Bounds(BoxNumber(0)), Rect(200, 200, 260, 260));
}

using WindowlessDrawing = GesturesIn<Hosting::Windowless>;

TEST_F(WindowlessDrawing, CountsFromTheControlsCorner)
{
    constexpr COLORREF kFill = RGB(200, 0, 0);
    diagram->put_BoxFillColor(kFill);
    diagram->put_ScrollX(100);
    Screenshot();
    BeginDrag({20, 30}, {120, 90});
    const Rect shown = Screenshot().BoundsOf(kFill);
    // The fill may fall short of the outline by up to 2 on each side, and the next check makes
    // sure that it doesn't reach beyond it.
    EXPECT_EQ(IntersectRects(shown.Inflated(2), {20, 30, 120, 90}), Rect(20, 30, 120, 90));
    EXPECT_EQ(UnionRects(shown, {20, 30, 120, 90}), Rect(20, 30, 120, 90));
    MouseUp({120, 90});
    // The mouse counts from the control's corner and the item from the document's, so scrolling by
    // 100 turns 20 into 120.
    EXPECT_EQ(Bounds(ActiveBox()), Rect(120, 30, 220, 90));
}
