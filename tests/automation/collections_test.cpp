/*
 * Tests the collections and enumerators a diagram hands out: how they are read, reordered and
 * refused bad arguments, and what they show after the diagram changes beneath them. Items are
 * given number tags, and the fixture's helpers turn a collection or an enumerator into a list of
 * tags, so most expectations compare short lists of numbers. Many tests take a collection first,
 * change or release the diagram, and then read the same object again. That order is the point of
 * them, since a collection fetched after the change would prove nothing about one already held.
 */
#include "support/diagram.h"

namespace
{
using Tags = std::vector<long>;

class Collections : public DiagramTest
{
protected:
    // Tagged 0, 1, 2...
    std::vector<ComPtr<IBoxItem>> Boxes(long count)
    {
        std::vector<ComPtr<IBoxItem>> boxes;
        // Boxes 40 wide start 60 apart, which leaves a gap of 20 so that neighbours do not
        // overlap.
        for (long index = 0; index < count; ++index)
            boxes.emplace_back(Box(index * 60, 10, 40, 40))->put_Tag(index);
        return boxes;
    }

    template <class Collection>
    static Tags TagsIn(const ComPtr<Collection>& collection)
    {
        // Parentheses make as many zeros as the collection counts, each then overwritten in place.
        // Braces would make a single element holding the count.
        Tags tags(Get(collection, &Collection::get_count));
        for (long index = 0; index < std::ssize(tags); ++index)
            Get(collection, &Collection::get_Item, index)->get_Tag(&tags[index]);
        return tags;
    }

    // The tags of the next boxes.
    static Tags Next(const ComPtr<IEnumVARIANT>& enumerator, ULONG count)
    {
        std::vector<Variant> elements(count);
        ULONG fetched = 0;
        const HRESULT result = enumerator->Next(count, elements.data(), &fetched);
        // A full batch answers S_OK and a short one S_FALSE: asking for 3 with 2 left fetches 2
        // and gives S_FALSE.
        EXPECT_EQ(result, fetched == count ? S_OK : S_FALSE);
        Tags tags;
        // Only the first `fetched` elements were filled in, so the rest of the array is not read.
        for (ULONG index = 0; index < fetched; ++index)
            tags.push_back(Get(Query<IBoxItem>(elements[index].pdispVal), &IBoxItem::get_Tag));
        return tags;
    }

