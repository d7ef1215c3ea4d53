// The figures of the selection marks.
#include "graphics/gdiplus/gdiplus_canvas.h"

#include "geometry/units.h"
#include "graphics/selection_handles.h"

#include <array>
#include <cmath>

namespace Tessel
{
namespace
{
// For a pen one pixel wide, a dash of 20 pixels and a gap of 6.
constexpr float kFrameDashes[] = {20, 6};
constexpr gp::ARGB kBlack = 0xFF000000;
constexpr gp::ARGB kFaintBlack = 0x32000000;

// Null for the styles that are hatched diagonally.
NativeBrush DottedBrushOf(const SelectionMarks& marks)
{
    if (marks.style != sstHatchHandles3 && marks.style != sstMoveOnly)
        return {};
    // The alpha of 0x32, 50 of 255, lets about four fifths of what lies beneath show between the
    // black dots.
    const gp::ARGB background = marks.style == sstMoveOnly ? ToArgb(marks.color) : kFaintBlack;
    return Make<NativeBrush>(GdipCreateHatchBrush, gp::HatchStyle50Percent, kBlack, background);
}

float OnePixelInWorldUnits(gp::GpGraphics* graphics)
{
    // Two device points one pixel apart are taken back to world space. Their distance is free of
    // any translation and holds under rotation too: at a zoom of 2 it is 0.5.
    std::array<gp::PointF, 2> ends{gp::PointF(0, 0), gp::PointF(1, 0)};
    GdipTransformPoints(graphics, gp::CoordinateSpaceWorld, gp::CoordinateSpaceDevice, ends.data(), ends.size());
    return std::hypot(ends[1].X - ends[0].X, ends[1].Y - ends[0].Y);
}
}  // namespace

// Dashes are multiples of the pen's width, so a pen of width 0, which is also one pixel wide, may have none.
void GdiPlusCanvas::DrawDashFrame(const SelectionMarks& marks)
{
    const auto pen =
        Make<NativePen>(GdipCreatePen1, ToArgb(marks.color), OnePixelInWorldUnits(graphics), gp::UnitWorld);
    GdipSetPenDashArray(pen, kFrameDashes, std::size(kFrameDashes));
    const gp::RectF box = ToNative(marks.rect);
    GdipDrawRectangle(graphics, pen, box.X, box.Y, box.Width, box.Height);
}

void GdiPlusCanvas::DrawBand(const SelectionMarks& marks)
{
    gp::RectF outer = ToNative(marks.rect);
    // Moving the edges out by a quarter of the size centres a band half the size thick on the
    // rectangle's edge. With a size of 8 it reaches 2 units outwards and 2 inwards.
    outer.Inflate(marks.size / 4, marks.size / 4);
    const auto [x, y, width, height] = outer;
    const float thickness = marks.size / 2;
    // With the inset, the top and bottom bars stop where the side bars begin, so no corner is
    // covered twice. For sstHatchFrame they run the full width and overlap the sides.
    const float inset = marks.style == sstHatchFrame ? 0 : thickness;

    // Must stay alive until FillBars returns, as Get() only lends the brush. The diagonal one
    // belongs to the library.
    const NativeBrush dotted = DottedBrushOf(marks);
    FillBars(dotted ? dotted.Get() : library->DiagonalBrush(),
             {{x + inset, y, width - 2 * inset, thickness},
              {x + inset, y + height - thickness, width - 2 * inset, thickness},
              {x, y, thickness, height},
              {x + width - thickness, y, thickness, height}});
}

std::vector<PointF> GdiPlusCanvas::LocateHandles(const SelectionMarks& marks) const
{
    std::vector<PointF> handles;
    for (const Point point : HandlePositions(marks.rect, GetMeasureUnit()))
        handles.push_back(ToFloat(point));
    // Placed above the top edge before the turn, so that it swings round the centre with the other
    // handles. HandlePositions must therefore give at least kRotationHandle + 1 points.
    handles[kRotationHandle].y = marks.rect.top - RotationHandleDistance(GetMeasureUnit());
    for (PointF& handle : handles)
        handle = RotatePointF(handle, ToFloat(marks.rect.Center()), marks.angle);
    return handles;
}

void GdiPlusCanvas::DrawHandle(HandleShape shape, PointF center, float radius, COLORREF color)
{
    // A centre at 10 with a radius of 3 gives a box from 7 to 13.
    const gp::RectF box(center.x - radius, center.y - radius, 2 * radius, 2 * radius);
    if (shape == HandleShape::Square)
        PaintRect(Pen{}, SolidBrush(color), box);
    else
        PaintEllipse(Pen{}, SolidBrush(color), box);
}

void GdiPlusCanvas::DrawHandleStem(PointF from, PointF to, COLORREF color)
{
    GdipDrawLine(graphics, CreateGdiPlusPen({0, psDot, color}), from.x, from.y, to.x, to.y);
}
}  // namespace Tessel
