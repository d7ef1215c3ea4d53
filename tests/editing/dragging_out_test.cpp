// Drags that leave the control, through OLE's own loop, for a second control beside it.
#include "editing/gestures.h"
#include "platform/timer.h"

namespace
{
class DraggingOut : public Gestures
{
protected:
    DraggingOut()
    {
        // OLE looks for a registered target in the window under the pointer, so the other control
        // must be registered before a drag starts.
        other.diagram->RegisterDragDrop();
        diagram->put_AutoScroll(VARIANT_FALSE);
    }

    // While OLE's loop runs inside `gesture`, takes the pointer to the other control and lets go there.
    void DropOnOther(Point point, const std::function<void()>& gesture)
    {
        int ticks = 0;
        // The gesture does not return while OLE's loop runs, so the timer has to act from inside
        // that loop. Three ticks just place the pointer, which lets the target see the drag, and
        // from the fourth on the mouse button counts as released.
        Timer hand([&] {
            const Point target = other.ToScreen(point);
            SetCursorPos(target.x, target.y);
            BYTE allUp[256]{};
            if (++ticks > 3)
                SetKeyboardState(allUp);
        });
        hand.Start(60);
        gesture();
    }

    HostedDiagram other{Hosting::Windowed, {850, 100}};
};
}  // namespace

TEST_F(DraggingOut, ACopyLeavesTheItemWhereItWasAndAMoveDeletesIt)
{
    diagram->put_ExtrnDragDrop(VARIANT_TRUE);
    const auto box = Box(100, 100, 60, 40), beside = Box(100, 200, 60, 40);
    const auto dragOut = [&](std::initializer_list<IDispatch*> items) {
        Select(items);
        BeginDrag({130, 120}, {600, 120});
        // This move takes the pointer out of the control and runs the whole OLE drag before it
        // returns.
        DropOnOther({200, 200}, [&] { MouseMove({660, 120}); });
        MouseUp({660, 120});
    };

    dragOut({box.Get()});
    EXPECT_EQ(Bounds(box), Rect(100, 100, 160, 140));
    EXPECT_EQ(Bounds(Get(other.diagram, &IDiagrex::get_ActiveBox)), Rect(170, 180, 230, 220));

    other.diagram->put_DragDropMode(drProgrControl);
    // The box dropped first now covers {200, 200}, so the second drag raises the box events.
    // Answering move there makes the source delete what it dragged.
    for (const EventId id : {evDragOverBox, evDropInBox})
        other.events->On(id, [](const Event& event) { event.Answer(DROPEFFECT_MOVE); });
    dragOut({box.Get(), beside.Get()});
    EXPECT_EQ(BoxCount(), 0);
    EXPECT_EQ(events->Take({evSelObjAdded, evSelObjRemoved, evBoxSelectionLost}), EventIds{});
    diagram->Undo();
    // The deletions are separate undo actions, so the box deleted last comes back first.
    EXPECT_EQ(Bounds(BoxNumber(0)), Rect(100, 200, 160, 240));
    diagram->Undo();
    EXPECT_EQ(BoxCount(), 2);
}

TEST_F(DraggingOut, ACellsTextGoesInsteadOfANewArrowWhenTheHostAllows)
{
    const auto target = other.Box(180, 180, 60, 40);
    Table(50, 50, 100, 110)->SetText(1, 2, Bstr(L"carried"));
    Select({});
    diagram->put_EventFlags(fTableCellStartDrag, VARIANT_TRUE);
    events->On(evTableCellStartDrag, [](const Event& event) { event.Answer(true); });

    // Pressing the button in the cell is enough to start the drag, with no mouse move needed.
    DropOnOther({200, 200}, [&] { MouseDown({125, 127}); });
    EXPECT_EQ(events->Last(evTableCellStartDrag).Number(1), 2);
    EXPECT_EQ(Get(target, &IBoxItem::get_Text), L"carried");
    EXPECT_EQ(ArrowCount(), 0);
    // OLE's loop consumed the release of the button, so the control must not be left holding the
    // mouse capture.
    EXPECT_EQ(GetCapture(), nullptr);
}
