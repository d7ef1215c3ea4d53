// Presses and moves. The release is in mouse_release.cpp.
#include "editing/mouse_input.h"

#include "editing/editing_commands.h"
#include "editing/highlights.h"
#include "editing/inplace_editor.h"
#include "editing/input_window.h"
#include "editing/mouse_drag.h"
#include "geometry/units.h"
#include "model/document.h"
#include "model/events.h"
#include "model/selection_state.h"
#include "model/settings.h"
#include "nodes/table.h"

namespace
{
constexpr float kHoverMarginMillimeters = 7;
constexpr UINT kAutoScrollInterval = 100;

// Gives the signed step for one axis. A position equal to either limit still counts as inside and
// gives 0.
long StepTowards(long position, long low, long high, long step)
{
    return position > high ? step : position < low ? -step : 0;
}
}  // namespace

// The timer's callback captures this object, so the object has to stay at its address for as long
// as the timer can fire.
MouseInput::MouseInput(const EditingContext& editing)
    : document(editing.document), window(editing.window), commands(editing.commands), highlights(editing.highlights),
      inplaceEditor(editing.inplaceEditor), behavior(editing), autoScrollTimer([this] { OnAutoScrollTick(); })
{}

const Settings& MouseInput::GetSettings() const { return document.GetSettings(); }

bool MouseInput::IsEditingAllowed() const { return !GetSettings().StaticMode && GetSettings().Behavior != bhDoNothing; }

// Tests the offset from the press, not the path taken: a press at (100, 50) and a point at (101,
// 49) give (1, -1), which is within the tolerance. The same test decides when a drag starts to
// move and whether a release is a click.
bool MouseInput::IsNearPress(EMouseButton button, Point point) const
{
    constexpr long kClickTolerance = 2;
    return PointInRect(point - buttons[button].pressPoint, Rect().Inflated(kClickTolerance));
}

void MouseInput::OnButtonDown(const Message& message, EMouseButton button)
{
    // Edited text is accepted first, so that the hit tests below see the document as the edit
    // leaves it.
    inplaceEditor.End(EditedText::Accept);
    window.SetFocus();
    window.RelayToolTipMessage(message);
    if (panAnchor || releasing)
        return;

    const Point point = document.MessagePointToDoc(message);
    buttons[button] = {true, point};
    if (button == mbLeft)
    {
        // A drag is left over when its release went to another window.
        CancelDrag();
        // Reset only once the leftover drag is gone. StartDrag may set it again for an item that
        // leaves its container.
        moved = false;
    }
    // The sink runs before the press has any effect, so a setting that it changes already counts
    // in the tests below.
    document.Events().MouseDown(button, static_cast<short>(PressedModifiers()), point);

    if (StartsPanning(button, point))
    {
        window.SetCapture();
        panAnchor = point;
        window.SetCursor(mcPan);
    }
    else if (!GetSettings().StaticMode && !commands.ClickInteractorAt(point) && button == mbLeft &&
             IsEditingAllowed() && window.IsInPlaceActive())
        StartDrag(point, message.wParam & MK_CONTROL);
}

// The right button never pans and the middle one depends on its setting alone. The left button
// pans with Alt, or in bhPanAndModify where the hit test finds no item; locked and hidden items
// are skipped there, so a press on one of them pans.
bool MouseInput::StartsPanning(EMouseButton button, Point point) const
{
    if (drag || button == mbRight)
        return false;
    if (button == mbMiddle)
        return GetSettings().MiddleButtonAction == mbaPan;
    return (PressedModifiers() & kAltKey) ||
           (GetSettings().Behavior == bhPanAndModify && !document.GetItemAt(point, LockedOrHidden::Skip));
}

void MouseInput::Pan(const Message& message)
{
    const Point pixels = Point(message.Position()) - Rect(document.GetClientRect()).TopLeft();
    const Size way = document.ClientToDocSize({pixels.x, pixels.y});
    // Places the view so that the anchor lies under the mouse. With the anchor at (500, 300) and
    // the mouse 100 by 40 document units from the client corner, the view scrolls to (400, 260).
    // At the limits the clamping wins and the anchor slips.
    commands.ScrollToClamped(*panAnchor - Point(way.cx, way.cy));
    commands.RaiseScroll();
}

