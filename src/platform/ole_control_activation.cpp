// OleControl in place: verbs, activation, and the messages of its window.
#include "platform/ole_control.h"

#include "platform/gdi.h"
#include "platform/variant.h"

#include <vector>

namespace
{
// Holds what the site says about its windows for as long as one caller needs it. The rectangles
// start empty and the pointers null, and AnnounceActiveObject tests both pointers, since a
// container without a separate document window gives none.
struct WindowContext
{
    explicit WindowContext(IOleInPlaceSite& site)
    {
        OLEINPLACEFRAMEINFO frameInfo{sizeof frameInfo};
        site.GetWindowContext(&frame, &document, &position, &clip, &frameInfo);
    }

    ComPtr<IOleInPlaceFrame> frame;
    ComPtr<IOleInPlaceUIWindow> document;
    RECT position{}, clip{};
};

// Hides the part of a window that lies outside its container's clip rectangle.
void ClipWindow(HWND window, const RECT& position, const RECT& clip)
{
    // The region counts from the window's own corner, not from its parent's. A position of (10,
    // 10, 110, 60) under a clip of (0, 0, 60, 100) leaves (10, 10, 60, 60) visible, which becomes
    // the region (0, 0, 50, 50). A window wholly inside the clip gets a null region, which removes
    // an earlier one.
    RECT visible;
    GdiObject<HRGN> region;
    if (IntersectRect(&visible, &position, &clip) && !EqualRect(&visible, &position))
    {
        OffsetRect(&visible, -position.left, -position.top);
        region = GdiObject<HRGN>(CreateRectRgnIndirect(&visible));
    }
    // After a successful call the system owns the region, so it must not be deleted here; after a
    // failed one the GdiObject still deletes it.
    if (SetWindowRgn(window, region, TRUE))
        region.Detach();
}

// Controls get their parent's notifications back with OCM__BASE, 0x2000, added: 0x2111 is a
// reflected WM_COMMAND, 0x111. The range is WM_USER, 0x400, wide.
bool IsReflected(UINT id) { return id >= OCM__BASE && id < OCM__BASE + WM_USER; }
}  // namespace

STDMETHODIMP OleControl::DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND parent, const RECT*)
{
    return Guard([&]() -> HRESULT {
        // The container is called from here on and may let go of the control; this reference keeps
        // it alive until the verb is done.
        const auto keepAlive = KeepAlive();
        switch (verb)
        {
        case OLEIVERB_PRIMARY: return IsUserMode() ? UIActivate() : ShowPropertyPages(parent);
        case OLEIVERB_UIACTIVATE: return UIActivate();
        case OLEIVERB_SHOW:
        case OLEIVERB_INPLACEACTIVATE: return InPlaceActivate();
        case OLEIVERB_PROPERTIES: return ShowPropertyPages(parent);
        case OLEIVERB_HIDE:
            UIDeactivate();
            if (window)
                ShowWindow(window, SW_HIDE);
            return S_OK;
        case OLEIVERB_OPEN:
        case OLEIVERB_DISCARDUNDOSTATE: return S_OK;
        // OLE's own verbs are zero or negative, a control's own are positive. An unknown positive
        // verb gets a success code, an unknown negative one an error.
        default: return verb > 0 ? OLEOBJ_S_INVALIDVERB : E_NOTIMPL;
        }
    });
}

// Settles with the site whether the control gets a window. Windowless is tried first unless
// windowOnly is set, and a site that lacks it or refuses it leads to ordinary activation, not to
// failure.
HRESULT OleControl::EnterInPlaceState()
{
    const auto site = Query<IOleInPlaceSite>(clientSite);
    if (!site || site->CanInPlaceActivate() != S_OK)
        return E_FAIL;
    auto windowless = windowOnly ? nullptr : Query<IOleInPlaceSiteWindowless>(site);
    if (windowless && windowless->CanWindowlessActivate() != S_OK)
        windowless.Reset();

    // The container may call back at once, and must find the control active.
    inPlaceSite = site;
    windowlessSite = windowless;
    BOOL noRedraw = FALSE;
    const HRESULT result =
        windowless ? windowless->OnInPlaceActivateEx(&noRedraw, ACTIVATE_WINDOWLESS) : site->OnInPlaceActivate();
    // Both sites go again, so that the next InPlaceActivate negotiates afresh instead of taking
    // the control for active.
    if (FAILED(result))
    {
        inPlaceSite.Reset();
        windowlessSite.Reset();
    }
    return result;
}

// May be called again while active: the negotiation is then skipped, the position is read anew and
// a hidden window is shown.
HRESULT OleControl::InPlaceActivate()
{
    if (!clientSite)
        return E_UNEXPECTED;
    if (!inPlaceSite)
        ThrowIfFailed(EnterInPlaceState());
    // The site may have deactivated the control during its callback, so the member is read again.
    // The copy then keeps the site through the calls below.
    const auto site = inPlaceSite;
    if (!site)
        return E_FAIL;

    const WindowContext context(*site);
    position = context.position;
    if (window)
        ShowWindow(window, SW_SHOW);
    else if (!IsWindowless())
    {
        HWND parent = nullptr;
        ThrowIfFailed(site->GetWindow(&parent));
        window.Create(controlClass.window, {parent, position});
    }
    // Comes after the window is created, because only an existing window can be clipped and moved.
    // Without one this just stores the position.
    SetObjectRects(&context.position, &context.clip);
    FireViewChange();
    if (const auto client = clientSite)
        client->ShowObject();
    return S_OK;
}

