// Binds a window to the C++ object that serves its messages: a window of our own, or somebody else's by subclassing.
#pragma once

#include "platform/win32.h"

#include <functional>
#include <optional>

struct Message
{
    HWND window;
    UINT id;
    WPARAM wParam;
    LPARAM lParam;

    // The point of a mouse message.
    POINT Position() const { return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }
};

// No value means "not handled": the message goes on to the default or the previous window procedure.
using MessageResult = std::optional<LRESULT>;

// A class is registered with its first window, and unregistered when the module unloads.
struct WindowClass
{
    const wchar_t* name;
    UINT style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    int backgroundColor = COLOR_WINDOW;
    const wchar_t* cursor = IDC_ARROW;  // a system cursor, or null when the window sets its own
};

constexpr DWORD kChildWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

struct WindowPlacement
{
    HWND parent = nullptr;
    RECT bounds{};
    DWORD style = kChildWindowStyle;
    DWORD extendedStyle = 0;
    const wchar_t* title = L"";
};

// The handler may throw (the message then counts as not handled), and may destroy this object.
class Window
{
public:
    using Handler = std::function<MessageResult(const Message&)>;

    explicit Window(Handler handler) : handler(std::move(handler)) {}
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    // Destroys a window that was created here and releases a subclassed one; the handler hears nothing of it.
    ~Window();

    // The handler gets every message from WM_NCCREATE to WM_NCDESTROY. Throws when the window cannot be made.
    void Create(const WindowClass& windowClass, const WindowPlacement& placement);

    // Puts the handler in front of the procedure of a window of this thread. False when that fails.
    bool Subclass(HWND window);

    // Destroys the window, or takes the handler off a subclassed one.
    void Close();

    // Leaves the window to its default or previous procedure.
    void Unbind();

    // Null before the window exists and after it is gone.
    HWND Handle() const { return handle; }
    operator HWND() const { return handle; }

private:
    static LRESULT CALLBACK OwnProcedure(HWND, UINT, WPARAM, LPARAM);
    static LRESULT CALLBACK SubclassProcedure(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
    MessageResult Serve(const Message& message) const noexcept;

    Handler handler;
    HWND handle = nullptr;
    bool subclassed = false;
};

// The modifier keys that are down, in the bits that OLE and Basic both use.
constexpr DWORD kShiftKey = 1, kControlKey = 2, kAltKey = 4;
DWORD PressedModifiers();

// Empty when there is no window.
RECT ClientRectOf(HWND window);

// The device context for a WM_PAINT or WM_PRINTCLIENT: the one that came with the message, else BeginPaint's.
class PaintDC
{
public:
    explicit PaintDC(const Message& message);
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    ~PaintDC();

    operator HDC() const { return paint.hdc; }

private:
    HWND painted = nullptr;
    PAINTSTRUCT paint{};
};
