// Closed figures, lines, paths and frames.
#include "graphics/gdiplus/gdiplus_canvas.h"

#include "graphics/figure_runs.h"

#include "geometry/units.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ranges>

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

NativePath MakeArcPath(const gp::RectF& box, float start, float sweep)
{
    NativePath path = NewPath();
    GdipAddPathArc(path, box.X, box.Y, box.Width, box.Height, start, sweep);
    return path;
}

NativePath MakeEllipsePath(const gp::RectF& box)
{
    NativePath path = NewPath();
    GdipAddPathEllipse(path, box.X, box.Y, box.Width, box.Height);
    return path;
}

// GDI+ strokes a curve by itself (with a pen that is not opaque, or on a target that is not a plain device context) by
// flattening it, and its flattening divides a curve in single precision until it is flat. Some tens of thousands of
// pixels from the device's origin it never is, and the stack runs out. A curve that reaches this far goes as lines.
constexpr float kFarPixels = 16384;
constexpr double kFlatness = 0.25;  // pixels
constexpr int kDeepestDivision = 40;

PointD Between(PointD a, PointD b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Whether neither inner control point strays further than the flatness from the chord.
bool IsFlat(const std::array<PointD, 4>& curve)
{
    const double dx = curve[3].x - curve[0].x, dy = curve[3].y - curve[0].y;
    const double chord = std::hypot(dx, dy);
    const auto distance = [&](PointD p) {
        const double ux = p.x - curve[0].x, uy = p.y - curve[0].y;
        return chord == 0 ? std::hypot(ux, uy) : std::fabs(ux * dy - uy * dx) / chord;
    };
    return distance(curve[1]) <= kFlatness && distance(curve[2]) <= kFlatness;
}

// A curve that lies wholly outside the visible area becomes its chord: both lie inside the hull of its control points,
// and so does all that a fill of the one covers and of the other does not.
bool IsOutside(const std::array<PointD, 4>& curve, const std::optional<gp::RectF>& visible)
{
    if (!visible)
        return false;
    const auto [minX, maxX] = std::ranges::minmax(curve | std::views::transform(&PointD::x));
    const auto [minY, maxY] = std::ranges::minmax(curve | std::views::transform(&PointD::y));
    return maxX < visible->X || minX > visible->GetRight() || maxY < visible->Y || minY > visible->GetBottom();
}

// Adds the ends of the lines that replace the curve, without its start. The divisions wait on a stack of our own.
void AddFlattened(const std::array<PointD, 4>& whole, const std::optional<gp::RectF>& visible,
                  std::vector<PointD>& ends)
{
    std::vector<std::pair<std::array<PointD, 4>, int>> waiting{{whole, 0}};
    while (!waiting.empty())
    {
        const auto [curve, depth] = waiting.back();
        waiting.pop_back();
        if (depth == kDeepestDivision || IsOutside(curve, visible) || IsFlat(curve))
        {
            ends.push_back(curve[3]);
            continue;
        }
        const PointD a = Between(curve[0], curve[1]), b = Between(curve[1], curve[2]), c = Between(curve[2], curve[3]);
        const PointD ab = Between(a, b), bc = Between(b, c), middle = Between(ab, bc);
        waiting.push_back({{middle, bc, c, curve[3]}, depth + 1});
        waiting.push_back({{curve[0], a, ab, middle}, depth + 1});
    }
}

// The figures of a path as lines, in device pixels. Curves outside `visible` go as their chords.
struct DeviceLines
{
    std::vector<PointD> ends;
    std::vector<BYTE> types;
};

DeviceLines LinesOf(std::span<const gp::PointF> points, std::span<const BYTE> types,
                    const std::optional<gp::RectF>& visible)
{
    const auto exact = [&](size_t i) { return PointD{points[i].X, points[i].Y}; };
    std::vector<PointD> ends;
    std::vector<BYTE> lineTypes;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const BYTE kind = types[i] & gp::PathPointTypePathTypeMask;
        const size_t before = ends.size();
        if (kind == gp::PathPointTypeBezier && i > 0 && i + 2 < points.size())
        {
            AddFlattened({exact(i - 1), exact(i), exact(i + 1), exact(i + 2)}, visible, ends);
            i += 2;
        }
        else
            ends.push_back(exact(i));
        lineTypes.resize(ends.size(), gp::PathPointTypeLine);
        if (kind == gp::PathPointTypeStart)
            lineTypes[before] = gp::PathPointTypeStart;
        lineTypes.back() |= types[i] & gp::PathPointTypeCloseSubpath;
    }
    return {std::move(ends), std::move(lineTypes)};
}

