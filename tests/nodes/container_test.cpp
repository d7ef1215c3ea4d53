/*
 * Checks how a box that holds other boxes places them, wraps itself around them and lets them go,
 * by comparing exact bounds after each change. The fixture supplies one container with a gap of 5,
 * and its helper makes an item far away and puts it in, so a correct place can only come from the
 * layout. The later tests reach the same layout through mouse drags, undo and event sinks. There
 * the order of set-up matters: the undo depth is raised once the boxes stand, so that undoing
 * everything stops at that state and does not take back the boxes themselves.
 */
#include "nodes/boxes.h"
#include "persistence/documents.h"
#include "support/description.h"

namespace
{
class Containers : public BoxTest
{
protected:
    Containers()
    {
        // The container is a member and so exists before this body runs; the gap is therefore set
        // on it as well as on the diagram, from which inner containers without a gap of their own
        // get theirs.
        diagram->put_LayoutGap(5);
        container->put_LayoutGap(5);
    }

    ComPtr<IBoxItem> BoxIn(const ComPtr<IBoxItem>& outer, long width, long height)
    {
        // The item starts at (400, 300), clear of the container, so that a test can tell whether
        // the layout moved it or, as with a custom layout, left it alone.
        auto box = Box(400, 300, width, height);
        ThrowIfFailed(box->PutInContainer(outer.Get()));
        return box;
    }

    const ComPtr<IBoxItem> container = Box(100, 100, 60, 20);
};

TEST_F(Containers, EachLayoutLinesUpTheItemsAndWrapsThem)
{
    struct Case
    {
        ELayoutStyle style;
        Point first, second, end;
    };
    // In a column the container keeps its height of 20 as a heading: the first item starts at 120,
    // the second at 120 + 10 + 5 = 135, and the bottom is 135 + 30 + 5 = 170. In a row it keeps
    // its width of 60 instead: the items start at x 160 and 160 + 40 + 5 = 205. Centring puts the
    // narrow item at 105 + (40 - 20) / 2 = 115.
    const Case cases[] = {{lsVerticalCentered, {105, 120}, {115, 135}, {150, 170}},
                          {lsVerticalLeft, {105, 120}, {105, 135}, {150, 170}},
                          {lsVerticalRight, {105, 120}, {125, 135}, {150, 170}},
                          {lsHorizontalCentered, {160, 115}, {205, 105}, {230, 140}},
                          {lsHorizontalTop, {160, 105}, {205, 105}, {230, 140}},
                          {lsHorizontalBottom, {160, 125}, {205, 105}, {230, 140}}};
    // The items enter once, before the loop, so each case also shows that a change of style alone
    // lays out the items already inside.
    const auto first = BoxIn(container, 40, 10), second = BoxIn(container, 20, 30);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.style);
        container->put_LayoutStyle(c.style);
        EXPECT_EQ(Bounds(first), RectFromXYWH(c.first.x, c.first.y, 40, 10));
        EXPECT_EQ(Bounds(second), RectFromXYWH(c.second.x, c.second.y, 20, 30));
        EXPECT_EQ(Bounds(container), RectFromPoints({100, 100}, c.end));
    }
}

