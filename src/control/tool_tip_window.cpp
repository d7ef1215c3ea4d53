#include "control/tool_tip_window.h"

#include "model/settings.h"
#include "platform/module.h"

namespace
{
constexpr int kMaxWidth = 640;
constexpr long kSystemAutoPop = -1;
}  // namespace

bool ToolTipWindow::Create(HWND ownerWindow, const RECT& area, const Settings& settings)
{
    owner = ownerWindow;
    *window.Receive() =
        CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, settings.ToolTipStyle | WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, ModuleInstance(), nullptr);
    if (!Exists())
        return false;

    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Send(TTM_ACTIVATE, TRUE);
    SetTimes(settings);

    TTTOOLINFOW tool = Tool(area);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    Send(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    return true;
}

void ToolTipWindow::Destroy()
{
    window.Reset();
    ownerSubclass.reset();
}

void ToolTipWindow::InterceptNotifications(std::function<MessageResult(NMHDR*)> handler)
{
    ownerSubclass.emplace([this, handler](const Message& message) {
        auto* notification = message.id == WM_NOTIFY ? reinterpret_cast<NMHDR*>(message.lParam) : nullptr;
        return notification && notification->hwndFrom == window ? handler(notification) : std::nullopt;
    });
    ownerSubclass->Subclass(owner);
}

void ToolTipWindow::SetArea(const RECT& area)
{
    TTTOOLINFOW tool = Tool(area);
    Send(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The first message also derives the auto-pop time from the delay.
void ToolTipWindow::SetTimes(const Settings& settings)
{
    Send(TTM_SETDELAYTIME, TTDT_AUTOMATIC, settings.ToolTipDelay);
    if (settings.ToolTipAutoPop != kSystemAutoPop)
        Send(TTM_SETDELAYTIME, TTDT_AUTOPOP, settings.ToolTipAutoPop);
}

void ToolTipWindow::Relay(UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINTS point = MAKEPOINTS(lParam);
    MSG relayed{.hwnd = owner, .message = message, .wParam = wParam, .lParam = lParam, .pt = {point.x, point.y}};
    Send(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void ToolTipWindow::SupplyText(NMHDR& request, std::wstring_view text)
{
    // A width limit is also what makes the tooltip honour line breaks.
    Send(TTM_SETMAXTIPWIDTH, 0, kMaxWidth);
    wideText = text;
    if (request.code == TTN_GETDISPINFOW)
        reinterpret_cast<NMTTDISPINFOW&>(request).lpszText = wideText.data();
    else if (WideCharToMultiByte(CP_ACP, 0, wideText.c_str(), -1, ansiText.data(), ansiText.size(), nullptr, nullptr))
        reinterpret_cast<NMTTDISPINFOA&>(request).lpszText = ansiText.data();
}

// The shorter structure is the one that every version of the common controls accepts.
TTTOOLINFOW ToolTipWindow::Tool(const RECT& area) const
{
    return {.cbSize = offsetof(TTTOOLINFOW, lpReserved), .hwnd = owner, .rect = area};
}

void ToolTipWindow::Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (Exists())
        SendMessageW(window, message, wParam, lParam);
}
