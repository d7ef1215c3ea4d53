// Deleting items and groups, and emptying the diagram.
#include "automation/wrappers.h"
#include "control/diagrex.h"
#include "graphics/image_cache.h"
#include "layout/paths/path_queries.h"
#include "links/arrow.h"
#include "model/deletion_batch.h"
#include "model/events.h"
#include "model/group.h"
#include "model/interaction.h"
#include "model/link.h"
#include "nodes/box.h"
#include "platform/scope.h"

// Deletes single items with their arrows, destroys groups and empties the diagram. The command
// form of DeleteItem resolves the dispatch pointer and repaints; the reference form ends a drag of
// the item, begins its deletion, records undo and hands over to UnlistAndDestroy. That method and
// DeleteArrowsOf call each other, so a node's arrows go before the node itself is destroyed.
// References are tested again after steps that may end an item. DeleteAllItems takes none of these
// steps and discards the lists as a whole, without deletion events or undo.
STDMETHODIMP CDiagrex::DeleteItem(IDispatch* diagramItem)
{
    return Command([&] {
        RefuseWhileLoading();
        CChartObject* item = ChartObjectFromDispatch(diagramItem);
        if (!item || item->IsBeingDeleted())
            return S_FALSE;
        // Measured before the deletion, while the item can still be asked. The handle size is
        // added so that selection handles are erased too.
        const Rect area = item->GetRepaintRect(Dependants::Include).Inflated(Truncate(settings.SelHandleSize));
        DeleteItem(*item, DeleteUndo::Record);
        InvalidateDocRect(area);
        if (settings.AutoSizeDoc)
            FitDocToItems();
        SetModified();
        return S_OK;
    });
}

void CDiagrex::DeleteItem(CChartObject& item, DeleteUndo undo)
{
    const DeletionBatch batch(*this);
    // A drag, an undo image and a container read the lists and the places in the drawing order.
    if (GetInteraction() || undo == DeleteUndo::Record || item.GetContainer())
        SettleLists();

    const Pin alive(item);
    mouse.CancelDragOf(item);
    // Cancelling the drag may have ended the item, so the reference is tested before the item is
    // touched. BeginDeletion comes last and is reached only by an item that is still listed.
    if (!alive || !items.Contains(item) || !item.BeginDeletion())
        return;

    // A drag that is still there is being completed, and has not recorded its own step yet.
    const bool inCompletion = GetInteraction() && GetInteraction()->item == &item;
    CChartObject* const victims[] = {&item};
    // Begun while the item is still in its container and lists, and committed after it has left
    // them.
    UndoRecord record = undo == DeleteUndo::Record && !inCompletion ? undoHistory.BeginDelete(victims) : UndoRecord();

    if (CBox* container = item.GetContainer())
        container->RemoveFromContainer(item);
    if (alive)
        UnlistAndDestroy(item);
    Events().DocModified();
    record.Commit();
    SetModified();
}

void CDiagrex::SettleLists()
{
    items.Settle();
    selection.Lists().Settle();
}

void CDiagrex::UnlistAndDestroy(CChartObject& item)
{
    CancelInplaceEdit(item);
    // Ownership moves from the lists to this pointer, which keeps the item valid until DestroyItem
    // takes it over.
    std::unique_ptr<CChartObject> unlisted = items.Remove(item);
    pathQueries->DropResults();
    RemoveItemFromSelection(item);

    if (item.IsNode())
        DeleteArrowsOf(static_cast<Node&>(item));
    else if (item.GetType() == ItemType::Arrow)
    {
        // The ends stay with the arrow, so that a sink of ArrowDeleted can still ask for its nodes.
        auto& arrow = static_cast<CArrow&>(item);
        arrow.InvalidateCrossings();
        arrow.GetOriginLink().RemoveFromNode();
        arrow.GetDestinationLink().RemoveFromNode();
    }
    DestroyItem(std::move(unlisted));
}

void CDiagrex::DeleteArrowsOf(Node& node)
{
    // Deleting an arrow changes the node's links, so the loops run over a snapshot. The first loop
    // frees every arrow from drag and selection before the second destroys one.
    const auto arrows = Snapshot(node.GetAllLinks());
    for (const auto& arrow : arrows)
    {
        if (arrow)
            mouse.CancelDragOf(*arrow);
        if (arrow)
            RemoveItemFromSelection(*arrow);
    }

    const ScopedValue withBox(Events().BoxDeletionRunning, node.GetType() == ItemType::Box);
    for (const auto& arrow : arrows)
        if (arrow && arrow->BeginDeletion())
            UnlistAndDestroy(*arrow);
}

STDMETHODIMP CDiagrex::DestroyGroup(IGroupItem* groupItem)
{
    return Command([&] {
        const GroupRef group = GroupFromDispatch(*this, groupItem);
        if (!group)
            return S_FALSE;
        Events().DocModified();
        // Undo could bring a container group back only as an ordinary one.
        if (group && !group->IsContainer())
            undoHistory.BeginGroupDelete(*group).Commit();
        // Tested again because the event and the undo step come between the lookup and this use.
        if (group)
            group->Destroy();
        return S_OK;
    });
}

STDMETHODIMP CDiagrex::ClearAll()
{
    return Command([&] {
        RefuseWhileLoading();
        DeleteAllItems();
        InvalidateAll();
        SetModified();
    });
}

void CDiagrex::DeleteAllItems()
{
    mouse.CancelDrag();
    // Set after the drag is cancelled, so only what follows runs with deletion events off.
    const ScopedValue silence(Events().DeletionEventsEnabled, false);
    AcceptInplaceEdit();

    // The selection lets go of its items before they are discarded, so that it is not left
    // pointing at destroyed ones.
    selection.Forget();
    items.DiscardAll();

    pathQueries->DropResults();
    ClearImageCache();
    crossings.InvalidateAll();
    undoHistory.Clear();
}