// A container places a new item from what it measured before, so whatever changed an item in between must show.
TEST_F(Containers, TheNextItemInPlacesAgainWhatChangedSinceTheLastOne)
{
    struct Case
    {
        const char* change;
        ELayoutStyle style;
        std::function<void(IBoxItem& first, IBoxItem& second)> make;
        Rect first, second, third, whole;
    };
    // With a gap of 5 the unchanged column has its tops at 120, 135 and 170. A first item 10
    // taller moves the later ones down by 10. One widened to 50 centres the others within 105 to
    // 155, so the 20 wide item starts at 120 and the 30 wide one at 115. In the row, an item 40
    // high sets the common bottom to 105 + 40 = 145.
    const Case cases[] = {
        {"nothing",
         lsVerticalLeft,
         [](IBoxItem&, IBoxItem&) {},
         {105, 120, 145, 130},
         {105, 135, 125, 165},
         {105, 170, 135, 180},
         {100, 100, 150, 185}},
        {"a taller item",
         lsVerticalLeft,
         [](IBoxItem& first, IBoxItem&) { first.SetSize(40, 20); },
         {105, 120, 145, 140},
         {105, 145, 125, 175},
         {105, 180, 135, 190},
         {100, 100, 150, 195}},
        {"an item moved away",
         lsVerticalLeft,
         [](IBoxItem&, IBoxItem& second) { second.MoveTo(300, 300); },
         {105, 120, 145, 130},
         {105, 135, 125, 165},
         {105, 170, 135, 180},
         {100, 100, 150, 185}},
        {"a wider item",
         lsVerticalLeft,
         [](IBoxItem& first, IBoxItem&) { first.SetRect(0, 0, 50, 10); },
         {105, 120, 155, 130},
         {105, 135, 125, 165},
         {105, 170, 135, 180},
         {100, 100, 160, 185}},
        {"a wider item, centred",
         lsVerticalCentered,
         [](IBoxItem& first, IBoxItem&) { first.SetRect(0, 0, 50, 10); },
         {105, 120, 155, 130},
         {120, 135, 140, 165},
         {115, 170, 145, 180},
         {100, 100, 160, 185}},
        {"a lower item, in a row",
         lsHorizontalBottom,
         [](IBoxItem& first, IBoxItem&) { first.SetSize(40, 40); },
         {160, 105, 200, 145},
         {205, 115, 225, 145},
         {230, 135, 260, 145},
         {100, 100, 265, 150}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.change);
        const auto box = Box(100, 100, 60, 20);
        box->put_LayoutGap(5);
        box->put_LayoutStyle(c.style);
        const auto first = BoxIn(box, 40, 10), second = BoxIn(box, 20, 30);
        // The change falls between two entries, so the third item has to be placed from the new
        // sizes and not from those measured when the second came in.
        c.make(*first.Get(), *second.Get());
        const auto third = BoxIn(box, 30, 10);
        EXPECT_EQ(Bounds(first), c.first);
        EXPECT_EQ(Bounds(second), c.second);
        EXPECT_EQ(Bounds(third), c.third);
        EXPECT_EQ(Bounds(box), c.whole);
        // The cases use the same spot, so the boxes of one must be gone before the next begins.
        diagram->ClearAll();
    }
}

TEST_F(Containers, TheNextItemInSinksTheContainerAgainAndWrapsARotatedItem)
{
    const auto first = BoxIn(container, 40, 10);
    // Raising the container puts it above its first item; the next entry has to send it below
    // again, back to index 0.
    container->ZTop();
    BoxIn(container, 20, 30);
    EXPECT_EQ(Get(container, &IBoxItem::get_ZIndex), 0);
    EXPECT_EQ(Get(first, &IBoxItem::get_ZIndex), 1);

    const auto custom = Box(0, 0, 60, 20);
    custom->put_LayoutGap(5);
    custom->put_LayoutStyle(lsCustom);
    const auto turned = Box(400, 300, 40, 20);
    turned->PutInContainer(custom.Get());
    turned->put_Style(bsShape);
    // The item is turned when it is already inside. Its 40 by 20 box has its centre at (420, 310),
    // so after a quarter turn it covers (410, 290) to (430, 330). With the gap that gives the left
    // 405 and top 285; the unturned bounds would give 395 and 295.
    turned->put_RotationAngle(90);
    Box(500, 400, 20, 20)->PutInContainer(custom.Get());
    EXPECT_TRUE(IsNear(Bounds(custom), {405, 285, 525, 425}));
}