// Activates in place first where needed, then takes the focus and the container's frame. In design
// mode it stops after the first part and still reports success.
HRESULT OleControl::UIActivate()
{
    if (uiActive)
        return S_OK;
    if (IsWindowMissing() || (window && !IsWindowVisible(window)))
        ThrowIfFailed(InPlaceActivate());
    const auto site = inPlaceSite;
    if (!site || !IsUserMode())
        return S_OK;

    // Set before the calls out, since SetFocus below can bring WM_SETFOCUS, whose handler calls
    // UIActivate again; the flag ends that second call at once.
    uiActive = true;
    if (const HRESULT result = site->OnUIActivate(); FAILED(result))
    {
        uiActive = false;
        return result;
    }
    // A child that already has the focus keeps it.
    if (!window || !IsChild(window, GetFocus()))
        SetFocus();
    AnnounceActiveObject(this);
    return S_OK;
}

// Tells the frame and the document window, where there is one, which object is active; null
// withdraws it. The null border space, sent only on activation, says that the control brings no
// tools of its own.
void OleControl::AnnounceActiveObject(IOleInPlaceActiveObject* object)
{
    const auto site = inPlaceSite;
    if (!site)
        return;
    const WindowContext context(*site);
    for (IOleInPlaceUIWindow* owner : {static_cast<IOleInPlaceUIWindow*>(context.frame.Get()), context.document.Get()})
    {
        if (owner)
            owner->SetActiveObject(object, nullptr);
        if (owner && object)
            owner->SetBorderSpace(nullptr);
    }
}

STDMETHODIMP OleControl::UIDeactivate()
{
    // Clearing the flag before the calls out makes a nested call return at once, so the container
    // hears of the change once.
    if (!std::exchange(uiActive, false))
        return S_OK;
    const auto keepAlive = KeepAlive();
    AnnounceActiveObject(nullptr);
    if (const auto site = inPlaceSite)
        site->OnUIDeactivate(FALSE);
    return S_OK;
}

// The order matters: OnDeactivating still finds the site and window, UIDeactivate still needs
// inPlaceSite, and only then are they given up. A failure in OnDeactivating is dropped and does
// not stop the rest.
STDMETHODIMP OleControl::InPlaceDeactivate()
{
    if (!inPlaceSite)
        return S_OK;
    const auto keepAlive = KeepAlive();
    Guard([&] { OnDeactivating(); });
    UIDeactivate();

    // With the member empty, a nested call returns at the top. The site may already be gone here
    // if such a call came during UIDeactivate.
    const auto site = std::move(inPlaceSite);
    windowlessSite.Reset();
    window.Close();
    if (site)
        site->OnInPlaceDeactivate();
    return S_OK;
}

STDMETHODIMP OleControl::OnDocWindowActivate(BOOL activate) { return activate ? S_OK : UIDeactivate(); }

STDMETHODIMP OleControl::GetWindow(HWND* out)
{
    if (!out)
        return E_POINTER;
    *out = window;
    return *out ? S_OK : E_FAIL;
}

