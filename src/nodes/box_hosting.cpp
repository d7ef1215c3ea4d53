/*
 * Shows a live window over a box: either an ActiveX control created in a host window of the box's
 * own, or a window that the caller binds. StartHostedControl creates the control,
 * ConnectHostedControl registers its window, and PlaceHostWindow keeps the window in use on the
 * box's client rectangle. While no control runs, its state waits as a stream in
 * pendingControlState, which saving prefers to asking a control. CloseHostWindow gives up the
 * hosted windows but keeps that state; DestroyHostWindow drops both.
 */
#include "nodes/box.h"

#include "graphics/device.h"
#include "model/document.h"
#include "model/settings.h"
#include "nodes/hosted_windows.h"
#include "platform/error.h"
#include "platform/host_window.h"
#include "storage/stream_archive.h"

namespace
{
// An object that lacks the property, or refuses the value in both forms, is left as it is without
// an error.
void PutLength(IDispatch& object, const wchar_t* name, long twips)
{
    auto* names = const_cast<LPOLESTR>(name);
    DISPID member = DISPID_UNKNOWN;
    if (FAILED(object.GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &member)))
        return;

    // The signed and unsigned members of a VARIANT share their storage, so changing the tag alone
    // makes the value unsigned.
    Variant value(twips);
    value.vt = VT_UI4;
    DISPID valueName = DISPID_PROPERTYPUT;
    // Some hosts take the value only as a plain argument; an object with a type library insists on its name.
    for (DISPPARAMS arguments : {DISPPARAMS{&value, nullptr, 1, 0}, DISPPARAMS{&value, &valueName, 1, 1}})
        if (SUCCEEDED(object.Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &arguments, nullptr,
                                    nullptr, nullptr)))
            return;
}

void MoveWindowTo(HWND window, const Rect& rect)
{
    SetWindowPos(window, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOOWNERZORDER);
}

// True when it changed.
bool SetStyleBit(HWND window, int styles, LONG bit, bool set)
{
    const LONG before = GetWindowLongW(window, styles), after = set ? before | bit : before & ~bit;
    if (after != before)
        SetWindowLongW(window, styles, after);
    return after != before;
}
}  // namespace

Rect CBox::GetHostWindowRect() const
{
    const Settings& settings = GetSettings();
    const Rect inside = document.DocToClientRect(GetBoundingRect()).Inflated(-settings.ControlPadding);
    // A padding wider than the box can make the inner size negative, so it is raised to at least
    // 1: an inside width of -2 becomes 1, and 2 if DrawAxBoxShapes adds its extra pixel.
    const long extra = settings.DrawAxBoxShapes ? 1 : 0;
    return RectFromXYWH(inside.left, inside.top, Add(std::max(inside.Width(), 1L), extra),
                        Add(std::max(inside.Height(), 1L), extra));
}

// For a hosted control BoundWindow may be the control's own child window, so the host window
// around it is the one to move.
HWND CBox::GetHostWindowHandle() const { return Style == bsAxControl ? HostWindow : BoundWindow; }

void CBox::PlaceHostWindow()
{
    const HWND window = GetHostWindowHandle();
    if (!window)
        return;
    const Rect rect = GetHostWindowRect();
    if (Style == bsAxControl)
        return MoveWindowTo(window, rect);

    // A bound object is told its size in twips through its own properties before its window is
    // moved in pixels. A window bound without an object is only moved.
    if (const auto object = document.GetHostedWindows().GetBoundObject(window))
    {
        const Size twips = PixelsToTwips(rect.Extent());
        PutLength(*object, L"Width", twips.cx);
        PutLength(*object, L"Height", twips.cy);
    }
    MoveWindowTo(window, rect);
    InvalidateRect(window, nullptr, FALSE);
}

void CBox::SetWindowFrame(ECellBorders frame)
{
    WindowFrame = frame;
    ApplyWindowFrame();
}

