// Closed figures, lines and paths.
#include "graphics/gdi/classic_canvas.h"

#include "geometry/curves.h"
#include "geometry/units.h"
#include "graphics/gdi/turned_figures.h"

#include <cmath>
#include <numbers>

namespace Tessel
{
namespace
{
// BandColor and BandEdge divide by this number with a shift of 8 bits, so it cannot change alone:
// with 128 bands a gradient would stop halfway.
constexpr int kGradientBands = 256;
constexpr double kArcStepDegrees = 7.5;
constexpr DWORD kNotPatternCopy = 0x000F0001;

Rect BoxOf(const Segment& segment)
{
    return {segment.points[0].x, segment.points[0].y, segment.points[1].x, segment.points[1].y};
}

Point ArcStart(const Segment& arc) { return PointOnEllipse(arc.points[0], arc.points[1], arc.start); }
Point ArcEnd(const Segment& arc) { return PointOnEllipse(arc.points[0], arc.points[1], Add(arc.start, arc.sweep)); }

void StrokeLines(HDC dc, Point start, std::initializer_list<Point> points)
{
    MoveToEx(dc, start.x, start.y, nullptr);
    for (const Point point : points)
        LineTo(dc, point.x, point.y);
}

void StrokeBeziers(HDC dc, std::span<const Point> chain) { PolyBezier(dc, chain.data(), chain.size()); }

// GDI keeps a wide pen inside an ellipse, but centres it on a curve.
Rect CenterLineOf(const Pen& pen, const Rect& ellipse)
{
    // Normalized sides are not negative, which std::clamp needs of its upper bound. The bound also
    // keeps a very wide pen from turning the box inside out: a width of 10 in a box 6 high insets
    // it by 3, down to a line.
    const Rect box = ellipse.Normalized();
    return box.Inflated(-std::clamp<long>(pen.width, 0, std::min(box.Width(), box.Height())) / 2);
}

// The first LineTo joins the current position to the arc's start. Angles are in degrees and grow
// clockwise where y points down, since 90 gives the bottom of the box.
void AddChordsToPath(HDC dc, const Segment& arc)
{
    const Rect box = BoxOf(arc).Normalized();
    const double centerX = (static_cast<double>(box.left) + box.right) / 2;
    const double centerY = (static_cast<double>(box.top) + box.bottom) / 2;
    // A sweep of 90 gives 13 points. One of 10 stops at 7.5, and AddArcToPath draws the rest of
    // the way.
    for (double swept = 0; swept <= arc.sweep; swept += kArcStepDegrees)
    {
        const double angle = (arc.start + swept) * std::numbers::pi / 180;
        LineTo(dc, Truncate(std::cos(angle) * box.Width() / 2 + centerX),
               Truncate(std::sin(angle) * box.Height() / 2 + centerY));
    }
}

// Weights the ends by 256 - band and band, so the sum is not negative before the shift. From 0 to
// 255, band 0 gives 0, band 128 gives 127 and the last, 255, gives 254.
COLORREF BandColor(COLORREF from, COLORREF to, int band)
{
    const auto mix = [band](int first, int last) { return (band * (last - first) + first * 256) >> 8; };
    return RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
               mix(GetBValue(from), GetBValue(to)));
}

// Multiplied in 64 bits, as a span of document units times 256 may not fit a long. Band 0 gives
// `from` and band 256 exactly `to`.
long BandEdge(long from, long to, int band) { return Saturate(from + ((int64_t{to} - from) * band >> 8)); }
}  // namespace

// Not every device can turn a block transfer, but all can turn a polygon.
void ClassicCanvas::PaintRect(HBRUSH brush, const Rect& rect, int mix)
{
    if (!brush)
        return;
    const SelectedObject selectedBrush(dc, brush);
    if (GetRotation().angle == 0)
    {
        PatBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), mix == R2_COPYPEN ? PATCOPY : kNotPatternCopy);
        return;
    }
    // Polygon would otherwise add an outline in the current pen. It takes its mix from the
    // context, where PatBlt takes a raster operation as an argument.
    const auto selectedPen = Select(kNoPen);
    const DCSetting<SetROP2> mixing(dc, mix);
    Polygon(dc, rect.Corners().data(), 4);
}