TEST_F(Containers, ACustomLayoutWrapsTheItemsWhereTheyAre)
{
    container->put_LayoutStyle(lsCustom);
    const auto item = BoxIn(container, 40, 20);
    EXPECT_EQ(Bounds(item), Rect(400, 300, 440, 320));
    // The edges lie 5 outside the item, except the right one: the item needs only 445, but the
    // container does not get narrower than its own 60, which gives 395 + 60 = 455.
    EXPECT_EQ(Bounds(container), Rect(395, 295, 455, 325));

    const auto distant = Box(500, 400, 20, 20);
    distant->PutInContainer(container.Get());
    EXPECT_EQ(Bounds(container), Rect(395, 295, 525, 425));
    distant->RemoveFromContainer();
    EXPECT_EQ(Bounds(container), Rect(395, 295, 455, 325));

    // The move shifts the container by (-390, -290), and the item must go with it, from (400, 300)
    // to (10, 10).
    container->MoveTo(5, 5);
    EXPECT_EQ(Bounds(item), Rect(10, 10, 50, 30));
}

TEST_F(Containers, RemovingAnItemClosesItsGapAndKeepsASelectedNeighbour)
{
    const auto first = BoxIn(container, 40, 10), second = BoxIn(container, 20, 30);
    diagram->AddToSelection(second.Get());
    first->RemoveFromContainer();
    EXPECT_EQ(Bounds(second), Rect(105, 120, 125, 150));
    // The container shrinks to the 20 wide item and two gaps, 30 in all, which is less than the 60
    // it had when empty.
    EXPECT_EQ(Bounds(container), Rect(100, 100, 130, 155));
    EXPECT_TRUE(Same(events->Last(evObjRemoveFromContainer).Object(1), first));

    second->RemoveFromContainer();
    // With the last item gone the container is back at its own 60 by 20, so that size has to
    // outlast the layouts in between.
    EXPECT_EQ(Bounds(container), Rect(100, 100, 160, 120));
}

TEST_F(Containers, WithoutAutoResizeNothingMovesUntilItIsAskedFor)
{
    container->put_AutoResizeContainer(VARIANT_FALSE);
    const auto item = BoxIn(container, 40, 10);
    // The entry itself succeeds, but the item stays where it was made until the container is told
    // to fit its children.
    EXPECT_EQ(Bounds(item).TopLeft(), Point(400, 300));
    container->ResizeToFitChildren();
    EXPECT_EQ(Bounds(item).TopLeft(), Point(105, 120));
}

TEST_F(Containers, AContainerSinksBelowItsItems)
{
    const auto late = Box(0, 0, 50, 20);
    // The container was made first and lies below the later box; going into that box has to swap
    // the two.
    container->PutInContainer(late.Get());
    EXPECT_EQ(Get(late, &IBoxItem::get_ZIndex), 0);
    EXPECT_EQ(Get(container, &IBoxItem::get_ZIndex), 1);
}

// The group is made on demand, and stored once something is attached to it.
TEST_F(Containers, ReadingTheItemsOfABoxThatHoldsNoneChangesNoDocument)
{
    const auto saved = Get(diagram, &IDiagrex::SaveToString, VARIANT_FALSE);
    // The group must be usable although the box holds nothing, yet asking for it may not alter
    // what is saved.
    const auto group = Get(container, &IBoxItem::get_ContainedItems);
    ASSERT_TRUE(group);
    EXPECT_TRUE(Get(diagram, &IDiagrex::SaveToString, VARIANT_FALSE) == saved);

    EXPECT_EQ(group->AttachToCorner(Box(110, 110, 10, 10).Get(), 0), S_OK);
    EXPECT_EQ(LoadBytes(diagram, SaveBytes(diagram)), S_OK);
    // The load puts boxes of its own into the diagram, so the attached box is looked up again by
    // its index, one after the container.
    EXPECT_TRUE(Get(BoxAt(diagram, 1), &IBoxItem::get_MasterGroup));
}

