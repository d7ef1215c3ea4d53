#include "editing/undo_item_actions.h"

#include "control/diagrex.h"
#include "model/events.h"
#include "model/group.h"
#include "model/visitors.h"
#include "nodes/box.h"

void UndoModifyAction::Finish()
{
    for (const uint32_t serial : before.SerialNumbers())
        if (CChartObject* item = control.Items().FindItemById(serial))
            after.Add(*item);
}

void UndoModifyAction::Undo() { before.Reload(control); }

void UndoModifyAction::Redo() { after.Reload(control); }

void UndoLifeAction::BringItemsBack(Direction direction)
{
    const std::vector<ItemRef> items = images.Recreate(control, groups);
    selection.Restore(control);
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
    const CDiagrex::DeletionBatch batch(control);
    for (const uint32_t serial : images.SerialNumbers())
    {
        const ItemRef item = control.Items().FindItemById(serial);
        if (item)
            Report(direction, *item);
        if (item)
            control.DeleteItem(*item, DeleteUndo::None);
    }
}

void UndoLifeAction::Report(Direction direction, CChartObject& item)
{
    if (direction == Direction::Undo)
        control.Events().ActionUndone(type, &item, 0);
    else
        control.Events().ActionRedone(type, &item, 0);
}

void UndoCreateAction::Finish()
{
    selection = SelectionImage(control);
    UndoLifeAction::Finish();
}

void UndoCreateAction::Undo()
{
    companion.Undo();
    DeleteItems(Direction::Undo);
}

UndoDeleteAction::UndoDeleteAction(CDiagrex& control, std::span<CChartObject* const> victims)
    : UndoLifeAction(control, actDelete)
{
    selection = SelectionImage(control);
    for (CChartObject* victim : victims)
        AddItem(*victim);

    CMethodCallVisitor addArrow([&](CChartObject& arrow) { AddItem(arrow); });
    std::unordered_set<const CBox*> containers;
    for (CChartObject* victim : victims)
    {
        victim->VisitLinks(addArrow);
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