void ClassicCanvas::DrawWholeRect(const Pen& pen, const Brush& brush, const Rect& rect)
{
    const auto selected = Select(pen, brush);
    Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void ClassicCanvas::FillWholeRect(const Brush& brush, const Rect& rect) { PaintRect(tools.BrushFor(brush), rect); }

void ClassicCanvas::FrameWholeRect(const Pen& pen, const Rect& rect)
{
    const auto selected = Select(pen);
    // With a thin pen LineTo leaves out its end point, so each corner is drawn just once. Under
    // R2_NOT a corner drawn twice would vanish.
    StrokeLines(dc, rect.TopLeft(), {rect.TopRight(), rect.BottomRight(), rect.BottomLeft(), rect.TopLeft()});
}

void ClassicCanvas::InvertFrameRect(const Pen& pen, const Rect& rect)
{
    const DCSetting<SetROP2> inverting(dc, R2_NOT);
    FrameRect(pen, rect);
}

void ClassicCanvas::DrawWholeRoundRect(const Pen& pen, const Brush& brush, const Rect& rect)
{
    const auto selected = Select(pen, brush);
    const int corner = Truncate(RoundRectRadius(GetMeasureUnit()));
    RoundRect(dc, rect.left, rect.top, rect.right, rect.bottom, corner, corner);
}

void ClassicCanvas::DrawWholeEllipse(const Pen& pen, const Brush& brush, const Rect& rect)
{
    const auto selected = Select(pen, brush);
    if (!IsTurned())
        Ellipse(dc, rect.left, rect.top, rect.right, rect.bottom);
    else if (BeginPath(dc))
    {
        // The same point as start and end asks for the whole ellipse, beginning at the middle of
        // the right side.
        const Point start(rect.right, rect.Center().y);
        StrokeBeziers(dc, ArcAsBeziers(CenterLineOf(pen, rect), start, start));
        CloseFigure(dc);
        EndPath(dc);
        StrokeAndFillPath(dc);
    }
}

void ClassicCanvas::DrawWholePolygon(const Pen& pen, const Brush& brush, std::span<const Point> points)
{
    const auto selected = Select(pen, brush);
    Polygon(dc, points.data(), points.size());
}

void ClassicCanvas::DrawWholeDelayShape(const Pen& pen, const Brush& brush, const Rect& rect)
{
    const auto selected = Select(pen, brush);
    const long middle = Add(rect.left, rect.Width() / 2);

    // A region leaves out its right and bottom edges, hence the added 1. The left half is a
    // rectangle and the right half comes from the ellipse: for a shape from 0 to 100, the
    // rectangle ends at 51 and overlaps the ellipse.
    const Region inside(CreateRectRgn(rect.left, rect.top, Add(middle, 1), Add(rect.bottom, 1)));
    const Region ellipse(CreateEllipticRgn(rect.left, rect.top, Add(rect.right, 1), Add(rect.bottom, 1)));
    CombineRgn(inside, inside, ellipse, RGN_OR);
    PaintRgn(dc, inside);

    // The arc runs clockwise from the top, so down the right side; the lines then go around the
    // left. The seam in the middle is not drawn.
    StrokeArc(rect, {middle, rect.top}, {middle, rect.bottom});
    StrokeLines(dc, {middle, rect.top}, {rect.TopLeft(), rect.BottomLeft(), {middle, rect.bottom}});
}

void ClassicCanvas::FillGradientRect(COLORREF from, COLORREF to, Alpha alpha, EFillStyle style, const Rect& rect)
{
    if (alpha == 0 || (style != fsGradientH && style != fsGradientV))
        return;
    const auto start = style == fsGradientH ? &Rect::left : &Rect::top;
    const auto end = style == fsGradientH ? &Rect::right : &Rect::bottom;
    for (int i = 0; i < kGradientBands; ++i)
    {
        Rect band = rect;
        band.*start = BandEdge(rect.*start, rect.*end, i);
        band.*end = BandEdge(rect.*start, rect.*end, i + 1);
        // A span of 100 has fewer units than bands: bands 0 and 1 are empty and band 2 covers the
        // first unit. A reversed rectangle has only empty bands and draws nothing.
        if (band.*start < band.*end)
            FillRect(SolidBrush(BandColor(from, to, i)), band);
    }
}

void ClassicCanvas::DrawWholeLine(const Pen& pen, Point from, Point to)
{
    const auto selected = Select(pen);
    StrokeLines(dc, from, {to});
}

void ClassicCanvas::DrawWholePolyline(const Pen& pen, std::span<const Point> points)
{
    const auto selected = Select(pen);
    Polyline(dc, points.data(), points.size());
}

void ClassicCanvas::DrawWholeBeziers(const Pen& pen, std::span<const Point> points)
{
    const auto selected = Select(pen);
    StrokeBeziers(dc, points);
}

// A styled pen is a thin one (a wider one draws solid), and GDI steps its pattern pixel by pixel along the major axis:
// 18 on and 6 off, 3 and 3, 9, 6, 3, 6, or 9, 3, 3, 3, 3, 3.
DeviceDashCycle ClassicCanvas::DashCycleOf(const Pen& pen) const
{
    constexpr double kDotCycle = 6, kDashCycle = 24;
    if (pen.alpha == 0 || pen.width < -1 || pen.width > 1 || pen.style < psDash || pen.style > psDashDotDot)
        return {};
    return {pen.style == psDot ? kDotCycle : kDashCycle, DashMeasure::MajorAxis};
}

void ClassicCanvas::DrawWholeArc(const Pen& pen, const Rect& ellipse, Point from, Point to)
{
    const auto selected = Select(pen);
    if (IsTurned())
        StrokeBeziers(dc, ArcAsBeziers(CenterLineOf(pen, ellipse), from, to));
    else
        StrokeArc(ellipse, from, to);
}

void ClassicCanvas::StrokeArc(const Rect& ellipse, Point from, Point to)
{
    // Clockwise from one point to another is the same curve as counterclockwise back, so
    // exchanging the ends is enough. From the top to the bottom of an ellipse, both give the right
    // half.
    if (counterclockwiseArcs)
        std::swap(from, to);
    Arc(dc, ellipse.left, ellipse.top, ellipse.right, ellipse.bottom, from.x, from.y, to.x, to.y);
}

void ClassicCanvas::SetPixels(std::span<const long> columns, std::span<const long> rows, COLORREF color)
{
    for (const long y : rows)
        for (const long x : columns)
            SetPixelV(dc, x, y, color);
}

void ClassicCanvas::DrawFocusRect(const Rect& rect) { ::DrawFocusRect(dc, &rect); }

void ClassicCanvas::DrawSunkenEdge(const Rect& rect)
{
    Rect edge = rect;
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
}

bool ClassicCanvas::BuildPath(const SegmentList& path, int angleOffset)
{
    if (path.points.empty() || !BeginPath(dc))
        return false;
    MoveToEx(dc, path.points[0].x, path.points[0].y, nullptr);
    SegmentReader reader(path, SegmentForm::Connected, angleOffset);
    while (const std::optional<Segment> segment = reader.Next())
    {
        // In the connected form a line holds only its end, since the current position is its
        // start; in the elements form it holds both, as DrawPathElements reads it.
        if (segment->kind == kLineSegment)
            LineTo(dc, segment->points[0].x, segment->points[0].y);
        else if (segment->kind == kBezierSegment)
            PolyBezierTo(dc, segment->points.data(), 3);
        else
            AddArcToPath(*segment);
    }
    // Closes the outline even for StrokeWholePath, so a path that ends away from its start gets
    // one more line.
    CloseFigure(dc);
    return EndPath(dc);
}

void ClassicCanvas::AddArcToPath(const Segment& arc)
{
    const Rect box = BoxOf(arc);
    const Point from = ArcStart(arc), to = ArcEnd(arc);
    // Chords come first because they are also right on a turned canvas. ArcTo connects the current
    // position to the arc by itself, while the Bezier branch needs LineTo, as PolyBezierTo begins
    // wherever the position is.
    if (counterclockwiseArcs)
        AddChordsToPath(dc, arc);
    else if (IsTurned())
    {
        const std::vector<Point> chain = ArcAsBeziers(box, from, to);
        LineTo(dc, chain[0].x, chain[0].y);
        PolyBezierTo(dc, &chain[1], chain.size() - 1);
    }
    else
        ArcTo(dc, box.left, box.top, box.right, box.bottom, from.x, from.y, to.x, to.y);
    // Chords may stop short and computed ends are rounded, so this puts the position exactly on
    // the end that the path states, where the next segment starts.
    LineTo(dc, arc.points[2].x, arc.points[2].y);
}

void ClassicCanvas::FillWholePath(const Pen& pen, const Brush& brush, const SegmentList& connected, int angleOffset)
{
    if (!BuildPath(connected, angleOffset))
        return;
    const auto selected = Select(pen, brush);
    StrokeAndFillPath(dc);
}

void ClassicCanvas::StrokeWholePath(const Pen& pen, const SegmentList& connected, int angleOffset)
{
    if (!BuildPath(connected, angleOffset))
        return;
    const auto selected = Select(pen);
    ::StrokePath(dc);
}

Region ClassicCanvas::PathToRegion(const SegmentList& path, int angleOffset)
{
    // GDI gives this region in device coordinates and uses up the path. Without a path the result
    // holds null.
    return Region(BuildPath(path, angleOffset) ? ::PathToRegion(dc) : nullptr);
}

void ClassicCanvas::DrawPathElements(const Pen& pen, const SegmentList& elements, int angleOffset)
{
    SegmentReader reader(elements, SegmentForm::Elements, angleOffset);
    while (const std::optional<Segment> element = reader.Next())
    {
        switch (element->kind)
        {
        case kLineSegment: DrawLineBetween(pen, element->points[0], element->points[1]); break;
        case kBezierSegment: DrawBeziers(pen, element->points); break;
        case kEllipseSegment: FrameEllipse(pen, BoxOf(*element)); break;
        case kArcSegment: DrawArc(pen, BoxOf(*element), ArcStart(*element), ArcEnd(*element)); break;
        }
    }
}
}  // namespace Tessel
