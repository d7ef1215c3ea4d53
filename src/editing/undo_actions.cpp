/*
 * Undoes and redoes changes to groups, expanded boxes and table rows, and table scrolling. Where
 * an action keeps two states, its constructor takes the one before the change and Finish the one
 * after, so Finish has to run once the change is made and before a Redo. Tables, groups and items
 * are remembered by serial number and looked up anew each time, because a pointer could outlive
 * its item; where the lookup finds nothing, that step is skipped. A composite passes these calls
 * on to its children.
 */
#include "editing/undo_actions.h"

#include "model/document.h"
#include "model/events.h"
#include "model/group.h"
#include "model/item_lists.h"
#include "nodes/box.h"
#include "nodes/table.h"

namespace
{
// The cast is unchecked, so the number must be that of a table. An unknown number gives null.
CTable* FindTable(IDocument& document, uint32_t serialNumber)
{
    return static_cast<CTable*>(document.Items().FindItemById(serialNumber));
}
}  // namespace

void UndoComposite::Add(std::unique_ptr<UndoAction> child)
{
    // One child that clears the history makes the whole composite do so. Read before the move,
    // which leaves `child` empty.
    clearsHistory |= child->clearsHistory;
    children.push_back(std::move(child));
}

void UndoComposite::Finish()
{
    for (const auto& child : children)
        child->Finish();
}

void UndoComposite::Undo()
{
    // Later changes may build on earlier ones, so A then B is undone as B then A, and redone as A
    // then B.
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        (*child)->Undo();
}

void UndoComposite::Redo()
{
    for (const auto& child : children)
        child->Redo();
}

void UndoCustomAction::Undo() { document.Events().ActionUndone(actCustom, nullptr, id); }

void UndoCustomAction::Redo() { document.Events().ActionRedone(actCustom, nullptr, id); }

void UndoCreateGroupAction::Undo()
{
    if (CGroup* group = document.Items().FindGroupById(image.SerialNumber()))
        group->Destroy();
}

// The next Undo finds the group by the image's serial number, so the restored group must carry
// that number again.
void UndoCreateGroupAction::Redo() { image.Restore(document); }

void UndoModifyGroupAction::Finish()
{
    if (CGroup* group = document.Items().FindGroupById(before.SerialNumber()))
        after = GroupImage(*group);
}

void UndoModifyGroupAction::Restore(const GroupImage& image)
{
    // A group that has gone since is left alone.
    if (document.Items().FindGroupById(image.SerialNumber()))
        image.Restore(document);
}

// Only a box has an expanded state. For an arrow the flag is false and Restore does not use it.
UndoExpandAction::Entry::Entry(const CChartObject& item)
    : serialNumber(item.serialNumber), visible(!item.hidden),
      expanded(item.GetType() == ItemType::Box && static_cast<const CBox&>(item).Expanded)
{}

UndoExpandAction::UndoExpandAction(IDocument& document, CBox& box) : document(document)
{
    before.selection = SelectionImage(document);
    AddItem(box);
}

void UndoExpandAction::AddItem(CChartObject& item)
{
    const bool takesPart = item.GetType() == ItemType::Box || item.GetType() == ItemType::Arrow;
    // Must run before the item changes. A second call for the same item adds nothing, so the first
    // recorded state is kept.
    if (takesPart && members.insert(item.serialNumber).second)
        before.entries.emplace_back(item);
}

void UndoExpandAction::Finish()
{
    for (const Entry& entry : before.entries)
        if (const CChartObject* item = document.Items().FindItemById(entry.serialNumber))
            after.entries.emplace_back(*item);
    after.selection = SelectionImage(document);
}

void UndoExpandAction::Restore(const State& state)
{
    // Handles the arrows in a first pass and the boxes in a second, whatever the order of the
    // entries. The selection follows when visibility is back in place.
    for (const ItemType type : {ItemType::Arrow, ItemType::Box})
        for (const Entry& entry : state.entries)
        {
            CChartObject* item = document.Items().FindItemById(entry.serialNumber);
            if (!item || item->GetType() != type)
                continue;
            if (type == ItemType::Box)
                static_cast<CBox*>(item)->Expanded = entry.expanded;
            item->SetVisible(entry.visible);
        }
    state.selection.Restore(document);
}

// `after` starts equal to `before`, so if the table is gone when Finish runs, both states are the
// same.
UndoExpandRowAction::UndoExpandRowAction(IDocument& document, CTable& table, long row)
    : document(document), tableId(table.serialNumber), row(row), before(table.IsRowExpanded(row)), after(before)
{}

void UndoExpandRowAction::Finish()
{
    if (const CTable* table = FindTable(document, tableId))
        after = table->IsRowExpanded(row);
}

void UndoExpandRowAction::Restore(bool expanded)
{
    if (CTable* table = FindTable(document, tableId))
        table->ApplyRowExpanded(row, expanded);
}

UndoTableScrollAction::UndoTableScrollAction(IDocument& document, CTable& table)
    : document(document), tableId(table.serialNumber), before(table.GetCurrScrollRow()), after(before)
{}

void UndoTableScrollAction::Finish()
{
    if (const CTable* table = FindTable(document, tableId))
        after = table->GetCurrScrollRow();
}

void UndoTableScrollAction::Restore(long scrollRow)
{
    // The table may have been deleted since, and there is then nothing to scroll.
    if (CTable* table = FindTable(document, tableId))
        table->SetCurrScrollRow(scrollRow);
}
