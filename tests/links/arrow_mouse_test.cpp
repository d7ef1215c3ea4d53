// Drawing arrows and dragging their points.
#include "links/arrow_fixture.h"

namespace
{
// Drives arrows through simulated mouse input and compares their points, connections and events
// with exact expectations. Draw makes a new arrow by dragging from one place to another and finds
// it through the creation event, while tests of editing create an arrow in code and then drag one
// of its points or segments. Some drags use Pull, which goes to its target in one move, and some
// keep the button down to look at the arrow halfway.
class ArrowMouse : public ArrowTest
{
protected:
    ArrowMouse() { diagram->ClearSelection(); }

    // Null when the release was refused.
    ComPtr<IArrowItem> Draw(Point from, Point to)
    {
        diagram->ClearSelection();
        events->Clear();
        Drag(from, to);
        return events->Count(evArrowCreated) ? events->Last(evArrowCreated).Object<IArrowItem>() : nullptr;
    }

    // The centres are (40, 340), (240, 340) and (240, 420); many expected points below follow from
    // them.
    const ComPtr<IBoxItem> left = Box(20, 320, 40, 40), right = Box(220, 320, 40, 40), below = Box(220, 400, 40, 40);
};

const Line kStep{{100, 100}, {200, 100}, {200, 200}, {300, 200}};
// Two curve segments that share the joint at index 3. Its neighbours, (170, 100) and (230, 300),
// lie mirrored about it.
const Line kWave{{100, 200}, {130, 100}, {170, 100}, {200, 200}, {230, 300}, {270, 300}, {300, 200}};

TEST_F(ArrowMouse, ADrawnArrowEndsOnOutlinesOrAnchorsOrWhereItWasReleased)
{
    // The ends lie where the line between the two centres leaves the outlines, not where the mouse
    // was pressed or released.
    EXPECT_EQ(Points(Draw({30, 330}, {250, 350})), (Line{{60, 340}, {220, 340}}));
    EXPECT_EQ(Points(Draw({30, 330}, {50, 350})), (Line{{40, 320}, {-5, 263}, {85, 263}, {40, 320}}));

    diagram->put_AllowUnconnectedArrows(VARIANT_TRUE);
    // The line from the centre (40, 340) to the release climbs at 45 degrees, so it leaves the box
    // at the corner (60, 320).
    EXPECT_EQ(Points(Draw({30, 330}, {140, 240})), (Line{{60, 320}, {140, 240}}));

    UseStyle(asHRigid, 1);
    // The release is over the lower box, but a rigid horizontal arrow stays at the y 330 of the
    // press, so it meets and joins the right one.
    const auto level = Draw({30, 330}, {240, 420});
    EXPECT_EQ(Points(level), (Line{{60, 330}, {220, 330}}));
    EXPECT_TRUE(Same(Get(level, &IArrowItem::get_DestinationBox), right));

    GiveSideAnchors(left)->SetArrowStyleForPoint(3, asPerpendicular, 0);
    GiveSideAnchors(below);
    const auto anchored = Draw({40, 355}, {225, 420});
    EXPECT_EQ(Points(anchored), (Line{{40, 360}, {220, 360}, {220, 420}}));
    EXPECT_EQ(Get(anchored, &IArrowItem::get_DestAnchor), 0);
}

TEST_F(ArrowMouse, TheRulesOfTheDiagramRefuseADrawnArrow)
{
    const Point onLeft(30, 330), onRight(250, 350), onBelow(250, 430);
    EXPECT_FALSE(Draw(onLeft, {140, 240})) << "no node";

    diagram->put_AllowRefLinks(VARIANT_FALSE);
    EXPECT_FALSE(Draw(onLeft, {50, 350}));

    below->put_AllowIncomingArrows(VARIANT_FALSE);
    EXPECT_FALSE(Draw(onLeft, onBelow));

    diagram->put_AllowLinksRepeat(VARIANT_FALSE);
    EXPECT_TRUE(Draw(onLeft, onRight));
    EXPECT_FALSE(Draw(onLeft, onRight));
    // The repeat rule minds the direction, so the way back is a different link. The count then
    // shows that refused arrows leave nothing behind.
    EXPECT_TRUE(Draw(onRight, onLeft));
    EXPECT_EQ(ArrowCount(), 2);
}

TEST_F(ArrowMouse, TheExpectedDestinationIsKnownOnlyWhileTheHostIsAsked)
{
    bool expectedRight = false;
    events->On(evRequestCreateArrow, [&](const Event& event) {
        expectedRight = Same(Get(event.Object<IArrowItem>(), &IArrowItem::get_ExpectedDestination), right);
    });
    const auto arrow = Draw({30, 330}, {250, 350});
    EXPECT_TRUE(expectedRight);
    EXPECT_FALSE(Get(arrow, &IArrowItem::get_ExpectedDestination));
}

TEST_F(ArrowMouse, AnEndDroppedOnAnotherNodeMovesThereAndReportsTheFormerOne)
{
    diagram->put_UndoDepth(5);
    const auto arrow = Arrow(left, right);
    const EventIds changes{evArrowOrgChanged, evArrowDestChanged, evObjectModified};

    Drag({220, 340}, {230, 350});
    EXPECT_EQ(events->Take(changes), EventIds{evObjectModified});

    Drag({230, 350}, {230, 410});
    EXPECT_TRUE(Same(events->Last(evArrowDestChanged).Object(1), right));
    EXPECT_EQ(events->Take(changes), (EventIds{evArrowDestChanged, evObjectModified}));
    // The box moves by 80 and the end keeps its place inside it: 230 + 80 = 310.
    below->MoveTo(300, 400);
    EXPECT_EQ(Points(arrow).back(), Point(310, 410));

    diagram->Undo();
    EXPECT_TRUE(Same(Get(arrow, &IArrowItem::get_DestinationBox), right));
    EXPECT_EQ(Points(arrow).back(), Point(230, 350));

    diagram->AddToSelection(arrow.Get());
    Drag({230, 350}, {40, 350});
    EXPECT_EQ(Points(arrow), (Line{{40, 320}, {-5, 263}, {85, 263}, {40, 320}}));
    EXPECT_EQ(events->Take(changes), EventIds{}) << "a loop is made in silence";
}

TEST_F(ArrowMouse, RowsAreEnteredFromTheNearSideAndAnEndMovesFromRowToRow)
{
    const auto first = Table(20, 20, 100, 110), second = Table(300, 20, 100, 110);
    const auto arrow = Relation(first, 0, second, 1);
    // Row 0 is centred at 20 + 22 + 1 + 11 = 54 and row 1 at 54 + 22 = 76. Rows start at 43, so
    // the drop at y 120 is (120 - 43) / 22 = 3.5 rows down, in row 3.
    EXPECT_EQ(Points(arrow), (Line{{120, 54}, {300, 76}})) << "a caption of 22, its line, and rows of 22";

    Drag({300, 76}, {310, 120});
    EXPECT_EQ(Get(arrow, &IArrowItem::get_DestIndex), 3);
    EXPECT_EQ(events->Count(evArrowDestChanged), 1);
}

TEST_F(ArrowMouse, ADroppedEndSnapsToTheOutlineOrToAnAnchor)
{
    const auto arrow = Arrow(left, right);
    arrow->put_SnapToNodeBorder(VARIANT_TRUE);
    // The drop is 6 below the top side and farther from the other three, so it lands on y 400.
    Drag({220, 340}, {245, 406});
    EXPECT_EQ(Points(arrow).back(), Point(245, 400));

    GiveSideAnchors(right);
    diagram->put_SnapToAnchor(saOnCreateOrModify);
    Drag({245, 400}, {243, 352});
    EXPECT_EQ(Points(arrow).back(), Point(240, 360));
    EXPECT_EQ(Get(arrow, &IArrowItem::get_DestAnchor), 3);
}

TEST_F(ArrowMouse, ARefusedDropPutsTheArrowBack)
{
    // This link gives the repeat rule something to refuse further down.
    Arrow(left, below);
    const auto arrow = Arrow(left, right);
    const Line before = Points(arrow);
    const auto isRefused = [&](Point drop) {
        // Each try starts from the original end, which works because the refusal before it put the
        // arrow back.
        Drag(before.back(), drop);
        return Points(arrow) == before;
    };

    EXPECT_TRUE(isRefused({140, 240})) << "no node";
    diagram->put_AllowRefLinks(VARIANT_FALSE);
    EXPECT_TRUE(isRefused({40, 350}));
    diagram->put_AllowLinksRepeat(VARIANT_FALSE);
    EXPECT_TRUE(isRefused({240, 420}));
    for (EventId request : {evRequestAttachArrow, evArrowModifying})
    {
        events->Veto(request);
        EXPECT_TRUE(isRefused({240, 350}));
        events->On(request, nullptr);
    }
    arrow->put_AllowMoveEnd(VARIANT_FALSE);
    EXPECT_TRUE(isRefused({240, 350}));
}

TEST_F(ArrowMouse, ADraggedPointTakesItsNeighboursAlongAsTheStyleDemands)
{
    diagram->put_AllowUnconnectedArrows(VARIANT_TRUE);
    const auto pulled = [&](const Line& points, EArrowStyle style, size_t handle, Point to) {
        const auto arrow = FreeArrow(points, style);
        Pull(points[handle], to);
        return Points(arrow);
    };
    const auto waveWith = [](Point before, Point joint, Point after) {
        return Line{kWave[0], kWave[1], before, joint, after, kWave[5], kWave[6]};
    };

    // The opposite neighbour is mirrored about the joint: 2 * 200 - 160 = 240 and 2 * 200 - 120 =
    // 280. Dragging the joint itself shifts both neighbours by the same (10, -10).
    EXPECT_EQ(pulled(kWave, asBezier, 2, {160, 120}), waveWith({160, 120}, {200, 200}, {240, 280}));
    EXPECT_EQ(pulled(kWave, asBezier, 4, {250, 260}), waveWith({150, 140}, {200, 200}, {250, 260}));
    EXPECT_EQ(pulled(kWave, asBezier, 3, {210, 190}), waveWith({180, 90}, {210, 190}, {240, 290}));
    EXPECT_EQ(pulled({{100, 100}, {200, 100}}, asHRigid, 1, {250, 160}), (Line{{100, 100}, {250, 100}}));
    EXPECT_EQ(pulled({{100, 100}, {100, 200}}, asVRigid, 0, {150, 60}), (Line{{100, 60}, {100, 200}}));

    EXPECT_EQ(pulled(kStep, asPerpendicular, 1, {240, 110}), (Line{{100, 100}, {240, 100}, {240, 200}, {300, 200}}));
    EXPECT_EQ(pulled(kStep, asPerpendicular, 3, {340, 260}), (Line{{100, 100}, {200, 100}, {200, 260}, {340, 260}}));
    EXPECT_EQ(pulled(kStep, asPerpendicular, 3, {160, 300}), (Line{{100, 100}, {100, 200}, {160, 200}, {160, 300}}));
    // The pull ends 10 across and 50 down from the start. The arrow turns to leave it vertically,
    // and the middle segment lies at the dragged y 150.
    EXPECT_EQ(pulled(kStep, asPerpendicular, 1, {110, 150}), (Line{{100, 100}, {100, 150}, {300, 150}, {300, 200}}));

    const Line detour{{100, 100}, {150, 100}, {150, 200}, {300, 200}, {300, 100}};
    EXPECT_EQ(pulled(detour, asPerpendicular, 1, {110, 150}),
              (Line{{100, 100}, {110, 100}, {110, 200}, {300, 200}, {300, 100}}))
        << "with both ends level there is no diagonal to mirror about";
}

TEST_F(ArrowMouse, PullingAcrossAnEndSegmentAddsOneAndPullingBackRemovesIt)
{
    diagram->put_ArrowsSplittable(VARIANT_TRUE);
    const auto first = FreeArrow(kStep, asPerpendicular);
    // The same pull turned the whole arrow in the test above. With splitting allowed it adds a
    // segment at the start, and the far end keeps its shape.
    Pull(kStep[1], {110, 150});
    EXPECT_EQ(Points(first), (Line{{100, 100}, {100, 150}, {200, 150}, {200, 200}, {300, 200}}));

    const auto last = FreeArrow(kStep, asPerpendicular);
    MouseDown(kStep[2]);
    MouseMove({290, 150});
    EXPECT_EQ(Points(last), (Line{{100, 100}, {200, 100}, {200, 150}, {300, 150}, {300, 200}}));
    // The button is still down, so the added segment goes again within the same drag.
    MouseMove({350, 195});
    MouseUp({350, 195});
    EXPECT_EQ(Points(last), (Line{{100, 100}, {350, 100}, {350, 200}, {300, 200}}));

    const auto refused = FreeArrow(kStep, asPerpendicular);
    events->Veto(evArrowModifying);
    Pull(kStep[1], {110, 150});
    EXPECT_EQ(Points(refused), kStep);
    EXPECT_EQ(Get(refused, &IArrowItem::get_Segments), 3);
}

TEST_F(ArrowMouse, EscapeTakesBackADragAndTheSegmentThatItAdded)
{
    diagram->put_ArrowsSplittable(VARIANT_TRUE);
    const auto arrow = FreeArrow(kStep, asPerpendicular);
    MouseDown(kStep[1]);
    MouseMove({110, 150});
    // Unless the segment was added first, the rest would prove nothing. After Escape the move and
    // the release must change nothing.
    ASSERT_EQ(Get(arrow, &IArrowItem::get_Segments), 4);
    Key(VK_ESCAPE);
    MouseMove({120, 160});
    MouseUp({120, 160});
    EXPECT_EQ(Points(arrow), kStep);
    EXPECT_EQ(Get(arrow, &IArrowItem::get_Segments), 3);
    EXPECT_EQ(events->Count(evObjectModified), 0);
}

TEST_F(ArrowMouse, SegmentsAreSplitAndMergeAgain)
{
    diagram->put_ArrowsSplittable(VARIANT_TRUE);
    const auto stepped = FreeArrow(kStep, asPerpendicular);
    Drag({130, 100}, {150, 60});
    EXPECT_EQ(Points(stepped), (Line{{100, 100}, {150, 100}, {150, 60}, {200, 60}, {200, 200}, {300, 200}}));
    Drag({150, 60}, {150, 100});
    EXPECT_EQ(Points(stepped), kStep);

    const auto straight = FreeArrow({{100, 250}, {450, 250}});
    Drag({200, 250}, {200, 240});
    EXPECT_EQ(Points(straight), (Line{{100, 250}, {200, 240}, {450, 250}})) << "35 times 10 is not below 350";
    // The point is now 9 off the straight line between the ends: 35 * 9 = 315 is below 350, so the
    // two segments merge.
    Drag({200, 240}, {220, 241});
    EXPECT_EQ(Get(straight, &IArrowItem::get_Segments), 1);
}

TEST_F(ArrowMouse, AnAttachedItemStaysWithItsPointAcrossASplit)
{
    diagram->put_ArrowsSplittable(VARIANT_TRUE);
    const auto note = Box(300, 60, 20, 20);
    const auto arrow = FreeArrow({{100, 100}, {300, 100}, {300, 200}});
    Get(diagram, &IDiagrex::CreateGroup, arrow.Get())->AttachToArrowPoint(note.Get(), 1);

    // The split puts a new point before the attached one, whose index goes from 1 to 2. The second
    // drag shows that the note follows the point and not the number.
    Drag({200, 100}, {200, 40});
    EXPECT_EQ(Bounds(note).TopLeft(), Point(300, 60));
    Drag({300, 100}, {350, 120});
    EXPECT_EQ(Bounds(note).TopLeft(), Point(350, 80));
}

TEST_F(ArrowMouse, UndoingASplitKeepsAnAttachedItemOnItsPoint)
{
    diagram->put_ArrowsSplittable(VARIANT_TRUE);
    const auto note = Box(320, 200, 20, 20);
    const auto arrow = FreeArrow({{100, 100}, {300, 100}, {300, 200}});
    Get(diagram, &IDiagrex::CreateGroup, arrow.Get())->AttachToArrowPoint(note.Get(), 2);
    diagram->put_UndoDepth(10);
    const auto noteFollowsTheEnd = [&] {
        const Rect before = Bounds(note);
        // Looks up the last point afresh, since it is index 2 after the undo and 3 after the redo.
        const long last = Get(arrow, &IArrowItem::get_CtrlPtCount) - 1;
        arrow->put_CtrlPtY(last, Points(arrow).back().y + 10);
        arrow->Update();
        return Bounds(note) == before + Point(0, 10);
    };

    Drag({200, 100}, {200, 40});
    while (Get(diagram, &IDiagrex::UndoPossible))
        diagram->Undo();
    EXPECT_TRUE(noteFollowsTheEnd());
    while (Get(diagram, &IDiagrex::RedoPossible))
        diagram->Redo();
    // Fails if moving the point in between had cost the redo, as the loop would then end at once
    // with three points.
    ASSERT_EQ(Points(arrow).size(), 4u);
    EXPECT_TRUE(noteFollowsTheEnd());
}

TEST_F(ArrowMouse, ASinkMayClearOrReshapeInAnyEventOfADrag)
{
    for (EventId id : {evArrowModifying, evRequestAttachArrow, evArrowDestChanged, evObjectModified})
    {
        diagram->ClearAll();
        Box(220, 200, 40, 40);
        const auto from = Box(20, 20, 40, 40);
        Arrow(from, Box(220, 20, 40, 40));
        events->On(id, [&](const Event&) { diagram->ClearAll(); });
        Drag({220, 40}, {240, 220});
        events->On(id, nullptr);
        // Zero also proves that the event came, as otherwise the arrow would still be there.
        EXPECT_EQ(ArrowCount(), 0) << id;
    }

    const auto arrow = FreeArrow(kWave, asBezier);
    // One curve segment has 4 points, so index 5, the dragged one, no longer exists.
    events->On(evArrowModifying, [&](const Event&) { arrow->put_Segments(1); });
    Drag(kWave[5], {280, 320});
    EXPECT_EQ(Points(arrow), kWave) << "the dragged point is gone, so the drag is cancelled";
}
}  // namespace
