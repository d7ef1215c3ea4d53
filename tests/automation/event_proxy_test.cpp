// How events reach their sinks. The recorder checks the packing of every event in every test.
#include "support/diagram.h"

namespace
{
class EventProxy : public DiagramTest
{
protected:
    // Runs once the base fixture has made the diagram and the members below exist, so `point` can
    // be filled here.
    EventProxy() { Query<IConnectionPointContainer>(diagram)->FindConnectionPoint(DIID__IDiagrexEvents, &point); }

    // Returns the cookie that Unadvise needs.
    DWORD Advise(const ComPtr<EventRecorder>& sink) { return Get(point, &IConnectionPoint::Advise, sink.Get()); }
    long BoxCount() const { return Get(Get(diagram, &IDiagrex::get_boxes), &IBoxes::get_count); }

    ComPtr<IConnectionPoint> point;
    // Neither is connected yet. Each test chooses when they join, and they are then served after
    // the fixture's own `events`.
    ComPtr<EventRecorder> second = MakeCom<EventRecorder>(), third = MakeCom<EventRecorder>();
};

TEST_F(EventProxy, SinksShareTheAnswerAndTheLastWriterDecides)
{
    Advise(second);
    events->Veto(evRequestCreateBox);
    second->On(evRequestCreateBox, [](const Event& event) {
        // The flag is passed by reference from sink to sink, so the second already sees the veto
        // of the first.
        EXPECT_EQ(*event.arguments[1].pboolVal, VARIANT_FALSE);
        *event.arguments[1].pboolVal = 1;
    });
    Drag({20, 20}, {80, 80});
    EXPECT_EQ(BoxCount(), 1);

    // Joins last, so its veto overrides the 1 written by `second` and the count stays at 1. That 1
    // counted as consent although VARIANT_TRUE is -1.
    Advise(third);
    third->Veto(evRequestCreateBox);
    Drag({200, 20}, {280, 80});
    EXPECT_EQ(BoxCount(), 1);
}

TEST_F(EventProxy, ALaterSinkGetsTheSameWrapperEvenAfterTheItemIsDeleted)
{
    Advise(second);
    // The first sink deletes the box while the event is still on its way to the second.
    events->On(evBoxSelected, [&](const Event&) { diagram->ClearAll(); });
    Box(0, 0, 50, 50);
    const auto box = second->Last(evBoxSelected).Object<IBoxItem>();
    EXPECT_EQ(box, events->Last(evBoxSelected).Object<IBoxItem>());
    EXPECT_HRESULT_FAILED(box->Repaint());
}

TEST_F(EventProxy, SinksComeAndGoInsideAnEvent)
{
    const DWORD cookie = Advise(second);
    events->On(evDocModified, [&](const Event&) {
        // `second` leaves before its turn and misses this event. `third` takes over the freed
        // cookie, and with it the place in line, so it still receives the same event.
        point->Unadvise(cookie);
        EXPECT_EQ(Advise(third), cookie);
        // Removes the handler so that a later change does not run the swap again with a cookie
        // that now belongs to `third`.
        events->On(evDocModified, nullptr);
    });
    Box(0, 0, 50, 50);
    EXPECT_EQ(second->Count(evDocModified), 0);
    EXPECT_EQ(third->Count(evDocModified), 1);
}

TEST_F(EventProxy, ADeletedItemCanStillBeReadAndItsArrowsCanBeSilenced)
{
    // Links a new box and table, deletes one of the two, and returns the deletion events in the
    // order they came. Taking them also clears them, so each call sees only its own.
    const auto deleteLinked = [&](bool tables) {
        const auto from = Box(0, 0, 40, 40);
        const auto table = Table(200, 200, 100, 100);
        from->put_Tag(7);
        Get(diagram, &IDiagrex::CreateLink, table.Get(), 0, from.Get(), VARIANT_TRUE);
        diagram->DeleteItem(tables ? Query<IDispatch>(table).Get() : from.Get());
        return events->Take({evArrowDeleted, evBoxDeleted, evTableDeleted});
    };
    // Reads the tag from inside the event, where the wrapper must still answer for the box being
    // deleted.
    events->On(evBoxDeleted,
               [](const Event& event) { EXPECT_EQ(Get(event.Object<IBoxItem>(), &IBoxItem::get_Tag), 7); });
    EXPECT_EQ(deleteLinked(false), (EventIds{evArrowDeleted, evBoxDeleted}));

    diagram->put_EventFlags(fNoArrowEventsWhenBoxDeleted, VARIANT_TRUE);
    EXPECT_EQ(deleteLinked(false), EventIds{evBoxDeleted});
    // The flag covers arrows lost with a box only. Those lost with a table are still reported.
    EXPECT_EQ(deleteLinked(true), (EventIds{evArrowDeleted, evTableDeleted}));
    // Two tables and one box are left over from the calls above, so there is something to clear,
    // yet no deletion is reported for them.
    diagram->ClearAll();
    EXPECT_EQ(events->Take({evBoxDeleted, evTableDeleted}), EventIds{});
}

TEST_F(EventProxy, ClicksAreReportedByKindAndRelativeToTheirItem)
{
    const auto box = Box(100, 20, 60, 60);
    const auto table = Table(300, 20, 100, 110);
    const auto arrow = Arrow(Box(20, 200, 40, 40), Box(300, 200, 40, 40));
    const auto line = Get(diagram, &IDiagrex::CreateDecorationLine, 20, 300, 120, 400);
    // Each row holds where to click, the two events expected, the item they name and the numbers
    // they report. For the box at (100, 20), a click at (110, 40) reports (10, 20).
    const struct
    {
        Point point;
        EventId click, doubleClick;
        ComPtr<IDispatch> item;
        Point reported;
    } cases[] = {
        {{110, 40}, evBoxClicked, evBoxDblClicked, box, {10, 20}},
        {{320, 30}, evTableClicked, evTableDblClicked, table, {20, 10}},
        {{370, 95}, evTableCellClicked, evTableCellDblClicked, table, {2, 1}},  // row, column
        {{150, 220}, evArrowClicked, evArrowDblClicked, arrow, Point(150, 220) - Bounds(arrow).TopLeft()},
        {{60, 340}, evDecorationClicked, evDecorationDblClicked, line, {42, 42}},  // its bounds take in the pen
        {{500, 400}, evClicked, evDblClicked, nullptr, {500, 400}},
    };
    // The `point` bound here hides the fixture's connection point inside the loop.
    for (const auto& [point, click, doubleClick, item, reported] : cases)
    {
        // A double click also raises the single click event, so one gesture serves both checks.
        DoubleClick(point, 0, Button::Right);
        for (const EventId id : {click, doubleClick})
        {
            const Event& event = events->Last(id);
            // Item events carry the item first, which moves the button and the coordinates up by
            // one. A click on empty space has no item, and its button comes at 0.
            const size_t button = item ? 1 : 0;
            SCOPED_TRACE(testing::PrintToString(id));
            EXPECT_TRUE(!item || Same(event.Object(), item));
            EXPECT_EQ(event.Number(button), mbRight);
            EXPECT_EQ(Point(event.Number(button + 1), event.Number(button + 2)), reported);
        }
    }
}

TEST_F(EventProxy, TablesAndLinesHaveTheirOwnEvents)
{
    // Undo needs a depth before the line is made. Undoing the creation then counts as a deletion
    // and raises its event.
    diagram->put_UndoDepth(5);
    const auto line = Get(diagram, &IDiagrex::CreateDecorationLine, 20, 300, 120, 400);
    diagram->Undo();
    EXPECT_TRUE(Same(events->Last(evDecorationDeleted).Object(), line));

    const auto table = Table(300, 20, 100, 110);
    const auto box = Box(20, 20, 40, 40);
    diagram->put_DragDropMode(drRequestAccept);
    events->Veto(evRequestDropInTable);
    // Starts inside the box and ends inside the table. The drop is vetoed, so the box must be back
    // at its old place.
    Drag({40, 40}, {350, 70});
    EXPECT_EQ(events->Last(evRequestDropInTable).Number(0), dtBox);
    EXPECT_TRUE(Same(events->Last(evRequestDropInTable).Object(1), table));
    EXPECT_EQ(Bounds(box).TopLeft(), Point(20, 20));
}

// A diagram in which as many members as possible raise events.
struct Scene : HostedDiagram
{
    // The body runs after the members below are built, so it can already connect them.
    Scene() : HostedDiagram(Hosting::None)
    {
        box->PutInContainer(Box(0, 300, 200, 200).Get());
        group->AttachToArrowSegment(label.Get(), 2);
        Relation(table, 1, other, 1);
        // Gives the Undo step below something to take back.
        diagram->put_UndoDepth(5);
        for (IDispatch* item : std::initializer_list<IDispatch*>{box.Get(), arrow.Get(), table.Get()})
            diagram->AddToSelection(item);
    }

