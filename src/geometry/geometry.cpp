/*
 * Measures, rotates, projects and intersects points, rectangles and lines whose coordinates are
 * whole 32-bit numbers. Coordinates are widened to double before they are subtracted, and results
 * become whole again only at the end, through Truncate or Round. The distance and projection
 * functions share FootOfPerpendicular, and the intersection functions share Line. Both helpers
 * divide by a coordinate difference, so their callers deal with horizontal or vertical input
 * first. Nothing is kept between calls.
 */
#include "geometry/geometry.h"

#include <numbers>

namespace
{
constexpr double kPi = std::numbers::pi;
// In degrees. A smaller turn returns the points untouched, so they do not pass through single
// precision and truncation.
constexpr float kNoAngle = 1e-5f;

// Exact, unlike a difference in 32 bits.
double Difference(long a, long b) { return static_cast<double>(a) - b; }

double Length(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

bool IsNoRotation(float angle) { return std::fabs(angle) < kNoAngle; }

// The product is negative inside, zero at an end and positive outside, so a and b may come in
// either order and both ends count.
bool IsBetween(double value, long a, long b) { return (value - a) * (value - b) <= 0; }

// y = slope * x + offset, through two points that are not above each other.
struct Line
{
    // The x coordinates must differ, since both divisions are by their difference.
    Line(Point p, Point q)
        : slope(Difference(p.y, q.y) / Difference(p.x, q.x)),
          offset((static_cast<double>(q.y) * p.x - static_cast<double>(q.x) * p.y) / Difference(p.x, q.x))
    {}

    double YAt(double x) const { return slope * x + offset; }
    // Needs a slope other than zero, so horizontal lines must be handled before this is called.
    double XAt(double y) const { return (y - offset) / slope; }

    double slope;
    double offset;
};

// The line through `from` and `to` must not be horizontal.
PointD FootOfPerpendicular(Point p, Point from, Point to)
{
    // The line is a * x + b * y + c = 0. For p (10, 0) and the line from (0, 0) to (10, 10), a is
    // -10, b is 10 and c is 0, which gives y = 1000 / 200 = 5 and then x = 5.
    const double a = Difference(from.y, to.y);
    const double b = Difference(to.x, from.x);
    const double c = static_cast<double>(to.y) * from.x - static_cast<double>(to.x) * from.y;
    const double y = (a * a * p.y - b * a * p.x - c * b) / (b * b + a * a);
    // On a vertical line the general form may miss x by a rounding error.
    return {b == 0 ? from.x : (-c - y * b) / a, y};
}

long DistanceToSegment(Point p, Point from, Point to)
{
    // A horizontal segment would make FootOfPerpendicular divide by zero, so it takes the branch
    // below, where the distance is simply the difference in y.
    if (from.y != to.y)
    {
        const PointD foot = FootOfPerpendicular(p, from, to);
        if (IsBetween(foot.x, from.x, to.x) && IsBetween(foot.y, from.y, to.y))
            return Truncate(Length(foot.x - p.x, foot.y - p.y));
    }
    else if (IsBetween(p.x, from.x, to.x))
        return Truncate(std::fabs(Difference(from.y, p.y)));
    // The perpendicular misses the segment, so the nearer end decides.
    return std::min(PointDistance(p, from), PointDistance(p, to));
}
}  // namespace

Rect PointsBoundingRect(std::span<const Point> points)
{
    if (points.empty())
        return {};
    // Starting from the first point rather than from an empty rectangle keeps the origin out of
    // the result. UnionRects is needed below because the rectangle of a single point is empty, and
    // UnionAreas would drop it.
    Rect bounds = RectFromPoints(points[0], points[0]);
    for (Point p : points)
        bounds = UnionRects(bounds, {p.x, p.y, p.x, p.y});
    return bounds;
}

PointF PointToPercent(Point p, const Rect& rect)
{
    // One missing dimension is enough to give 50 for both, as its percentage would divide by zero.
    if (rect.left == rect.right || rect.top == rect.bottom)
        return {50, 50};
    // Not clamped: between 10 and 50, the value 30 gives 50 and the value 70 gives 150.
    const auto percent = [](long value, long low, long high) {
        return static_cast<float>(Difference(value, low) * 100 / Difference(high, low));
    };
    return {percent(p.x, rect.left, rect.right), percent(p.y, rect.top, rect.bottom)};
}

Point PercentToPoint(PointF percent, const Rect& rect)
{
    // Difference is used instead of Width and Height because those stop at the 32-bit limit.
    return {Round(rect.left + Difference(rect.right, rect.left) * percent.x / 100),
            Round(rect.top + Difference(rect.bottom, rect.top) * percent.y / 100)};
}

PointF PercentToPointF(PointF percent, const Rect& rect)
{
    return {rect.left + static_cast<float>(rect.Width()) * percent.x / 100,
            rect.top + static_cast<float>(rect.Height()) * percent.y / 100};
}

long PointDistance(Point a, Point b) { return Truncate(Length(Difference(a.x, b.x), Difference(a.y, b.y))); }

float DegreesToRadians(float degrees) { return static_cast<float>(degrees * kPi / 180); }

Point RotatePoint(Point p, Point center, float angle)
{
    RotatePoints({&p, 1}, center, angle);
    return p;
}

PointF RotatePointF(PointF p, PointF center, float angle)
{
    if (angle == 0)
        return p;
    const double cosine = std::cos(angle * kPi / 180), sine = std::sin(angle * kPi / 180);
    const float dx = p.x - center.x, dy = p.y - center.y;
    return {static_cast<float>(center.x + dx * cosine - dy * sine),
            static_cast<float>(center.y + dx * sine + dy * cosine)};
}

// Only the offset from the center is truncated, so each turn can lose part of a unit. Around the
// origin, (10, 0) turned by 45 degrees becomes (7, 7), and turning that back gives (9, 0). Rotate
// from the original points rather than from earlier results.
void RotatePoints(std::span<Point> points, Point center, float angle)
{
    if (IsNoRotation(angle))
        return;
    const float sine = std::sin(DegreesToRadians(angle));
    const float cosine = std::cos(DegreesToRadians(angle));
    for (Point& p : points)
    {
        const auto dx = static_cast<float>(Difference(p.x, center.x));
        const auto dy = static_cast<float>(Difference(p.y, center.y));
        p = center + Point(Truncate(dx * cosine - dy * sine), Truncate(dx * sine + dy * cosine));
    }
}

Rect RotateRectBounds(const Rect& rect, Point center, float angle)
{
    if (IsNoRotation(angle))
        return rect;
    // The corners are a copy, so the caller's rectangle stays as it is. The result is upright and
    // encloses the turned corners, so bounds that are rotated again can grow.
    auto corners = rect.Corners();
    RotatePoints(corners, center, angle);
    return PointsBoundingRect(corners);
}

Polar LineAngle(Point from, Point to)
{
    // Subtracting before the conversion to float keeps small differences between large
    // coordinates, which float could not tell apart.
    return LineAngleF({}, {static_cast<float>(Difference(to.x, from.x)), static_cast<float>(Difference(to.y, from.y))});
}

Polar LineAngleF(PointF from, PointF to)
{
    if (from == to)
        return {};
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // Vertical lines would divide by zero below. A positive dy points down the screen, hence -90.
    if (dx == 0)
        return {dy > 0 ? -90.0f : 90.0f, std::fabs(dy)};
    const auto angle = static_cast<float>(std::atan(-dy / dx) * 180.0 / kPi);
    // The arctangent covers only the right half, so directions to the left are turned by half a
    // circle. With dx = -10 and dy = -10 it gives -45, which becomes 135, up and to the left.
    return {dx < 0 ? angle + 180 : angle, std::sqrt(dx * dx + dy * dy)};
}

PointF PolarToPoint(PointF center, float angle, float radius)
{
    if (radius == 0)
        return center;
    const float radians = DegreesToRadians(angle);
    // The sine is subtracted because y grows downwards while the angle grows counter-clockwise,
    // which matches LineAngleF.
    return {center.x + radius * std::cos(radians), center.y - radius * std::sin(radians)};
}

long DistanceToPolyline(Point p, std::span<const Point> points, int* segment)
{
    // With fewer than two points the loop does not run, and the result is kNoDistance with segment
    // 0. The same comes back when every segment is at least that far away.
    long best = kNoDistance;
    int nearest = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i)
        if (const long distance = DistanceToSegment(p, points[i], points[i + 1]); distance < best)
        {
            best = distance;
            nearest = static_cast<int>(i);
        }
    if (segment)
        *segment = nearest;
    return best;
}

