// The clipboard, open for a scope, and the handing over of data while it is open.
#pragma once

#include "platform/error.h"
#include "platform/handles.h"
#include "platform/stream.h"

class Clipboard
{
public:
    // Throws E_FAIL when another window has it open.
    explicit Clipboard(HWND owner)
    {
        if (!OpenClipboard(owner))
            throw ComError(E_FAIL);
    }
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;
    ~Clipboard() { CloseClipboard(); }

    ComPtr<IStream> Copy(UINT format) const
    {
        return CreateMemoryStream(LockedMemory(GetClipboardData(format)).Bytes());
    }
};

// The clipboard takes over the data when it accepts it. For the window that opened it, or that renders a format.
template <class Holder>
bool GiveToClipboard(UINT format, Holder data)
{
    return data && SetClipboardData(format, data) && data.Detach();
}