// GDI+ lays out every dash of a wide dashed pen along the whole of a figure however little of it shows, and needs
// seconds for a figure some hundred thousand pixels long. Such a figure is cut down to its runs through the area about
// the view. Each run starts a whole number of dash cycles along its figure, so that the dashes fall where they did, and
// far enough outside that its ends, caps and joins are out of sight.
constexpr float kMiterReach = 10;  // pen widths that a sharp join may reach past its corner

// In pen widths, as GDI+ lays out its dash styles.
float DashCyclePenWidths(EPenStyle style)
{
    switch (style)
    {
    case psDash: return 4;
    case psDot: return 2;
    case psDashDot: return 6;
    case psDashDotDot: return 8;
    default: return 0;
    }
}

// Where the figure of a path that starts at `first` ends.
size_t FigureEnd(std::span<const BYTE> types, size_t first)
{
    size_t last = first + 1;
    while (last < types.size() && (types[last] & gp::PathPointTypePathTypeMask) != gp::PathPointTypeStart)
        ++last;
    return last;
}

AreaD AreaOf(const gp::RectF& box) { return {box.X, box.Y, box.GetRight(), box.GetBottom()}; }

Pen SystemPen(int color) { return {-1, psSolid, GetSysColor(color)}; }
// Without the steps that go nowhere, where some GDI+ implementations would divide by zero.
void AppendRun(std::span<const PointD> run, std::vector<gp::PointF>& ends, std::vector<BYTE>& types)
{
    const size_t start = ends.size();
    for (const PointD end : run)
    {
        const gp::PointF point(static_cast<float>(end.x), static_cast<float>(end.y));
        if (ends.size() > start && point.Equals(ends.back()))
            continue;
        ends.push_back(point);
        types.push_back(ends.size() == start + 1 ? gp::PathPointTypeStart : gp::PathPointTypeLine);
    }
    if (ends.size() == start + 1)
    {
        ends.pop_back();
        types.pop_back();
    }
}
}  // namespace

void GdiPlusCanvas::PaintRect(const Pen& pen, const Brush& brush, const gp::RectF& box)
{
    GdipFillRectangle(graphics, CreateGdiPlusBrush(brush), box.X, box.Y, box.Width, box.Height);
    const gp::PointF corners[] = {
        {box.X, box.Y}, {box.GetRight(), box.Y}, {box.GetRight(), box.GetBottom()}, {box.X, box.GetBottom()}};
    if (!StrokeCutDown(pen, corners, Figure::Closed))
        GdipDrawRectangle(graphics, CreateGdiPlusPen(pen), box.X, box.Y, box.Width, box.Height);
}

void GdiPlusCanvas::PaintEllipse(const Pen& pen, const Brush& brush, const gp::RectF& box)
{
    PaintPath(pen, brush, MakeEllipsePath(box));
}

void GdiPlusCanvas::PaintPath(const Pen& pen, const Brush& brush, NativePath path)
{
    if (!path)
        return;
    // Before far curves become chords, which would shift the dashes after them.
    const std::optional<NativePath> cut = CutDownDashes(pen, path);
    path = FlattenFarCurves(std::move(path), pen);
    GdipFillPath(graphics, CreateGdiPlusBrush(brush), path);
    // Some GDI+ implementations fail on a null path.
    if (gp::GpPath* outline = cut ? cut->Get() : path.Get())
        GdipDrawPath(graphics, CreateGdiPlusPen(pen), outline);
}

// The device width of the pen and the length of one cycle of its dashes, for a dashed pen wider than a pixel. Thinner
// dashes cost GDI+ next to nothing.
std::optional<GdiPlusCanvas::DeviceDashes> GdiPlusCanvas::DashesOnDevice(const Pen& pen) const
{
    const DeviceDashCycle cycle = DashCycleOf(pen);
    const double width = cycle.pixels == 0 ? 0 : cycle.pixels / DashCyclePenWidths(pen.style);
    return width > 1 ? std::optional(DeviceDashes{width, cycle.pixels}) : std::nullopt;
}

// A pen thinner than a pixel lays out its dashes as one a pixel wide.
DeviceDashCycle GdiPlusCanvas::DashCycleOf(const Pen& pen) const
{
    const float cycle = pen.alpha == 0 ? 0 : DashCyclePenWidths(pen.style);
    if (cycle == 0)
        return {};
    std::array<gp::PointF, 2> ends{gp::PointF(0, 0), gp::PointF(std::abs(static_cast<float>(pen.width)), 0)};
    GdipTransformPoints(graphics, gp::CoordinateSpaceDevice, gp::CoordinateSpaceWorld, ends.data(), ends.size());
    return {cycle * std::max(1.0, static_cast<double>(std::hypot(ends[1].X - ends[0].X, ends[1].Y - ends[0].Y)))};
}

