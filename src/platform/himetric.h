// Converts between OLE's hundredths of a millimetre and the pixels of the screen.
#pragma once

#include "platform/gdi.h"

constexpr int kHimetricPerInch = 2540;

inline SIZE HimetricToPixels(SIZE size)
{
    const WindowDC screen;
    return {MulDiv(size.cx, GetDeviceCaps(screen, LOGPIXELSX), kHimetricPerInch),
            MulDiv(size.cy, GetDeviceCaps(screen, LOGPIXELSY), kHimetricPerInch)};
}

inline SIZE PixelsToHimetric(SIZE size)
{
    const WindowDC screen;
    return {MulDiv(size.cx, kHimetricPerInch, GetDeviceCaps(screen, LOGPIXELSX)),
            MulDiv(size.cy, kHimetricPerInch, GetDeviceCaps(screen, LOGPIXELSY))};
}
