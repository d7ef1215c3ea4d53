// The items' tooltips. ShowToolTips can be on while the tooltip has no window: that needs an owner, and waits for one.
#include "control/diagrex.h"
#include "model/chart_object.h"

// Safe to call at any time, and it is called before every relayed mouse message: without an owner,
// with tooltips off, or with the window already there, it ends at the first test.
void CDiagrex::ShowToolTipWindow()
{
    const HWND owner = GetContainerWindow();
    if (!settings.ShowToolTips || !owner || toolTip.Exists())
        return;
    // The setting takes the outcome of Create, so a failure turns tooltips off, and the next mouse
    // message does not try again.
    settings.ShowToolTips = toolTip.Create(owner, GetClientRect(), settings);
    // A container passes no WM_NOTIFY on to a windowless control.
    if (toolTip.Exists() && IsWindowless())
        toolTip.InterceptNotifications([this](NMHDR* notification) { return OnNotify(notification); });
}

void CDiagrex::UpdateToolTipRect() { toolTip.SetArea(GetClientRect()); }

void CDiagrex::RelayToolTipMessage(const Message& message)
{
    ShowToolTipWindow();
    toolTip.Relay(message.id, message.wParam, message.lParam);
}

MessageResult CDiagrex::OnNotify(NMHDR* notification)
{
    if (!notification || (notification->code != TTN_GETDISPINFOW && notification->code != TTN_GETDISPINFOA))
        return std::nullopt;
    // With no item, or a hidden one, the text is not supplied, yet the request still counts as
    // handled.
    if (const ItemRef& item = highlights.toolTipItem; item && !item->hidden)
        toolTip.SupplyText(*notification, item->GetToolTipAt(GetCursorDocPoint()));
    return 0;
}

STDMETHODIMP CDiagrex::get_ShowToolTips(VARIANT_BOOL* result) { return Return(result, settings.ShowToolTips); }

STDMETHODIMP CDiagrex::put_ShowToolTips(VARIANT_BOOL value)
{
    // `wasShown` is compared after the window has been tried, since ShowToolTipWindow can put the
    // setting back to false. Off, then True with a failing Create, ends where it began and does
    // not mark the document as modified.
    const bool wasShown = std::exchange(settings.ShowToolTips, value);
    return Command([&] {
        if (value)
            ShowToolTipWindow();
        else
            toolTip.Destroy();
        if (settings.ShowToolTips != wasShown)
            SetModified();
    });
}

STDMETHODIMP CDiagrex::get_ToolTipStyle(long* result) { return Return(result, settings.ToolTipStyle); }

STDMETHODIMP CDiagrex::put_ToolTipStyle(long value)
{
    if (std::exchange(settings.ToolTipStyle, value) == value)
        return Answer(S_OK);
    return Command([&] {
        // The old window has to go first, because ShowToolTipWindow returns at once while one
        // exists. With tooltips off this only stores the style.
        toolTip.Destroy();
        ShowToolTipWindow();
        SetModified();
    });
}

// `setting` refers to a field inside `settings`, so SetTimes already reads the new value.
HRESULT CDiagrex::PutToolTipTime(long& setting, long milliseconds)
{
    if (std::exchange(setting, milliseconds) == milliseconds)
        return Answer(S_OK);
    toolTip.SetTimes(settings);
    return React(Then::Modify);
}

STDMETHODIMP CDiagrex::get_ToolTipDelay(long* result) { return Return(result, settings.ToolTipDelay); }
STDMETHODIMP CDiagrex::put_ToolTipDelay(long value) { return PutToolTipTime(settings.ToolTipDelay, value); }

STDMETHODIMP CDiagrex::get_ToolTipAutoPop(long* result) { return Return(result, settings.ToolTipAutoPop); }
STDMETHODIMP CDiagrex::put_ToolTipAutoPop(long value) { return PutToolTipTime(settings.ToolTipAutoPop, value); }