TEST_F(Containers, AnInnerContainerThatGrowsKeepsItsPlaceInTheOuterOne)
{
    const auto before = BoxIn(container, 40, 10), inner = BoxIn(container, 40, 10), after = BoxIn(container, 40, 10);
    diagram->AddToSelection(before.Get());
    events->Clear();
    const auto item = BoxIn(inner, 50, 20);

    // The inner box keeps its heading of 10, so its item starts at 135 + 10 = 145 and the box ends
    // at 165 + 5 = 170. The item after it moves to 175 and is centred in the new width of 60, at
    // 105 + 10 = 115.
    EXPECT_EQ(Bounds(inner), Rect(105, 135, 165, 170));
    EXPECT_EQ(Bounds(item), Rect(110, 145, 160, 165));
    EXPECT_EQ(Bounds(after), Rect(115, 175, 155, 185));
    EXPECT_EQ(Bounds(container), Rect(100, 100, 170, 190));
    // One event is for the item entering the inner box. The other, which comes last, is for the
    // inner box, which is placed in the outer one anew after it grew.
    EXPECT_EQ(events->Count(evObjAddToContainer), 2);
    EXPECT_TRUE(Same(events->Last(evObjAddToContainer).Object(1), inner));
}

TEST_F(Containers, DeepNestingIsQuickWhenNobodyListens)
{
    // This diagram is created directly and gets no event sink here, unlike the one the fixture
    // provides.
    const auto script = CreateObject<IDiagrex>(CLSID_Diagrex);
    script->put_AlignToGrid(VARIANT_FALSE);
    script->put_LayoutGap(5);
    const auto outermost = Get(script, &IDiagrex::CreateBox, 0, 0, 40, 10);
    auto innermost = outermost;
    for (int level = 0; level < 40; ++level)
    {
        const auto box = Get(script, &IDiagrex::CreateBox, 0, 0, 40, 10);
        box->PutInContainer(innermost.Get());
        innermost = box;
    }
    // Each of the 40 levels moves its content by the gap of 5 to the right and by the heading of
    // 10 down: 200 and 400. The outermost box is 40 + 40 * 10 = 440 wide and 10 + 40 * 15 = 610
    // high.
    EXPECT_EQ(Bounds(innermost), Rect(200, 400, 240, 410));
    EXPECT_EQ(Bounds(outermost), Rect(0, 0, 440, 610));
}

TEST_F(Containers, CyclesAndItemsOfOtherContainersAreRefused)
{
    const auto middle = BoxIn(container, 40, 10), inner = BoxIn(middle, 20, 10);
    events->Clear();
    // The pairs are a box into itself, into its item, into the item of its item, and an item into
    // a second container while it is still in the first. The refusal is silent: S_OK and no event.
    for (const auto& [item, target] :
         {std::pair(inner, inner), {middle, inner}, {container, inner}, {inner, container}})
        EXPECT_EQ(item->PutInContainer(target.Get()), S_OK);
    EXPECT_EQ(events->Count(evObjAddToContainer), 0);
    EXPECT_EQ(Get(inner, &IBoxItem::get_Style), bsRect);
}

TEST_F(Containers, ADroppedBoxEntersAtThePointAndUndoPutsEverythingBack)
{
    const auto first = BoxIn(container, 60, 30), second = BoxIn(container, 60, 30), dropped = Box(300, 300, 60, 30);
    diagram->put_UndoDepth(10);
    diagram->AddToSelection(dropped.Get());
    // The point (135, 152) lies in the gap between the first item, which ends at 150, and the
    // second, which starts at 155. The dropped box takes 155 and pushes the second to 155 + 30 + 5
    // = 190.
    Drag({330, 315}, {135, 152});
    EXPECT_EQ(Bounds(dropped).TopLeft(), Point(105, 155));
    EXPECT_EQ(Bounds(second).TopLeft(), Point(105, 190));

    while (Get(diagram, &IDiagrex::UndoPossible))
        diagram->Undo();
    EXPECT_EQ(Bounds(dropped).TopLeft(), Point(300, 300));
    EXPECT_FALSE(Get(dropped, &IBoxItem::get_MasterGroup));
    // Moving the container after the undo tests the links and not just the places: the second item
    // must still follow, and the size must count two items.
    container->MoveTo(0, 0);
    EXPECT_EQ(Bounds(second).TopLeft(), Point(5, 55));
    EXPECT_EQ(Bounds(container), Rect(0, 0, 70, 90));
}

