/*
 * Drives the diagram's undo history through its public interface and checks what comes back. The
 * fixture offers two ways to do so: Record and UndoAll push numbered actions of the host and read
 * them back as a string, while ExpectOneStep compares textual descriptions of the diagram around a
 * change. Other tests look at the events sent during an undo, or at single properties after it.
 * Helpers and tests work on the same diagram and event recorder, so the state one call leaves is
 * what the next one starts from.
 */
#include "platform/handles.h"
#include "support/description.h"

#include <random>

namespace
{
class Undoing : public DiagramTest
{
protected:
    // A full history drops its oldest steps, which would keep tests that go back to their first
    // state from reaching it.
    Undoing() { diagram->put_UndoDepth(1000); }

    void Record(std::initializer_list<long> ids)
    {
        for (const long id : ids)
            diagram->RecordCustomAction(id);
    }

    // Undoes everything, and answers the host's actions step by step.
    std::string UndoAll()
    {
        std::string steps;
        // Digits of one step run together, since the space is added after the whole Undo call: "54
        // 3 " means that 5 and 4 were one step and 3 the next.
        events->On(evActionUndone, [&](const Event& event) { steps += std::to_string(event.Number(2)); });
        for (; Get(diagram, &IDiagrex::UndoPossible); steps += ' ')
            diagram->Undo();
        // The handler refers to the local string, so it has to go before the function returns.
        events->On(evActionUndone, nullptr);
        return steps;
    }

    // Leaves the change applied, since both rounds end with Redo. Callers that need the old state
    // back must call Undo once more.
    template <class Change>
    void ExpectOneStep(Change change)
    {
        const std::string before = Describe(diagram);
        change();
        const std::string after = Describe(diagram);
        // A change without effect would make the comparisons below pass for nothing.
        ASSERT_NE(before, after);
        // The second round shows that a redone step can itself be undone.
        for (int round = 0; round < 2; ++round)
        {
            diagram->Undo();
            EXPECT_EQ(Describe(diagram), before);
            diagram->Redo();
            EXPECT_EQ(Describe(diagram), after);
        }
    }
};
}  // namespace

TEST_F(Undoing, AFullHistoryDropsTheOldestStepAndASmallerDepthTheNewest)
{
    // Depth 3 keeps 2, 3 and 4 of the four actions. Lowering it to 2 drops 4, the newest, and the
    // refused -1 changes nothing, so 3 and 2 are left to undo.
    diagram->put_UndoDepth(3);
    Record({1, 2, 3, 4});
    EXPECT_FALSE(Get(diagram, &IDiagrex::RedoPossible));
    diagram->put_UndoDepth(2);
    EXPECT_EQ(diagram->put_UndoDepth(-1), E_INVALIDARG);
    EXPECT_EQ(UndoAll(), "3 2 ");
    EXPECT_EQ(diagram->put_UndoDepth(LONG_MAX), S_OK);
}

TEST_F(Undoing, RecordingDropsTheRedoTail)
{
    Record({1, 2});
    // Takes back 2, which recording 3 then replaces for good: the history is 1, 3.
    diagram->Undo();
    Record({3});
    EXPECT_FALSE(Get(diagram, &IDiagrex::RedoPossible));
    EXPECT_EQ(UndoAll(), "3 1 ");
}

TEST_F(Undoing, BracketedAndMergedActionsAreOneStep)
{
    EXPECT_EQ(diagram->EndUndoRecord(), E_FAIL);
    diagram->BeginUndoRecord();
    // The refused second call leaves the first bracket open, so 1 and 2 still end up in one step.
    EXPECT_EQ(diagram->BeginUndoRecord(), E_FAIL);
    Record({1, 2});
    EXPECT_EQ(events->Count(evUndoActionRecorded), 0);
    diagram->EndUndoRecord();
    EXPECT_EQ(events->Count(evUndoActionRecorded), 1);

    // The history now has four steps: the bracket, 3, 4 and 5. Merging five asks for more than
    // there are and merging one has nothing to join, while merging two makes 4 and 5 one step.
    Record({3, 4, 5});
    EXPECT_EQ(diagram->MergeUndoRecords(5), S_FALSE);
    EXPECT_EQ(diagram->MergeUndoRecords(1), S_FALSE);
    EXPECT_EQ(diagram->MergeUndoRecords(2), S_OK);
    EXPECT_EQ(UndoAll(), "54 3 21 ");
}

TEST_F(Undoing, ASinkCannotPullTheHistoryFromUnderARunningAction)
{
    diagram->BeginUndoRecord();
    Record({1, 2});
    diagram->EndUndoRecord();
    // Runs in the middle of an undo that still has action 1 to take back. The nested Undo and Redo
    // must do nothing, or the counts below would differ from the two actions of the bracket.
    events->On(evActionUndone, [&](const Event&) {
        diagram->Undo();
        diagram->Redo();
        Record({9});
        diagram->ClearUndoBuffer();
    });
    diagram->Undo();
    EXPECT_EQ(events->Count(evActionUndone), 2);
    EXPECT_EQ(events->Count(evActionRedone), 0);
    // An ordinary undo would leave its step to be redone. That neither direction is possible shows
    // that the clearing took effect and that action 9 left no step.
    EXPECT_FALSE(Get(diagram, &IDiagrex::UndoPossible) || Get(diagram, &IDiagrex::RedoPossible));
}

