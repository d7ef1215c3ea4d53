// The figures of the selection marks.
#include "graphics/gdi/classic_canvas.h"

#include "graphics/selection_handles.h"

namespace Tessel
{
namespace
{
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Inside the rectangle, overlapping in the corners.
std::array<Rect, 4> InnerBars(const Rect& r, float size)
{
    const long thickness = Truncate(size / 2);
    return {Rect(r.left, r.top, r.right, Add(r.top, thickness)),
            Rect(r.left, Subtract(r.bottom, thickness), r.right, r.bottom),
            Rect(r.left, r.top, Add(r.left, thickness), r.bottom),
            Rect(Subtract(r.right, thickness), r.top, r.right, r.bottom)};
}

// Centred on the outline.
std::array<Rect, 4> StraddlingBars(const Rect& outline, float size)
{
    // For an outline from 0 to 100 and a size of 8, the box becomes -2 to 102. The upright bars
    // cover -2 to 2 and 98 to 102, and the level ones fit between them from 2 to 98, so no corner
    // is painted twice.
    const Rect r = outline.Inflated(Truncate(size / 4));
    const long thickness = Truncate(size / 2), inset = Truncate(r.left + size / 2), length = Truncate(r.Width() - size);
    return {RectFromXYWH(inset, r.top, length, thickness),
            RectFromXYWH(inset, Truncate(r.bottom - size / 2), length, thickness),
            RectFromXYWH(r.left, r.top, thickness, r.Height()),
            RectFromXYWH(Truncate(r.right - size / 2), r.top, thickness, r.Height())};
}
}  // namespace

void ClassicCanvas::DrawDashFrame(const SelectionMarks& marks)
{
    // Width 0 keeps the line one pixel thick at whatever scale, and the hollow brush leaves the
    // inside alone.
    DrawRect({0, psDash, marks.color}, HollowBrush(), marks.rect);
}

void ClassicCanvas::DrawBand(const SelectionMarks& marks)
{
    if (marks.style == sstHatchFrame)
    {
        // R2_NOTCOPYPEN writes the inverted pattern without reading what is there, so the
        // overlapping corners come out like the rest.
        for (const Rect& bar : InnerBars(marks.rect, marks.size))
            PaintRect(tools.HatchBrush(), bar, R2_NOTCOPYPEN);
        return;
    }

    const bool dotted = marks.style == sstHatchHandles3 || marks.style == sstMoveOnly;
    // GDI gives the set bits of a monochrome pattern the background colour and the clear ones the
    // text colour. Both settings last until the bars are painted.
    const DCSetting<SetBkColor> ones(dc, kBlack);
    const DCSetting<SetTextColor> zeros(dc, marks.style == sstMoveOnly ? marks.color : kWhite);
    for (const Rect& bar : StraddlingBars(marks.rect, marks.size))
        PaintRect(dotted ? tools.DotBrush() : tools.HatchBrush(), bar);
}

std::vector<PointF> ClassicCanvas::LocateHandles(const SelectionMarks& marks) const
{
    auto points = HandlePositions(marks.rect, GetMeasureUnit());
    // Only the centres are turned; DrawHandle builds its box from a centre and a radius, along the
    // axes.
    RotatePoints(points, marks.rect.Center(), marks.angle);

    std::vector<PointF> handles;
    for (const Point point : points)
        handles.push_back(ToFloat(point));
    return handles;
}

void ClassicCanvas::DrawHandle(HandleShape shape, PointF center, float radius, COLORREF color)
{
    const Rect box(Truncate(center.x - radius), Truncate(center.y - radius), Truncate(center.x + radius),
                   Truncate(center.y + radius));
    if (shape == HandleShape::Square)
        DrawRect(Pen{}, SolidBrush(color), box);
    else
        DrawEllipse(Pen{}, SolidBrush(color), box);
}

void ClassicCanvas::DrawHandleStem(PointF from, PointF to, COLORREF color)
{
    DrawLineBetween({0, psDot, color}, TruncatePoint(from), TruncatePoint(to));
}
}  // namespace Tessel
