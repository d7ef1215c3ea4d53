// The window as editing meets it: the pointer's capture and cursor, the focus and the tooltip.
#pragma once

#include "diagrex_idl.h"
#include "platform/win32.h"

struct Message;

class IInputWindow
{
public:
    virtual bool SetCapture() = 0;
    virtual bool HasCapture() const = 0;
    virtual void ReleaseCapture() = 0;
    virtual void SetFocus() = 0;
    virtual void SetCursor(EMouseCursor role) const = 0;

    // Makes the tooltip's window if ShowToolTips is set and there is none yet.
    virtual void RelayToolTipMessage(const Message& message) = 0;
    virtual void HideToolTip() = 0;

    virtual bool IsInPlaceActive() const = 0;
    virtual bool IsWindowless() const = 0;
    // Mouse messages count their pixels from its corner: for a windowless control, not the control's.
    virtual HWND GetContainerWindow() const = 0;

protected:
    ~IInputWindow() = default;
};