TEST_F(Undoing, StepsDoNotUseUpTheGlobalHandlesOfTheProcess)
{
    // Windows allows a process 65536 movable global handles. With 20 of them free, 40 creations
    // get through only if their undo steps do not keep a handle each.
    constexpr size_t kHandleLimit = 0x10000, kLeftFree = 20;
    std::vector<GlobalMemory> taken(kHandleLimit);
    std::ranges::generate(taken, [] { return GlobalMemory(GlobalAlloc(GMEM_MOVEABLE, 0)); });
    // Gives back the first handles, because the last allocations may have failed and releasing
    // those would make no room.
    taken.erase(taken.begin(), taken.begin() + kLeftFree);

    for (size_t count = 0; count < 2 * kLeftFree; ++count)
        ASSERT_EQ(diagram->CreateBox(0, 0, 40, 40, nullptr), S_FALSE);
}

TEST_F(Undoing, ACreationIsReportedWhileItsItemIsThere)
{
    Box(10, 10, 40, 40);
    // Forgets the events of the creation, so that those looked at below come from the undo.
    events->Clear();
    diagram->Undo();
    EXPECT_EQ(events->Last(evActionUndone).Number(0), actCreate);
    // The order matters: a host told of the undo can still use the box, as its deletion is
    // reported afterwards.
    EXPECT_EQ(events->Take({evActionUndone, evBoxDeleted}), (EventIds{evActionUndone, evBoxDeleted}));
    diagram->Redo();
    const auto box = events->Last(evActionRedone).Object<IBoxItem>(1);
    EXPECT_EQ(Bounds(box), (Rect{10, 10, 50, 50}));
    EXPECT_TRUE(Same(Get(diagram, &IDiagrex::get_ActiveBox), box));
}

TEST_F(Undoing, ADeletedMasterComesBackWithItsArrowsGroupsAndPlace)
{
    // The master lies between other boxes in creation order, has an arrow out and one in, leads a
    // group and belongs to another. The arrow from first to last does not touch it, but must keep
    // its place too.
    const auto first = Box(0, 0, 40, 40), master = Box(100, 0, 40, 40);
    Arrow(master, first);
    const auto label = Box(100, 50, 40, 20), last = Box(200, 0, 40, 40);
    Arrow(last, master);
    Arrow(first, last);
    Get(diagram, &IDiagrex::CreateGroup, master.Get())->AttachToCorner(label.Get(), 2);
    Get(diagram, &IDiagrex::CreateGroup, first.Get())->AttachToCorner(master.Get(), 0);

    ExpectOneStep([&] { diagram->DeleteItem(master.Get()); });
}

TEST_F(Undoing, ADeletedItemGoesBackIntoItsContainer)
{
    const auto container = Box(100, 100, 80, 20), upper = Box(0, 0, 40, 40), lower = Box(0, 0, 40, 40);
    upper->PutInContainer(container.Get());
    lower->PutInContainer(container.Get());
    ExpectOneStep([&] { diagram->DeleteItem(upper.Get()); });
    // Brings the upper box back, so that the container is deleted with both of its boxes inside.
    diagram->Undo();
    ExpectOneStep([&] { diagram->DeleteItem(container.Get()); });
}

TEST_F(Undoing, ASinkThatDeletesAnotherItemLeavesBothStepsWhole)
{
    const auto one = Box(0, 0, 40, 40), other = Box(100, 0, 40, 40);
    Arrow(one, Box(200, 0, 40, 40));
    // Deletes a second box while the first deletion is still under way. The other box has no
    // arrows, so the handler does not set itself off again.
    events->On(evArrowDeleted, [&](const Event&) { diagram->DeleteItem(other.Get()); });
    diagram->DeleteItem(one.Get());
    events->On(evArrowDeleted, nullptr);

    diagram->Undo();
    diagram->Undo();
    EXPECT_EQ(Elements(diagram, &IDiagrex::get_boxes).size(), 3u);
    EXPECT_EQ(Elements(diagram, &IDiagrex::get_Arrows).size(), 1u);
}

TEST_F(Undoing, AnArrowWhoseRowIsGoneStaysAway)
{
    const auto table = Table(0, 0, 100, 120);
    table->put_RowsCount(3);
    diagram->DeleteItem(Relation(table, 2, table, 0).Get());
    // Rows count from 0, so this removes row 2, to which the deleted arrow was attached.
    table->put_RowsCount(2);
    diagram->Undo();
    EXPECT_TRUE(Elements(diagram, &IDiagrex::get_Arrows).empty());
}