    // Taken while the fixture is built, before a test adds its boxes, so what it shows later was
    // picked up from the diagram.
    ComPtr<IBoxes> allBoxes = Get(diagram, &IDiagrex::get_boxes);
};

TEST_F(Collections, FollowTheDiagramAndHandOutTheItemsOwnWrappers)
{
    const auto boxes = Boxes(3);
    const auto table = Table(10, 100, 100, 100);
    const auto arrow = Arrow(boxes[0], boxes[2]);
    const auto line = Get(diagram, &IDiagrex::CreateDecorationLine, 0, 0, 50, 50);
    const auto group = Get(diagram, &IDiagrex::CreateGroup, boxes[0].Get());
    // With the middle box gone, the box tagged 2 moves down to index 1.
    diagram->DeleteItem(boxes[1].Get());

    EXPECT_EQ(TagsIn(allBoxes), (Tags{0, 2}));
    EXPECT_EQ(Get(allBoxes, &IBoxes::get_Item, 1), boxes[2]);
    EXPECT_EQ(Get(Get(diagram, &IDiagrex::get_tables), &ITables::get_Item, 0), table);
    EXPECT_EQ(Get(Get(diagram, &IDiagrex::get_Arrows), &IArrows::get_Item, 0), arrow);
    EXPECT_EQ(Get(Get(diagram, &IDiagrex::get_Decorations), &IDecorations::get_Item, 0), line);
    EXPECT_EQ(Get(Get(diagram, &IDiagrex::get_Groups), &IGroups::get_Item, 0), group);

    // Creating an item can select it, so the selection is emptied to leave just the three items
    // added next.
    diagram->ClearSelection();
    for (IDispatch* item : std::initializer_list<IDispatch*>{boxes[2].Get(), table.Get(), arrow.Get()})
        diagram->AddToSelection(item);
    EXPECT_EQ(TagsIn(Get(diagram, &IDiagrex::get_SelectedBoxes)), Tags{2});
    // The table and the arrow were never given tags, so only the sizes of their lists are
    // compared.
    EXPECT_EQ(TagsIn(Get(diagram, &IDiagrex::get_SelectedTables)).size(), 1u);
    EXPECT_EQ(TagsIn(Get(diagram, &IDiagrex::get_SelectedArrows)).size(), 1u);
    EXPECT_EQ(TagsIn(Get(diagram, &IDiagrex::get_SelectedDecorations)), Tags{});
}

TEST_F(Collections, AnswerBareWin32CodesForBadArguments)
{
    const auto boxes = Boxes(1);
    // With one box, -1 and 1 are the nearest indexes outside the valid range on either side.
    for (const long index : {-1, 1})
    {
        // Starts out non-null, so the check below proves that the failing call clears it. The raw
        // pointer owns no reference, so overwriting it leaks nothing.
        IBoxItem* item = boxes[0].Get();
        // The codes are positive, so SUCCEEDED would hold for them; they have to be compared by
        // value.
        EXPECT_EQ(allBoxes->get_Item(index, &item), 1413);
        EXPECT_EQ(item, nullptr);
    }
    EXPECT_EQ(allBoxes->get_Item(0, nullptr), 87);
    EXPECT_EQ(allBoxes->get_count(nullptr), 87);
    EXPECT_EQ(allBoxes->get__NewEnum(nullptr), 87);
    EXPECT_EQ(Get(allBoxes, &IBoxes::get__NewEnum)->Clone(nullptr), 87);
}

TEST_F(Collections, EnumeratorsFetchSkipResetAndClone)
{
    Boxes(5);
    const auto enumerator = Get(allBoxes, &IBoxes::get__NewEnum);
    EXPECT_EQ(Next(enumerator, 3), (Tags{0, 1, 2}));
    // The clone copies the position, here 3, and then moves on its own: the original reads on to
    // the end while the clone still gives 3.
    const auto clone = Get(enumerator, &IEnumVARIANT::Clone);
    EXPECT_EQ(Next(enumerator, 3), (Tags{3, 4}));
    EXPECT_EQ(Next(clone, 1), Tags{3});

    enumerator->Reset();
    EXPECT_EQ(enumerator->Skip(4), S_OK);
    EXPECT_EQ(Next(enumerator, 1), Tags{4});
    // The clone stands at 4 of 5, so it can pass one box but not two. The failed skip still leaves
    // it at the end, and the next fetch is empty.
    EXPECT_EQ(clone->Skip(2), S_FALSE);
    EXPECT_EQ(Next(clone, 1), Tags{});

    diagram->ClearAll();
    EXPECT_EQ(Next(enumerator, 1), Tags{}) << "its position now lies past the end";
}

TEST_F(Collections, AnEnumeratedWrapperIsAnotherObjectForTheSameItem)
{
    const auto boxes = Boxes(1);
    Variant element;
    // The fetched count may be null only because a single element is asked for.
    ASSERT_EQ(Get(allBoxes, &IBoxes::get__NewEnum)->Next(1, &element, nullptr), S_OK);
    const auto enumerated = Query<IBoxItem>(element.pdispVal);
    // The two wrappers are different COM objects, so identity cannot tell whether they stand for
    // the same item. Deleting through one of them does.
    EXPECT_FALSE(Same(enumerated, boxes[0]));

    EXPECT_EQ(diagram->DeleteItem(enumerated.Get()), S_OK);
    EXPECT_EQ(TagsIn(allBoxes), Tags{});
    // Starts at 1 so that the zero below shows the failing call wrote to it.
    ULONG_PTR address = 1;
    EXPECT_HRESULT_FAILED(enumerated->GetCBox(&address));
    EXPECT_EQ(address, 0u);
}

TEST_F(Collections, ChangeIndexReordersOnlyTheViewedList)
{
    const auto boxes = Boxes(3);
    std::vector<ComPtr<IArrowItem>> arrows;
    for (long tag = 0; tag < 4; ++tag)
        arrows.emplace_back(Arrow(boxes[0], boxes[1]))->put_Tag(tag);
    const auto all = Get(diagram, &IDiagrex::get_Arrows), outgoing = Get(boxes[0], &IBoxItem::get_OutgoingArrows);
    // Cleared after the setup, so the later check sees only what the reordering did.
    diagram->put_Dirty(VARIANT_FALSE);

    // The old index is handed back. Moving the last of {0, 1, 2, 3} to the front returns 3 and
    // gives {3, 0, 1, 2}.
    EXPECT_EQ(Get(all, &IArrows::ChangeIndex, arrows[3].Get(), 0), 3);
    // The index is the place after the move: taking 0 out leaves {1, 2, 3}, and putting it in at 2
    // gives {1, 2, 0, 3}.
    EXPECT_EQ(outgoing->ChangeIndex(arrows[0].Get(), 2, nullptr), S_OK);
    // Four arrows allow targets 0 to 3, so 4 is refused rather than clamped.
    EXPECT_EQ(all->ChangeIndex(arrows[0].Get(), 4, nullptr), E_INVALIDARG);
    EXPECT_EQ(all->ChangeIndex(nullptr, 0, nullptr), E_INVALIDARG);
    EXPECT_EQ(TagsIn(all), (Tags{3, 0, 1, 2}));
    EXPECT_EQ(TagsIn(outgoing), (Tags{1, 2, 0, 3}));
    EXPECT_EQ(TagsIn(Get(boxes[1], &IBoxItem::get_IncomingArrows)), (Tags{0, 1, 2, 3}));
    // Three boxes and four arrows fill z-positions 0 to 6 in order of creation. The last arrow is
    // still at 6 although it now comes first in `all`.
    EXPECT_EQ(Get(arrows[3], &IArrowItem::get_ZIndex), 6);
    EXPECT_FALSE(Get(diagram, &IDiagrex::get_Dirty));

    // This arrow leaves another box, so it is not in the viewed list and cannot be moved there.
    EXPECT_EQ(outgoing->ChangeIndex(Arrow(boxes[1], boxes[2]).Get(), 0, nullptr), E_INVALIDARG);
}

TEST_F(Collections, ThoseThatDoNotDeclareChangeIndexStillHaveItsSlot)
{
    const auto boxes = Boxes(3);
    using ChangeIndex = HRESULT (*)(IBoxes*, IBoxItem*, long, long*);
    // Calls through the vtable because IBoxes has no such member to name. IUnknown and IDispatch
    // fill slots 0 to 6, so slot 10 is the fourth of the interface's own. The object goes in
    // explicitly as the first argument.
    EXPECT_EQ((*reinterpret_cast<ChangeIndex**>(allBoxes.Get()))[10](allBoxes.Get(), boxes[2].Get(), 0, nullptr), S_OK);
    EXPECT_EQ(TagsIn(allBoxes), (Tags{2, 0, 1}));
}

TEST_F(Collections, AViewIsEmptyOnceItsOwnerIsGone)
{
    const auto boxes = Boxes(3);
    Arrow(boxes[0], boxes[1]);
    const auto outgoing = Get(boxes[0], &IBoxItem::get_OutgoingArrows);
    const auto enumerator = Get(allBoxes, &IBoxes::get__NewEnum);

    diagram->DeleteItem(boxes[0].Get());
    // The arrow made above had filled this view, so it is the loss of the owning box that empties
    // it. The other two boxes stay in `allBoxes` until the diagram goes.
    EXPECT_EQ(TagsIn(outgoing), Tags{});
    ReleaseDiagram();
    EXPECT_EQ(TagsIn(allBoxes), Tags{});
    EXPECT_EQ(Next(enumerator, 1), Tags{});
}

TEST_F(Collections, AResultDropsDeletedItemsAndLivesAsLongAsItsEnumerator)
{
    const auto boxes = Boxes(4);
    const auto group = Get(diagram, &IDiagrex::CreateGroup, boxes[0].Get());
    for (const size_t index : {1, 2, 3})
        group->AttachToCorner(boxes[index].Get(), 0);
    auto attached = Get(group, &IGroupItem::get_AttachedBoxes);
    const auto enumerator = Get(attached, &IBoxes::get__NewEnum);

    group->Detach(boxes[3].Get());
    diagram->DeleteItem(boxes[2].Get());
    // Box 3 was only detached and stays in the list taken earlier, while box 2 was deleted and
    // drops out.
    EXPECT_EQ(TagsIn(attached), (Tags{1, 3}));
    // Releases the test's reference to the collection, so from here the enumerator alone keeps it
    // alive.
    attached.Reset();
    EXPECT_EQ(Next(enumerator, 1), Tags{1});
    ReleaseDiagram();
    // Rewinds the enumerator, unlike the smart pointer's Reset above. An empty answer from the
    // start cannot be blamed on its position.
    enumerator->Reset();
    EXPECT_EQ(Next(enumerator, 1), Tags{});
}

TEST_F(Collections, ARowsArrowsStayWithTheRowWhileTheGridChanges)
{
    const auto from = Table(10, 10, 100, 110), to = Table(200, 10, 100, 110);
    to->put_Tag(9);
    Relation(from, 1, to, 0)->put_Tag(7);
    const auto arrows = Get(from, &ITableItem::GetRowOutgoingArrows, 1);
    const auto related = Get(from, &ITableItem::GetRelatedTables, 1, rlManyToOne);
    EXPECT_EQ(TagsIn(Get(from, &ITableItem::GetRelatedTables, 1, rlOneToMany)), Tags{});

    from->InsertRow(0);
    from->put_ColumnsCount(5);
    // The inserted row pushed row 1 down to 2, so an arrow added at row 2 must join the collection
    // taken for row 1.
    Relation(from, 2, to, 1)->put_Tag(8);
    EXPECT_EQ(TagsIn(arrows), (Tags{7, 8}));
    from->DeleteRow(2);
    EXPECT_EQ(TagsIn(arrows), Tags{});

    // The row and its arrows are gone, but this list was fixed when it was fetched and loses the
    // table only once that is deleted.
    EXPECT_EQ(TagsIn(related), Tags{9});
    diagram->DeleteItem(to.Get());
    EXPECT_EQ(TagsIn(related), Tags{});
}
}  // namespace
