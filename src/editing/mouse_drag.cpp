/*
 * Carries one mouse drag from Start through Update to Complete or Cancel: it creates an item,
 * selects with a rubber band, modifies items, or splits an arrow segment and goes on as a
 * modification. The item's own methods do the work on its shape, while this class keeps the undo
 * records, raises events and gathers the area to repaint. Events run host code that may end the
 * drag or delete the item, so IsRunning or the item is tested again after them. A new item belongs
 * to the drag until TakeNewItem hands it over.
 */
#include "editing/mouse_drag.h"

#include "editing/editing_commands.h"
#include "editing/input_window.h"
#include "links/arrow.h"
#include "model/document.h"
#include "model/events.h"
#include "model/selection.h"
#include "model/selection_state.h"
#include "model/settings.h"
#include "nodes/box.h"
#include "nodes/table.h"

namespace
{
CSelection* AsSelection(CChartObject& item)
{
    return item.GetType() == ItemType::Selection ? static_cast<CSelection*>(&item) : nullptr;
}
}  // namespace

// The item must not be null. It is dereferenced before it is moved, and the move leaves the object
// where it is, so the reference stays valid.
MouseDrag::MouseDrag(const EditingContext& editing, std::unique_ptr<CChartObject> itemToDraw)
    : MouseDrag(editing, *itemToDraw, kNoHandle, acCreate)
{
    newItem = std::move(itemToDraw);
}

MouseDrag::MouseDrag(const EditingContext& editing, CChartObject& existing, long handle, EAction kind)
    : Interaction(existing, handle, kind), feedback(editing.document, editing.highlights), document(editing.document),
      window(editing.window), commands(editing.commands)
{}

// Discards a new item that never got into the diagram. After TakeNewItem there is nothing left to
// discard.
MouseDrag::~MouseDrag() { Discard(std::move(newItem)); }

// False means that no drag goes on: the item is gone, the host refused it, or a cell drag takes
// its place, which draggedCell then tells.
bool MouseDrag::Start(Point point)
{
    startPoint = currentPoint = point;
    if (!IsRunning())
        return false;
    const Pin pin(*item);
    if (kind == acCreate && !StartCreation())
        return false;
    if (kind == acModify)
        StartModification();
    GrowInvalidRect();
    return IsRunning();
}

bool MouseDrag::StartCreation()
{
    // Raised before StartCreate, so that the host's changes to the new item are in place when its
    // creation starts.
    document.Events().FireInitializeItem(*item);
    if (IsRunning())
        item->StartCreate(*this);
    // The second test is for StartsCellDrag, whose event can end the drag even when it answers
    // false.
    if (!IsRunning() || StartsCellDrag() || !IsRunning())
        return false;
    return item->GetType() != ItemType::Arrow || document.Events().RequestCreateArrowForOrigin(*item);
}

bool MouseDrag::StartsCellDrag()
{
    if (!document.GetSettings().EventFlags[fTableCellStartDrag])
        return false;
    // Weak, because the handler of the event below may delete the table.
    const WeakRef<CTable> table = static_cast<CTable*>(commands.FindItemOfTypeAt(startPoint, ItemType::Table));
    const auto cell = table ? table->CellFromPoint(startPoint) : std::nullopt;
    if (cell && document.Events().FireTableCellStartDrag(*table, cell->row, cell->column))
        draggedCell = {table, *cell};
    return draggedCell.has_value();
}

void MouseDrag::StartModification()
{
    CSelection* selection = AsSelection(*item);
    // A single item leaves its container only when it is moved as a whole; resizing keeps it
    // inside. For a selection it is enough that one holds contained items.
    leavesContainer = selection ? selection->HasContainedItems() : handle == kMoveHandle && item->IsContained();
    if (leavesContainer)
        leaveRecord = document.UndoRecorder().BeginModify();
    if (leavesContainer && selection)
        selection->BeginLeaveContainers(leaveRecord);
    if (!IsRunning())
        return;

    // Separate from leaveRecord, because the two end differently: Complete commits this one and
    // hands the other to DropItemOnNode.
    modifyRecord = document.UndoRecorder().BeginModify();
    modifyRecord.MakePending();
    item->StartModify(this);
    if (IsRunning() && !selection && leavesContainer && item->IsContained())
    {
        // The outermost container is recorded before OnItemLeaving, so that the record has it as
        // it was with the item inside.
        leaveRecord.AddItemWithAttachments(*item->GetTopContainer());
        item->GetContainer()->OnItemLeaving(*item);
    }
}

