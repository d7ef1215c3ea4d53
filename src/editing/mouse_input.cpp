// Presses and moves. The release is in mouse_release.cpp.
#include "editing/mouse_input.h"

#include "control/diagrex.h"
#include "editing/mouse_drag.h"
#include "geometry/units.h"
#include "model/events.h"
#include "nodes/table.h"

namespace
{
constexpr float kHoverMarginMillimeters = 7;
constexpr UINT kAutoScrollInterval = 100;

long StepTowards(long position, long low, long high, long step)
{
    return position > high ? step : position < low ? -step : 0;
}
}  // namespace

MouseInput::MouseInput(CDiagrex& control)
    : control(control), behavior(control), autoScrollTimer([this] { OnAutoScrollTick(); })
{}

const Settings& MouseInput::GetSettings() const { return control.GetSettings(); }

bool MouseInput::IsEditingAllowed() const { return !GetSettings().StaticMode && GetSettings().Behavior != bhDoNothing; }

bool MouseInput::IsNearPress(EMouseButton button, Point point) const
{
    constexpr long kClickTolerance = 2;
    return PointInRect(point - buttons[button].pressPoint, Rect().Inflated(kClickTolerance));
}

void MouseInput::OnButtonDown(const Message& message, EMouseButton button)
{
    control.AcceptInplaceEdit();
    control.SetFocus();
    control.RelayToolTipMessage(message);
    if (panAnchor || releasing)
        return;

    const Point point = control.MessagePointToDoc(message);
    buttons[button] = {true, point};
    if (button == mbLeft)
    {
        // A drag is left over when its release went to another window.
        CancelDrag();
        moved = false;
    }
    control.Events().MouseDown(button, static_cast<short>(PressedModifiers()), point);

    if (StartsPanning(button, point))
    {
        control.SetCapture();
        panAnchor = point;
        control.SetCursor(mcPan);
    }
    else if (!GetSettings().StaticMode && !control.ClickInteractorAt(point) && button == mbLeft && IsEditingAllowed() &&
             control.IsInPlaceActive())
        StartDrag(point, message.wParam & MK_CONTROL);
}

bool MouseInput::StartsPanning(EMouseButton button, Point point) const
{
    if (drag || button == mbRight)
        return false;
    if (button == mbMiddle)
        return GetSettings().MiddleButtonAction == mbaPan;
    return (PressedModifiers() & kAltKey) ||
           (GetSettings().Behavior == bhPanAndModify && !control.GetItemAt(point, LockedOrHidden::Skip));
}

void MouseInput::Pan(const Message& message)
{
    const Point pixels = Point(message.Position()) - Rect(control.GetClientRect()).TopLeft();
    const Size way = control.ClientToDocSize({pixels.x, pixels.y});
    control.ScrollToClamped(*panAnchor - Point(way.cx, way.cy));
    control.RaiseScroll();
}

void MouseInput::StartDrag(Point point, bool controlKeyDown)
{
    control.SetCapture();
    const auto started = behavior.OnMouseDown(point, controlKeyDown);
    CancelDrag();
    drag = started;
    if (started->Start(point))
    {
        moved = started->LeavesContainer();
        return;
    }

    CancelDrag();
    if (const auto& cell = started->draggedCell; cell && cell->table)
    {
        HandOverToOle();
        control.DragCellText(*cell->table, cell->position.row, cell->position.column);
    }
}

void MouseInput::OnMouseMove(const Message& message)
{
    control.RelayToolTipMessage(message);
    if (releasing)
        return;
    if (panAnchor)
        return Pan(message);

    if (GetSettings().FireMouseMove)
        control.Events().MouseMove(control.MessagePointToDoc(message));
    UpdateToolTipItem();
    if (GetSettings().StaticMode)
        return control.SetCursor(mcPointer);

    if (buttons[mbLeft].down && !IsNearPress(mbLeft, control.MessagePointToDoc(message)))
        moved = true;
    if (GetSettings().AutoScroll)
        CheckAutoScroll(message.Position());

    const Point point = control.MessagePointToDoc(message);
    if (!drag || !IsEditingAllowed())
        Hover(point);
    else if (LeavesAsOleDrag(message))
        DragSelectionOut();
    else
        ContinueDrag(point);
}

void MouseInput::Hover(Point point)
{
    if (GetSettings().ShowAnchors & saAuto)
        control.SetItemUnderMouse(control.GetNodeAt(point));
    if (GetSettings().ModificationStart == mdAutoHandles)
        UpdateHoverItem(point);
    behavior.SetCursorForPoint(point);
}

void MouseInput::ContinueDrag(Point point)
{
    const auto current = drag;
    if (moved || !buttons[mbLeft].down)
        current->UpdateCursor(point, behavior.GetCurrentCursor());
    current->Update(point, moved);
    current->feedback.Draw(*current);
}

bool MouseInput::LeavesAsOleDrag(const Message& message) const
{
    const RECT client = control.GetClientRect();
    return GetSettings().ExtrnDragDrop && drag->MovesNodes() && !PtInRect(&client, message.Position());
}