void MouseInput::StartDrag(Point point, bool controlKeyDown)
{
    window.SetCapture();
    const auto started = behavior.OnMouseDown(point, controlKeyDown);
    CancelDrag();
    // The member is set before Start, so that a sink which cancels the drag during Start finds it.
    // The local share keeps the object alive through that.
    drag = started;
    if (started->Start(point))
    {
        moved = started->LeavesContainer();
        return;
    }

    CancelDrag();
    // The cell is read through the local share, since the member has been reset by now. The table
    // is tested after the cancelling, whose events may have deleted it.
    if (const auto& cell = started->draggedCell; cell && cell->table)
    {
        HandOverToOle();
        commands.DragCellText(*cell->table, cell->position.row, cell->position.column);
    }
}

void MouseInput::OnMouseMove(const Message& message)
{
    window.RelayToolTipMessage(message);
    if (releasing)
        return;
    if (panAnchor)
        return Pan(message);

    if (GetSettings().FireMouseMove)
        document.Events().MouseMove(document.MessagePointToDoc(message));
    UpdateToolTipItem();
    if (GetSettings().StaticMode)
        return window.SetCursor(mcPointer);

    // Only ever set here, not cleared: a drag that returns to where it was pressed is still a
    // move.
    if (buttons[mbLeft].down && !IsNearPress(mbLeft, document.MessagePointToDoc(message)))
        moved = true;
    if (GetSettings().AutoScroll)
        CheckAutoScroll(message.Position());

    // Converted again because auto-scrolling may just have moved the document, and the same client
    // position then means another document point.
    const Point point = document.MessagePointToDoc(message);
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
        document.SetItemUnderMouse(document.GetNodeAt(point));
    if (GetSettings().ModificationStart == mdAutoHandles)
        UpdateHoverItem(point);
    behavior.SetCursorForPoint(point);
}

void MouseInput::ContinueDrag(Point point)
{
    // Update can raise an event whose sink cancels the drag and resets the member, so the calls
    // below go through this share.
    const auto current = drag;
    // Small jitter right after the press leaves the cursor as it is.
    if (moved || !buttons[mbLeft].down)
        current->UpdateCursor(point, behavior.GetCurrentCursor());
    current->Update(point, moved);
    current->feedback.Draw(*current);
}

// Needs a drag, so the caller tests for one first. Resizing or reshaping goes on outside the
// client area; only the moving of whole nodes turns into an OLE drag.
bool MouseInput::LeavesAsOleDrag(const Message& message) const
{
    const RECT client = document.GetClientRect();
    return GetSettings().ExtrnDragDrop && drag->MovesNodes() && !PtInRect(&client, message.Position());
}

void MouseInput::DragSelectionOut()
{
    // Puts the nodes back where they were before OLE takes over, so that the unfinished move is
    // not part of what is dragged out.
    CancelDrag();
    HandOverToOle();
    if (commands.StartDragDrop() == DROPEFFECT_MOVE)
    {
        std::vector<CChartObject*> selected = document.Selection().GetItems();
        std::ranges::sort(selected, {}, &CChartObject::ZIndex);
        // Deleting one item can take others with it, directly or through a sink. The references
        // show which are still there, where plain pointers would dangle. After a copy nothing is
        // deleted.
        const auto leaving = Snapshot(selected);
        document.Selection().ClearSelectionSilently();
        for (const ItemRef& item : leaving)
            if (item)
                document.DeleteItem(*item, DeleteUndo::Record);
    }
    document.InvalidateAll();
}

// OLE's loop takes the mouse, and the release never arrives here.
void MouseInput::HandOverToOle()
{
    StopAutoScroll();
    // If this stayed set, later moves with no button held would count as moves of the drag.
    buttons[mbLeft].down = false;
    window.ReleaseCapture();
}

void MouseInput::OnMouseWheel(const Message& message)
{
    document.Events().MouseWheel(GET_WHEEL_DELTA_WPARAM(message.wParam), GET_KEYSTATE_WPARAM(message.wParam),
                                 document.ScreenToDocPoint(message.Position()));
}

