#include "graphics/area_bitmap.h"

#include "graphics/bitmaps.h"

namespace
{
// Three times the screen's resolution is about a printer's.
constexpr int kAreaScale = 300;
}  // namespace

void PaintAreaAsDib(Tessel::Canvas& canvas, const Rect& area, RenderOptions options, const AreaRenderer& render)
{
    // Or rendering the area would come back here.
    options.HandleTransparentImages = false;
    const std::optional<Dib> dib = ReadDib(render(area, kAreaScale, options), 32);
    if (!dib)
        return;
    const Rect whole(0, 0, dib->header.biWidth, dib->header.biHeight);
    canvas.DrawDib(area, whole, dib->bits.data(), BITMAPINFO{dib->header}, DIB_RGB_COLORS, SRCCOPY);
}
