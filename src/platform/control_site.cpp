/*
 * Hosts one ActiveX control inside a window, acting as its client site, in-place site, frame and
 * source of ambient properties. Embed loads, places and activates the control; Close takes it down
 * and also runs when embedding fails or the window is destroyed. Window messages are reflected to
 * a control with its own window, or passed on as input to a windowless one. The windowless flag,
 * set when the control activates, decides between these paths.
 */
#include "platform/control_site.h"

#include "platform/himetric.h"
#include "platform/variant.h"

namespace
{
bool IsMouseMessage(UINT id) { return id >= WM_MOUSEFIRST && id <= WM_MOUSELAST; }
bool IsKeyMessage(UINT id) { return id >= WM_KEYFIRST && id <= WM_KEYLAST; }

// The child window that a notification to its parent comes from; null for any other message.
HWND SenderOf(const Message& message)
{
    // Menu and accelerator commands, and the window's own scroll bars, come with a null handle
    // here.
    if (!message.lParam)
        return nullptr;
    if (message.id >= WM_CTLCOLORMSGBOX && message.id <= WM_CTLCOLORSTATIC)
        return reinterpret_cast<HWND>(message.lParam);
    switch (message.id)
    {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: return reinterpret_cast<HWND>(message.lParam);
    case WM_NOTIFY: return reinterpret_cast<const NMHDR*>(message.lParam)->hwndFrom;
    case WM_DRAWITEM: return reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam)->hwndItem;
    case WM_COMPAREITEM: return reinterpret_cast<const COMPAREITEMSTRUCT*>(message.lParam)->hwndItem;
    case WM_DELETEITEM: return reinterpret_cast<const DELETEITEMSTRUCT*>(message.lParam)->hwndItem;
    // MEASUREITEMSTRUCT holds no window handle, so the sender is looked up by the control id in
    // wParam.
    case WM_MEASUREITEM: return GetDlgItem(message.window, static_cast<int>(message.wParam));
    default: return nullptr;
    }
}

std::optional<Variant> AmbientProperty(DISPID id)
{
    switch (id)
    {
    case DISPID_AMBIENT_USERMODE:
    // Tells the control that its notifications come back to it, which ProcessWindowMessage does.
    case DISPID_AMBIENT_MESSAGEREFLECT: return Variant(true);
    case DISPID_AMBIENT_SHOWHATCHING:
    case DISPID_AMBIENT_SHOWGRABHANDLES:
    case DISPID_AMBIENT_UIDEAD:
    case DISPID_AMBIENT_DISPLAYASDEFAULT: return Variant(false);
    case DISPID_AMBIENT_BACKCOLOR: return Variant(static_cast<long>(GetSysColor(COLOR_WINDOW)));
    case DISPID_AMBIENT_FORECOLOR: return Variant(static_cast<long>(GetSysColor(COLOR_WINDOWTEXT)));
    case DISPID_AMBIENT_LOCALEID: return Variant(static_cast<long>(GetUserDefaultLCID()));
    default: return std::nullopt;
    }
}
}  // namespace

void ControlSite::Embed(IUnknown* newControl, IStream* state)
{
    Close();
    const auto object = Query<IOleObject>(newControl);
    if (!object)
        throw ComError(E_NOINTERFACE);
    // Set before the calls below, because the control may call back into the site during them and
    // those methods use this member.
    control = object;

    // Failures are caught here so that a half embedded control is closed before the error goes on
    // to the caller.
    const HRESULT result = Guard([&] {
        DWORD status = 0;
        object->GetMiscStatus(DVASPECT_CONTENT, &status);
        // Some controls need their site before they load, for example to read ambient properties.
        // The others get it after their state.
        const bool siteFirst = status & OLEMISC_SETCLIENTSITEFIRST;
        if (siteFirst)
            ThrowIfFailed(object->SetClientSite(this));
        Initialize(state);
        if (!siteFirst)
            ThrowIfFailed(object->SetClientSite(this));

        PlaceControl();
        // A control that cannot be activated is still drawn.
        const RECT bounds = ControlBounds();
        if (!(status & OLEMISC_INVISIBLEATRUNTIME))
            object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, window, &bounds);
        InvalidateRect(nullptr, TRUE);
    });
    if (FAILED(result))
        Close();
    ThrowIfFailed(result);
}

