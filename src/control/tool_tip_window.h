// A system tooltip with one tool, which covers the control and asks its owner window for the text each time.
// Without a window, everything but Create does nothing.
#pragma once

#include "platform/handles.h"
#include "platform/window.h"

#include <array>
#include <string>
#include <string_view>

struct Settings;

class ToolTipWindow
{
public:
    bool Create(HWND ownerWindow, const RECT& area, const Settings& settings);
    void Destroy();
    bool Exists() const { return window.Get() != nullptr; }

    void SetArea(const RECT& area);
    void SetTimes(const Settings& settings);
    void Relay(UINT message, WPARAM wParam, LPARAM lParam);
    void Hide() { Send(TTM_POP); }

    // For an owner that is somebody else's window: the tooltip's notifications go to `handler` in its place.
    void InterceptNotifications(std::function<MessageResult(NMHDR*)> handler);

    // Answers TTN_GETDISPINFOW or TTN_GETDISPINFOA.
    void SupplyText(NMHDR& request, std::wstring_view text);

private:
    TTTOOLINFOW Tool(const RECT& area) const;
    void Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    UniqueHandle<HWND, DestroyWindow> window;
    HWND owner = nullptr;
    std::optional<Window> ownerSubclass;

    // The tooltip reads the text after the request has been answered.
    std::wstring wideText;
    std::array<char, 2048> ansiText{};
};
