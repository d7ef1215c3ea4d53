/*
 * Gives one OLE control a child window to live in and answers the calls that the control makes
 * back to its container. Embed makes the site; Activate then creates the window, hands the site to
 * the control, initialises the control and runs the in-place verb. After that, work arrives from
 * two sides: window messages pass size and focus on to the control, and the control calls the
 * interface methods. Site and control refer to each other, so Close has to run before the owner
 * drops its pointer.
 */
#include "control_site.h"

#include <new>
#include <utility>

namespace
{
constexpr wchar_t kWindowClass[] = L"DiagrexExampleSite";

// OLE extents are in HIMETRIC, hundredths of a millimetre, of which an inch has 2540. At 96 pixels
// an inch, a width of 192 pixels gives 192 * 2540 / 96 = 5080.
SIZEL PixelsToHimetric(const RECT& bounds)
{
    const HDC screen = GetDC(nullptr);
    const SIZEL extent{MulDiv(bounds.right - bounds.left, 2540, GetDeviceCaps(screen, LOGPIXELSX)),
                       MulDiv(bounds.bottom - bounds.top, 2540, GetDeviceCaps(screen, LOGPIXELSY))};
    ReleaseDC(nullptr, screen);
    return extent;
}
}  // namespace

HRESULT ControlSite::Embed(HWND parent, IUnknown* control, ComPtr<ControlSite>& site)
{
    // Kept for later calls, as a second registration of the same class name would fail.
    static const ATOM windowClass = RegisterWindowClass();
    if (!windowClass)
        return E_FAIL;
    // Attach takes over the one reference that a new site starts with; an assignment would add
    // another that nothing releases.
    site.Attach(new (std::nothrow) ControlSite);
    if (!site)
        return E_OUTOFMEMORY;
    const HRESULT result = site->Activate(parent, control);
    if (FAILED(result))
    {
        // The control may already hold the site, so dropping the pointer alone could leave both
        // alive, and the window with them.
        site->Close();
        site.Reset();
    }
    return result;
}

// The control asks for its site before it initialises itself, as its status says.
HRESULT ControlSite::Activate(HWND parent, IUnknown* object)
{
    window = CreateWindowExW(0, kWindowClass, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, parent,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
        return HRESULT_FROM_WIN32(GetLastError());
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));

    HRESULT result = object->QueryInterface(IID_PPV_ARGS(&control));
    if (FAILED(result))
        return result;
    if (FAILED(result = control->SetClientSite(this)))
        return result;
    ComPtr<IPersistStreamInit> persist;
    if (SUCCEEDED(control.As(&persist)) && FAILED(result = persist->InitNew()))
        return result;

    // Still empty, as the window was made 0 by 0; a later Move sends WM_SIZE and with it the real
    // size.
    RECT bounds = Bounds();
    return control->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, window, &bounds);
}

void ControlSite::Close()
{
    activeObject.Reset();
    // Moving the pointer out first makes the window procedure and OnPosRectChange find no control
    // while it closes, and lets a second Close skip this step.
    if (const ComPtr<IOleObject> object = std::move(control))
    {
        object->Close(OLECLOSE_NOSAVE);
        object->SetClientSite(nullptr);
    }
    if (window)
    {
        // Cleared first, so the messages sent during destruction no longer reach the site.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(std::exchange(window, nullptr));
    }
}

RECT ControlSite::Bounds() const
{
    RECT bounds{};
    GetClientRect(window, &bounds);
    return bounds;
}

void ControlSite::Move(const RECT& bounds)
{
    MoveWindow(window, bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, TRUE);
}

bool ControlSite::PreTranslate(MSG& message)
{
    const bool isKey = message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
    return isKey && activeObject && activeObject->TranslateAccelerator(&message) == S_OK;
}

ATOM ControlSite::RegisterWindowClass()
{
    WNDCLASSEXW windowClass{sizeof windowClass};
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassExW(&windowClass);
}

LRESULT CALLBACK ControlSite::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* site = reinterpret_cast<ControlSite*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (site && site->control)
        switch (message)
        {
        case WM_SIZE:
            if (ComPtr<IOleInPlaceObject> inPlace; SUCCEEDED(site->control.As(&inPlace)))
            {
                const RECT bounds = site->Bounds();
                SIZEL extent = PixelsToHimetric(bounds);
                site->control->SetExtent(DVASPECT_CONTENT, &extent);
                inPlace->SetObjectRects(&bounds, &bounds);
            }
            return 0;
        case WM_SETFOCUS:
            // The :: is needed because the member GetWindow hides the Windows function.
            if (const HWND child = ::GetWindow(window, GW_CHILD))
                SetFocus(child);
            return 0;
        }
    return DefWindowProcW(window, message, wParam, lParam);
}

STDMETHODIMP ControlSite::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    // IUnknown comes in through three bases; answering with the same one each time keeps the
    // object's COM identity. IOleWindow comes in through two, hence a fixed choice there as well.
    if (iid == IID_IUnknown || iid == IID_IOleClientSite)
        *out = static_cast<IOleClientSite*>(this);
    else if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite)
        *out = static_cast<IOleInPlaceSite*>(this);
    else if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame)
        *out = static_cast<IOleInPlaceFrame*>(this);
    else
    {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) ControlSite::AddRef() { return ++references; }

STDMETHODIMP_(ULONG) ControlSite::Release()
{
    const ULONG left = --references;
    if (left == 0)
        delete this;
    return left;
}

STDMETHODIMP ControlSite::GetContainer(IOleContainer** container)
{
    if (!container)
        return E_POINTER;
    *container = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP ControlSite::GetWindow(HWND* out)
{
    if (!out)
        return E_POINTER;
    *out = window;
    return S_OK;
}

STDMETHODIMP ControlSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                           RECT* clip, OLEINPLACEFRAMEINFO* info)
{
    if (!frame || !document || !position || !clip || !info)
        return E_POINTER;
    *frame = this;
    // The caller receives a counted reference to the frame, which is this same object, and
    // releases it.
    AddRef();
    *document = nullptr;
    *position = *clip = Bounds();
    info->fMDIApp = FALSE;
    info->hwndFrame = GetAncestor(window, GA_ROOT);
    info->haccel = nullptr;
    info->cAccelEntries = 0;
    return S_OK;
}

// The control gets the whole window, whatever it asks for.
STDMETHODIMP ControlSite::OnPosRectChange(const RECT*)
{
    ComPtr<IOleInPlaceObject> inPlace;
    if (!control || FAILED(control.As(&inPlace)))
        return E_UNEXPECTED;
    const RECT bounds = Bounds();
    return inPlace->SetObjectRects(&bounds, &bounds);
}

STDMETHODIMP ControlSite::SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR)
{
    // A null object clears the pointer, after which PreTranslate offers no more keys.
    activeObject = object;
    return S_OK;
}