void MouseInput::CancelDrag()
{
    // Cancel refuses while the drag is being completed; the drag then stays and EndDrag drops it
    // afterwards.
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

// The caller has to hold its own share, because the reset below may release the member's, and the
// drag is still read after it.
void MouseInput::DropDrag(const MouseDrag& ended)
{
    // A sink may have removed this drag or put another in its place, and a newer one must survive.
    if (drag.get() == &ended)
        drag.reset();
    document.InvalidateDocRect(ended.GetInvalidRect());
    if (const auto container = std::exchange(highlights.dropTarget, {}))
        document.InvalidateDocRect(container->GetRepaintRect(Dependants::Exclude));
}

void MouseInput::Reset()
{
    CancelDrag();
    StopAutoScroll();
    window.ReleaseCapture();
    panAnchor.reset();
    // With no button down, the release that follows an Esc does not select anything.
    buttons = {};
}

void MouseInput::UpdateToolTipItem()
{
    if (!GetSettings().ShowToolTips)
        return;
    const Point point = document.GetCursorDocPoint();
    CChartObject* item = document.GetItemAt(point, LockedOrHidden::Include);
    const auto cell = CellAt(item, point);
    // The cell is compared too, so going from one cell to the next within a table also hides the
    // old tooltip.
    if (highlights.toolTipItem == item && cell == toolTipCell)
        return;
    highlights.toolTipItem = item;
    toolTipCell = cell;
    window.HideToolTip();
}

void MouseInput::UpdateHoverItem(Point point)
{
    CChartObject* const previous = highlights.hovered.Get();
    CChartObject* const item = document.GetItemAt(point, LockedOrHidden::Skip);
    const float handleSize = GetSettings().SelHandleSize;
    // A box keeps its handles a little longer, so that the mouse can reach those outside it.
    const long margin = Truncate(kHoverMarginMillimeters * UnitsPerMillimeter(GetSettings().MeasureUnit) + handleSize);
    // When nothing is under the mouse, `previous` cannot be null in the second part, since two
    // nulls are equal and end the test. With one unit per millimeter and handles of 2, a box stays
    // hovered up to 9 units outside its bounds.
    if (item == previous || (!item && previous->GetType() == ItemType::Box &&
                             PointInRect(point, previous->GetRotatedBoundingRect().Inflated(margin))))
        return;

    highlights.hovered = item;
    // Handles stick out of the item, hence the wider area. Either item may be null, when the mouse
    // comes from or goes to an empty place.
    for (const CChartObject* changed : {previous, item})
        if (changed)
            document.InvalidateDocRect(changed->GetRepaintRect(Dependants::Exclude).Inflated(Truncate(handleSize)));
}

std::optional<CellPosition> MouseInput::CellAt(const CChartObject* item, Point point)
{
    if (!item || item->GetType() != ItemType::Table)
        return std::nullopt;
    return static_cast<const CTable*>(item)->CellFromPoint(point);
}

void MouseInput::CheckAutoScroll(Point clientPoint)
{
    const Rect client = document.GetClientRect();
    // What lies between the two rectangles is the scroll zone. In a client area 400 wide with a
    // zone of 20, x = 390 scrolls right, x = 10 scrolls left and x = 200 leaves that axis alone.
    // Outside the client area scrolling goes on only with the capture.
    const Rect inner = client.Inflated(-GetSettings().ScrollZoneSize);
    if (PtInRect(&inner, clientPoint) || (!window.HasCapture() && !PtInRect(&client, clientPoint)))
        return StopAutoScroll();

    const long step = Truncate(AutoScrollStep(GetSettings().MeasureUnit));
    autoScrollStep = {StepTowards(clientPoint.x, inner.left, inner.right, step),
                      StepTowards(clientPoint.y, inner.top, inner.bottom, step)};
    // Before the scroll, whose sinks may stop it again.
    autoScrollTimer.Start(kAutoScrollInterval);
    commands.ScrollToClamped(document.ScrollPosition() + autoScrollStep);
}

void MouseInput::OnAutoScrollTick()
{
    // Scrolling and updating the drag can both run sinks, so the control is held until the tick is
    // done.
    const auto keepAlive = document.HoldControl();
    commands.ScrollToClamped(document.ScrollPosition() + autoScrollStep);

    POINT cursor{};
    GetCursorPos(&cursor);
    const RECT local = document.GetLocalRect();
    if (!window.HasCapture() && !PtInRect(&local, document.ScreenToClientPoint(cursor)))
        return StopAutoScroll();

    document.InvalidateAll();
    if (const auto current = drag)
    {
        // The mouse may be at rest, but the document has moved under it, so this counts as a move
        // and the drag can be completed on release.
        moved = true;
        current->Update(document.GetCursorDocPoint(), moved);
    }
}

void MouseInput::StopAutoScroll()
{
    // Called on each move outside the scroll zone, so it must not repaint everything when no
    // scrolling was under way.
    if (!autoScrollTimer.IsRunning())
        return;
    autoScrollTimer.Stop();
    document.InvalidateAll();
}
