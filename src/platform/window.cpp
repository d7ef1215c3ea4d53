/*
 * Routes window messages to the Window object that is bound to the window. A window created here
 * keeps a pointer to its object in its extra bytes, while a subclassed one passes it as the
 * subclass key. Both procedures hand the message to Serve and fall back to the default or previous
 * procedure when there is no result. Since a handler may destroy its object, neither procedure
 * touches the object afterwards until it has checked that the binding still exists.
 */
#include "platform/window.h"

#include "platform/error.h"
#include "platform/module.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace
{
constexpr int kOwnerSlot = 0;  // in a window's extra bytes

// Windows keeps a DLL's classes after the DLL is gone, with their procedure dangling.
class ClassRegistry
{
public:
    ~ClassRegistry()
    {
        for (const std::wstring& name : names)
            UnregisterClassW(name.c_str(), ModuleInstance());
    }

    void Register(const WindowClass& windowClass, WNDPROC procedure)
    {
        const std::lock_guard lock(mutex);
        // The first registration of a name decides its style, cursor and procedure; later ones are
        // ignored.
        if (std::ranges::find(names, windowClass.name) != names.end())
            return;
        // The extra bytes hold the owner's pointer. Windows expects a system colour plus one as
        // the brush: COLOR_WINDOW is 5 and becomes 6, and a colour of -1 would give a null brush,
        // so no erasing.
        const WNDCLASSW description{
            .style = windowClass.style,
            .lpfnWndProc = procedure,
            .cbWndExtra = sizeof(Window*),
            .hInstance = ModuleInstance(),
            .hCursor = windowClass.cursor ? LoadCursorW(nullptr, windowClass.cursor) : nullptr,
            .hbrBackground = reinterpret_cast<HBRUSH>(INT_PTR{windowClass.backgroundColor + 1}),
            .lpszClassName = windowClass.name,
        };
        // A failure is not recorded, so the next window tries again; here it shows up when
        // CreateWindowExW fails.
        if (RegisterClassW(&description))
            names.emplace_back(windowClass.name);
    }

private:
    std::mutex mutex;
    std::vector<std::wstring> names;
} classes;

// Null until WM_NCCREATE has stored the owner, and again after Unbind.
Window* OwnerOf(HWND window) { return reinterpret_cast<Window*>(GetWindowLongPtrW(window, kOwnerSlot)); }
}  // namespace

Window::~Window()
{
    const HWND owned = subclassed ? nullptr : handle;
    // Unbinding comes first, so that the messages DestroyWindow sends no longer reach the handler.
    // It also clears the handle, which is why that was saved above.
    Unbind();
    if (owned)
        DestroyWindow(owned);
}

void Window::Create(const WindowClass& windowClass, const WindowPlacement& placement)
{
    Close();
    classes.Register(windowClass, OwnProcedure);
    // Set before the window exists, because messages already arrive during creation and Unbind
    // reads this flag.
    subclassed = false;
    const RECT& bounds = placement.bounds;
    // The object travels as the creation parameter; OwnProcedure picks it up and sets the handle
    // before this call returns.
    if (!CreateWindowExW(placement.extendedStyle, windowClass.name, placement.title, placement.style, bounds.left,
                         bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, placement.parent, nullptr,
                         ModuleInstance(), this))
        throw ComError(E_FAIL);
}

bool Window::Subclass(HWND window)
{
    Close();
    // The object's address is the subclass id, so several objects can subclass the same window.
    subclassed = SetWindowSubclass(window, SubclassProcedure, reinterpret_cast<UINT_PTR>(this), 0);
    handle = subclassed ? window : nullptr;
    return subclassed;
}

// For a window created here the handle is cleared by OwnProcedure at WM_NCDESTROY, so the handler
// still hears the last messages.
void Window::Close()
{
    if (subclassed)
        Unbind();
    else if (handle)
        DestroyWindow(handle);
}

void Window::Unbind()
{
    // Clearing the handle first makes a second call do nothing.
    const HWND window = std::exchange(handle, nullptr);
    if (window && subclassed)
        RemoveWindowSubclass(window, SubclassProcedure, reinterpret_cast<UINT_PTR>(this));
    else if (window)
        SetWindowLongPtrW(window, kOwnerSlot, 0);
}

MessageResult Window::Serve(const Message& message) const noexcept
{
    MessageResult result;
    // A copy runs, since the handler may destroy this object.
    Guard([&] { result = Handler(handler)(message); });
    return result;
}

LRESULT CALLBACK Window::OwnProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam)
{
    // Messages that come before this one find no owner and get the default treatment.
    if (id == WM_NCCREATE)
    {
        auto* creator = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, kOwnerSlot, reinterpret_cast<LONG_PTR>(creator));
        if (creator)
            creator->handle = window;
    }

    const Window* owner = OwnerOf(window);
    const MessageResult result = owner ? owner->Serve({window, id, wParam, lParam}) : std::nullopt;
    // The owner is read again, not reused: if the handler destroyed the object, its destructor has
    // set the slot to null.
    if (id == WM_NCDESTROY)
        if (Window* survivor = OwnerOf(window))
            survivor->Unbind();
    return result ? *result : DefWindowProcW(window, id, wParam, lParam);
}

LRESULT CALLBACK Window::SubclassProcedure(HWND window, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR key, DWORD_PTR)
{
    auto* owner = reinterpret_cast<Window*>(key);
    const MessageResult result = owner->Serve({window, id, wParam, lParam});
    // Removal succeeds only while the subclass is still installed, which shows that the object has
    // not unbound itself.
    if (id == WM_NCDESTROY && RemoveWindowSubclass(window, SubclassProcedure, key))  // else the owner is gone
        owner->Unbind();
    return result ? *result : DefSubclassProc(window, id, wParam, lParam);
}

DWORD PressedModifiers()
{
    // A negative state means that the key is down. Shift and Alt together give 1 | 4 = 5.
    const auto bitIfDown = [](int key, DWORD bit) { return GetKeyState(key) < 0 ? bit : 0; };
    return bitIfDown(VK_SHIFT, kShiftKey) | bitIfDown(VK_CONTROL, kControlKey) | bitIfDown(VK_MENU, kAltKey);
}

RECT ClientRectOf(HWND window)
{
    RECT client{};
    return window && GetClientRect(window, &client) ? client : RECT{};
}

PaintDC::PaintDC(const Message& message)
{
    // A context that came with the message belongs to its sender. `painted` then stays null, and
    // the destructor ends no painting.
    if (message.wParam)
    {
        paint.hdc = reinterpret_cast<HDC>(message.wParam);
        return;
    }
    painted = message.window;
    BeginPaint(painted, &paint);
}

PaintDC::~PaintDC()
{
    if (painted)
        EndPaint(painted, &paint);
}
