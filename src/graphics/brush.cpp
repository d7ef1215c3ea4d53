/*
 * Turns a fill style into a brush value; the two gradients differ just in their angle, and only
 * they keep `area`.
 */
#include "graphics/brush.h"

namespace Tessel
{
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
