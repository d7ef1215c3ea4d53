/*
 * Hosts a control in a real popup window and plays the user in front of it. The mouse methods end
 * in SendMouse, which places the real pointer, sets the keyboard state and sends the message
 * straight to the window; the key methods end in SendKey, which imitates one turn of a message
 * loop. They share buttonsDown: presses and releases change it before they send, and both the
 * message flags and the keyboard state are worked out from it.
 */
#include "support/container.h"

#include "platform/gdi.h"

#include <gtest/gtest.h>

namespace
{
const WindowClass kContainerClass{.name = L"TestContainer", .backgroundColor = COLOR_APPWORKSPACE};
constexpr Point kControlCorner{30, 20};
constexpr int kDragSteps = 4;

struct ButtonCodes
{
    UINT down, up, doubleClick;
    WPARAM flag;
    int key;
};

// CodesOf indexes this with the value of Button, so the rows must keep the order of that enum:
// Button::Right is 1 and picks the WM_RBUTTON row.
constexpr ButtonCodes kButtons[] = {
    {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, MK_LBUTTON, VK_LBUTTON},
    {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, MK_RBUTTON, VK_RBUTTON},
    {WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, MK_MBUTTON, VK_MBUTTON},
};

const ButtonCodes& CodesOf(Button button) { return kButtons[static_cast<int>(button)]; }
}  // namespace

// The id goes out as the cookie, so that PostMessageFilter can check that each message comes back
// with its own cookie. While `consumed` is empty it equals no id, and everything passes with S_OK.
STDMETHODIMP Container::MessageFilter::PreMessageFilter(HWND, UINT id, WPARAM, LPARAM, LRESULT* result, DWORD* cookie)
{
    before.push_back(id);
    *cookie = id;
    if (id != consumed)
        return S_OK;
    *result = kConsumed;
    return S_FALSE;
}

STDMETHODIMP Container::MessageFilter::PostMessageFilter(HWND, UINT id, WPARAM, LPARAM, LRESULT*, DWORD cookie)
{
    EXPECT_EQ(cookie, id);
    after.push_back(id);
    return S_OK;
}

STDMETHODIMP Container::Site::OnFocus(BOOL focus)
{
    controlHasFocus = focus;
    return S_OK;
}

// Runs from the corner to the far edge of the client area. Resize adds the corner to the size it
// is given, so a 640 by 480 control gets a 670 by 500 window and the bounds {30, 20, 670, 500}.
RECT Container::Site::ControlBounds() const
{
    const RECT client = ClientRectOf(window);
    return {kControlCorner.x, kControlCorner.y, client.right, client.bottom};
}

void* Container::Site::FindInterface(REFIID iid)
{
    return iid == IID_ISimpleFrameSite ? static_cast<ISimpleFrameSite*>(filter.Get()) : ControlSite::FindInterface(iid);
}

// Creating the window already sends messages, before there is a site, so the handler has to test
// for one. `site` is declared before `window` and so outlives it.
Container::Container(Point screenPosition)
    : window([this](const Message& message) { return site ? site->ProcessWindowMessage(message) : std::nullopt; })
{
    window.Create(kContainerClass, {.bounds = RectFromPoints(screenPosition, screenPosition),
                                    .style = WS_POPUP | WS_CLIPCHILDREN,
                                    .extendedStyle = WS_EX_CONTROLPARENT});
    site = MakeCom<Site>(window);
    Resize(kControlSize);
}

Container::~Container()
{
    site->Close();
    // SetKeyState reads buttonsDown, so this is cleared first. The keyboard state belongs to the
    // thread and would otherwise outlast the container.
    buttonsDown = 0;
    SetKeyState(0);
}

void Container::Embed(IUnknown* control, IStream* state)
{
    ShowWindow(window, SW_SHOW);
    site->Embed(control, state);
}

