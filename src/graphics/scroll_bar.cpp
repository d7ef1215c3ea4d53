/*
 * Sets up a Win32 scroll bar in one call, and turns scroll codes into a new position that is read
 * back from the bar.
 */
#include "graphics/scroll_bar.h"

#include "geometry/coordinates.h"

void ScrollBar::Set(long min, long max, long page, long position, WhenNeedless whenNeedless) const
{
    // Without SIF_DISABLENOSCROLL, Windows hides a bar whose page covers the whole range.
    const UINT mask =
        SIF_RANGE | SIF_PAGE | SIF_POS | (whenNeedless == WhenNeedless::Disable ? SIF_DISABLENOSCROLL : 0);
    const SCROLLINFO info{sizeof info, mask, min, max, static_cast<UINT>(page), position};
    if (window)
        SetScrollInfo(window, kind, &info, TRUE);
}

std::optional<long> ScrollBar::Move(int code, long lineStep) const
{
    SCROLLINFO info{sizeof info, SIF_ALL};
    if (!window || !GetScrollInfo(window, kind, &info))
        return std::nullopt;

    const long before = info.nPos;
    switch (code)
    {
    case SB_LINEUP: info.nPos = Subtract(before, lineStep); break;
    case SB_LINEDOWN: info.nPos = Add(before, lineStep); break;
    case SB_PAGEUP: info.nPos = Subtract(before, info.nPage); break;
    case SB_PAGEDOWN: info.nPos = Add(before, info.nPage); break;
    case SB_THUMBTRACK: info.nPos = info.nTrackPos; break;
    }

    // The bar keeps the position within its range.
    info.fMask = SIF_POS;
    SetScrollInfo(window, kind, &info, TRUE);
    // Reading back gives the clamped position: with a range of 0 to 99 and a page of 20 it ends at
    // 80. A code without a case changes nothing.
    GetScrollInfo(window, kind, &info);
    return info.nPos == before ? std::nullopt : std::optional<long>(info.nPos);
}
