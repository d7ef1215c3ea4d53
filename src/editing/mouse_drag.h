// One drag of the mouse: it draws a new item or a rubber band, modifies an item, or splits an arrow's segment. The
// items know how they change; the drag tells them when, and adds the events and the undo records around that.
//
// Any step can raise an event whose sink cancels the drag. The remaining steps then do nothing.
#pragma once

#include "editing/drag_feedback.h"
#include "editing/editing_context.h"
#include "model/interaction.h"
#include "model/undo_recorder.h"

#include <memory>
#include <optional>

class CTable;

class MouseDrag : public Interaction
{
public:
    // Draws the item, and owns it until it is complete.
    MouseDrag(const EditingContext& editing, std::unique_ptr<CChartObject> itemToDraw);
    // For a split the handle is the segment.
    MouseDrag(const EditingContext& editing, CChartObject& existing, long handle, EAction kind);
    ~MouseDrag();

    // False when the host refuses the drag or wants to drag a cell's text instead; cancel it then.
    bool Start(Point point);
    // A split becomes a modification with the first update that counts as a move.
    void Update(Point point, bool moved);
    void UpdateCursor(Point point, EMouseCursor fallback);
    bool CanComplete(Point point);
    void Complete(Point point);
    // False when it is too late: the drag is being completed.
    bool Cancel();

    bool IsRunning() const { return stage == Stage::Running && item; }
    bool DependsOn(const CChartObject& other) const;
    // Whether whole nodes are being moved, as opposed to resized or reshaped.
    bool MovesNodes() const;
    // Items that are dragged out of a container count as moved from the start.
    bool LeavesContainer() const { return leavesContainer; }

    // Null unless `drawn` is the new item.
    std::unique_ptr<CChartObject> TakeNewItem(const CChartObject& drawn);

    struct DraggedCell
    {
        WeakRef<CTable> table;
        CellPosition position;
    };
    std::optional<DraggedCell> draggedCell;
    DragFeedback feedback;

private:
    enum class Stage
    {
        Running,
        Completing,
        Cancelled
    };

    bool StartCreation();
    bool StartsCellDrag();
    void StartModification();
    void Split();
    void CompleteRubberBand();
    void CompleteCreation();
    void CompleteModification();
    void RefitContainer();
    void UndoModification();
    void GrowInvalidRect();
    void FitDocument();

    IDocument& document;
    IInputWindow& window;
    IEditingCommands& commands;
    std::unique_ptr<CChartObject> newItem;
    Stage stage = Stage::Running;
    bool leavesContainer = false;
    UndoRecord modifyRecord;
    UndoRecord leaveRecord;
};
