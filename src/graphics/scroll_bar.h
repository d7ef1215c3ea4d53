// One of a window's own scroll bars, or a scroll-bar control. Without a window it does nothing.
#pragma once

#include "platform/win32.h"

#include <optional>

struct ScrollBar
{
    enum class WhenNeedless
    {
        Hide,
        Disable
    };
    void Set(long min, long max, long page, long position, WhenNeedless whenNeedless) const;

    // Does what the SB_ code of a scroll message asks. Answers the new position if that moved the thumb.
    std::optional<long> Move(int code, long lineStep) const;

    HWND window;
    int kind;  // SB_HORZ, SB_VERT or SB_CTL
};
