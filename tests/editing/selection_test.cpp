// Finding, clicking and selecting items.
#include "editing/gestures.h"

namespace
{
// Starts with three boxes in a row, the behavior bhModify and an empty selection. SelectionEvents
// takes the record away, so successive calls in a test see what happened since the one before.
class Selecting : public Gestures
{
protected:
    Selecting()
    {
        diagram->put_Behavior(bhModify);
        Select({});
    }

    EventIds SelectionEvents()
    {
        return events->Take({evRequestSelectBox, evBoxSelected, evBoxSelectionLost, evSelObjAdded, evSelObjRemoved,
                             evSelectionChanged});
    }

    // Members are initialised before the constructor body and in this order, so a, b and c get the
    // drawing indexes 0, 1 and 2 that ZIndices reports. Whatever creating them has selected is
    // cleared in the body.
    const ComPtr<IBoxItem> a = Box(20, 20, 40, 40), b = Box(120, 20, 40, 40), c = Box(220, 20, 40, 40);
    const Point onA{40, 40}, onB{140, 40}, onC{240, 40}, onNothing{400, 400};
};

using Finding = Gestures;
}  // namespace

TEST_F(Selecting, AClickSelectsOneItemUnlessTheHostRefuses)
{
    Click(onA);
    EXPECT_EQ(SelectionEvents(), (EventIds{evRequestSelectBox, evBoxSelected, evSelectionChanged}));
    Click(onB);
    EXPECT_EQ(SelectionEvents(), (EventIds{evRequestSelectBox, evBoxSelectionLost, evBoxSelected, evSelectionChanged}));

    events->Veto(evRequestSelectBox);
    Click(onC);
    EXPECT_EQ(SelectionEvents(), EventIds{evRequestSelectBox});
    EXPECT_TRUE(Same(ActiveBox(), b));

    c->put_Locked(VARIANT_TRUE);
    // A locked box is not picked; the click drops the selection, as one on empty ground does.
    Click(onC);
    EXPECT_FALSE(ActiveBox());
    diagram->put_Dirty(VARIANT_FALSE);
    Click(onNothing);
    EXPECT_FALSE(IsDirty());
}

TEST_F(Selecting, ControlClickAddsAndRemoves)
{
    Click(onA);
    events->Clear();
    // So far a was the single selected item. As the second joins, both are named as members, then
    // the active role passes from a to b.
    Click(onB, kControlKey);
    EXPECT_EQ(SelectionEvents(), (EventIds{evRequestSelectBox, evSelObjAdded, evSelObjAdded, evBoxSelectionLost,
                                           evBoxSelected, evSelectionChanged}));
    Click(onC, kControlKey);
    EXPECT_EQ(SelectedBoxCount(), 3);
    events->Clear();

    // Taking out the active item hands the active role to a, the first of those that remain.
    Click(onC, kControlKey);
    EXPECT_EQ(SelectionEvents(),
              (EventIds{evRequestSelectBox, evSelObjRemoved, evBoxSelectionLost, evBoxSelected, evSelectionChanged}));
    EXPECT_TRUE(Same(ActiveBox(), a));
    // Undo builds the selection again, the active item first, and names each item that joins it.
    diagram->Undo();
    EXPECT_TRUE(Same(ActiveBox(), c));
    EXPECT_EQ(SelectedBoxCount(), 3);
    EXPECT_EQ(events->ZIndices(evSelObjAdded), (std::vector<long>{2, 0, 1}));
    EXPECT_EQ(SelectionEvents(), (EventIds{evSelObjAdded, evSelObjAdded, evSelObjAdded}));

    // The items that stay in the dropped multi-selection are not reported one by one.
    Click(onNothing);
    EXPECT_EQ(SelectedBoxCount(), 0);
    EXPECT_EQ(SelectionEvents(), (EventIds{evBoxSelectionLost, evSelectionChanged}));
    diagram->put_AllowMultiSel(VARIANT_FALSE);
    Click(onA, kControlKey);
    Click(onB, kControlKey);
    EXPECT_EQ(SelectedBoxCount(), 1);
    EXPECT_TRUE(Same(ActiveBox(), b));
}