// Nothing when the path is to be drawn as it is; a null path when none of it shows. Whether cut down or not, a figure
// has its dashes laid out alike: its curves go as our lines, and a closed figure becomes an open one that returns to
// its start, since GDI+ implementations differ in where they start the dashes of a closed figure but not of an open
// one.
std::optional<NativePath> GdiPlusCanvas::CutDownDashes(const Pen& pen, gp::GpPath* path) const
{
    const std::optional<DeviceDashes> dashes = DashesOnDevice(pen);
    std::optional<gp::RectF> area = dashes ? GetVisibleDeviceArea(pen) : std::nullopt;
    INT count = 0;
    if (!area || !path || GdipGetPointCount(path, &count) != gp::Ok || count == 0)
        return {};

    std::vector<gp::PointF> points(count);
    std::vector<BYTE> types(count);
    GdipGetPathPoints(path, points.data(), count);
    GdipGetPathTypes(path, types.data(), count);
    GdipTransformPoints(graphics, gp::CoordinateSpaceDevice, gp::CoordinateSpaceWorld, points.data(), count);
    const float reach = static_cast<float>(kMiterReach * dashes->width);
    area->Inflate(reach, reach);
    // A curve lies within the hull of its points.
    const auto inside = [&](gp::PointF p) { return area->Contains(p); };
    if (std::ranges::all_of(points, inside) && std::ranges::all_of(types, [](BYTE type) {
            return type == gp::PathPointTypeStart || type == gp::PathPointTypeLine;
        }))
        return {};

    std::vector<gp::PointF> ends;
    std::vector<BYTE> endTypes;
    for (size_t first = 0; first < points.size();)
    {
        const size_t last = FigureEnd(types, first);
        const auto figure = std::span(points).subspan(first, last - first);
        const auto figureTypes = std::span(types).subspan(first, last - first);
        std::vector<PointD> lines = LinesOf(figure, figureTypes, {}).ends;
        const PointD start = lines.front(), end = lines.back();
        if ((figureTypes.back() & gp::PathPointTypeCloseSubpath) && (end.x != start.x || end.y != start.y))
            lines.push_back(start);
        const auto runs = std::ranges::all_of(figure, inside) ? std::vector<std::vector<PointD>>{std::move(lines)}
                                                              : RunsThrough(lines, AreaOf(*area), dashes->cycle);
        for (const std::vector<PointD>& run : runs)
            AppendRun(run, ends, endTypes);
        first = last;
    }

    if (ends.empty())
        return NativePath();
    GdipTransformPoints(graphics, gp::CoordinateSpaceWorld, gp::CoordinateSpaceDevice, ends.data(), ends.size());
    return Make<NativePath>(GdipCreatePath2, ends.data(), endTypes.data(), ends.size(), gp::FillModeAlternate);
}

bool GdiPlusCanvas::StrokeCutDown(const Pen& pen, std::span<const gp::PointF> points, Figure figure)
{
    if (!DashesOnDevice(pen) || points.empty())
        return false;
    std::vector<BYTE> types(points.size(), gp::PathPointTypeLine);
    types.front() = gp::PathPointTypeStart;
    if (figure == Figure::Closed)
        types.back() |= gp::PathPointTypeCloseSubpath;
    const auto path =
        Make<NativePath>(GdipCreatePath2, points.data(), types.data(), points.size(), gp::FillModeAlternate);
    const std::optional<NativePath> cut = CutDownDashes(pen, path);
    if (cut && *cut)
        GdipDrawPath(graphics, CreateGdiPlusPen(pen), *cut);
    return cut.has_value();
}