void ControlSite::Initialize(IStream* state)
{
    // Without a state, IPersistStreamInit is told to start fresh. IPersistStream has no such call,
    // so that control stays as it was created, as does one that offers neither interface.
    if (const auto persist = Query<IPersistStreamInit>(control))
        ThrowIfFailed(state ? persist->Load(state) : persist->InitNew());
    else if (const auto loadOnly = Query<IPersistStream>(control); loadOnly && state)
        ThrowIfFailed(loadOnly->Load(state));
}

void ControlSite::Close() noexcept
{
    // Emptying the member first means that a callback during these calls finds no control, and a
    // nested Close does nothing. The local reference keeps the object alive until both calls are
    // done.
    if (const auto object = std::move(control))
    {
        object->Close(OLECLOSE_NOSAVE);
        object->SetClientSite(nullptr);
    }
    windowless = false;
}

void ControlSite::PlaceControl()
{
    // A local reference, since the calls below can lead to Close, which empties the member.
    const auto object = control;
    if (!object)
        return;
    const RECT bounds = ControlBounds();
    // Extents are in units of 0.01 mm: at 96 dpi, 96 pixels are one inch, or 2540 units.
    SIZEL extent = PixelsToHimetric({bounds.right - bounds.left, bounds.bottom - bounds.top});
    object->SetExtent(DVASPECT_CONTENT, &extent);
    if (const auto inPlace = Query<IOleInPlaceObject>(object))
        inPlace->SetObjectRects(&bounds, &bounds);
    // Without a window of its own the control is drawn by Paint, so the site has to repaint after
    // a move.
    if (!ControlWindow())
        InvalidateRect(nullptr, FALSE);
}

HWND ControlSite::ControlWindow() const
{
    HWND own = nullptr;
    const auto inPlace = Query<IOleInPlaceObject>(control);
    // Null for a windowless control, for one that is not an in-place object, and for one that
    // reports no window.
    return !windowless && inPlace && SUCCEEDED(inPlace->GetWindow(&own)) ? own : nullptr;
}

MessageResult ControlSite::ProcessWindowMessage(const Message& message)
{
    // A handler may release the last outside reference to the site, which must survive until the
    // message is done.
    const ComPtr<IOleClientSite> keepAlive(this);
    // Reflects a notification to the control that sent it. WM_COMMAND, 0x0111, arrives there as
    // 0x2111, since OCM__BASE is 0x2000.
    if (const HWND sender = SenderOf(message); sender && sender == ControlWindow())
        return SendMessageW(sender, OCM__BASE + message.id, message.wParam, message.lParam);

    switch (message.id)
    {
    case WM_SIZE: PlaceControl(); return 0;
    case WM_DESTROY: Close(); return std::nullopt;
    case WM_PAINT:
    case WM_PRINTCLIENT: Paint(message); return 0;
    case WM_SETFOCUS:
        // A control with a window gets the real focus. A windowless one gets the message itself,
        // through the forwarding after the switch.
        if (const HWND own = ControlWindow())
            ::SetFocus(own);
        break;
    }
    return ForwardToWindowless(message);
}

void ControlSite::Paint(const Message& message)
{
    const PaintDC dc(message);
    const auto view = Query<IViewObject>(control);
    // A control with its own window paints itself, so drawing it here as well would paint it
    // twice.
    if (!view || ControlWindow())
        return;
    const RECT bounds = ControlBounds();
    const RECTL place{bounds.left, bounds.top, bounds.right, bounds.bottom};
    view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &place, nullptr, nullptr, 0);
}

MessageResult ControlSite::ForwardToWindowless(const Message& message)
{
    const UINT id = message.id;
    // Only input, focus and capture messages are forwarded; the rest stays with the site even when
    // the control is windowless.
    const bool isInput = IsMouseMessage(id) || IsKeyMessage(id) || id == WM_SETCURSOR || id == WM_SETFOCUS ||
                         id == WM_KILLFOCUS || id == WM_CANCELMODE || id == WM_CAPTURECHANGED;
    const auto object = windowless && isInput ? Query<IOleInPlaceObjectWindowless>(control) : nullptr;
    LRESULT result = 0;
    // Any answer but S_OK, such as S_FALSE, means that the control did not handle the message, so
    // it is left unanswered.
    if (object && object->OnWindowMessage(id, message.wParam, message.lParam, &result) == S_OK)
        return result;
    return std::nullopt;
}

