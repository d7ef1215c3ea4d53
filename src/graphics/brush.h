// How a figure is filled and how a line is stroked. Both are plain values that own nothing: a canvas makes the native
// objects that it needs.
#pragma once

#include "geometry/geometry.h"

#include "diagrex_idl.h"

#include <cstdint>

namespace Tessel
{
// 0 is invisible. GDI draws every other value opaque.
using Alpha = uint16_t;
inline constexpr Alpha kOpaque = 255;

struct Pen
{
    int width = 0;  // 0 and 1 are the thinnest line; a negative width is centred on the outline instead of inside it
    EPenStyle style = psSolid;
    COLORREF color = 0;
    Alpha alpha = kOpaque;

    bool operator==(const Pen&) const = default;
};

inline constexpr Pen kNoPen{.alpha = 0};

// The three brushes below add only constructors, so any of them can be kept in a Brush.
struct Brush
{
    enum class Type
    {
        Hollow,
        Solid,
        Gradient
    };

    Type type = Type::Hollow;
    COLORREF color = 0;
    COLORREF color2 = 0;
    Alpha alpha = 0;
    int angle = 0;
    Rect area{};  // what a gradient spans
};

struct HollowBrush : Brush
{};

struct SolidBrush : Brush
{
    explicit SolidBrush(COLORREF color, Alpha alpha = kOpaque) : Brush{Type::Solid, color, 0, alpha} {}
};

// GDI has no such brush and fills with the first colour: use Canvas::FillGradientRect there.
struct GradientBrush : Brush
{
    GradientBrush(COLORREF color, COLORREF color2, int angle, const Rect& area, Alpha alpha)
        : Brush{Type::Gradient, color, color2, alpha, angle, area}
    {}
};

// The brush of an item's fill properties; hollow for an unknown style.
Brush BrushOfStyle(EFillStyle style, COLORREF color, COLORREF color2, Alpha alpha, const Rect& area = {});
}  // namespace Tessel