TEST_F(Containers, ADroppedBoxGoesBeforeTheFirstItemAtOrBelowThePoint)
{
    struct Case
    {
        long dropY;
        long droppedTop;
        long lastTop;
    };
    // The four items start at 120, 135, 150 and 165. A drop at 110, on the heading, goes first;
    // one at 150 goes before the third; one at 175, the bottom edge of the last, goes behind it to
    // 180. The last item is pushed from 165 to 180 unless the box lands behind it.
    const Case cases[] = {{110, 120, 180}, {150, 150, 180}, {175, 180, 165}};
    for (long column = 0; const Case& c : cases)
    {
        SCOPED_TRACE(c.dropY);
        // Each case has a column of its own, 150 apart, so the containers, 70 wide once filled, do
        // not overlap.
        const long x = 20 + 150 * column++;
        const auto box = Box(x, 100, 60, 20);
        box->put_LayoutGap(5);
        std::vector<ComPtr<IBoxItem>> items;
        for (int item = 0; item < 4; ++item)
            items.push_back(BoxIn(box, 60, 10));
        const auto dropped = Box(x, 400, 60, 10);
        diagram->AddToSelection(dropped.Get());
        Drag({x + 30, 405}, {x + 30, c.dropY});
        diagram->ClearSelection();
        EXPECT_EQ(Bounds(dropped).top, c.droppedTop);
        EXPECT_EQ(Bounds(items.back()).top, c.lastTop);
        EXPECT_EQ(Bounds(box).bottom, 195);
    }
}

TEST_F(Containers, UndoingADragOutRestoresNestedContainersAndTheirRoutedArrows)
{
    const auto inner = BoxIn(container, 60, 20), wide = BoxIn(inner, 120, 40), last = BoxIn(container, 60, 30);
    BoxIn(inner, 40, 20);
    BoxIn(container, 150, 20);
    diagram->put_RouteArrows(VARIANT_TRUE);
    const auto outside = Box(500, 50, 40, 40);
    Arrow(container, outside);
    Arrow(outside, last);
    diagram->AddToSelection(wide.Get());
    diagram->put_UndoDepth(10);
    const std::string before = Describe(diagram);

    // Taking out the wide item shrinks the inner box and with it the outer one, which moves the
    // ends of both arrows. The description of the whole diagram must come back, so the undo has to
    // cover sizes, places and routes.
    Drag(Bounds(wide).Center(), {450, 400});
    ASSERT_FALSE(Get(wide, &IBoxItem::get_MasterGroup));
    while (Get(diagram, &IDiagrex::UndoPossible))
        diagram->Undo();
    EXPECT_EQ(Describe(diagram), before);
}

TEST_F(Containers, UndoingADropAlsoBringsBackWhatARigidArrowPulledAlong)
{
    BoxIn(container, 60, 30);
    const auto second = BoxIn(container, 60, 30), tied = Box(400, 155, 30, 30), dropped = Box(300, 300, 60, 30);
    Arrow(second, tied)->put_Rigid(VARIANT_TRUE);
    diagram->AddToSelection(dropped.Get());
    diagram->put_UndoDepth(10);
    Drag({330, 315}, {135, 152});
    // The tied box starts level with the second item at 155. The drop moves that item to 190, and
    // the rigid arrow takes the tied box along, outside any container.
    ASSERT_EQ(Bounds(tied).top, 190);

    while (Get(diagram, &IDiagrex::UndoPossible))
        diagram->Undo();
    EXPECT_EQ(Bounds(tied).top, 155);
}

TEST_F(Containers, AContainerIsMovedByAnyFreeSpotAndNeverResized)
{
    const auto item = BoxIn(container, 60, 30);
    diagram->AddToSelection(container.Get());
    // The drag begins at the top left corner, where a plain box could be resized. Here the whole
    // moves by (-50, -40) and keeps its size of 70 by 55.
    Drag({100, 100}, {50, 60});
    EXPECT_EQ(Bounds(container), Rect(50, 60, 120, 115));
    EXPECT_EQ(Bounds(item).TopLeft(), Point(55, 80));
}

