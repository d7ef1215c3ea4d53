// Figures far larger than the view. GDI and GDI+ spend time and memory on the whole of a figure however little of it
// shows: an ellipse millions of pixels across takes minutes, a line as long a good part of a second, and past 2^27
// pixels GDI draws nothing at all. A closed figure becomes the polygon of its part about the view, an open one its runs
// through that part. What they cover there is the same, and the cut edges lie out of sight, far enough that the pen,
// its joins and anti-aliasing do not reach into the view. A pen far wider than the view is not handed to the engines,
// which take time by its width: where it reaches the view it covers it, and elsewhere it shows nothing.
#include "graphics/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Tessel
{
namespace
{
// Figures that end within this distance of the view are drawn whole, as the engines draw them.
constexpr double kNearPixels = 16384;
constexpr double kFlatnessPixels = 0.25;
constexpr double kMiterReach = 10;    // pen widths that a sharp join may reach past its corner
constexpr int kDeepestDivision = 40;  // of a Bezier curve
constexpr size_t kMostArcPoints = 1 << 20;
// Pens up to this width on the device are drawn as they are; a wider one takes the engines a good part of a second.
constexpr double kWidestPenPixels = 2 * kNearPixels;

bool Contains(const FigureCut& area, const Rect& rect)
{
    return rect.left >= area.left && rect.top >= area.top && rect.right <= area.right && rect.bottom <= area.bottom;
}

PointD Between(PointD a, PointD b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// The polygon of the part of the outline that matters.
std::vector<Point> CutDown(std::vector<PointD> outline, const FigureCut& cut)
{
    const std::vector<PointD> part = ClippedPolygon(std::move(outline), cut);
    std::vector<Point> corners(part.size() < 3 ? 0 : part.size());
    std::ranges::transform(part, corners.begin(), [](PointD p) { return Point(Round(p.x), Round(p.y)); });
    return corners;
}

PointD ToPointD(Point point) { return {static_cast<double>(point.x), static_cast<double>(point.y)}; }

double DistanceToSegment(PointD p, PointD a, PointD b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
    const double t = length == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double DistanceToArea(PointD p, const AreaD& area)
{
    return std::hypot(std::max({area.left - p.x, p.x - area.right, 0.0}),
                      std::max({area.top - p.y, p.y - area.bottom, 0.0}));
}

// How near the outline comes to the area; 0 where it passes through.
double Nearness(std::span<const PointD> outline, bool closed, const AreaD& area)
{
    const std::array<PointD, 4> corners{
        {{area.left, area.top}, {area.right, area.top}, {area.right, area.bottom}, {area.left, area.bottom}}};
    double nearest = INFINITY;
    const size_t segments = outline.size() < 2 ? outline.size() : outline.size() - (closed ? 0 : 1);
    for (size_t i = 0; i < segments; ++i)
    {
        const PointD a = outline[i], b = outline[(i + 1) % outline.size()];
        if (PartInside(a, b, area))
            return 0;
        nearest = std::min({nearest, DistanceToArea(a, area), DistanceToArea(b, area)});
        for (const PointD corner : corners)
            nearest = std::min(nearest, DistanceToSegment(corner, a, b));
    }
    return nearest;
}

// Whether a pen too wide for the engines reaches the view: it then covers all of it that it may cover, being far
// wider. Its reach is half its width about a line or a centred outline, and its whole width inside an outline.
bool WidePenReaches(const Pen& pen, std::span<const PointD> outline, bool closed, const FigureCut& cut)
{
    const double width = std::abs(static_cast<double>(pen.width));
    return Nearness(outline, closed, cut.view) <= (closed && pen.width > 0 ? width : width / 2);
}

Rect Around(const AreaD& area)
{
    const auto pixel = [](double x) { return Saturate(static_cast<int64_t>(std::clamp(x, -1e15, 1e15))); };
    return {pixel(std::floor(area.left) - 1), pixel(std::floor(area.top) - 1), pixel(std::ceil(area.right) + 1),
            pixel(std::ceil(area.bottom) + 1)};
}

std::vector<PointD> OutlineOf(const Rect& rect)
{
    const Rect box = rect.Normalized();
    return {ToPointD(box.TopLeft()), ToPointD(box.TopRight()), ToPointD(box.BottomRight()), ToPointD(box.BottomLeft())};
}
}  // namespace

double Canvas::PixelsPerUnit() const
{
    constexpr long kProbe = 1 << 16;
    const Point origin = DocToDevicePoint({0, 0}), probe = DocToDevicePoint({kProbe, 0});
    return std::max(std::hypot(probe.x - origin.x, probe.y - origin.y) / kProbe, 1e-6);
}

std::optional<FigureCut> Canvas::CutFor(const Pen& pen, const Rect& bounds) const
{
    const std::optional<Rect> visible = GetVisibleArea();
    if (!visible)
        return {};
    const double pixelsPerUnit = PixelsPerUnit();

    // The margins are in device pixels, and on a turned canvas the view lies turned in the document.
    const auto boundsOf = [](const auto& corners, const auto& convert) {
        FigureCut area{{INFINITY, INFINITY, -INFINITY, -INFINITY}, 0};
        for (const Point corner : corners)
        {
            const Point point = convert(corner);
            area = {{std::min<double>(area.left, point.x), std::min<double>(area.top, point.y),
                     std::max<double>(area.right, point.x), std::max<double>(area.bottom, point.y)},
                    0};
        }
        return area;
    };
    const FigureCut onDevice = boundsOf(visible->Corners(), [&](Point corner) { return DocToDevicePoint(corner); });
    const auto inDocument = [&](double margin) {
        const auto pixel = [](double x) { return Saturate(static_cast<int64_t>(std::clamp(x, -1e15, 1e15))); };
        const Rect around(pixel(onDevice.left - margin), pixel(onDevice.top - margin), pixel(onDevice.right + margin),
                          pixel(onDevice.bottom + margin));
        return boundsOf(around.Corners(), [&](Point corner) { return DeviceToDocPoint(corner); });
    };
    const double penPixels = std::abs(static_cast<double>(pen.width)) * pixelsPerUnit;
    const bool widePen = pen.alpha != 0 && penPixels > kWidestPenPixels;
    if (!widePen && Contains(inDocument(kNearPixels), bounds.Normalized()))
        return {};
    FigureCut cut = inDocument(kMiterReach * std::min(penPixels, kWidestPenPixels) + 4);
    cut.flatness = kFlatnessPixels / pixelsPerUnit;
    cut.view = inDocument(0);
    cut.widePen = widePen;
    return cut;
}

namespace
{
// The points of an elliptic arc from `start` over `sweep` degrees, clockwise on the device as GDI+ turns them. Angles
// are those of rays from the centre.
void AddArc(std::vector<PointD>& outline, const Rect& box, double start, double sweep, double flatness)
{
    const double a = box.Width() / 2.0, b = box.Height() / 2.0;
    const double cx = box.left + a, cy = box.top + b;
    const double radius = std::max({std::abs(a), std::abs(b), 1.0});
    const double step = 2 * std::acos(std::max(0.0, 1 - flatness / radius));
    const double radians = std::abs(sweep) * std::numbers::pi / 180;
    const size_t count =
        std::clamp<size_t>(static_cast<size_t>(std::ceil(radians / std::max(step, 1e-9))), 1, kMostArcPoints);
    for (size_t i = 0; i <= count; ++i)
    {
        const double angle = (start + sweep * static_cast<double>(i) / count) * std::numbers::pi / 180;
        const double c = std::cos(angle), s = std::sin(angle);
        const double distance = a == 0 || b == 0 ? 0 : a * b / std::hypot(b * c, a * s);
        outline.push_back({cx + distance * c, cy + distance * s});
    }
}

// A curve that lies wholly outside the area becomes its chord: both lie inside the hull of its control points, and so
// does all that the fill of one covers and of the other does not.
void AddBezier(std::vector<PointD>& outline, const std::array<PointD, 4>& whole, const FigureCut& area, double flatness)
{
    const auto isOutside = [&](const std::array<PointD, 4>& curve) {
        return std::ranges::all_of(curve, [&](PointD p) { return p.x < area.left; }) ||
               std::ranges::all_of(curve, [&](PointD p) { return p.x > area.right; }) ||
               std::ranges::all_of(curve, [&](PointD p) { return p.y < area.top; }) ||
               std::ranges::all_of(curve, [&](PointD p) { return p.y > area.bottom; });
    };
    const auto isFlat = [&](const std::array<PointD, 4>& curve) {
        const double dx = curve[3].x - curve[0].x, dy = curve[3].y - curve[0].y, chord = std::hypot(dx, dy);
        const auto distance = [&](PointD p) {
            const double ux = p.x - curve[0].x, uy = p.y - curve[0].y;
            return chord == 0 ? std::hypot(ux, uy) : std::abs(ux * dy - uy * dx) / chord;
        };
        return distance(curve[1]) <= flatness && distance(curve[2]) <= flatness;
    };
    std::vector<std::pair<std::array<PointD, 4>, int>> waiting{{whole, 0}};
    while (!waiting.empty())
    {
        const auto [curve, depth] = waiting.back();
        waiting.pop_back();
        if (depth == kDeepestDivision || isOutside(curve) || isFlat(curve))
        {
            outline.push_back(curve[3]);
            continue;
        }
        const PointD a = Between(curve[0], curve[1]), b = Between(curve[1], curve[2]), c = Between(curve[2], curve[3]);
        const PointD ab = Between(a, b), bc = Between(b, c), middle = Between(ab, bc);
        waiting.push_back({{middle, bc, c, curve[3]}, depth + 1});
        waiting.push_back({{curve[0], a, ab, middle}, depth + 1});
    }
}

// A rectangle with the sides that lie beyond the cut moved onto it.
Rect Within(const Rect& rect, const FigureCut& cut)
{
    const Rect box = rect.Normalized();
    const auto limit = [](long side, double low, double high) {
        return static_cast<long>(std::clamp<double>(side, std::floor(low), std::ceil(high)));
    };
    return {limit(box.left, cut.left, cut.right), limit(box.top, cut.top, cut.bottom),
            limit(box.right, cut.left, cut.right), limit(box.bottom, cut.top, cut.bottom)};
}

Rect BoundsOf(std::span<const Point> points)
{
    if (points.empty())
        return {};
    Rect bounds = RectFromPoints(points.front(), points.front());
    for (const Point point : points)
        bounds = {std::min(bounds.left, point.x), std::min(bounds.top, point.y), std::max(bounds.right, point.x),
                  std::max(bounds.bottom, point.y)};
    return bounds;
}
}  // namespace

void Canvas::DrawRect(const Pen& pen, const Brush& brush, const Rect& rect)
{
    const std::optional<FigureCut> cut = CutFor(pen, rect);
    if (cut && cut->widePen)
        return DrawCutOutline(pen, brush, OutlineOf(rect), *cut);
    DrawWholeRect(pen, brush, cut ? Within(rect, *cut) : rect);
}

void Canvas::FillRect(const Brush& brush, const Rect& rect)
{
    const std::optional<FigureCut> cut = CutFor(kNoPen, rect);
    FillWholeRect(brush, cut ? Within(rect, *cut) : rect);
}

void Canvas::FrameRect(const Pen& pen, const Rect& rect)
{
    const std::optional<FigureCut> cut = CutFor(pen, rect);
    if (cut && cut->widePen)
        return DrawCutOutline(pen, HollowBrush(), OutlineOf(rect), *cut);
    FrameWholeRect(pen, cut ? Within(rect, *cut) : rect);
}

// The corners that show stay where they are, and the figure stays the engines' own.
void Canvas::DrawRoundRect(const Pen& pen, const Brush& brush, const Rect& rect)
{
    const std::optional<FigureCut> cut = CutFor(pen, rect);
    if (cut && cut->widePen)  // its corners lie out of its reach, or in it
        return DrawCutOutline(pen, brush, OutlineOf(rect), *cut);
    DrawWholeRoundRect(pen, brush, cut ? Within(rect, *cut) : rect);
}

void Canvas::DrawEllipse(const Pen& pen, const Brush& brush, const Rect& rect)
{
    const std::optional<FigureCut> cut = CutFor(pen, rect);
    if (!cut)
        return DrawWholeEllipse(pen, brush, rect);
    std::vector<PointD> outline;
    AddArc(outline, rect.Normalized(), 0, 360, cut->flatness);
    DrawCutOutline(pen, brush, std::move(outline), *cut);
}

void Canvas::DrawPolygon(const Pen& pen, const Brush& brush, std::span<const Point> points)
{
    const std::optional<FigureCut> cut = CutFor(pen, BoundsOf(points));
    if (!cut)
        return DrawWholePolygon(pen, brush, points);
    std::vector<PointD> outline(points.size());
    std::ranges::transform(points, outline.begin(), ToPointD);
    DrawCutOutline(pen, brush, std::move(outline), *cut);
}

void Canvas::DrawDelayShape(const Pen& pen, const Brush& brush, const Rect& rect)
{
    const std::optional<FigureCut> cut = CutFor(pen, rect);
    if (!cut)
        return DrawWholeDelayShape(pen, brush, rect);
    const Rect box = rect.Normalized();
    const double middle = box.left + box.Width() / 2.0;
    std::vector<PointD> outline{{middle, static_cast<double>(box.bottom)},
                                ToPointD(box.BottomLeft()),
                                ToPointD(box.TopLeft()),
                                {middle, static_cast<double>(box.top)}};
    AddArc(outline, box, -90, 180, cut->flatness);
    DrawCutOutline(pen, brush, std::move(outline), *cut);
}

void Canvas::FillPath(const Pen& pen, const Brush& brush, const SegmentList& connected, int angleOffset)
{
    const std::optional<FigureCut> cut = CutFor(pen, BoundsOf(connected.points));
    if (!cut || connected.points.empty())
        return FillWholePath(pen, brush, connected, angleOffset);

    std::vector<PointD> outline{ToPointD(connected.points.front())};
    SegmentReader reader(connected, SegmentForm::Connected, angleOffset);
    while (const std::optional<Segment> segment = reader.Next())
    {
        const std::span<const Point> p = segment->points;
        if (segment->kind == kLineSegment)
            outline.push_back(ToPointD(p[0]));
        else if (segment->kind == kBezierSegment)
            AddBezier(outline, {outline.back(), ToPointD(p[0]), ToPointD(p[1]), ToPointD(p[2])}, *cut, cut->flatness);
        else
        {
            AddArc(outline, RectFromPoints(p[0], p[1]), segment->start, segment->sweep, cut->flatness);
            outline.push_back(ToPointD(p[2]));
        }
    }
    DrawCutOutline(pen, brush, std::move(outline), *cut);
}

void Canvas::StrokePath(const Pen& pen, const SegmentList& connected, int angleOffset)
{
    if (CutFor(pen, BoundsOf(connected.points)))
        FillPath(pen, HollowBrush(), connected, angleOffset);
    else
        StrokeWholePath(pen, connected, angleOffset);
}

void Canvas::DrawLineBetween(const Pen& pen, Point from, Point to)
{
    const std::array ends{from, to};
    const std::optional<FigureCut> cut = CutFor(pen, BoundsOf(ends));
    if (!cut)
        return DrawWholeLine(pen, from, to);
    const std::array figure{ToPointD(from), ToPointD(to)};
    DrawRunsOf(pen, figure, *cut);
}

void Canvas::DrawPolyline(const Pen& pen, std::span<const Point> points)
{
    const std::optional<FigureCut> cut = CutFor(pen, BoundsOf(points));
    if (!cut)
        return DrawWholePolyline(pen, points);
    std::vector<PointD> figure(points.size());
    std::ranges::transform(points, figure.begin(), ToPointD);
    DrawRunsOf(pen, figure, *cut);
}

void Canvas::DrawBeziers(const Pen& pen, std::span<const Point> points)
{
    const std::optional<FigureCut> cut = CutFor(pen, BoundsOf(points));
    if (!cut || points.empty())
        return DrawWholeBeziers(pen, points);
    // Dashes are laid out along the curve itself, so a dashed one keeps its shape also where it is out of sight.
    constexpr AreaD kEverywhere{-INFINITY, -INFINITY, INFINITY, INFINITY};
    const FigureCut chordsOutside = DashCycleOf(pen).pixels > 0 ? FigureCut{kEverywhere, cut->flatness} : *cut;
    std::vector<PointD> figure{ToPointD(points.front())};
    for (size_t i = 1; i + 2 < points.size(); i += 3)
        AddBezier(figure, {figure.back(), ToPointD(points[i]), ToPointD(points[i + 1]), ToPointD(points[i + 2])},
                  chordsOutside, cut->flatness);
    DrawRunsOf(pen, figure, *cut);
}

void Canvas::DrawArc(const Pen& pen, const Rect& ellipse, Point from, Point to)
{
    const std::optional<FigureCut> cut = CutFor(pen, ellipse);
    if (!cut)
        return DrawWholeArc(pen, ellipse, from, to);
    const Rect box = ellipse.Normalized();
    const PointD center{(static_cast<double>(box.left) + box.right) / 2,
                        (static_cast<double>(box.top) + box.bottom) / 2};
    const auto angleTo = [&](Point point) {
        return std::atan2(point.y - center.y, point.x - center.x) * 180 / std::numbers::pi;
    };
    // The engines draw the whole ellipse when the rays meet.
    const double sweep = std::fmod(angleTo(to) - angleTo(from) + 720, 360);
    std::vector<PointD> figure;
    AddArc(figure, box, angleTo(from), sweep == 0 ? 360 : sweep, cut->flatness);
    DrawRunsOf(pen, figure, *cut);
}

void Canvas::DrawCutOutline(const Pen& pen, const Brush& brush, std::vector<PointD> outline, const FigureCut& cut)
{
    const bool covers = cut.widePen && WidePenReaches(pen, outline, true, cut);
    const std::vector<Point> corners = CutDown(std::move(outline), cut);
    if (!cut.widePen)
        return DrawWholePolygon(pen, brush, corners);
    DrawWholePolygon(kNoPen, brush, corners);
    if (!covers)
        return;
    const SolidBrush ink(pen.color, pen.alpha);
    if (pen.width < 0)
        FillWholeRect(ink, Around(cut.view));
    else
        DrawWholePolygon(kNoPen, ink, corners);
}

void Canvas::DrawRunsOf(const Pen& pen, std::span<const PointD> figure, const FigureCut& cut)
{
    if (cut.widePen)
    {
        if (WidePenReaches(pen, figure, false, cut))
            FillWholeRect(SolidBrush(pen.color, pen.alpha), Around(cut.view));
        return;
    }
    const DeviceDashCycle dashes = DashCycleOf(pen);
    for (const std::vector<PointD>& run : RunsThrough(figure, cut, dashes.pixels / PixelsPerUnit(), dashes.measure))
    {
        std::vector<Point> corners(run.size());
        std::ranges::transform(run, corners.begin(), [](PointD p) { return Point(Round(p.x), Round(p.y)); });
        DrawWholePolyline(pen, corners);
    }
}
}  // namespace Tessel
