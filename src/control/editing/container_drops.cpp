// Items that the mouse moves over other nodes, and out of and into container boxes.
#include "control/diagrex.h"
#include "model/events.h"
#include "model/selection.h"
#include "nodes/box.h"

namespace
{
std::optional<EDragDataType> DataTypeOf(const CChartObject& item)
{
    switch (item.GetType())
    {
    case ItemType::Box: return dtBox;
    case ItemType::Table: return dtTable;
    case ItemType::Selection: return dtSelection;
    default: return std::nullopt;
    }
}

Node* NodeUnder(CDiagrex& control, const CChartObject& dragged, Point point)
{
    const auto selected =
        dragged.GetType() == ItemType::Selection ? CDiagrex::SelectedItems::Skip : CDiagrex::SelectedItems::Include;
    return control.FindNodeAtExcluding(point, LockedOrHidden::SkipHidden, &dragged, selected);
}

// The node itself if it is a container, else the one it lies in, if any.
CBox* ContainerAt(Node& node)
{
    auto* box = dynamic_cast<CBox*>(&node);
    return box && box->Style == bsContainer ? box : node.GetContainer();
}

bool LeaveContainers(CChartObject& item, const Node* target)
{
    if (auto* selection = dynamic_cast<CSelection*>(&item))
    {
        if (!selection->HasContainedItems())
            return false;
        selection->LeaveContainers();
        return true;
    }
    CBox* container = item.GetContainer();
    if (!container || container == target)
        return false;
    container->RemoveFromContainer(item);
    return true;
}

// The record takes the items as they are before the container arranges them, and also what rigid arrows pull along.
void EnterContainer(CChartObject& item, CBox& container, Point point, UndoRecord& record)
{
    record.AddItemWithAttachments(container.GetTopContainer() ? *container.GetTopContainer() : container);
    record.AddItemWithAttachments(item);
    record.MakePending();
    if (auto* selection = dynamic_cast<CSelection*>(&item))
        selection->PutIntoContainer(container, point);
    else
        container.InsertIntoContainer(item, point);
}
}  // namespace

bool CDiagrex::TrackDropTarget(CChartObject& item, Point point)
{
    const bool asksHost = settings.DragDropMode != drAutoAccept;
    if (!settings.FeedbackOnDragOver && !asksHost)
        return true;

    Node* node = NodeUnder(*this, item, point);
    if (settings.FeedbackOnDragOver && (!node || ContainerAt(*node)))
        dropTarget.Highlight(node ? ContainerAt(*node) : nullptr);

    const auto type = DataTypeOf(item);
    return !asksHost || !node || !type || Events().FireRequestDrop(node, *type);
}

void CDiagrex::DropItemOnNode(CChartObject& item, Point point, UndoRecord leaveRecord)
{
    const auto type = DataTypeOf(item);
    if (!type)
        return;
    const Pin alive(item);
    const WeakRef<Node> target = NodeUnder(*this, item, point);
    if (LeaveContainers(item, target.Get()))
    {
        Events().DocModified();
        leaveRecord.Commit();
    }
    if (!alive || !target)
        return;

    UndoRecord record;
    CBox* container = ContainerAt(*target);
    if (container && (type != dtBox || static_cast<CBox&>(item).AllowContainment))
    {
        // An item that came back to its own container has left nothing, and that record saw the drag begin.
        record = leaveRecord ? std::move(leaveRecord) : undoHistory.BeginModify();
        EnterContainer(item, *container, point, record);
    }
    Events().DocModified();
    record.Commit();
    if (target)
        Events().FireObjectDropped(*target, *type);
}
