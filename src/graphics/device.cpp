/*
 * Converts screen measures by the resolution of the screen, each axis by its own, and intersects
 * regions.
 */
#include "graphics/device.h"

PointF ResolutionOf(HDC dc) { return ToFloat({GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)}); }

Size ScreenPixelsToUnits(Size pixels, EUnit unit)
{
    if (unit != uPoint && unit != uDocument)
        return pixels;
    // At 96 pixels per inch, 96 pixels become 72 points or 300 document units.
    const long unitsPerInch = unit == uPoint ? 72 : 300;
    const WindowDC screen;
    return {Scale(pixels.cx, unitsPerInch, GetDeviceCaps(screen, LOGPIXELSX)),
            Scale(pixels.cy, unitsPerInch, GetDeviceCaps(screen, LOGPIXELSY))};
}

Size PixelsToTwips(Size pixels)
{
    constexpr float kTwipsPerInch = 1440;
    const WindowDC screen;
    return {Truncate(static_cast<float>(pixels.cx) / GetDeviceCaps(screen, LOGPIXELSX) * kTwipsPerInch),
            Truncate(static_cast<float>(pixels.cy) / GetDeviceCaps(screen, LOGPIXELSY) * kTwipsPerInch)};
}

Point ScreenToClientPoint(Point point, HWND window)
{
    ScreenToClient(window, &point);
    return point;
}

GdiObject<HRGN> IntersectRegions(HRGN first, HRGN second)
{
    // CombineRgn needs an existing region to write into. Regions that do not meet leave it empty,
    // not null, so clipping to it hides everything.
    GdiObject<HRGN> common(CreateRectRgn(0, 0, 0, 0));
    CombineRgn(common, first, second, RGN_AND);
    return common;
}
