/*
 * Carries out the steps for modified, created and deleted items. A modification reloads images
 * taken before and after it. Creation and deletion share BringItemsBack and DeleteItems, and hand
 * the other items that changed on the way to their companion, a modify action. Each time, the
 * companion runs while the created or deleted items are in the state its images were taken for or
 * can still be attached to.
 */
#include "editing/undo_item_actions.h"

#include "model/deletion_batch.h"
#include "model/events.h"
#include "model/group.h"
#include "model/visitors.h"
#include "nodes/box.h"

void UndoModifyAction::Finish()
{
    // Takes the same items in their present state. One that has been deleted meanwhile gets no
    // `after` image.
    for (const uint32_t serial : before.SerialNumbers())
        if (CChartObject* item = document.Items().FindItemById(serial))
            after.Add(*item);
}

void UndoModifyAction::Undo() { before.Reload(document); }

void UndoModifyAction::Redo() { after.Reload(document); }

void UndoLifeAction::BringItemsBack(Direction direction)
{
    // The items come first because the selection and the companion look them up by serial number.
    // The events wait until everything is in place.
    const std::vector<ItemRef> items = images.Recreate(document, groups);
    selection.Restore(document);
    if (direction == Direction::Undo)
        companion.Undo();
    else
        companion.Redo();

    for (const ItemRef& item : items)
        if (item)
            Report(direction, *item);
}

void UndoLifeAction::DeleteItems(Direction direction)
{
    const DeletionBatch batch(document);
    for (const uint32_t serial : images.SerialNumbers())
    {
        const ItemRef item = document.Items().FindItemById(serial);
        if (item)
            Report(direction, *item);
        // Tested again after the event, in which a sink may have deleted the item.
        if (item)
            document.DeleteItem(*item, DeleteUndo::None);
    }
}

void UndoLifeAction::Report(Direction direction, CChartObject& item)
{
    if (direction == Direction::Undo)
        document.Events().ActionUndone(type, &item, 0);
    else
        document.Events().ActionRedone(type, &item, 0);
}

void UndoCreateAction::Finish()
{
    // Taken at the end of the operation, when the created items exist and may be selected; Redo
    // restores it.
    selection = SelectionImage(document);
    UndoLifeAction::Finish();
}

void UndoCreateAction::Undo()
{
    // The reverse of Redo, which recreates the items before it runs the companion.
    companion.Undo();
    DeleteItems(Direction::Undo);
}

UndoDeleteAction::UndoDeleteAction(IDocument& document, std::span<CChartObject* const> victims)
    : UndoLifeAction(document, actDelete)
{
    selection = SelectionImage(document);
    for (CChartObject* victim : victims)
        AddItem(*victim);

    CMethodCallVisitor addArrow([&](CChartObject& arrow) { AddItem(arrow); });
    std::unordered_set<const CBox*> containers;
    for (CChartObject* victim : victims)
    {
        victim->VisitLinks(addArrow);
        // Two victims in the same container add it only once.
        if (CBox* container = victim->GetTopContainer(); container && containers.insert(container).second)
            companion.AddItemWithAttachments(*container);
    }
}

void UndoDeleteAction::AddItem(CChartObject& item)
{
    if (!images.Add(item))
        return;
    // A container group is part of its box's image.
    for (CGroup* group : {item.SubordinateGroup, item.MasterGroup})
        if (group && !group->IsContainer() && groupsSeen.insert(group).second)
            groups.emplace_back(*group);
}

void UndoDeleteAction::Redo()
{
    DeleteItems(Direction::Redo);
    companion.Redo();
}
