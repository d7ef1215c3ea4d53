// Dragging the selection. Each item moves exactly once: by the selection, or with whatever carries it.
#include "links/arrow.h"
#include "model/change_propagator.h"
#include "model/document.h"
#include "model/interaction.h"
#include "model/selection.h"
#include "model/settings.h"
#include "model/visitors.h"
#include "nodes/box.h"
#include "platform/scope.h"

#include <algorithm>

namespace
{
CArrow* AsArrow(CChartObject& item)
{
    return item.GetType() == ItemType::Arrow ? static_cast<CArrow*>(&item) : nullptr;
}

// The nodes at the other ends of the item's rigid arrows. Items other than boxes and tables give
// an empty list; a node tied by two arrows comes twice, and the caller drops the repeat.
std::vector<Node*> CollectRigidNeighbours(const CChartObject& item)
{
    std::vector<Node*> neighbours;
    if (item.IsBoxOrTable())
        for (const auto& [arrow, end, row] : static_cast<const Node&>(item).GetLinkedArrows())
            if (arrow->Rigid || !arrow->IsNonRigidStyle())
                neighbours.push_back(&arrow->GetNode(Opposite(end)));
    return neighbours;
}
}  // namespace

// Decides who moves or visits an item, so that nothing is handled twice: an arrow goes with a
// selected end node, a contained item with its container, an attached one with its master. For an
// arrow the end nodes alone decide.
bool CSelection::IsCarriedByOther(CChartObject& item, Purpose purpose) const
{
    if (const CArrow* arrow = AsArrow(item))
        return arrow->GetOriginNode().IsSelected() || arrow->GetDestinationNode().IsSelected();
    if (const CBox* container = item.GetContainer())
        if (container->IsSelected() || item.GetTopContainer()->IsSelected())
            return true;

    // With A and B each other's master and both selected, both would count as carried and neither
    // would move. The root master, or in a drag the marked master, is therefore exempt and takes
    // the others along.
    const CChartObject* master = item.GetMaster();
    if (!master || !master->IsSelected())
        return false;
    // In a cycle of groups one item has to lead.
    return &item != (purpose == Purpose::Visit ? &item.GetRootMaster() : &item.GetMarkedMaster());
}

bool CSelection::IsCarriedDuringDrag(CChartObject& item, const Interaction& interaction) const
{
    // A node pulled along by a rigid arrow is in modification without being selected, so its
    // attached items are recognized by `modifying` rather than by IsSelected.
    const CChartObject* master = item.GetMaster();
    if (master && master->modifying && !interaction.reenteredItems.contains(&item))
        return true;
    return IsCarriedByOther(item, Purpose::Drag);
}

void CSelection::VisitHierarchy(CCollectionVisitor& visitor) { VisitUncarried(visitor); }

void CSelection::VisitUncarried(CCollectionVisitor& visitor) const
{
    const Pin pin(*this);
    // Either branch yields a copy, so a visitor may change the lists during the walk. In a drag
    // the dragged list also brings in the nodes that are pulled along but not selected.
    for (const ItemRef& item : modifying&& visitor.VisitsDraggedItems() ? draggedItems : Snapshot(GetItems()))
        if (item && !IsCarriedByOther(*item, Purpose::Visit))
            item->VisitHierarchy(visitor);
}

void CSelection::StartModify(Interaction* interaction)
{
    // The selection itself pulls the rigidly tied nodes along.
    document.Propagator().enabled = false;

    // The bounds must be exact and copied before the base class starts the drag, since from then
    // on GetBoundingRect answers from `bounds`.
    InvalidateBounds();
    bounds = itemBounds;
    SetCornersFromBounds();
    CChartObject::StartModify(interaction);
    // The snapped corner, not the real one, is the start for the steps, so items that lie off the
    // grid keep their offset to it.
    lastPosition = document.SnapPoint(bounds.TopLeft(), *this);
    CollectDraggedItems(interaction);
    CollectMovedArrows();
}

void CSelection::CollectDraggedItems(Interaction* interaction)
{
    std::vector<CChartObject*> dragged;
    // An item already in modification is left out, or it would be started twice.
    for (CChartObject* item : GetItems())
        if (!item->modifying && item->IsHandleEnabled(kMoveHandle))
        {
            item->StartModify(interaction);
            dragged.push_back(item);
        }

    // Breadth first: the list grows while it is walked.
    std::unordered_set<const CChartObject*> seen(dragged.begin(), dragged.end());
    // Walked by index, because push_back may move the vector's storage. With A selected and rigid
    // arrows from A to B and B to C, A adds B, B adds C, and `seen` keeps B from adding A again.
    for (size_t index = 0; index < dragged.size(); ++index)
        for (Node* neighbour : CollectRigidNeighbours(*dragged[index]))
            if (seen.insert(neighbour).second)
                dragged.push_back(neighbour);

    for (CChartObject* item : dragged)
        if (!item->modifying)
            item->StartModify(interaction);
    draggedItems = Snapshot(dragged);
}