    ComPtr<IArrowItem> WithSegments(ComPtr<IArrowItem> link)
    {
        // Done while the member is being initialised, so the arrow has three segments before the
        // constructor body attaches the label to segment 2.
        link->put_Segments(3);
        return link;
    }

    // The order of these members matters: the arrow needs both boxes, and the group needs the
    // arrow.
    ComPtr<IBoxItem> box = Box(0, 0, 40, 40), target = Box(300, 0, 40, 40), label = Box(100, 0, 9, 9);
    ComPtr<ITableItem> table = Table(0, 100, 100, 110), other = Table(300, 100, 100, 110);
    ComPtr<IArrowItem> arrow = WithSegments(Arrow(box, target));
    ComPtr<IGroupItem> group = Get(diagram, &IDiagrex::CreateGroup, arrow.Get());
};

using ReentrantSinks = ServerTest;

TEST_F(ReentrantSinks, MayDestroyAnythingInsideAMemberOfAWrapper)
{
    using Step = void (*)(Scene&);
    // Calls that each must raise at least one event. The lambdas capture nothing, so they convert
    // to plain function pointers.
    const Step calls[] = {
        [](Scene& s) { Get(s.box, &IBoxItem::Clone); },
        [](Scene& s) { s.target->PutInContainer(s.box.Get()); },
        [](Scene& s) { s.table->PutInContainer(s.target.Get()); },
        [](Scene& s) { s.box->RemoveFromContainer(); },
        [](Scene& s) { s.box->Collapse(); },
        [](Scene& s) { s.box->put_Visible(VARIANT_FALSE); },
        [](Scene& s) { s.table->put_Locked(VARIANT_TRUE); },
        [](Scene& s) { s.arrow->put_Visible(VARIANT_FALSE); },
        [](Scene& s) { s.arrow->put_Segments(1); },
        [](Scene& s) { s.group->put_Visible(VARIANT_FALSE); },
        [](Scene& s) { s.group->DeleteSubordinates(); },
        [](Scene& s) { s.group->Detach(s.label.Get()); },
        [](Scene& s) { s.table->AddRelation(0, rlManyToOne, s.other.Get(), 0, nullptr); },
        [](Scene& s) { s.table->BreakRelation(1, rlManyToOne, s.other.Get()); },
        [](Scene& s) { s.table->ChangeRelation(s.arrow.Get(), 2, rlOneToMany); },
        [](Scene& s) { s.table->DeleteRow(1); },
        [](Scene& s) { s.table->put_RowsCount(0); },
        [](Scene& s) { s.table->put_CurrScrollRow(2); },
    };
    // What a sink does to the scene in the middle of such a call. ReleaseDiagram drops the control
    // itself while one of its wrappers is still running.
    const Step attacks[] = {
        [](Scene& s) { s.diagram->ClearAll(); },
        [](Scene& s) { s.ReleaseDiagram(); },
        [](Scene& s) { s.diagram->Undo(); },
        [](Scene& s) {
            for (IDispatch* item : std::initializer_list<IDispatch*>{s.box.Get(), s.target.Get(), s.table.Get()})
                s.diagram->DeleteItem(item);
        },
    };
    for (const Step& call : calls)
        for (const Step& attack : attacks)
        {
            // Built anew for each pair, because the step before may have left nothing to work on.
            Scene scene;
            bool attacked = false;
            scene.events->OnEvery([&](const Event&) {
                // The flag is set before the step runs, so the events that the step itself raises
                // do not start it again.
                if (!std::exchange(attacked, true))
                    attack(scene);
            });
            call(scene);
            // Without an event nothing would have been destroyed and the pair would pass without
            // testing anything. The pointer difference gives the index of the call.
            EXPECT_TRUE(attacked) << "call " << &call - calls << " raised no event";
            // `attacked` dies before `scene` does, so an event raised while the scene is torn down
            // must not reach a handler that refers to it.
            scene.events->OnEvery(nullptr);
        }
}
}  // namespace