TEST_F(Containers, ASinkMayClearTheDiagramAtAnyEvent)
{
    for (const EventId id : {evObjAddToContainer, evObjRemoveFromContainer, evObjectModified})
    {
        const auto outer = Box(0, 0, 50, 20), inner = BoxIn(outer, 40, 20), item = BoxIn(inner, 20, 20);
        BoxIn(inner, 20, 20);
        events->On(id, [&](const Event&) { diagram->ClearAll(); });
        // Leaving the inner box makes it smaller, so it is placed in the outer one again, and even
        // the event for an entry can arise from a removal. The count of 0 below shows that the
        // sink did run.
        item->RemoveFromContainer();
        // The handler must go before the next round, as building its containers would raise events
        // that clear the diagram too early.
        events->On(id, nullptr);
        EXPECT_EQ(Get(Get(diagram, &IDiagrex::get_boxes), &IBoxes::get_count), 0) << id;
    }
}

// The drop is two steps, the move and the entry; a selection step after it is a third, and each undo takes back one.
TEST_F(Containers, EachStepOfADropIsTakenBackAloneAfterASelectionStep)
{
    const std::pair<const char*, std::function<void(IBoxItem&)>> between[] = {
        {"a click on another box", [&](IBoxItem&) { Click(Point(610, 310)); }},
        {"ClearSelection", [&](IBoxItem&) { diagram->ClearSelection(); }},
        {"AddToSelection", [&](IBoxItem& other) { diagram->AddToSelection(&other); }}};
    for (const auto& [name, step] : between)
    {
        SCOPED_TRACE(name);
        diagram->ClearAll();
        const auto outer = Box(100, 100, 60, 20);
        outer->put_LayoutGap(5);
        BoxIn(outer, 60, 30);
        const auto dropped = Box(400, 300, 60, 30);
        const auto other = Box(600, 300, 20, 20);
        diagram->AddToSelection(dropped.Get());
        diagram->put_UndoDepth(10);
        // The depth stays at 10 from the round before, so clearing and building are recorded from
        // the second round on; emptying the buffer leaves the three steps under test.
        diagram->ClearUndoBuffer();
        const std::string before = Describe(diagram);
        Drag({430, 315}, {135, 152});
        const std::string dropState = Describe(diagram);
        step(*other.Get());
        const std::string last = Describe(diagram);

        // Undoing the selection step brings back the box selected, in the container below the first item.
        diagram->Undo();
        EXPECT_EQ(Describe(diagram), dropState);
        const auto selected = Elements(diagram, &IDiagrex::get_SelectedBoxes);
        ASSERT_EQ(selected.size(), 1u);
        EXPECT_EQ(Bounds(selected[0]), Rect(105, 155, 165, 185));
        // Undoing the entry leaves the box where the move put it, moved by (-295, -163), and the container as it was.
        diagram->Undo();
        EXPECT_EQ(Bounds(dropped), Rect(105, 137, 165, 167));
        EXPECT_FALSE(Get(dropped, &IBoxItem::get_MasterGroup));
        EXPECT_EQ(Bounds(outer), Rect(100, 100, 170, 155));
        diagram->Undo();
        EXPECT_EQ(Describe(diagram), before);
        // Three undos must use up the buffer: a fourth step would mean that the drop or the
        // selection had recorded more than it should.
        EXPECT_FALSE(Get(diagram, &IDiagrex::UndoPossible));

        // Redo passes through the same states in the other direction: the move alone, then the
        // entry, then the selection step.
        diagram->Redo();
        EXPECT_EQ(Bounds(dropped), Rect(105, 137, 165, 167));
        diagram->Redo();
        EXPECT_EQ(Describe(diagram), dropState);
        diagram->Redo();
        EXPECT_EQ(Describe(diagram), last);
    }
}
}  // namespace
