// Our values as GDI+ takes them.
#pragma once

#include "graphics/brush.h"
#include "graphics/gdiplus/gdiplus_api.h"

namespace Tessel
{
constexpr gp::ARGB ToArgb(COLORREF color, Alpha alpha = kOpaque)
{
    return gp::ARGB{static_cast<BYTE>(alpha)} << 24 | (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

inline gp::PointF ToNative(Point point) { return gp::PointF(point.x, point.y); }
inline gp::RectF ToNative(const Rect& rect) { return gp::RectF(rect.left, rect.top, rect.Width(), rect.Height()); }

// Both are null for what would draw nothing.
NativePen CreateGdiPlusPen(const Pen& pen);
NativeBrush CreateGdiPlusBrush(const Brush& brush);

// A font with what is needed to make its other forms. Its size is in world units, so it zooms like any length.
class GdiPlusFont
{
public:
    // Falls back to the generic sans-serif family.
    explicit GdiPlusFont(const LOGFONTW& description);

    gp::GpFont* Get() const { return font; }
    float Size() const { return size; }
    NativeFont Derive(float newSize, int addedStyle) const;

private:
    NativeFamily family;
    float size;
    int style;
    NativeFont font;
};
}  // namespace Tessel