void MouseInput::DragSelectionOut()
{
    CancelDrag();
    HandOverToOle();
    if (control.StartDragDrop() == DROPEFFECT_MOVE)
    {
        std::vector<CChartObject*> selected = control.selection.GetItems();
        std::ranges::sort(selected, {}, &CChartObject::ZIndex);
        const auto leaving = Snapshot(selected);
        control.selection.ClearSelectionSilently();
        for (const ItemRef& item : leaving)
            if (item)
                control.DeleteItem(*item, DeleteUndo::Record);
    }
    control.InvalidateAll();
}

// OLE's loop takes the mouse, and the release never arrives here.
void MouseInput::HandOverToOle()
{
    StopAutoScroll();
    buttons[mbLeft].down = false;
    control.ReleaseCapture();
}

void MouseInput::OnMouseWheel(const Message& message)
{
    control.Events().MouseWheel(GET_WHEEL_DELTA_WPARAM(message.wParam), GET_KEYSTATE_WPARAM(message.wParam),
                                control.ScreenToDocPoint(message.Position()));
}

void MouseInput::CancelDrag()
{
    if (const auto current = drag; current && current->Cancel())
        DropDrag(*current);
}

void MouseInput::CancelModification()
{
    if (drag && drag->kind != acCreate)
        CancelDrag();
}

void MouseInput::CancelDragOf(const CChartObject& item)
{
    if (drag && drag->DependsOn(item))
        CancelDrag();
}

void MouseInput::DropDrag(const MouseDrag& ended)
{
    if (drag.get() == &ended)
        drag.reset();
    control.InvalidateDocRect(ended.GetInvalidRect());
    if (const auto container = std::exchange(control.highlights.dropTarget, {}))
        control.InvalidateDocRect(container->GetRepaintRect(Dependants::Exclude));
}

void MouseInput::Reset()
{
    CancelDrag();
    StopAutoScroll();
    control.ReleaseCapture();
    panAnchor.reset();
    buttons = {};
}

void MouseInput::UpdateToolTipItem()
{
    if (!GetSettings().ShowToolTips)
        return;
    const Point point = control.GetCursorDocPoint();
    CChartObject* item = control.GetItemAt(point, LockedOrHidden::Include);
    const auto cell = CellAt(item, point);
    if (control.highlights.toolTipItem == item && cell == toolTipCell)
        return;
    control.highlights.toolTipItem = item;
    toolTipCell = cell;
    control.HideToolTip();
}

void MouseInput::UpdateHoverItem(Point point)
{
    CChartObject* const previous = control.highlights.hovered.Get();
    CChartObject* const item = control.GetItemAt(point, LockedOrHidden::Skip);
    const float handleSize = GetSettings().SelHandleSize;
    // A box keeps its handles a little longer, so that the mouse can reach those outside it.
    const long margin = Truncate(kHoverMarginMillimeters * UnitsPerMillimeter(GetSettings().MeasureUnit) + handleSize);
    if (item == previous || (!item && previous->GetType() == ItemType::Box &&
                             PointInRect(point, previous->GetRotatedBoundingRect().Inflated(margin))))
        return;

    control.highlights.hovered = item;
    for (const CChartObject* changed : {previous, item})
        if (changed)
            control.InvalidateDocRect(changed->GetRepaintRect(Dependants::Exclude).Inflated(Truncate(handleSize)));
}

std::optional<CellPosition> MouseInput::CellAt(const CChartObject* item, Point point)
{
    if (!item || item->GetType() != ItemType::Table)
        return std::nullopt;
    return static_cast<const CTable*>(item)->CellFromPoint(point);
}

void MouseInput::CheckAutoScroll(Point clientPoint)
{
    const Rect client = control.GetClientRect();
    const Rect inner = client.Inflated(-GetSettings().ScrollZoneSize);
    if (PtInRect(&inner, clientPoint) || (!control.HasCapture() && !PtInRect(&client, clientPoint)))
        return StopAutoScroll();

    const long step = Truncate(AutoScrollStep(GetSettings().MeasureUnit));
    autoScrollStep = {StepTowards(clientPoint.x, inner.left, inner.right, step),
                      StepTowards(clientPoint.y, inner.top, inner.bottom, step)};
    // Before the scroll, whose sinks may stop it again.
    autoScrollTimer.Start(kAutoScrollInterval);
    control.ScrollToClamped(control.ScrollPosition() + autoScrollStep);
}

void MouseInput::OnAutoScrollTick()
{
    const auto keepAlive = control.KeepAlive();
    control.ScrollToClamped(control.ScrollPosition() + autoScrollStep);

    POINT cursor{};
    GetCursorPos(&cursor);
    const RECT local = control.GetLocalRect();
    if (!control.HasCapture() && !PtInRect(&local, control.ScreenToClientPoint(cursor)))
        return StopAutoScroll();

    control.InvalidateAll();
    if (const auto current = drag)
    {
        moved = true;
        current->Update(control.GetCursorDocPoint(), moved);
    }
}

void MouseInput::StopAutoScroll()
{
    if (!autoScrollTimer.IsRunning())
        return;
    autoScrollTimer.Stop();
    control.InvalidateAll();
}