void MouseDrag::Update(Point point, bool moved)
{
    if (!IsRunning())
        return;
    const Pin pin(*item);
    currentPoint = point;
    // A press without movement leaves the arrow whole. Once split, the drag is of kind acModify,
    // so this same call already moves the new point.
    if (kind == acSplit && moved)
        Split();
    if (IsRunning() && kind == acCreate)
        item->UpdateCreate(*this);
    else if (IsRunning() && kind == acModify)
        item->UpdateModify(*this);
    // Adds the item's new place to the rectangle that holds its earlier ones, so that the repaint
    // also wipes out where it was.
    GrowInvalidRect();
    if (IsRunning() && document.GetSettings().AutoSizeDoc)
        commands.ExtendDocToItem(*item);
}

// The split is an undo step of its own, and stays when the drag of the new point is cancelled.
void MouseDrag::Split()
{
    UndoRecord record = document.UndoRecorder().BeginModify();
    record.AddItem(*item);
    // The segment is split where the mouse went down, not where it is now. The returned handle is
    // the one that the modification goes on to drag.
    handle = static_cast<CArrow&>(*item).SplitSegment(handle, startPoint);
    document.SetModified();
    record.Commit();
    if (!IsRunning())
        return;
    kind = acModify;
    StartModification();
    feedback.OnViewChanged();
}

void MouseDrag::UpdateCursor(Point point, EMouseCursor fallback)
{
    if (!IsRunning() || kind == acSplit)
        return;
    const Pin pin(*item);
    // On a move the host is asked only if it wants that event; CanComplete asks it in any case
    // before an item is created.
    const bool asksHost = kind == acCreate && document.GetSettings().EventFlags[fRequestCreateOnMouseMove];
    const bool hostAllows = !asksHost || document.Events().FireRequestCreate(*item);
    if (!IsRunning())
        return;
    const bool itemAllows = kind == acCreate ? item->AllowCreate(point) : item->AllowModify(point, *this);
    if (!IsRunning())
        return;

    const auto cursor = hostAllows && itemAllows ? item->GetAllowedCursor() : item->GetForbiddenCursor();
    // Without a cursor from the item, a modification shows the fallback, and a creation leaves the
    // cursor as it is.
    if (cursor || kind == acModify)
        window.SetCursor(cursor.value_or(fallback));
}

bool MouseDrag::CanComplete(Point point)
{
    if (!IsRunning() || kind == acSplit)
        return false;
    const Pin pin(*item);
    if (kind == acModify)
        return item->AllowModify(point, *this) && IsRunning();
    // The item judges first, so the host is asked only about a place that the item itself allows.
    return item->AllowCreate(point) && IsRunning() && document.Events().FireRequestCreate(*item) && IsRunning();
}

void MouseDrag::Complete(Point point)
{
    const Pin pin(*item);
    // From here on Cancel refuses, unless a new item is still in the drag's hands.
    stage = Stage::Completing;
    reenteredItems.clear();
    currentPoint = point;
    if (kind == acModify)
        CompleteModification();
    else if (AsSelection(*item))
        CompleteRubberBand();
    else
        CompleteCreation();
}

void MouseDrag::CompleteRubberBand()
{
    // The selection object drawn here served only as the rubber band. What becomes selected is
    // collected from the rectangle between the two points.
    Discard(std::move(newItem));
    document.SetModified();
    UndoRecord record = document.UndoRecorder().BeginSelectionChange();
    document.Selection().Replace(document.CollectItemsInRect(RectFromPoints(startPoint, currentPoint)));
    record.Commit();
    document.Events().SelectionChanged();
    FitDocument();
}

void MouseDrag::CompleteCreation()
{
    UndoRecord record = document.UndoRecorder().BeginCreate();
    record.MakePending();
    item->CompleteCreate(*this);
    GrowInvalidRect();
    document.SetModified();
    if (item && document.GetSettings().SelectAfterCreate)
    {
        document.Selection().SetActiveItem(item.Get());
        document.Events().SelectionChanged();
    }
    if (item)
        document.Events().DocModified();
    // Comes after the events, so a new item that a handler has deleted leaves no creation to undo.
    if (item)
    {
        record.AddItem(*item);
        record.Commit();
    }
    FitDocument();
}