Point ProjectPointOnLine(Point p, Point a, Point b)
{
    if (a.y != b.y)
    {
        const PointD foot = FootOfPerpendicular(p, a, b);
        return {Truncate(foot.x), Truncate(foot.y)};
    }
    if (IsBetween(p.x, a.x, b.x))
        return {p.x, a.y};
    return PointDistance(p, b) <= PointDistance(p, a) ? b : a;
}

// The sides are tried in the order top, bottom, left, right, and the first hit wins. The right
// side is returned without a test, so the segment must really cross the outline. For the rectangle
// (0, 0, 100, 50) and a segment from (50, 25) to (150, 45), the slope is 0.2 and the offset 15.
// The first three sides fail, and the result is (100, 35).
Point SegmentRectIntersection(const Rect& rect, Point p1, Point p2)
{
    const auto onWidth = [&](long x) { return rect.left <= x && x <= rect.right; };
    const auto onHeight = [&](long y) { return rect.top <= y && y <= rect.bottom; };
    const bool reachesTop = IsBetween(rect.top, p1.y, p2.y);
    const bool reachesLeft = IsBetween(rect.left, p1.x, p2.x);
    if (p1.x == p2.x)
        return {p1.x, onWidth(p1.x) && reachesTop ? rect.top : rect.bottom};
    if (p1.y == p2.y)
        return {onHeight(p1.y) && reachesLeft ? rect.left : rect.right, p1.y};

    const Line line(p1, p2);
    if (const long x = Truncate(line.XAt(rect.top)); onWidth(x) && reachesTop)
        return {x, rect.top};
    if (const long x = Truncate(line.XAt(rect.bottom)); onWidth(x) && IsBetween(rect.bottom, p1.y, p2.y))
        return {x, rect.bottom};
    if (const long y = Truncate(line.YAt(rect.left)); onHeight(y) && reachesLeft)
        return {rect.left, y};
    return {rect.right, Truncate(line.YAt(rect.right))};
}

