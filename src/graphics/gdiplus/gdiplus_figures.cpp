// Closed figures, lines, paths and frames.
#include "graphics/gdiplus/gdiplus_canvas.h"

#include "model/units.h"

#include <algorithm>
#include <cmath>

namespace Tessel
{
namespace
{
std::vector<gp::PointF> NativePoints(std::span<const Point> points)
{
    std::vector<gp::PointF> native(points.size());
    std::ranges::transform(points, native.begin(), [](Point point) { return ToNative(point); });
    return native;
}

gp::RectF BoxOf(const Segment& segment) { return ToNative(RectFromPoints(segment.points[0], segment.points[1])); }

NativePath NewPath() { return Make<NativePath>(GdipCreatePath, gp::FillModeAlternate); }

NativePath MakeRoundRectPath(const gp::RectF& box, float corner)
{
    const float left = box.X, top = box.Y, right = box.GetRight(), bottom = box.GetBottom();
    const float dx = std::min(corner, box.Width / 2), dy = std::min(corner, box.Height / 2);
    NativePath path = NewPath();
    const auto addCorner = [&](float x, float y, float start) {
        if (dx > 0 && dy > 0)
            GdipAddPathArc(path, x, y, dx, dy, start, 90);
    };

    GdipAddPathLine(path, left + dx, top, right - dx, top);
    addCorner(right - dx, top, 270);
    GdipAddPathLine(path, right, top + dy, right, bottom - dy);
    addCorner(right - dx, bottom - dy, 0);
    GdipAddPathLine(path, right - dx, bottom, left + dx, bottom);
    addCorner(left, bottom - dy, 90);
    GdipAddPathLine(path, left, bottom - dy, left, top + dy);
    addCorner(left, top, 180);
    GdipClosePathFigure(path);
    return path;
}

NativePath MakeDelayPath(const gp::RectF& box)
{
    const float middle = box.X + box.Width / 2;
    NativePath path = NewPath();
    GdipAddPathLine(path, middle, box.GetBottom(), box.X, box.GetBottom());
    GdipAddPathLine(path, box.X, box.Y, middle, box.Y);
    GdipAddPathArc(path, box.X, box.Y, box.Width, box.Height, -90, 180);
    GdipClosePathFigure(path);
    return path;
}

// Null for a list without points.
NativePath BuildPath(const SegmentList& list, int angleOffset)
{
    if (list.points.empty())
        return {};
    NativePath path = NewPath();
    Point current = list.points.front();
    SegmentReader reader(list, SegmentForm::Connected, angleOffset);
    while (const std::optional<Segment> segment = reader.Next())
    {
        const std::span<const Point> p = segment->points;
        if (segment->kind == kLineSegment)
            GdipAddPathLine(path, current.x, current.y, p[0].x, p[0].y);
        else if (segment->kind == kBezierSegment)
            GdipAddPathBezier(path, current.x, current.y, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
        else
        {
            const gp::RectF box = BoxOf(*segment);
            GdipAddPathArc(path, box.X, box.Y, box.Width, box.Height, segment->start, segment->sweep);
        }
        current = segment->kind == kLineSegment ? p[0] : p[2];
    }
    GdipClosePathFigure(path);
    return path;
}

void StrokeArc(gp::GpGraphics* graphics, const Pen& pen, const gp::RectF& box, float start, float sweep)
{
    GdipDrawArc(graphics, CreateGdiPlusPen(pen), box.X, box.Y, box.Width, box.Height, start, sweep);
}

Pen SystemPen(int color) { return {-1, psSolid, GetSysColor(color)}; }
}  // namespace

void GdiPlusCanvas::PaintRect(const Pen& pen, const Brush& brush, const gp::RectF& box)
{
    GdipFillRectangle(graphics, CreateGdiPlusBrush(brush), box.X, box.Y, box.Width, box.Height);
    GdipDrawRectangle(graphics, CreateGdiPlusPen(pen), box.X, box.Y, box.Width, box.Height);
}

void GdiPlusCanvas::PaintEllipse(const Pen& pen, const Brush& brush, const gp::RectF& box)
{
    GdipFillEllipse(graphics, CreateGdiPlusBrush(brush), box.X, box.Y, box.Width, box.Height);
    GdipDrawEllipse(graphics, CreateGdiPlusPen(pen), box.X, box.Y, box.Width, box.Height);
}

void GdiPlusCanvas::PaintPath(const Pen& pen, const Brush& brush, const NativePath& path)
{
    if (!path)
        return;
    GdipFillPath(graphics, CreateGdiPlusBrush(brush), path);
    GdipDrawPath(graphics, CreateGdiPlusPen(pen), path);
}

void GdiPlusCanvas::FillBars(gp::GpBrush* brush, std::initializer_list<gp::RectF> bars)
{
    for (const gp::RectF& bar : bars)
        GdipFillRectangle(graphics, brush, bar.X, bar.Y, bar.Width, bar.Height);
}

void GdiPlusCanvas::DrawRect(const Pen& pen, const Brush& brush, const Rect& rect)
{
    PaintRect(pen, brush, ToNative(rect));
}

void GdiPlusCanvas::FillRect(const Brush& brush, const Rect& rect) { DrawRect(kNoPen, brush, rect); }
void GdiPlusCanvas::FrameRect(const Pen& pen, const Rect& rect) { DrawRect(pen, HollowBrush(), rect); }

void GdiPlusCanvas::InvertFrameRect(const Pen& pen, const Rect& rect)
{
    FrameRect({pen.width, psDash, pen.color}, rect);
}

void GdiPlusCanvas::DrawRoundRect(const Pen& pen, const Brush& brush, const Rect& rect)
{
    PaintPath(pen, brush, MakeRoundRectPath(ToNative(rect), RoundRectRadius(GetMeasureUnit())));
}

void GdiPlusCanvas::DrawEllipse(const Pen& pen, const Brush& brush, const Rect& rect)
{
    PaintEllipse(pen, brush, ToNative(rect));
}

void GdiPlusCanvas::DrawPolygon(const Pen& pen, const Brush& brush, std::span<const Point> points)
{
    const std::vector<gp::PointF> corners = NativePoints(points);
    GdipFillPolygon(graphics, CreateGdiPlusBrush(brush), corners.data(), corners.size(), gp::FillModeAlternate);
    GdipDrawPolygon(graphics, CreateGdiPlusPen(pen), corners.data(), corners.size());
}

void GdiPlusCanvas::DrawDelayShape(const Pen& pen, const Brush& brush, const Rect& rect)
{
    PaintPath(pen, brush, MakeDelayPath(ToNative(rect)));
}

void GdiPlusCanvas::FillGradientRect(COLORREF from, COLORREF to, Alpha alpha, EFillStyle style, const Rect& rect)
{
    if (style != fsSolid)
        FillRect(BrushOfStyle(style, from, to, alpha, rect), rect);
}

void GdiPlusCanvas::DrawLineBetween(const Pen& pen, Point from, Point to)
{
    GdipDrawLine(graphics, CreateGdiPlusPen(pen), from.x, from.y, to.x, to.y);
}

void GdiPlusCanvas::DrawPolyline(const Pen& pen, std::span<const Point> points)
{
    GdipDrawLines(graphics, CreateGdiPlusPen(pen), NativePoints(points).data(), points.size());
}

void GdiPlusCanvas::DrawBeziers(const Pen& pen, std::span<const Point> points)
{
    GdipDrawBeziers(graphics, CreateGdiPlusPen(pen), NativePoints(points).data(), points.size());
}

void GdiPlusCanvas::DrawArc(const Pen& pen, const Rect& ellipse, Point from, Point to)
{
    const gp::RectF box = ToNative(ellipse);
    const PointF center{box.X + box.Width / 2, box.Y + box.Height / 2};
    const auto angleTo = [&](Point point) { return LineAngleF(center, ToFloat(point)).angle; };

    // Our angles run counter-clockwise, those of GDI+ clockwise.
    const float left = std::fmod(angleTo(to) - angleTo(from) + 360, 360.0f);
    StrokeArc(graphics, pen, box, 360 - angleTo(from), 360 - left);
}

// GDI+ has no pixels, so each is a short hairline. A call is dear: one draws a whole row.
void GdiPlusCanvas::SetPixels(std::span<const long> columns, std::span<const long> rows, COLORREF color)
{
    // One unit long, unless that is less than a pixel and would not show.
    constexpr int kSamplePixels = 1024;
    const float length = std::max(1.0f, (DeviceToDocLength(kSamplePixels) + 1.0f) / kSamplePixels);

    std::vector<gp::PointF> ends;
    std::vector<BYTE> types;
    for (const long x : columns)
    {
        ends.insert(ends.end(), {gp::PointF(x, 0), gp::PointF(x + length, 0)});
        types.insert(types.end(), {gp::PathPointTypeStart, gp::PathPointTypeLine});
    }

    for (const long y : rows)
    {
        for (gp::PointF& end : ends)
            end.Y = y;
        PaintPath({0, psSolid, color}, HollowBrush(),
                  Make<NativePath>(GdipCreatePath2, ends.data(), types.data(), ends.size(), gp::FillModeAlternate));
    }
}

void GdiPlusCanvas::DrawFocusRect(const Rect& rect)
{
    const auto [x, y, width, height] = ToNative(rect);
    FillBars(library->HalftoneBrush(),
             {{x, y, width, 1}, {x, y + height, width, 1}, {x + width, y, 1, height}, {x, y, 1, height}});
}

void GdiPlusCanvas::DrawSunkenEdge(const Rect& rect)
{
    const auto drawEdge = [this](const Rect& edge, int shadow, int light) {
        FrameRect(SystemPen(shadow), edge);
        DrawLineBetween(SystemPen(light), edge.BottomLeft(), edge.BottomRight());
        DrawLineBetween(SystemPen(light), edge.BottomRight(), edge.TopRight());
    };
    drawEdge(rect.Inflated(-1), COLOR_3DDKSHADOW, COLOR_3DLIGHT);
    drawEdge(rect, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
}

void GdiPlusCanvas::FillPath(const Pen& pen, const Brush& brush, const SegmentList& connected, int angleOffset)
{
    PaintPath(pen, brush, BuildPath(connected, angleOffset));
}

void GdiPlusCanvas::StrokePath(const Pen& pen, const SegmentList& connected, int angleOffset)
{
    FillPath(pen, HollowBrush(), connected, angleOffset);
}

Region GdiPlusCanvas::PathToRegion(const SegmentList& path, int angleOffset)
{
    const auto region = Make<NativeRegion>(GdipCreateRegionPath, BuildPath(path, angleOffset));
    return Make<Region>(GdipGetRegionHRgn, region, graphics);
}

void GdiPlusCanvas::DrawPathElements(const Pen& pen, const SegmentList& elements, int angleOffset)
{
    SegmentReader reader(elements, SegmentForm::Elements, angleOffset);
    while (const std::optional<Segment> element = reader.Next())
    {
        switch (element->kind)
        {
        case kLineSegment: DrawLineBetween(pen, element->points[0], element->points[1]); break;
        case kBezierSegment: DrawBeziers(pen, element->points); break;
        case kEllipseSegment: PaintEllipse(pen, HollowBrush(), BoxOf(*element)); break;
        case kArcSegment: StrokeArc(graphics, pen, BoxOf(*element), element->start, element->sweep); break;
        }
    }
}
}  // namespace Tessel
