// The control's place in its container, and its message map.
#include "control/diagrex.h"
#include "printing/page_message.h"

STDMETHODIMP CDiagrex::SetClientSite(IOleClientSite* site)
{
    return Guard([&] {
        OleControl::SetClientSite(site);
        if (!settings.Font)
            CreateDefaultFont();
    });
}

STDMETHODIMP CDiagrex::SetObjectRects(const RECT* newPosition, const RECT* clip)
{
    return Command([&] {
        ThrowIfFailed(OleControl::SetObjectRects(newPosition, clip));
        FitPositionToClientArea();
        UpdateToolTipRect();
    });
}

// The tooltip belongs to the window that is about to go; the next mouse message makes a new one.
void CDiagrex::OnDeactivating()
{
    mouse.Reset();
    inplaceEditor.End(EditedText::Drop);
    SuspendHostedControls();
    dropTarget.Revoke();
    toolTip.Destroy();
}

MessageResult CDiagrex::ProcessWindowMessage(const Message& message)
{
    switch (message.id)
    {
    case WM_HSCROLL: OnScroll(SB_HORZ, LOWORD(message.wParam)); return 0;
    case WM_VSCROLL: OnScroll(SB_VERT, LOWORD(message.wParam)); return 0;
    case WM_SIZE: OnSize(); return 0;
    case WM_MOVE: UpdateToolTipRect(); return 0;
    case WM_ERASEBKGND: return TRUE;  // painting covers everything
    case WM_NOTIFY: return OnNotify(reinterpret_cast<NMHDR*>(message.lParam));
    case kRenderPageMessage: return OnRenderPageMessage(*this, message);
    case WM_DESTROY: OnDeactivating(); break;  // a host may destroy its window, and so ours, without a word
    }
    return ProcessInputMessage(message);
}

STDMETHODIMP CDiagrex::get_hwnd(ULONG_PTR* result)
{
    return Return(result, reinterpret_cast<ULONG_PTR>(ControlWindow()));
}

STDMETHODIMP CDiagrex::SetMouseCursor(EMouseCursor cursorRole, ULONG_PTR cursorHandle, VARIANT_BOOL destroyOld)
{
    return Command([&] {
        RefuseUntrustedCaller();
        if (static_cast<unsigned>(cursorRole) >= CursorTable::kCount)
            return E_INVALIDARG;
        if (destroyOld)
            cursors.Destroy(cursorRole);
        cursors.Set(cursorRole, reinterpret_cast<HCURSOR>(cursorHandle));
        return S_OK;
    });
}
