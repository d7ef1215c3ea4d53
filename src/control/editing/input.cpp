// Routes the control's input messages, and lets items reach the drag and the editor.
#include "control/diagrex.h"
#include "editing/mouse_drag.h"
#include "geometry/units.h"
#include "model/events.h"
#include "model/node.h"

// Hands window messages to the mouse, the keyboard methods and the in-place editor, and gives
// items a way to reach the current drag. ProcessInputMessage answers 0 for a message it has dealt
// with, and an empty result for one that must also get the standard handling. The drag lives in
// mouse, and the methods that need it test for its absence.
MessageResult CDiagrex::ProcessInputMessage(const Message& message)
{
    const auto key = static_cast<UINT>(message.wParam);
    switch (message.id)
    {
    case WM_MOUSEMOVE: mouse.OnMouseMove(message); break;
    case WM_LBUTTONDOWN: mouse.OnButtonDown(message, mbLeft); break;
    case WM_RBUTTONDOWN: mouse.OnButtonDown(message, mbRight); break;
    case WM_MBUTTONDOWN: mouse.OnButtonDown(message, mbMiddle); break;
    case WM_LBUTTONUP: mouse.OnButtonUp(message, mbLeft); break;
    case WM_RBUTTONUP: mouse.OnButtonUp(message, mbRight); break;
    case WM_MBUTTONUP: mouse.OnButtonUp(message, mbMiddle); break;
    case WM_LBUTTONDBLCLK: mouse.OnButtonDblClk(message, mbLeft); break;
    case WM_RBUTTONDBLCLK: mouse.OnButtonDblClk(message, mbRight); break;
    case WM_MBUTTONDBLCLK: mouse.OnButtonDblClk(message, mbMiddle); break;
    case WM_MOUSEWHEEL: mouse.OnMouseWheel(message); break;
    case WM_KEYDOWN: OnKeyDown(key); break;
    case WM_KEYUP: Events().KeyUp(key, PressedModifiers()); break;
    case WM_CHAR: OnChar(key); break;

    // These go on to the standard handling.
    case WM_SETFOCUS:
    case WM_KILLFOCUS: OnFocusChange(message.id == WM_SETFOCUS); return std::nullopt;
    case WM_CREATE:
        // The edit window is created with the control's window, so it has to wait for this
        // message, as do the hosted controls still pending.
        inplaceEditor.CreateEditWindow(message.window);
        CreatePendingHostedControls();
        return std::nullopt;
    default: return std::nullopt;
    }
    return 0;
}

void CDiagrex::OnFocusChange(bool focused)
{
    // Stored before the event, so that a sink already finds the new state.
    hasFocus = focused;
    Events().FocusChanged(focused);
    if (settings.ShowFocusFrame)
        InvalidateAll();
}

Interaction* CDiagrex::GetInteraction() const
{
    MouseDrag* drag = mouse.GetDrag();
    // A drag that has no item does not count as an interaction.
    return drag && drag->item ? drag : nullptr;
}

void CDiagrex::RegisterItem(CChartObject& item)
{
    // Nothing is registered unless the drag gives up the item; if it does, ownership passes to the
    // lists.
    if (auto drawn = mouse.GetDrag() ? mouse.GetDrag()->TakeNewItem(item) : nullptr)
        items.RegisterItem(std::move(drawn));
}

void CDiagrex::MarkViewChanged()
{
    if (MouseDrag* drag = mouse.GetDrag())
        drag->feedback.OnViewChanged();
}

void CDiagrex::SetItemUnderMouse(Node* node)
{
    // The new node is stored first and the old one kept, since both need repainting: one loses its
    // highlight, the other gains it. Either may be null.
    Node* const previous = std::exchange(highlights.anchorNode, node).Get();
    if (node == previous)
        return;
    const long margin = Truncate(HandleSize(settings.MeasureUnit));
    for (const Node* changed : {previous, node})
        if (changed)
            InvalidateDocRect(changed->GetRepaintRect(Dependants::Exclude).Inflated(margin));
}

void CDiagrex::CancelInplaceEdit(CChartObject& item)
{
    // An edit in another item goes on undisturbed.
    if (inplaceEditor.IsEditing(item))
        inplaceEditor.End(EditedText::Drop);
}