bool ControlSite::PreTranslate(MSG& message)
{
    // Gives the control first call on keys, so that it can use its accelerators before the message
    // is translated and dispatched.
    const auto active = IsKeyMessage(message.message) ? Query<IOleInPlaceActiveObject>(control) : nullptr;
    return active && active->TranslateAccelerator(&message) == S_OK;
}

STDMETHODIMP ControlSite::GetContainer(IOleContainer** container)
{
    // Only clears the out parameter. Its result is dropped, so a null pointer gets the same
    // refusal.
    Return(container, ComPtr<IOleContainer>());
    return E_NOINTERFACE;
}

STDMETHODIMP ControlSite::GetWindow(HWND* out)
{
    if (!out)
        return E_POINTER;
    *out = window;
    return S_OK;
}

// The site is its own frame and reports no document window. The control may use its whole place,
// so position and clip are equal. In the frame info the caller's size field is kept and the fields
// not named become zero, which means no accelerator table.
STDMETHODIMP ControlSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                           RECT* clip, OLEINPLACEFRAMEINFO* info)
{
    if (!frame || !document || !position || !clip || !info)
        return E_POINTER;
    *document = nullptr;
    *position = *clip = ControlBounds();
    *info = {.cb = info->cb, .hwndFrame = GetAncestor(window, GA_ROOT)};
    return Return(frame, ComPtr<IOleInPlaceFrame>(this));
}

STDMETHODIMP ControlSite::OnInPlaceActivateEx(BOOL* noRedraw, DWORD flags)
{
    if (noRedraw)
        *noRedraw = FALSE;
    // From here on ControlWindow answers null and input goes through ForwardToWindowless, until
    // deactivation or Close clears the flag.
    windowless = flags & ACTIVATE_WINDOWLESS;
    return S_OK;
}

STDMETHODIMP ControlSite::OnInPlaceDeactivate()
{
    windowless = false;
    return InvalidateRect(nullptr, TRUE);
}

// The control gets the place that the site has for it, whatever it asks for.
STDMETHODIMP ControlSite::OnPosRectChange(const RECT*)
{
    const RECT bounds = ControlBounds();
    const auto inPlace = Query<IOleInPlaceObject>(control);
    return inPlace ? inPlace->SetObjectRects(&bounds, &bounds) : E_UNEXPECTED;
}

STDMETHODIMP ControlSite::SetCapture(BOOL capture)
{
    // A windowless control has no window to capture with, so the site's window does it. Capture is
    // given up only while GetCapture answers S_OK.
    if (capture)
        ::SetCapture(window);
    else if (GetCapture() == S_OK)
        ::ReleaseCapture();
    return S_OK;
}

STDMETHODIMP ControlSite::SetFocus(BOOL focus)
{
    // Giving up the focus needs no action, as it moves when another window takes it.
    if (focus)
        ::SetFocus(window);
    return S_OK;
}

STDMETHODIMP ControlSite::GetDC(const RECT*, DWORD, HDC* dc)
{
    if (!dc)
        return E_POINTER;
    *dc = ::GetDC(window);
    // The device context covers the site's whole client area, so it is clipped to keep the
    // control's drawing within its place.
    const RECT bounds = ControlBounds();
    IntersectClipRect(*dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    return *dc ? S_OK : E_FAIL;
}

STDMETHODIMP ControlSite::ReleaseDC(HDC dc)
{
    ::ReleaseDC(window, dc);
    return S_OK;
}

// A null area means the whole window. Coordinates pass unchanged, since a windowless control draws
// in the site's own window.
STDMETHODIMP ControlSite::InvalidateRect(const RECT* area, BOOL erase)
{
    ::InvalidateRect(window, area, erase);
    return S_OK;
}

STDMETHODIMP ControlSite::InvalidateRgn(HRGN region, BOOL erase)
{
    ::InvalidateRgn(window, region, erase);
    return S_OK;
}

STDMETHODIMP ControlSite::OnDefWindowMessage(UINT id, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (!result)
        return E_POINTER;
    *result = DefWindowProcW(window, id, wParam, lParam);
    return S_OK;
}

STDMETHODIMP ControlSite::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*)
{
    // Answers ambient properties by id alone. For an unknown id the error tells the control to use
    // its own default.
    const auto value = AmbientProperty(id);
    return value ? Return(result, *value) : DISP_E_MEMBERNOTFOUND;
}