void MouseDrag::CompleteModification()
{
    // Worked out first, because the item may be gone after CompleteModify.
    const bool movesNodes = MovesNodes(), movesSelection = AsSelection(*item);
    item->CompleteModify(*this);
    GrowInvalidRect();
    // A sink that drops the selection leaves its items moved.
    if (!item && !movesSelection)
        return;
    if (movesNodes)
        document.Events().SelectionMoved();
    document.Events().DocModified();
    // Committed before the drop on a node, so that the move is recorded before the containers
    // change again.
    modifyRecord.Commit();
    document.SetModified();
    FitDocument();

    if (item && movesNodes)
        commands.DropItemOnNode(*item, currentPoint, std::move(leaveRecord));
    else if (item && item->IsContained())
        RefitContainer();
}

// For an item that stays in its container but has changed, for example in size. The container gets
// the earlier bounds along with the item, and is recorded before it changes.
void MouseDrag::RefitContainer()
{
    UndoRecord record = document.UndoRecorder().BeginModify();
    record.AddItemWithAttachments(*item->GetTopContainer());
    record.MakePending();
    item->GetContainer()->ReinsertContainedItem(*item, item->savedBounds);
    record.Commit();
}

bool MouseDrag::Cancel()
{
    // A new item can be taken back until it is in the diagram.
    if (stage == Stage::Completing && !newItem)
        return false;
    // The stage is set before anything is undone. A handler that calls Cancel again from the
    // events below gets true at once, and nothing is undone twice.
    if (std::exchange(stage, Stage::Cancelled) == Stage::Cancelled)
        return true;
    reenteredItems.clear();
    Discard(std::move(newItem));
    // Empty records replace those not yet committed, so the cancelled change adds no undo step.
    modifyRecord = {};
    leaveRecord = {};
    if (kind == acModify && item)
        UndoModification();
    return true;
}

void MouseDrag::UndoModification()
{
    const Pin pin(*item);
    CSelection* selection = AsSelection(*item);
    // The item goes back first, because the containers raise events and a sink must not meet it half dragged.
    if (item->modifying)
        item->CancelModify(this);
    if (item && leavesContainer && selection)
        selection->RefitContainers();
    else if (item && leavesContainer && item->IsContained())
        item->GetContainer()->InsertIntoContainer(*item, item->savedBounds.TopLeft() - Point(1, 1));
    GrowInvalidRect();
}

// True when a change to `other` would upset this drag: it is the dragged item, is being modified
// itself, or is the node where the dragged arrow begins. While items are out of their containers,
// any container or contained item counts.
bool MouseDrag::DependsOn(const CChartObject& other) const
{
    if (item == &other || other.modifying)
        return true;
    // The containers have closed the gap, and can open it again only while all is as it was.
    if (leavesContainer && (other.ContainedItems || other.IsContained()))
        return true;
    return item && item->GetType() == ItemType::Arrow && &static_cast<CArrow&>(*item).GetOriginNode() == &other;
}

// False for an arrow, even when it is moved as a whole: then no SelectionMoved is raised, and no
// drop on a node follows.
bool MouseDrag::MovesNodes() const
{
    return kind == acModify && handle == kMoveHandle && item && (item->IsBoxOrTable() || AsSelection(*item));
}

// Hands over the new item once, and only to a caller that names that very item; otherwise null.
// Cancel can no longer take it back while completing.
std::unique_ptr<CChartObject> MouseDrag::TakeNewItem(const CChartObject& drawn)
{
    return newItem.get() == &drawn ? std::move(newItem) : nullptr;
}

void MouseDrag::GrowInvalidRect()
{
    // A modification can shift what hangs on the item, so its dependants are repainted too; a new
    // item is taken alone.
    if (item)
        AddItemRect(*item, kind == acCreate ? Dependants::Exclude : Dependants::Include);
}

void MouseDrag::FitDocument()
{
    if (document.GetSettings().AutoSizeDoc)
        commands.FitDocToItems();
}