Point SegmentEllipseIntersection(const Rect& rect, Point p1, Point p2)
{
    const auto square = [](double value) { return value * value; };
    // The squares of half the width and half the height.
    const double a2 = square(Difference(rect.right, rect.left) / 2);
    const double b2 = square(Difference(rect.bottom, rect.top) / 2);
    const double cx = (static_cast<double>(rect.left) + rect.right) / 2;
    const double cy = (static_cast<double>(rect.top) + rect.bottom) / 2;
    const Rect reach = RectFromPoints(p1, p2);

    if (p1.x == p2.x)
    {
        // In the rectangle (0, 0, 100, 100), x = 80 gives a share of 1 - 900 / 2500 = 0.64 and a
        // half height of 40, so the candidates are y = 10 and y = 90. The upper one wins if the
        // segment reaches it.
        const double share = a2 == 0 ? 1 : 1 - square(p1.x - cx) / a2;
        const double halfHeight = std::sqrt(std::max(share * b2, 0.0));
        const Point upper(p1.x, Truncate(cy - halfHeight));
        return PointInRect(upper, reach) ? upper : Point(p1.x, Truncate(cy + halfHeight));
    }

    const Line line(p1, p2);
    // Putting the line into the ellipse's equation gives a * x * x + b * x + c = 0, whose roots
    // are the two crossings.
    const double n = line.offset - cy;
    const double a = square(line.slope) * a2 + b2;
    const double b = 2 * line.slope * n * a2 - 2 * cx * b2;
    const double c = b2 * cx * cx + a2 * n * n - a2 * b2;
    if (a == 0)  // the ellipse is a point, or a line along the segment
        return rect.Center();

    // A line that misses the ellipse counts as touching it.
    const double root = std::sqrt(std::max(b * b - 4 * a * c, 0.0));
    const auto pointAt = [&](double x) { return Point(Truncate(x), Truncate(line.YAt(x))); };
    const Point right = pointAt((root - b) / (2 * a));
    // The right crossing wins when the segment reaches both. The left one is returned unchecked.
    return PointInRect(right, reach) ? right : pointAt((-b - root) / (2 * a));
}

std::optional<PointD> LineIntersection(Point p1, Point p2, Point q1, Point q2)
{
    const auto atX = [](const Line& line, long x) { return PointD{static_cast<double>(x), line.YAt(x)}; };
    // A segment whose ends coincide also counts as vertical here.
    if (p1.x == p2.x && q1.x == q2.x)
        return {};
    if (p1.x == p2.x)
        return atX(Line(q1, q2), p1.x);
    if (q1.x == q2.x)
        return atX(Line(p1, p2), q1.x);

    const Line first(p1, p2), second(q1, q2);
    // Lines that coincide have equal slopes too, so they give nothing, and neither do overlapping
    // segments in SegmentIntersection.
    if (first.slope == second.slope)
        return {};
    const double gap = second.offset - first.offset;
    const double closing = first.slope - second.slope;
    return PointD{gap / closing, gap * first.slope / closing + first.offset};
}

std::optional<Point> SegmentIntersection(Point p1, Point p2, Point q1, Point q2)
{
    const auto crossing = LineIntersection(p1, p2, q1, q2);
    if (!crossing)
        return {};
    const auto [x, y] = *crossing;
    // The tolerance applies to the product, so a crossing that rounding puts just past an end
    // still counts. On a segment with x from 0 to 10, 10.000001 gives about 0.00001 and passes.
    const auto within = [](double value, long a, long b) { return (value - a) * (value - b) <= 1e-4; };
    if (within(x, p1.x, p2.x) && within(y, p1.y, p2.y) && within(x, q1.x, q2.x) && within(y, q1.y, q2.y))
        return Point(Round(x), Round(y));
    return {};
}