STDMETHODIMP OleControl::SetObjectRects(const RECT* newPosition, const RECT* clip)
{
    if (!newPosition || !clip)
        return E_POINTER;
    position = *newPosition;
    if (window)
    {
        ClipWindow(window, position, *clip);
        const RECT size = GetLocalRect();
        SetWindowPos(window, nullptr, position.left, position.top, size.right, size.bottom,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return S_OK;
}

STDMETHODIMP OleControl::GetDropTarget(IDropTarget** target)
{
    auto own = Query<IDropTarget>(KeepAlive());
    return own ? Return(target, std::move(own)) : E_NOTIMPL;
}

// The container may show its own frame, which can add pages to the control's. Only if it does not
// is the standard frame opened with the class's pages.
HRESULT OleControl::ShowPropertyPages(HWND parent)
{
    const auto site = Query<IOleControlSite>(clientSite);
    if (site && SUCCEEDED(site->ShowPropertyFrame()))
        return S_OK;
    if (controlClass.propertyPages.empty())
        return OLEOBJ_S_CANNOT_DOVERB_NOW;

    std::vector<CLSID> pages;
    for (const CLSID* page : controlClass.propertyPages)
        pages.push_back(*page);
    LPOLESTR title = nullptr;
    GetUserType(USERCLASSTYPE_SHORT, &title);
    // GetUserType allocates the title for its caller; this frees it after the frame has closed.
    const UniqueHandle<void*, CoTaskMemFree> titleOwner(title);
    IUnknown* object = static_cast<IOleObject*>(this);
    return OleCreatePropertyFrame(parent, position.left, position.top, title, 1, &object,
                                  static_cast<ULONG>(pages.size()), pages.data(), LOCALE_USER_DEFAULT, 0, nullptr);
}

// A container that does not say is taken to be running, not designing.
bool OleControl::IsUserMode() const
{
    const auto ambients = Query<IDispatch>(clientSite);
    DISPPARAMS none{};
    Variant answer;
    if (!ambients || FAILED(ambients->Invoke(DISPID_AMBIENT_USERMODE, IID_NULL, LOCALE_USER_DEFAULT,
                                             DISPATCH_PROPERTYGET, &none, &answer, nullptr, nullptr)))
        return true;
    // An answer of another type than VT_BOOL also counts as running.
    return answer.vt != VT_BOOL || answer.boolVal;
}

// The control's own keys go first, then the container's. S_FALSE leaves the message to the
// caller's loop.
STDMETHODIMP OleControl::TranslateAccelerator(MSG* message)
{
    if (!message)
        return E_POINTER;
    return Guard([&] {
        const auto keepAlive = KeepAlive();
        if (PreTranslateAccelerator(*message))
            return S_OK;
        const auto site = Query<IOleControlSite>(clientSite);
        return site && site->TranslateAccelerator(message, PressedModifiers()) == S_OK ? S_OK : S_FALSE;
    });
}

LRESULT OleControl::WindowProc(const Message& message)
{
    const auto keepAlive = KeepAlive();
    const auto& [target, id, wParam, lParam] = message;
    const auto filter = simpleFrameSite;
    LRESULT result = 0;
    DWORD cookie = 0;
    // S_FALSE means that the filter has dealt with the message and set the result;
    // PostMessageFilter is then not called.
    if (filter && filter->PreMessageFilter(target, id, wParam, lParam, &result, &cookie) == S_FALSE)
        return result;

    const MessageResult handled = HandleMessage(message);
    // A reflected message that nobody handled gets its default treatment under its original
    // number, so 0x2111 goes on as 0x111.
    result = handled ? *handled : DefWindowProcW(target, IsReflected(id) ? id - OCM__BASE : id, wParam, lParam);
    if (filter)
        filter->PostMessageFilter(target, id, wParam, lParam, &result, cookie);
    return result;
}

// The way in for messages of a windowless control, which the container passes on. The window is
// null, and S_FALSE asks the container for the default handling.
STDMETHODIMP OleControl::OnWindowMessage(UINT id, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (!result)
        return E_POINTER;
    return Guard([&] {
        const auto keepAlive = KeepAlive();
        const MessageResult handled = HandleMessage({nullptr, id, wParam, lParam});
        *result = handled.value_or(0);
        return handled ? S_OK : S_FALSE;
    });
}

// Shared by WindowProc and OnWindowMessage. ProcessWindowMessage comes first and can keep a
// message from the handling here; an empty result lets the default handling follow, as it does
// after the focus messages.
MessageResult OleControl::HandleMessage(const Message& message)
{
    if (const MessageResult result = ProcessWindowMessage(message))
        return result;
    switch (message.id)
    {
    case WM_PAINT:
    case WM_PRINTCLIENT:
        if (!message.window)
            break;
        DrawInto(PaintDC(message), GetClientRect());
        return 0;
    case WM_SETFOCUS:
        if (IsInPlaceActive())
            UIActivate();
        TellFocus(TRUE);
        break;
    case WM_KILLFOCUS:
        // Focus that moves to a child window stays within the control, so the container is not
        // told of a loss.
        if (!window || !IsChild(window, reinterpret_cast<HWND>(message.wParam)))
            TellFocus(FALSE);
        break;
    case WM_MOUSEACTIVATE: UIActivate(); break;
    }
    return std::nullopt;
}

void OleControl::TellFocus(BOOL hasFocus)
{
    if (const auto site = Query<IOleControlSite>(clientSite); site && IsInPlaceActive())
        site->OnFocus(hasFocus);
}

// Fails only when the site of a windowless control refuses.
bool OleControl::SetCapture()
{
    if (const auto site = windowlessSite)
        return site->SetCapture(TRUE) == S_OK;
    if (window)
        ::SetCapture(window);
    return true;
}

bool OleControl::HasCapture() const
{
    return windowlessSite ? windowlessSite->GetCapture() == S_OK : window && GetCapture() == window;
}

void OleControl::ReleaseCapture()
{
    // Without this test the capture of another window could be taken away.
    if (!HasCapture())
        return;
    if (const auto site = windowlessSite)
        site->SetCapture(FALSE);
    else
        ::ReleaseCapture();
}

void OleControl::SetFocus()
{
    if (const auto site = windowlessSite)
        site->SetFocus(TRUE);
    else if (window)
        ::SetFocus(window);
}

RECT OleControl::GetLocalRect() const { return {0, 0, position.right - position.left, position.bottom - position.top}; }

// Without a window the client area lies in the container's coordinates, so it starts at the
// position's corner and not at zero as GetLocalRect does.
RECT OleControl::GetClientRect() const { return IsWindowless() ? position : ClientRectOf(window); }

HWND OleControl::GetContainerWindow() const
{
    HWND container = window;
    if (windowlessSite)
        windowlessSite->GetWindow(&container);
    return container;
}
