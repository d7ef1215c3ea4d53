// How events reach their sinks. The recorder checks the packing of every event in every test.
#include "support/diagram.h"

namespace
{
class EventProxy : public DiagramTest
{
protected:
    EventProxy() { Query<IConnectionPointContainer>(diagram)->FindConnectionPoint(DIID__IDiagrexEvents, &point); }

    DWORD Advise(const ComPtr<EventRecorder>& sink) { return Get(point, &IConnectionPoint::Advise, sink.Get()); }
    long BoxCount() const { return Get(Get(diagram, &IDiagrex::get_boxes), &IBoxes::get_count); }

    ComPtr<IConnectionPoint> point;
    ComPtr<EventRecorder> second = MakeCom<EventRecorder>(), third = MakeCom<EventRecorder>();
};

TEST_F(EventProxy, SinksShareTheAnswerAndTheLastWriterDecides)
{
    Advise(second);
    events->Veto(evRequestCreateBox);
    second->On(evRequestCreateBox, [](const Event& event) {
        EXPECT_EQ(*event.arguments[1].pboolVal, VARIANT_FALSE);
        *event.arguments[1].pboolVal = 1;
    });
    Drag({20, 20}, {80, 80});
    EXPECT_EQ(BoxCount(), 1);

    Advise(third);
    third->Veto(evRequestCreateBox);
    Drag({200, 20}, {280, 80});
    EXPECT_EQ(BoxCount(), 1);
}

TEST_F(EventProxy, ALaterSinkGetsTheSameWrapperEvenAfterTheItemIsDeleted)
{
    Advise(second);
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
        point->Unadvise(cookie);
        EXPECT_EQ(Advise(third), cookie);
        events->On(evDocModified, nullptr);
    });
    Box(0, 0, 50, 50);
    EXPECT_EQ(second->Count(evDocModified), 0);
    EXPECT_EQ(third->Count(evDocModified), 1);
}

TEST_F(EventProxy, ADeletedItemCanStillBeReadAndItsArrowsCanBeSilenced)
{
    const auto deleteLinked = [&](bool tables) {
        const auto from = Box(0, 0, 40, 40);
        const auto table = Table(200, 200, 100, 100);
        from->put_Tag(7);
        Get(diagram, &IDiagrex::CreateLink, table.Get(), 0, from.Get(), VARIANT_TRUE);
        diagram->DeleteItem(tables ? Query<IDispatch>(table).Get() : from.Get());
        return events->Take({evArrowDeleted, evBoxDeleted, evTableDeleted});
    };
    events->On(evBoxDeleted,
               [](const Event& event) { EXPECT_EQ(Get(event.Object<IBoxItem>(), &IBoxItem::get_Tag), 7); });
    EXPECT_EQ(deleteLinked(false), (EventIds{evArrowDeleted, evBoxDeleted}));

    diagram->put_EventFlags(fNoArrowEventsWhenBoxDeleted, VARIANT_TRUE);
    EXPECT_EQ(deleteLinked(false), EventIds{evBoxDeleted});
    EXPECT_EQ(deleteLinked(true), (EventIds{evArrowDeleted, evTableDeleted}));
    diagram->ClearAll();
    EXPECT_EQ(events->Take({evBoxDeleted, evTableDeleted}), EventIds{});
}

// A diagram in which as many members as possible raise events.
struct Scene : HostedDiagram
{
    Scene() : HostedDiagram(Hosting::None)
    {
        box->PutInContainer(Box(0, 300, 200, 200).Get());
        group->AttachToArrowSegment(label.Get(), 2);
        Relation(table, 1, other, 1);
        diagram->put_UndoDepth(5);
        for (IDispatch* item : std::initializer_list<IDispatch*>{box.Get(), arrow.Get(), table.Get()})
            diagram->AddToSelection(item);
    }

    ComPtr<IArrowItem> WithSegments(ComPtr<IArrowItem> link)
    {
        link->put_Segments(3);
        return link;
    }

    ComPtr<IBoxItem> box = Box(0, 0, 40, 40), target = Box(300, 0, 40, 40), label = Box(100, 0, 9, 9);
    ComPtr<ITableItem> table = Table(0, 100, 100, 110), other = Table(300, 100, 100, 110);
    ComPtr<IArrowItem> arrow = WithSegments(Arrow(box, target));
    ComPtr<IGroupItem> group = Get(diagram, &IDiagrex::CreateGroup, arrow.Get());
};

using ReentrantSinks = ServerTest;

TEST_F(ReentrantSinks, MayDestroyAnythingInsideAMemberOfAWrapper)
{
    using Step = void (*)(Scene&);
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
            Scene scene;
            bool attacked = false;
            scene.events->OnEvery([&](const Event&) {
                if (!std::exchange(attacked, true))
                    attack(scene);
            });
            call(scene);
            EXPECT_TRUE(attacked) << "call " << &call - calls << " raised no event";
            scene.events->OnEvery(nullptr);
        }
}
}  // namespace
