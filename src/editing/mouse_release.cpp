// Releases, clicks and double-clicks.
#include "editing/mouse_input.h"

#include "control/diagrex.h"
#include "editing/mouse_drag.h"
#include "model/events.h"
#include "nodes/table.h"
#include "platform/scope.h"

void MouseInput::OnButtonUp(const Message& message, EMouseButton button)
{
    if (releasing)
        return;
    StopAutoScroll();
    control.RelayToolTipMessage(message);
    if (panAnchor || (button == mbLeft && buttons[mbLeft].down))
        control.ReleaseCapture();
    if (std::exchange(panAnchor, std::nullopt))
    {
        moved = buttons[button].down = false;
        return control.SetCursor(mcPointer);
    }

    const ScopedValue busy(releasing, true);
    const Point point = control.MessagePointToDoc(message);
    const bool controlKeyDown = message.wParam & MK_CONTROL;
    const bool reportsLast = GetSettings().EventFlags[fFireMouseUpAfterModfProcessing];
    const auto raiseMouseUp = [&] { control.Events().MouseUp(button, static_cast<short>(PressedModifiers()), point); };

    if (!reportsLast)
        raiseMouseUp();
    if (drag)
        EndDrag(button, point, controlKeyDown);
    else if (IsEditingAllowed() && buttons[mbLeft].down && !moved)
    {
        control.ReleaseCapture();
        ClickSelect(point, controlKeyDown);
    }
    if (reportsLast)
        raiseMouseUp();

    buttons[button].down = false;
    RaiseClick(button, control.MessagePointToDoc(message));
}

void MouseInput::EndDrag(EMouseButton button, Point point, bool controlKeyDown)
{
    const auto current = drag;
    const bool wasMoved = std::exchange(moved, false);
    buttons[mbLeft].down = false;
    control.ReleaseCapture();

    if (IsEditingAllowed() && button == mbLeft && wasMoved && current->CanComplete(point))
    {
        const ScopeExit drop([&] { Guard([&] { DropDrag(*current); }); });
        current->Complete(point);
        return;
    }
    CancelDrag();
    if (IsEditingAllowed() && !wasMoved && current->kind != acModify)
        ClickSelect(point, controlKeyDown);
}

void MouseInput::ClickSelect(Point point, bool controlKeyDown)
{
    CChartObject* const clicked = control.GetItemAt(point, LockedOrHidden::Skip);
    const ItemRef item = clicked;
    SelectionState& selection = control.selection;
    const size_t countBefore = selection.GetSelectionCount();
    if (!control.Events().FireRequestSelect(clicked) || item != clicked)
        return;

    UndoRecord record = control.UndoRecorder().BeginSelectionChange();
    if (!controlKeyDown)
        selection.SetActiveItem(clicked);
    else if (clicked)
        selection.ToggleSelection(*clicked);
    if (countBefore > 0 || selection.GetSelectionCount() > 0)
        control.SetModified();
    record.Commit();
    control.Events().SelectionChanged();
}

CChartObject* MouseInput::ClickedItemAt(Point point) const
{
    const bool skipsLocked = GetSettings().EventFlags[fNoClickEventsForLockedObjs];
    return control.GetItemAt(point, skipsLocked ? LockedOrHidden::Skip : LockedOrHidden::Include);
}

void MouseInput::RaiseClick(EMouseButton button, Point point)
{
    if (!IsNearPress(button, point))
        return;
    CChartObject* item = ClickedItemAt(point);
    if (const auto cell = CellAt(item, point))
        control.Events().TableCellClicked(static_cast<CTable&>(*item), button, cell->row, cell->column);
    else
        control.Events().FireClicked(item, button, point);
}

void MouseInput::OnButtonDblClk(const Message& message, EMouseButton button)
{
    control.AcceptInplaceEdit();
    const Point point = control.MessagePointToDoc(message);
    if (!GetSettings().StaticMode && control.ClickInteractorAt(point))
        return;

    CChartObject* const clicked = ClickedItemAt(point);
    const ItemRef item = clicked;
    const auto cell = CellAt(clicked, point);
    if (clicked && control.inplaceEditor.CanEditInPlace(*clicked))
        control.inplaceEditor.Begin(static_cast<Node&>(*clicked), cell);

    // The editor took the focus, and a sink of that may have deleted the item.
    if (item != clicked)
        return;
    if (cell)
        control.Events().TableCellDblClicked(static_cast<CTable&>(*clicked), button, cell->row, cell->column);
    else
        control.Events().FireDblClicked(clicked, button, point);
}