void CSelection::CollectMovedArrows()
{
    movedArrows.clear();
    movedArrowSet.clear();
    CMethodCallVisitor collect([&](CChartObject& item) {
        // An arrow whose two nodes both move by the same step can be shifted whole. The insertion
        // stands last in the condition, so only qualifying arrows enter the set, and an arrow
        // reached from both nodes is listed once.
        CArrow* arrow = AsArrow(item);
        if (arrow && arrow->BothNodesSelected() && arrow->GetOriginNode().IsHandleEnabled(kMoveHandle) &&
            arrow->GetDestinationNode().IsHandleEnabled(kMoveHandle) && movedArrowSet.insert(arrow).second)
            movedArrows.emplace_back(arrow);
    });
    VisitUncarried(collect);
}

void CSelection::UpdateModify(Interaction& interaction)
{
    // Counted from the start of the drag, not from the last call, so roundings do not add up. If
    // the corner snapped to 100 before and to 110 now, the step is 10; a further move that still
    // snaps to 110 gives 0.
    const Point target = savedBounds.TopLeft() + (interaction.currentPoint - interaction.startPoint);
    const Point snapped = document.SnapPoint(target, *this);
    const Point step = snapped - std::exchange(lastPosition, snapped);
    if (interaction.handle != kMoveHandle)
        return;

    // Copies, because a sink that ends the drag empties the lists.
    const Pin pin(*this);
    for (const auto& arrow : std::vector(movedArrows))
        if (arrow && modifying)
            arrow->OffsetPoints(step);
    // Skips what has moved already: the arrows shifted above, and the items that come along with
    // their container or master.
    for (const ItemRef& item : std::vector(draggedItems))
        if (item && modifying && !movedArrowSet.contains(item.Get()) && item->IsHandleEnabled(kMoveHandle) &&
            !IsCarriedDuringDrag(*item, interaction))
            item->MoveBy(step, FollowingEnds::OnlyModifying);
    bounds += step;
}

bool CSelection::AllowModify(Point, Interaction& interaction)
{
    // Tracking the drop target may end the selection, so the pin is tested before the items are
    // read. These are tested one by one, as their common rectangle can still touch the document
    // while one of them lies outside.
    const Pin pin(*this);
    if (!document.TrackDropTarget(*this, document.SnapPoint(interaction.currentPoint, *this)) || !pin)
        return false;
    return std::ranges::none_of(GetItems(), [&](const CChartObject* item) {
        return GetSettings().IsOutsideDocument(item->GetRotatedBoundingRect());
    });
}

void CSelection::CompleteModify(Interaction& interaction)
{
    const Pin pin(*this);
    // Declared after the pin and so run before the pin is released, on an exception too.
    const ScopeExit finish([&] { FinishDrag(); });
    CChartObject::CompleteModify(interaction);

    CMethodCallVisitor updateArrows([](CChartObject& item) {
        if (CArrow* arrow = AsArrow(item))
            arrow->UpdateEndsFromNodes(FollowingEnds::All);
    });
    VisitUncarried(updateArrows);
    InvalidateBounds();
    {
        // The arrows are routed once, below, instead of once for each of their nodes.
        const RoutingSuspension suspend(document);
        // The list is emptied before the walk, so code called from EndModify finds no items left
        // to end. An item whose modification has ended meanwhile is skipped.
        for (const ItemRef& item : std::exchange(draggedItems, {}))
            if (item && item->modifying)
                item->EndModify();
    }
    if (pin)
        document.RerouteArrowsNearItem(*this);
}

void CSelection::CancelModify(Interaction* interaction)
{
    const Pin pin(*this);
    const ScopeExit finish([&] { FinishDrag(); });
    CChartObject::CancelModify(interaction);
    for (const ItemRef& item : std::exchange(draggedItems, {}))
        if (item)
            item->CancelModify(interaction);
    InvalidateBounds();
}

// Also called from Unhook, and harmless when repeated. While a document loads, the propagator
// stays off.
void CSelection::FinishDrag() noexcept
{
    modifying = false;
    draggedItems.clear();
    movedArrows.clear();
    movedArrowSet.clear();
    document.Propagator().enabled = !GetSettings().NowLoading;
}