// In device pixels, widened by the pen and a little more. Unknown while recording without a clip.
std::optional<gp::RectF> GdiPlusCanvas::GetVisibleDeviceArea(const Pen& pen) const
{
    gp::RectF area;
    if ((isRecording && !clipIsRecorded) || GdipGetVisibleClipBounds(graphics, &area) != gp::Ok)
        return {};
    const float width = std::abs(static_cast<float>(pen.width));
    // A whole unit around, as GDI+ may round the bounds to whole units.
    area.Inflate(1, 1);
    std::array<gp::PointF, 7> points{gp::PointF(area.X, area.Y),
                                     gp::PointF(area.GetRight(), area.Y),
                                     gp::PointF(area.X, area.GetBottom()),
                                     gp::PointF(area.GetRight(), area.GetBottom()),
                                     gp::PointF(0, 0),
                                     gp::PointF(width, 0),
                                     gp::PointF(0, width)};
    GdipTransformPoints(graphics, gp::CoordinateSpaceDevice, gp::CoordinateSpaceWorld, points.data(), points.size());
    const auto corners = std::span(points).first(4);
    const auto [left, right] = std::ranges::minmax(corners | std::views::transform(&gp::PointF::X));
    const auto [top, bottom] = std::ranges::minmax(corners | std::views::transform(&gp::PointF::Y));
    const auto length = [&](gp::PointF end) { return std::hypot(end.X - points[4].X, end.Y - points[4].Y); };
    const float margin = std::max(length(points[5]), length(points[6])) + 2;
    return gp::RectF(left - margin, top - margin, right - left + 2 * margin, bottom - top + 2 * margin);
}

NativePath GdiPlusCanvas::FlattenFarCurves(NativePath path, const Pen& pen) const
{
    INT count = 0;
    GdipGetPointCount(path, &count);
    std::vector<BYTE> types(count);
    if (count == 0 || GdipGetPathTypes(path, types.data(), count) != gp::Ok ||
        std::ranges::none_of(
            types, [](BYTE type) { return (type & gp::PathPointTypePathTypeMask) == gp::PathPointTypeBezier; }))
        return path;

    std::vector<gp::PointF> points(count);
    GdipGetPathPoints(path, points.data(), count);
    GdipTransformPoints(graphics, gp::CoordinateSpaceDevice, gp::CoordinateSpaceWorld, points.data(), count);
    if (std::ranges::all_of(points,
                            [](gp::PointF p) { return std::fabs(p.X) < kFarPixels && std::fabs(p.Y) < kFarPixels; }))
        return path;

    const auto [ends, lineTypes] = LinesOf(points, types, GetVisibleDeviceArea(pen));
    std::vector<gp::PointF> lines(ends.size());
    std::ranges::transform(ends, lines.begin(), [](PointD p) { return gp::PointF(p.x, p.y); });
    GdipTransformPoints(graphics, gp::CoordinateSpaceWorld, gp::CoordinateSpaceDevice, lines.data(), lines.size());
    return Make<NativePath>(GdipCreatePath2, lines.data(), lineTypes.data(), lines.size(), gp::FillModeAlternate);
}

void GdiPlusCanvas::FillCutDown(const Brush& brush, NativePath path)
{
    INT count = 0;
    if (!path || GdipGetPointCount(path, &count) != gp::Ok || count == 0)
        return;
    std::vector<gp::PointF> points(count);
    std::vector<BYTE> types(count);
    GdipGetPathPoints(path, points.data(), count);
    GdipGetPathTypes(path, types.data(), count);
    GdipTransformPoints(graphics, gp::CoordinateSpaceDevice, gp::CoordinateSpaceWorld, points.data(), count);
    const std::optional<gp::RectF> visible = GetVisibleDeviceArea(kNoPen);
    const auto [lines, lineTypes] = LinesOf(points, types, visible);

    std::vector<gp::PointF> ends;
    std::vector<BYTE> endTypes;
    for (size_t first = 0; first < lines.size();)
    {
        const size_t last = FigureEnd(lineTypes, first);
        std::vector<PointD> figure(lines.begin() + first, lines.begin() + last);
        if (visible)
            figure = ClippedPolygon(std::move(figure), AreaOf(*visible));
        for (size_t i = 0; i < figure.size(); ++i)
        {
            ends.emplace_back(static_cast<float>(figure[i].x), static_cast<float>(figure[i].y));
            endTypes.push_back(i == 0 ? gp::PathPointTypeStart : gp::PathPointTypeLine);
        }
        if (!figure.empty())
            endTypes.back() |= gp::PathPointTypeCloseSubpath;
        first = last;
    }
    if (ends.empty())
        return;
    GdipTransformPoints(graphics, gp::CoordinateSpaceWorld, gp::CoordinateSpaceDevice, ends.data(), ends.size());
    GdipFillPath(graphics, CreateGdiPlusBrush(brush),
                 Make<NativePath>(GdipCreatePath2, ends.data(), endTypes.data(), ends.size(), gp::FillModeAlternate));
}

