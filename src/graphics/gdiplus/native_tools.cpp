/*
 * Builds GDI+ pens, brushes and fonts from the program's own descriptions and hands them back in
 * owning wrappers. Pens and brushes each come from one call, which gives null for fully
 * transparent input, while GdiPlusFont keeps its family, size and style so that Derive can make
 * further fonts from them.
 */
#include "graphics/gdiplus/native_tools.h"

#include <cmath>

namespace Tessel
{
namespace
{
int StyleOf(const LOGFONTW& font)
{
    return (font.lfWeight == FW_BOLD ? gp::FontStyleBold : 0) | (font.lfItalic ? gp::FontStyleItalic : 0) |
           (font.lfUnderline ? gp::FontStyleUnderline : 0) | (font.lfStrikeOut ? gp::FontStyleStrikeout : 0);
}

NativeFamily SansSerifFamily()
{
    gp::GpFontFamily* generic = nullptr;  // stays with GDI+
    GdipGetGenericFontFamilySansSerif(&generic);
    return Make<NativeFamily>(GdipCloneFontFamily, generic);
}
}  // namespace

NativePen CreateGdiPlusPen(const Pen& pen)
{
    if (pen.alpha == 0)
        return {};
    // The sign of the width only picks the alignment: 3 gives a pen of 3 units set inside the
    // outline, -3 one of the same width centred on it, the GDI+ default.
    const float width = std::abs(static_cast<float>(pen.width));
    auto native = Make<NativePen>(GdipCreatePen1, ToArgb(pen.color, pen.alpha), width, gp::UnitWorld);
    if (pen.width >= 0)
        GdipSetPenMode(native, gp::PenAlignmentInset);
    // Both number their dash styles alike.
    if (pen.style >= psDash && pen.style <= psDashDotDot)
        GdipSetPenDashStyle(native, static_cast<gp::DashStyle>(pen.style));
    return native;
}

NativeBrush CreateGdiPlusBrush(const Brush& brush)
{
    if (brush.type == Brush::Type::Hollow || brush.alpha == 0)
        return {};
    const gp::ARGB color = ToArgb(brush.color, brush.alpha);
    if (brush.type == Brush::Type::Solid)
        return Make<NativeBrush>(GdipCreateSolidFill, color);

    const gp::RectF area = ToNative(brush.area);
    return Make<NativeBrush>(GdipCreateLineBrushFromRectWithAngle, &area, color, ToArgb(brush.color2, brush.alpha),
                             brush.angle, FALSE, gp::WrapModeTile);
}

// Derive reads the family, size and style, so the font must stay declared after all three.
GdiPlusFont::GdiPlusFont(const LOGFONTW& description)
    : family(Make<NativeFamily>(GdipCreateFontFamilyFromName, description.lfFaceName, nullptr)),
      size(std::abs(static_cast<float>(description.lfHeight))), style(StyleOf(description)), font(Derive(size, 0))
{
    if (font)
        return;
    family = SansSerifFamily();
    font = Derive(size, 0);
}

NativeFont GdiPlusFont::Derive(float newSize, int addedStyle) const
{
    // Styles can only be added: a bold font stays bold in each derived form.
    return Make<NativeFont>(GdipCreateFont, family, newSize, style | addedStyle, gp::UnitWorld);
}
}  // namespace Tessel
