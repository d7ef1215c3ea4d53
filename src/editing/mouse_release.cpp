// Releases, clicks and double-clicks.
#include "editing/mouse_input.h"

#include "editing/editing_commands.h"
#include "editing/inplace_editor.h"
#include "editing/input_window.h"
#include "editing/mouse_drag.h"
#include "model/document.h"
#include "model/events.h"
#include "model/selection_state.h"
#include "model/settings.h"
#include "nodes/table.h"
#include "platform/scope.h"

void MouseInput::OnButtonUp(const Message& message, EMouseButton button)
{
    if (releasing)
        return;
    StopAutoScroll();
    window.RelayToolTipMessage(message);
    if (panAnchor || (button == mbLeft && buttons[mbLeft].down))
        window.ReleaseCapture();
    // The release of any button ends the panning, and it raises neither MouseUp nor a click.
    if (std::exchange(panAnchor, std::nullopt))
    {
        moved = buttons[button].down = false;
        return window.SetCursor(mcPointer);
    }

    // Sinks can let further input in. Until this handler returns, presses, moves and other
    // releases are ignored.
    const ScopedValue busy(releasing, true);
    const Point point = document.MessagePointToDoc(message);
    const bool controlKeyDown = message.wParam & MK_CONTROL;
    // Read once, so that a sink which changes the setting cannot make MouseUp fire twice or not at
    // all.
    const bool reportsLast = GetSettings().EventFlags[fFireMouseUpAfterModfProcessing];
    const auto raiseMouseUp = [&] { document.Events().MouseUp(button, static_cast<short>(PressedModifiers()), point); };

    if (!reportsLast)
        raiseMouseUp();
    // Tested after the early MouseUp, whose sink may have cancelled the drag.
    if (drag)
        EndDrag(button, point, controlKeyDown);
    else if (IsEditingAllowed() && buttons[mbLeft].down && !moved)
    {
        window.ReleaseCapture();
        ClickSelect(point, controlKeyDown);
    }
    if (reportsLast)
        raiseMouseUp();

    buttons[button].down = false;
    // Converted again, since completing a drag or running a sink may have scrolled the document
    // since the first conversion.
    RaiseClick(button, document.MessagePointToDoc(message));
}

void MouseInput::EndDrag(EMouseButton button, Point point, bool controlKeyDown)
{
    const auto current = drag;
    const bool wasMoved = std::exchange(moved, false);
    buttons[mbLeft].down = false;
    window.ReleaseCapture();

    // Only a left release after a real move completes the drag. The release of another button, or
    // a point where the drag cannot be completed, cancels it.
    if (IsEditingAllowed() && button == mbLeft && wasMoved && current->CanComplete(point))
    {
        // Drops the drag even if Complete throws. CancelDrag could not do it, as a drag that is
        // being completed refuses to be cancelled.
        const ScopeExit drop([&] { Guard([&] { DropDrag(*current); }); });
        current->Complete(point);
        return;
    }
    CancelDrag();
    // A press without a move was a click. For a modification the selection stays as it was.
    if (IsEditingAllowed() && !wasMoved && current->kind != acModify)
        ClickSelect(point, controlKeyDown);
}

void MouseInput::ClickSelect(Point point, bool controlKeyDown)
{
    CChartObject* const clicked = document.GetItemAt(point, LockedOrHidden::Skip);
    const ItemRef item = clicked;
    SelectionState& selection = document.Selection();
    const size_t countBefore = selection.GetSelectionCount();
    // The sink may refuse, or delete the item, in which case the reference no longer equals the
    // pointer. For a click on an empty place both are null and the selection change goes ahead.
    if (!document.Events().FireRequestSelect(clicked) || item != clicked)
        return;

    UndoRecord record = document.UndoRecorder().BeginSelectionChange();
    // Without Ctrl, a click on an empty place passes null on. With Ctrl, it leaves the selection
    // alone.
    if (!controlKeyDown)
        selection.SetActiveItem(clicked);
    else if (clicked)
        selection.ToggleSelection(*clicked);
    // A click on nothing with nothing selected, 0 items before and 0 after, does not mark the
    // document as modified; going from 1 to 0 does.
    if (countBefore > 0 || selection.GetSelectionCount() > 0)
        document.SetModified();
    record.Commit();
    document.Events().SelectionChanged();
}

CChartObject* MouseInput::ClickedItemAt(Point point) const
{
    const bool skipsLocked = GetSettings().EventFlags[fNoClickEventsForLockedObjs];
    return document.GetItemAt(point, skipsLocked ? LockedOrHidden::Skip : LockedOrHidden::Include);
}

void MouseInput::RaiseClick(EMouseButton button, Point point)
{
    // Looks only at the press and release points, so a drag that ends where it began also raises a
    // click. The item may be null, and the click is then reported without one.
    if (!IsNearPress(button, point))
        return;
    CChartObject* item = ClickedItemAt(point);
    if (const auto cell = CellAt(item, point))
        document.Events().TableCellClicked(static_cast<CTable&>(*item), button, cell->row, cell->column);
    else
        document.Events().FireClicked(item, button, point);
}

void MouseInput::OnButtonDblClk(const Message& message, EMouseButton button)
{
    inplaceEditor.End(EditedText::Accept);
    const Point point = document.MessagePointToDoc(message);
    if (!GetSettings().StaticMode && commands.ClickInteractorAt(point))
        return;

    CChartObject* const clicked = ClickedItemAt(point);
    // Taken before the editor opens, to be compared with the pointer afterwards.
    const ItemRef item = clicked;
    const auto cell = CellAt(clicked, point);
    if (clicked && inplaceEditor.CanEditInPlace(*clicked))
        inplaceEditor.Begin(static_cast<Node&>(*clicked), cell);

    // The editor took the focus, and a sink of that may have deleted the item.
    if (item != clicked)
        return;
    if (cell)
        document.Events().TableCellDblClicked(static_cast<CTable&>(*clicked), button, cell->row, cell->column);
    else
        document.Events().FireDblClicked(clicked, button, point);
}
