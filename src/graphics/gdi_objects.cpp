#include "graphics/gdi_objects.h"

namespace Tessel
{
namespace
{
// GDI has dashes only for thin pens.
int GdiStyleOf(const Pen& pen)
{
    if (pen.alpha == 0)
        return PS_NULL;
    if (pen.width > 1)
        return PS_INSIDEFRAME;
    return pen.width < -1 ? PS_SOLID : static_cast<int>(pen.style);
}
}  // namespace

bool FillsUnderGdi(const Brush& brush)
{
    return brush.type == Brush::Type::Gradient || (brush.type == Brush::Type::Solid && brush.alpha != 0);
}

GdiObject<HPEN> CreateGdiPen(const Pen& pen)
{
    // A damaged document can ask for a width of millions, whose round ends take minutes to draw.
    constexpr long kWidestPen = 10000;
    const long width = std::abs(std::clamp<long>(pen.width, -kWidestPen, kWidestPen));
    return GdiObject<HPEN>(CreatePen(GdiStyleOf(pen), width, pen.color));
}

// Deleting a stock object does no harm.
GdiObject<HBRUSH> CreateGdiBrush(const Brush& brush)
{
    return GdiObject<HBRUSH>(FillsUnderGdi(brush) ? CreateSolidBrush(brush.color)
                                                  : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
}
}  // namespace Tessel
