#include "graphics/brush.h"

namespace Tessel
{
void Brush::GetColors(COLORREF* first, COLORREF* second, Alpha* opacity, EFillStyle* style) const
{
    if (type == Type::Hollow)
        return;
    if (first)
        *first = color;
    if (opacity)
        *opacity = alpha;
    if (type != Type::Gradient)
        return;
    if (second)
        *second = color2;
    if (style)
        *style = angle == 0 ? fsGradientH : fsGradientV;
}

Brush BrushOfStyle(EFillStyle style, COLORREF color, COLORREF color2, Alpha alpha, const Rect& area)
{
    switch (style)
    {
    case fsSolid: return SolidBrush(color, alpha);
    case fsGradientH: return GradientBrush(color, color2, 0, area, alpha);
    case fsGradientV: return GradientBrush(color, color2, 90, area, alpha);
    default: return HollowBrush();
    }
}
}  // namespace Tessel