void GdiPlusCanvas::FillBars(gp::GpBrush* brush, std::initializer_list<gp::RectF> bars)
{
    for (const gp::RectF& bar : bars)
        GdipFillRectangle(graphics, brush, bar.X, bar.Y, bar.Width, bar.Height);
}

void GdiPlusCanvas::DrawWholeRect(const Pen& pen, const Brush& brush, const Rect& rect)
{
    PaintRect(pen, brush, ToNative(rect));
}

void GdiPlusCanvas::FillWholeRect(const Brush& brush, const Rect& rect) { DrawRect(kNoPen, brush, rect); }
void GdiPlusCanvas::FrameWholeRect(const Pen& pen, const Rect& rect) { DrawRect(pen, HollowBrush(), rect); }

void GdiPlusCanvas::InvertFrameRect(const Pen& pen, const Rect& rect)
{
    FrameRect({pen.width, psDash, pen.color}, rect);
}

void GdiPlusCanvas::DrawWholeRoundRect(const Pen& pen, const Brush& brush, const Rect& rect)
{
    PaintPath(pen, brush, MakeRoundRectPath(ToNative(rect), RoundRectRadius(GetMeasureUnit())));
}

void GdiPlusCanvas::DrawWholeEllipse(const Pen& pen, const Brush& brush, const Rect& rect)
{
    PaintEllipse(pen, brush, ToNative(rect));
}

void GdiPlusCanvas::DrawWholePolygon(const Pen& pen, const Brush& brush, std::span<const Point> points)
{
    const std::vector<gp::PointF> corners = NativePoints(points);
    GdipFillPolygon(graphics, CreateGdiPlusBrush(brush), corners.data(), corners.size(), gp::FillModeAlternate);
    if (!StrokeCutDown(pen, corners, Figure::Closed))
        GdipDrawPolygon(graphics, CreateGdiPlusPen(pen), corners.data(), corners.size());
}

void GdiPlusCanvas::DrawWholeDelayShape(const Pen& pen, const Brush& brush, const Rect& rect)
{
    PaintPath(pen, brush, MakeDelayPath(ToNative(rect)));
}

void GdiPlusCanvas::FillGradientRect(COLORREF from, COLORREF to, Alpha alpha, EFillStyle style, const Rect& rect)
{
    if (style != fsSolid)
        FillRect(BrushOfStyle(style, from, to, alpha, rect), rect);
}

void GdiPlusCanvas::DrawWholeLine(const Pen& pen, Point from, Point to)
{
    if (!StrokeCutDown(pen, std::array{ToNative(from), ToNative(to)}, Figure::Open))
        GdipDrawLine(graphics, CreateGdiPlusPen(pen), from.x, from.y, to.x, to.y);
}

void GdiPlusCanvas::DrawWholePolyline(const Pen& pen, std::span<const Point> points)
{
    const std::vector<gp::PointF> corners = NativePoints(points);
    if (!StrokeCutDown(pen, corners, Figure::Open))
        GdipDrawLines(graphics, CreateGdiPlusPen(pen), corners.data(), corners.size());
}

void GdiPlusCanvas::DrawWholeBeziers(const Pen& pen, std::span<const Point> points)
{
    NativePath path = NewPath();
    GdipAddPathBeziers(path, NativePoints(points).data(), points.size());
    PaintPath(pen, HollowBrush(), std::move(path));
}

void GdiPlusCanvas::DrawWholeArc(const Pen& pen, const Rect& ellipse, Point from, Point to)
{
    const gp::RectF box = ToNative(ellipse);
    const PointF center{box.X + box.Width / 2, box.Y + box.Height / 2};
    const auto angleTo = [&](Point point) { return LineAngleF(center, ToFloat(point)).angle; };

    // Our angles run counter-clockwise, those of GDI+ clockwise.
    const float left = std::fmod(angleTo(to) - angleTo(from) + 360, 360.0f);
    PaintPath(pen, HollowBrush(), MakeArcPath(box, 360 - angleTo(from), 360 - left));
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

void GdiPlusCanvas::FillWholePath(const Pen& pen, const Brush& brush, const SegmentList& connected, int angleOffset)
{
    PaintPath(pen, brush, BuildPath(connected, angleOffset));
}

void GdiPlusCanvas::StrokeWholePath(const Pen& pen, const SegmentList& connected, int angleOffset)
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
        case kArcSegment:
            PaintPath(pen, HollowBrush(), MakeArcPath(BoxOf(*element), element->start, element->sweep));
            break;
        }
    }
}
}  // namespace Tessel
