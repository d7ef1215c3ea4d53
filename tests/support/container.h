// An OLE container with a real window on the screen, and a user at its mouse and keyboard. Points are pixels from the
// control's corner, which is away from the corner of the container's window.
#pragma once

#include "geometry/geometry.h"
#include "platform/control_site.h"
#include "support/pixels.h"

#include <chrono>
#include <functional>
#include <string_view>

enum class Button
{
    Left,
    Right,
    Middle
};

class Container
{
public:
    // A simple frame that writes down the messages it is shown.
    struct MessageFilter : ComObject<ISimpleFrameSite>
    {
        STDMETHODIMP PreMessageFilter(HWND, UINT id, WPARAM, LPARAM, LRESULT* result, DWORD* cookie) override;
        STDMETHODIMP PostMessageFilter(HWND, UINT id, WPARAM, LPARAM, LRESULT*, DWORD cookie) override;

        std::vector<UINT> before, after;
        std::optional<UINT> consumed;  // this message is answered with kConsumed
    };

    struct Site : ControlSite
    {
        using ControlSite::ControlSite;
        STDMETHODIMP OnFocus(BOOL focus) override;
        RECT ControlBounds() const override;
        void* FindInterface(REFIID iid) override;

        bool controlHasFocus = false;
        const ComPtr<MessageFilter> filter = MakeCom<MessageFilter>();
    };

    static constexpr Size kControlSize{640, 480};
    static constexpr LRESULT kConsumed = 42;

    explicit Container(Point screenPosition = {100, 100});
    ~Container();

    void Embed(IUnknown* control, IStream* state = nullptr);
    void Resize(Size controlSize);
    HWND ContainerWindow() const { return window; }
    HWND InputWindow() const;  // the control's window, or the container's when the control has none
    Point ToScreen(Point point) const;

    // Modifiers are kShiftKey, kControlKey and kAltKey. They stay down until the next call names others.
    void MouseMove(Point point, DWORD modifiers = 0);
    void MouseDown(Point point, DWORD modifiers = 0, Button button = Button::Left);
    void MouseUp(Point point, DWORD modifiers = 0, Button button = Button::Left);
    void Click(Point point, DWORD modifiers = 0, Button button = Button::Left);
    void DoubleClick(Point point, DWORD modifiers = 0, Button button = Button::Left);
    // Presses at `from` and moves to `to` in a few steps; Drag also lets go there.
    void BeginDrag(Point from, Point to, DWORD modifiers = 0, Button button = Button::Left);
    void Drag(Point from, Point to, DWORD modifiers = 0, Button button = Button::Left);
    void Wheel(Point point, int delta, DWORD modifiers = 0);

    // Presses and releases a virtual key the way a message loop does: the accelerator hook first, then the window with
    // the focus, with the character that the key makes. Key('Z', kControlKey) undoes.
    void Key(UINT key, DWORD modifiers = 0);
    void Type(std::wstring_view text);

    // Serves paint, timer and posted messages, for a time if one is given. The real pointer is ignored.
    void Pump(std::chrono::milliseconds duration = {});
    // Serves messages until `done` answers true, however slow the machine, but for no longer than `limit`. Answers
    // what `done` said last, so that a test of what timers do waits for them instead of for a fixed time.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));

    // The control as it draws itself for a container, and as it stands on the screen, drag feedback included.
    Pixels Render() const;
    Pixels Screenshot();

    ComPtr<Site> site;

private:
    void SendMouse(UINT id, Point point, DWORD modifiers, WORD wheelDelta = 0);
    void SetKeyState(DWORD modifiers) const;
    void SendKey(UINT id, UINT key);
    Point ToClient(Point point) const;

    Window window;
    WPARAM buttonsDown = 0;
};