TEST_F(Undoing, GroupsAreCreatedChangedAndDestroyedInSteps)
{
    const auto master = Box(0, 0, 40, 40), label = Box(0, 50, 40, 20);
    // Asks for the group anew at each use, because ExpectOneStep undoes and redoes its creation
    // and an earlier pointer might not be the group the master has now.
    const auto group = [&] { return Get(master, &IBoxItem::get_SubordinateGroup); };
    ExpectOneStep([&] { Get(diagram, &IDiagrex::CreateGroup, master.Get()); });
    ExpectOneStep([&] { group()->AttachToCorner(label.Get(), 3); });
    // Shows that the attachment works after being redone: the label has to follow its master from
    // 0 to 100.
    master->MoveTo(100, 0);
    EXPECT_EQ(Bounds(label).left, Bounds(master).left);
    ExpectOneStep([&] { diagram->DestroyGroup(group().Get()); });
}

TEST_F(Undoing, CollapsingACycleIsUndoneForEveryBox)
{
    // The two arrows form a ring, so a collapse that follows arrows comes back to its root.
    const auto root = Box(0, 0, 40, 40), child = Box(100, 0, 40, 40);
    Arrow(root, child);
    Arrow(child, root);
    ExpectOneStep([&] { root->Collapse(); });
    diagram->Undo();
    EXPECT_TRUE(Get(root, &IBoxItem::get_Expanded));
}

TEST_F(Undoing, TablesTakeBackScrollingAndCollapsedSections)
{
    const auto table = Table(0, 0, 100, 120);
    table->put_RowsCount(4);
    table->put_HeaderRow(0, VARIANT_TRUE);
    table->put_CurrScrollRow(2);
    table->put_RowExpanded(0, VARIANT_FALSE);

    diagram->Undo();
    EXPECT_TRUE(Get(table, &ITableItem::get_RowExpanded, 0));
    diagram->Undo();
    EXPECT_EQ(Get(table, &ITableItem::get_CurrScrollRow), 0);
    diagram->Redo();
    diagram->Redo();
    EXPECT_EQ(Get(table, &ITableItem::get_CurrScrollRow), 2);
    EXPECT_FALSE(Get(table, &ITableItem::get_RowExpanded, 0));
}

TEST_F(Undoing, RandomEditsAreAllTakenBackAndAllMadeAgain)
{
    diagram->put_Behavior(bhModify);
    diagram->put_ClipboardFlags(fCopySubordinateGroups, VARIANT_TRUE);
    // Fixed seeds repeat the same edits in the same build, and the trace names the seed of a
    // failure.
    for (unsigned seed = 1; seed <= 12; ++seed)
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto place = [&] { return Point(40 + random() % 500, 40 + random() % 360); };
        // Adds a box while there are fewer than three, which also keeps the remainder from being
        // taken by zero. Such a box is an edit of its own and must be undone as well.
        const auto anyBox = [&] {
            const auto boxes = Elements(diagram, &IDiagrex::get_boxes);
            return boxes.size() < 3 ? Box(place().x, place().y, 48, 32) : boxes[random() % boxes.size()];
        };
        // Arrows are listed twice, and so are drawn in two of ten cases.
        const std::function<void()> edits[] = {
            [&] { Box(place().x, place().y, 48, 32); },
            [&] { diagram->CreateLink(Table(place().x, place().y, 80, 80).Get(), 0, anyBox().Get(), -1, nullptr); },
            [&] { Arrow(anyBox(), anyBox()); },
            [&] { Arrow(anyBox(), anyBox()); },
            [&] { diagram->DeleteItem(anyBox().Get()); },
            [&] { diagram->AddToSelection(anyBox().Get()); },
            [&] { diagram->CutToClipboard(); },
            [&] { diagram->CopyToClipboard(), diagram->PasteFromClipboard(); },
            [&] {
                // The group may be refused, hence the check. The second anyBox can pick the master
                // itself.
                if (const auto group = Get(diagram, &IDiagrex::CreateGroup, anyBox().Get()))
                    group->AttachToCorner(anyBox().Get(), 0);
            },
            [&] {
                const Point grip = Bounds(anyBox()).Center();
                Click(grip);
                Drag(grip, place());
            },
        };

        diagram->ClearAll();
        Box(300, 200, 90, 24)->put_Style(bsContainer);
        // Must follow the creation of the container: otherwise UndoAll would go back past the
        // state described as first.
        diagram->ClearUndoBuffer();
        const std::string first = Describe(diagram);
        for (int count = 0; count < 60; ++count)
            edits[random() % std::size(edits)]();
        const std::string last = Describe(diagram);

        UndoAll();
        EXPECT_EQ(Describe(diagram), first);
        while (Get(diagram, &IDiagrex::RedoPossible))
            diagram->Redo();
        EXPECT_EQ(Describe(diagram), last);
    }
}