TEST_F(Selecting, UndoBringsBackEachSelection)
{
    // Undo puts the active item first, so only the members count.
    const auto members = [&] {
        std::string names;
        const auto boxes = Get(diagram, &IDiagrex::get_SelectedBoxes);
        for (long index = 0; index < Get(boxes, &IBoxes::get_count); ++index)
        {
            ComPtr<IBoxItem> box;
            boxes->get_Item(index, &box);
            names += Same(box, a) ? 'a' : Same(box, b) ? 'b' : Same(box, c) ? 'c' : '?';
        }
        std::ranges::sort(names);
        return names;
    };
    // Removing breaks the run of additions that the steps before it share.
    const std::vector<std::function<void()>> steps = {
        [&] { diagram->AddToSelection(a.Get()); }, [&] { diagram->AddToSelection(b.Get()); },
        [&] { diagram->AddToSelection(c.Get()); }, [&] { diagram->RemoveFromSelection(a.Get()); },
        [&] { diagram->AddToSelection(a.Get()); }, [&] { diagram->RemoveFromSelection(c.Get()); },
        [&] { diagram->AddToSelection(c.Get()); },
    };
    // seen[k] is the state after k steps, with the empty selection at 0.
    std::vector<std::string> seen{members()};
    for (const auto& step : steps)
    {
        step();
        seen.push_back(members());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", "a", "ab", "abc", "bc", "abc", "ab", "abc"}));

    // The condition compares before it decrements, so the body runs from 6 down to 0 and does not
    // see the unsigned index wrap. Undoing steps[6] must lead to seen[6], the state before that
    // step.
    for (size_t step = steps.size(); step-- > 0;)
    {
        diagram->Undo();
        EXPECT_EQ(members(), seen[step]) << "undone to " << step;
    }
    for (size_t step = 1; step <= steps.size(); ++step)
    {
        diagram->Redo();
        EXPECT_EQ(members(), seen[step]) << "redone to " << step;
    }
}

TEST_F(Selecting, ARubberBandTakesWhatItTouches)
{
    b->put_Locked(VARIANT_TRUE);
    diagram->put_Behavior(bhDiagrex);
    // The band covers 50 to 300 by 50 to 100 and touches a and c; it reaches b as well, which is
    // locked and left out.
    Drag({300, 100}, {50, 50}, kControlKey);
    EXPECT_EQ(SelectionEvents(), (EventIds{evSelObjAdded, evSelObjAdded, evBoxSelected, evSelectionChanged}));
    EXPECT_TRUE(Same(ActiveBox(), a));

    Drag({100, 100}, {150, 50}, kControlKey);  // only the locked box
    EXPECT_EQ(SelectedBoxCount(), 2);
    events->Clear();
    Drag({300, 100}, {250, 50}, kControlKey);
    EXPECT_EQ(SelectedBoxCount(), 1);
    EXPECT_TRUE(Same(ActiveBox(), c));
    // The whole former selection goes before the new one comes, even the item that it keeps.
    EXPECT_EQ(SelectionEvents(), (EventIds{evSelObjRemoved, evSelObjRemoved, evSelObjAdded, evBoxSelectionLost,
                                           evBoxSelected, evSelectionChanged}));

    diagram->put_AllowMultiSel(VARIANT_FALSE);
    // The band touches a and c, but one item may be selected, and a gets the place.
    Drag({300, 100}, {50, 50}, kControlKey);
    EXPECT_EQ(SelectedBoxCount(), 1);
    EXPECT_TRUE(Same(ActiveBox(), a));
}

TEST_F(Selecting, TheCommandsTakeOnlyThisDiagramsItemsAndRaiseNoSelectionChanged)
{
    HostedDiagram other(Hosting::None);
    const auto foreign = other.Box(0, 0, 10, 10);
    EXPECT_EQ(diagram->AddToSelection(foreign.Get()), S_FALSE);
    EXPECT_EQ(diagram->RemoveFromSelection(foreign.Get()), S_FALSE);
    EXPECT_EQ(diagram->AddToSelection(nullptr), S_FALSE);
    EXPECT_EQ(events->Take(), EventIds{});

    diagram->put_AllowMultiSel(VARIANT_FALSE);
    // The commands are not bound by AllowMultiSel: three items go in, one is taken out, two
    // remain.
    Select({a.Get(), b.Get(), c.Get()});
    EXPECT_EQ(diagram->RemoveFromSelection(b.Get()), S_OK);
    EXPECT_EQ(diagram->RemoveFromSelection(b.Get()), S_FALSE);
    EXPECT_EQ(SelectedBoxCount(), 2);
    EXPECT_EQ(SelectionEvents(), EventIds{evSelObjRemoved});
    diagram->ClearSelection();
    EXPECT_EQ(SelectionEvents(), EventIds{});
    EXPECT_EQ(SelectedBoxCount(), 0);

    Select({a.Get(), b.Get()});
    EXPECT_EQ(diagram->RemoveFromSelection(a.Get()), S_OK);
    EXPECT_EQ(SelectionEvents(), EventIds{evSelObjRemoved});
    EXPECT_TRUE(Same(ActiveBox(), b));
}

TEST_F(Finding, NodesComeBeforeArrowsUnlessTheDrawingOrderDecides)
{
    const auto under = Box(150, 80, 40, 40);
    // The arrow runs at height 100 across the box and, made later, lies above it in the drawing
    // order.
    Arrow(Box(10, 80, 40, 40), Box(300, 80, 40, 40));
    diagram->put_Behavior(bhDoNothing);
    const EventIds clicks{evBoxClicked, evArrowClicked, evClicked};
    Click({170, 100});
    EXPECT_EQ(events->Last(evBoxClicked).Number(2), 20);  // from the box's corner
    diagram->put_HitTestPriority(htpZOrder);
    Click({170, 100});
    EXPECT_EQ(events->Take(clicks), (EventIds{evBoxClicked, evArrowClicked}));

    under->put_Locked(VARIANT_TRUE);
    // At 118 the point is still inside the box, which ends at 120, but 18 away from the arrow and
    // so beyond its zone.
    Click({170, 118});
    diagram->put_EventFlags(fNoClickEventsForLockedObjs, VARIANT_TRUE);
    Click({170, 118});
    EXPECT_EQ(events->Take(clicks), (EventIds{evBoxClicked, evClicked}));
}

TEST_F(Finding, TheNearestArrowWithinTheZoneWinsAndTheUpperOneATie)
{
    const auto first = Arrow(Box(10, 80, 40, 40), Box(300, 80, 40, 40));
    const auto second = Arrow(Box(10, 100, 40, 40), Box(300, 100, 40, 40));
    // The arrows run at 100 and 120. At 109 the distances are 9 and 11, so the first wins; at 110
    // both are 10, and the one drawn above wins.
    const auto at = [&](long y) { return Get(diagram, &IDiagrex::GetArrowAt, 170, y); };
    EXPECT_TRUE(Same(at(109), first));
    EXPECT_TRUE(Same(at(110), second));
    first->ZTop();
    EXPECT_TRUE(Same(at(110), first));
    // 15 away from the arrow at 100 is still a hit, 16 is not.
    EXPECT_TRUE(Same(at(85), first));
    EXPECT_FALSE(at(84));
}

TEST_F(Finding, NodeQueriesSkipWhatTheyAreToldTo)
{
    const auto table = Table(20, 20, 100, 100);
    const auto box = Box(20, 20, 100, 100);
    const auto nodeAt = [&](bool skipLocked, bool skipSelected) {
        return Get(diagram, &IDiagrex::ObjectFromPoint, 50, 50, ToVariantBool(skipLocked), ToVariantBool(skipSelected));
    };
    // The box lies exactly over the table and is drawn later, so it is found first unless one of
    // its states is to be skipped.
    Select({box.Get()});
    EXPECT_TRUE(Same(nodeAt(true, false), box));
    EXPECT_TRUE(Same(nodeAt(true, true), table));
    EXPECT_TRUE(Same(Get(diagram, &IDiagrex::GetTableAt, 50, 50), table));

    box->put_Locked(VARIANT_TRUE);
    EXPECT_TRUE(Same(nodeAt(false, false), box));
    // Starts out non-null to show that a miss clears the out pointer.
    IBoxItem* found = box.Get();
    EXPECT_EQ(diagram->GetBoxAt(50, 50, &found), S_FALSE);
    EXPECT_EQ(found, nullptr);
}

TEST_F(Finding, AnExpandButtonTakesThePressOfAnyButton)
{
    diagram->put_BoxesExpandable(VARIANT_TRUE);
    const auto root = Box(100, 100, 60, 60);
    Point button{165, 100};
    // The button stands to the right of the box, whose edge is at 160. The loop walks down that
    // side and stops at 160 at the latest, so it ends even if no button is found.
    while (button.y < 160 && !Get(diagram, &IDiagrex::GetBoxWithInteractorAt, button.x, button.y))
        ++button.y;
    Click(button, 0, Button::Right);
    EXPECT_FALSE(Get(root, &IBoxItem::get_Expanded));
    // The press on the button toggles it back, and the rest of the drag draws no second box.
    Drag(button, {300, 300});
    EXPECT_TRUE(Get(root, &IBoxItem::get_Expanded));
    EXPECT_EQ(BoxCount(), 1);

    diagram->put_StaticMode(VARIANT_TRUE);
    DoubleClick(button);
    EXPECT_TRUE(Get(root, &IBoxItem::get_Expanded));
}

TEST_F(Finding, MouseEventsCarryDocumentPoints)
{
    diagram->put_ZoomFactor(200);
    diagram->ScrollTo(10, 20);
    diagram->put_FireMouseMove(VARIANT_TRUE);
    Click({100, 60}, kShiftKey, Button::Middle);
    Wheel({100, 60}, -120);
    // Zoom 200 halves the window offset, and the scroll position is added: 100 / 2 + 10 = 60 and
    // 60 / 2 + 20 = 50. The move event has its point at argument 0, the others at 2, behind the
    // button or wheel value and the modifier keys.
    for (const auto& [id, first] : {std::pair{evMouseMove, 0}, {evMouseDown, 2}, {evMouseUp, 2}, {evMouseWheel, 2}})
        EXPECT_EQ(Point(events->Last(id).Number(first), events->Last(id).Number(first + 1)), Point(60, 50)) << id;
    EXPECT_EQ(events->Last(evMouseDown).Number(0), mbMiddle);
    EXPECT_EQ(events->Last(evMouseDown).Number(1), 1);
    EXPECT_EQ(events->Last(evMouseWheel).Number(0), -120);
    // The wheel was reported but has not scrolled the view.
    EXPECT_EQ(ScrollPosition(), Point(10, 20));
}