void Container::Resize(Size controlSize)
{
    SetWindowPos(window, nullptr, 0, 0, kControlCorner.x + controlSize.cx, kControlCorner.y + controlSize.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND Container::InputWindow() const
{
    HWND own = nullptr;
    // A windowless control fails GetWindow, and the container's window then takes its input.
    const auto control = Query<IOleWindow>(site->Control());
    return control && SUCCEEDED(control->GetWindow(&own)) ? own : window.Handle();
}

// The container's window needs the corner added: {5, 5} becomes {35, 25}. In the control's own
// window the point stays as it is.
Point Container::ToClient(Point point) const { return InputWindow() == window ? point + kControlCorner : point; }

Point Container::ToScreen(Point point) const
{
    point += kControlCorner;
    ClientToScreen(window, &point);
    return point;
}

void Container::SetKeyState(DWORD modifiers) const
{
    constexpr BYTE kDown = 0x80;
    // The table starts with every key up, so whatever an earlier call held down is released unless
    // it is named again or still in buttonsDown.
    BYTE keys[256]{};
    keys[VK_SHIFT] = modifiers & kShiftKey ? kDown : 0;
    keys[VK_CONTROL] = modifiers & kControlKey ? kDown : 0;
    keys[VK_MENU] = modifiers & kAltKey ? kDown : 0;
    for (const ButtonCodes& button : kButtons)
        keys[button.key] = buttonsDown & button.flag ? kDown : 0;
    SetKeyboardState(keys);
}

void Container::SendMouse(UINT id, Point point, DWORD modifiers, WORD wheelDelta)
{
    const Point onScreen = ToScreen(point);
    // Pointer and keyboard state are set before the message goes out, so that a handler asking
    // Windows for them finds what the message says.
    SetCursorPos(onScreen.x, onScreen.y);
    SetKeyState(modifiers);
    // There is no MK_ flag for Alt; it shows only in the keyboard state.
    const WPARAM keys =
        buttonsDown | (modifiers & kShiftKey ? MK_SHIFT : 0) | (modifiers & kControlKey ? MK_CONTROL : 0);
    // WM_MOUSEWHEEL carries screen coordinates, the other mouse messages client coordinates.
    const Point sent = id == WM_MOUSEWHEEL ? onScreen : ToClient(point);
    SendMessageW(InputWindow(), id, MAKEWPARAM(keys, wheelDelta), MAKELPARAM(sent.x, sent.y));
}

void Container::MouseMove(Point point, DWORD modifiers) { SendMouse(WM_MOUSEMOVE, point, modifiers); }

void Container::MouseDown(Point point, DWORD modifiers, Button button)
{
    // A button-down message counts its own button as down, and a button-up message no longer does,
    // so the flag changes before sending in both methods.
    buttonsDown |= CodesOf(button).flag;
    SendMouse(CodesOf(button).down, point, modifiers);
}

void Container::MouseUp(Point point, DWORD modifiers, Button button)
{
    buttonsDown &= ~CodesOf(button).flag;
    SendMouse(CodesOf(button).up, point, modifiers);
}

void Container::Click(Point point, DWORD modifiers, Button button)
{
    MouseMove(point, modifiers);
    MouseDown(point, modifiers, button);
    MouseUp(point, modifiers, button);
}

void Container::DoubleClick(Point point, DWORD modifiers, Button button)
{
    // Windows replaces the second press by the double-click message, which gives down, up, double
    // click, up.
    Click(point, modifiers, button);
    buttonsDown |= CodesOf(button).flag;
    SendMouse(CodesOf(button).doubleClick, point, modifiers);
    MouseUp(point, modifiers, button);
}

void Container::BeginDrag(Point from, Point to, DWORD modifiers, Button button)
{
    MouseMove(from, modifiers);
    MouseDown(from, modifiers, button);
    const Point way = to - from;
    // Multiplying before dividing makes the last step land exactly on `to`: a way of 10 goes
    // through 2, 5, 7 and 10.
    for (int step = 1; step <= kDragSteps; ++step)
        MouseMove(from + Point(way.x * step / kDragSteps, way.y * step / kDragSteps), modifiers);
}

void Container::Drag(Point from, Point to, DWORD modifiers, Button button)
{
    BeginDrag(from, to, modifiers, button);
    MouseUp(to, modifiers, button);
}

void Container::Wheel(Point point, int delta, DWORD modifiers)
{
    // The cast keeps the sign bits: -120 travels as 0xFF88, which the receiver reads back as a
    // signed short.
    SendMouse(WM_MOUSEWHEEL, point, modifiers, static_cast<WORD>(delta));
}

void Container::SendKey(UINT id, UINT key)
{
    // Focus outside the container's child windows is passed over, so keys don't reach a foreign
    // window.
    const HWND focus = GetFocus();
    MSG message{IsChild(window, focus) ? focus : InputWindow(), id, key, 1};
    if (site->PreTranslate(message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    // TranslateMessage only posts the character, made from the current keyboard state. Dispatching
    // it here delivers it before the caller's next key message.
    while (PeekMessageW(&message, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE))
        DispatchMessageW(&message);
}

void Container::Key(UINT key, DWORD modifiers)
{
    for (const UINT id : {WM_KEYDOWN, WM_KEYUP})
    {
        SetKeyState(modifiers);
        SendKey(id, key);
    }
}

void Container::Type(std::wstring_view text)
{
    SetKeyState(0);
    // Characters are sent without key-down messages, so the text doesn't depend on the keyboard
    // layout.
    for (const wchar_t character : text)
        SendKey(WM_CHAR, character);
}

void Container::Pump(std::chrono::milliseconds duration)
{
    const ULONGLONG end = GetTickCount64() + duration.count();
    for (;; Sleep(5))
    {
        // Mouse messages are taken off the queue but dropped. With no duration the queue is
        // emptied once, without sleeping.
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
            if (message.message < WM_MOUSEFIRST || message.message > WM_MOUSELAST)
                DispatchMessageW(&message);
        if (GetTickCount64() >= end)
            return;
    }
}

bool Container::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const ULONGLONG end = GetTickCount64() + limit.count();
    // `done` is asked before any pumping, and once more for the answer, so it must bear repeated
    // calls.
    for (;; Pump(std::chrono::milliseconds(10)))
        if (done() || GetTickCount64() >= end)
            return done();
}

Pixels Container::Render() const
{
    const Size size = Rect(site->ControlBounds()).Extent();
    return Pixels(size, [&](HDC dc) {
        const RECTL bounds{0, 0, size.cx, size.cy};
        ThrowIfFailed(Query<IViewObject>(site->Control())
                          ->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0));
    });
}

Pixels Container::Screenshot()
{
    // Without RDW_INVALIDATE this paints only what is already invalid, so a missing invalidation
    // in the control stays visible in the picture.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const Size size = Rect(site->ControlBounds()).Extent();
    const Point corner = ToClient({});
    return Pixels(size, [&](HDC dc) {
        BitBlt(dc, 0, 0, size.cx, size.cy, WindowDC(InputWindow()), corner.x, corner.y, SRCCOPY);
    });
}