void CBox::ApplyWindowFrame()
{
    // Without a host window the frame just stays in WindowFrame, and StartHostedControl applies it
    // once the window exists.
    if (!HostWindow)
        return;
    const bool borderChanged = SetStyleBit(HostWindow, GWL_STYLE, WS_BORDER, WindowFrame == cbSimple);
    const bool edgeChanged = SetStyleBit(HostWindow, GWL_EXSTYLE, WS_EX_CLIENTEDGE, WindowFrame == cbSystem3D);
    // Windows keeps the old frame after a style change until SWP_FRAMECHANGED makes it
    // recalculate; the other flags leave position, size and order alone.
    if (borderChanged || edgeChanged)
        SetWindowPos(HostWindow, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void CBox::SetAxControlId(std::wstring_view controlId)
{
    if (controlId == AxControlId)
        return;
    const Pin pin(*this);
    // The old control goes while its id is still set, and its pending state goes with it, so the
    // new control starts without a state.
    DestroyHostWindow();
    AxControlId = controlId;
    document.SetModified();
    CreateHostedControl();
}

void CBox::CreateHostedControl() { StartHostedControl(nullptr); }

void CBox::LoadHostedControl(StreamArchive& archive)
{
    // If the archive yields no stream, nothing is started and whatever the box has now stays.
    if (auto state = archive.ReadObjectSubStream())
        StartHostedControl(std::move(state));
}

// A state that no control has taken stays pending, so a document keeps it even where the control is not installed.
void CBox::StartHostedControl(ComPtr<IStream> state)
{
    if (Style != bsAxControl || AxControlId.empty())
        return;
    const Pin pin(*this);
    // This clears pendingControlState, which ResumeHostedControl passes in. The stream survives
    // because the parameter is a reference of its own.
    DestroyHostWindow();
    pendingControlState = state;
    // Without a parent window the control cannot be created yet; the flag makes
    // ResumeHostedControl try again with the pending state.
    controlAwaitsWindow = !document.GetControlWindow();
    if (controlAwaitsWindow || !pin)
        return;

    const HRESULT result = Guard([&] {
        HostWindow = CreateHostWindow({.parent = document.GetControlWindow(), .bounds = GetHostWindowRect()});
        ApplyWindowFrame();
        SetWindowTextW(HostWindow, AxControlId.c_str());
        // The stream may have been read by an earlier attempt, so it is put back to its start.
        if (state)
            SeekStream(*state, 0);
        return ::CreateHostedControl(HostWindow, AxControlId, state.Get(), document.ForeignClasses());
    });
    // The pending state is given up only when the control is both created and connected. On
    // failure CloseHostWindow leaves it, so SaveControlState can still write it.
    if (SUCCEEDED(result) && ConnectHostedControl())
        pendingControlState = nullptr;
    else
        CloseHostWindow();
}

bool CBox::ConnectHostedControl()
{
    const auto control = GetHostedControl();
    // IOleInPlaceActiveObject derives from IOleWindow, so either one can tell the control's
    // window.
    auto site = Query<IOleWindow>(control);
    if (!site)
        site = Query<IOleInPlaceActiveObject>(control);
    if (!site)
        return false;

    HWND window = nullptr;
    // A control that reports no window, or one that is not inside the host window, is registered
    // under the host window instead.
    if (FAILED(site->GetWindow(&window)) || !IsChild(HostWindow, window))
        window = HostWindow;
    document.GetHostedWindows().RegisterHostedWindow(*this, window, nullptr);
    BoundWindow = window;
    return true;
}

void CBox::ResumeHostedControl()
{
    if (controlAwaitsWindow)
        StartHostedControl(pendingControlState);
}

void CBox::SuspendHostedControl()
{
    const auto control = GetHostedControl();
    if (!control)
        return;
    const Pin pin(*this);
    // The control is written to memory and read back as a sub-stream, the same form in which
    // LoadHostedControl gets a state from an archive. The host window closes last, because the
    // control has to be alive to be written.
    const auto buffer = CreateMemoryStream();
    StreamArchive archive(*buffer);
    archive.WriteStreamInitObject(control.Get());
    SeekStream(*buffer, 0);
    pendingControlState = archive.ReadObjectSubStream();
    controlAwaitsWindow = true;
    CloseHostWindow();
}

void CBox::CloseHostWindow() noexcept
{
    // Both handles are cleared before the calls that use them, so a call that comes back here
    // meanwhile finds nothing left to close.
    if (const HWND window = std::exchange(HostWindow, nullptr))
    {
        document.GetHostedWindows().UnregisterHostedWindow(std::exchange(BoundWindow, nullptr));
        DestroyWindow(window);
    }
}

void CBox::DestroyHostWindow() noexcept
{
    pendingControlState = nullptr;
    controlAwaitsWindow = false;
    CloseHostWindow();
}

void CBox::BindToControl(HWND window, IDispatch* boundObject)
{
    // With another style or a locked document, the present binding stays as well.
    if (Style != bsWindow || document.IsLockedForUntrustedCallers())
        return;
    const Pin pin(*this);
    // The former window is released first, so binding a null window simply unbinds. Letting go may
    // also end the box, which the pin reveals.
    UnbindWindow();
    if (!window || !pin)
        return;
    document.GetHostedWindows().RegisterHostedWindow(*this, window, boundObject);
    BoundWindow = window;
    PlaceHostWindow();
}

void CBox::UnbindWindow() noexcept
{
    // While a host window exists, BoundWindow belongs to the hosted control and CloseHostWindow
    // unregisters it.
    if (BoundWindow && !HostWindow)
        document.GetHostedWindows().UnregisterHostedWindow(std::exchange(BoundWindow, nullptr));
}

void CBox::LetWindowsGo() noexcept
{
    DestroyHostWindow();
    UnbindWindow();
}

ComPtr<IUnknown> CBox::GetHostedControl() const { return IsWindow(HostWindow) ? HostedControlOf(HostWindow) : nullptr; }

HRESULT CBox::QueryControl(REFIID iid, void** out) const
{
    // Callers can tell the cases apart: S_FALSE with a null result means there is no host window,
    // E_FAIL that there is one without a control or that `out` is null.
    if (!out)
        return E_FAIL;
    *out = nullptr;
    if (!IsWindow(HostWindow))
        return S_FALSE;
    const auto control = GetHostedControl();
    return control ? control->QueryInterface(iid, out) : E_FAIL;
}

void CBox::SaveControlState(StreamArchive& archive) const
{
    // A pending state means that no connected control has taken it, so it is written back as it
    // came.
    if (pendingControlState)
        archive.WriteObjectSubStream(pendingControlState.Get());
    else
        archive.WriteStreamInitObject(GetHostedControl().Get());
}

uint64_t CBox::GetControlStateSize() const
{
    // The choice has to match that of SaveControlState, or the size would not fit what is written.
    return pendingControlState ? StreamArchive::GetObjectSubStreamSize(pendingControlState.Get())
                               : StreamArchive::GetStreamInitObjectSize(GetHostedControl().Get());
}
