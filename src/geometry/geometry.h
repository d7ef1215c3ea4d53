// Points, sizes and rectangles in document units, and what is done with them everywhere. The y axis grows downwards.
// The three types are their Windows counterparts with constructors and operators, so they, and arrays of them, go to
// Windows functions as they are. Nothing here overflows: results stop at the ends of the 32-bit range.
#pragma once

#include "geometry/coordinates.h"
#include "platform/win32.h"

#include <array>
#include <optional>
#include <span>

struct Size : SIZE
{
    constexpr Size() : SIZE{} {}
    constexpr Size(long width, long height) : SIZE{width, height} {}
    constexpr Size(const SIZE& size) : SIZE(size) {}

    friend constexpr bool operator==(Size a, Size b) { return a.cx == b.cx && a.cy == b.cy; }
};

// A position, or the offset between two.
struct Point : POINT
{
    constexpr Point() : POINT{} {}
    constexpr Point(long px, long py) : POINT{px, py} {}
    constexpr Point(const POINT& point) : POINT(point) {}

    friend constexpr bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
    friend constexpr Point operator+(Point a, Point b) { return {Add(a.x, b.x), Add(a.y, b.y)}; }
    friend constexpr Point operator-(Point a, Point b) { return {Subtract(a.x, b.x), Subtract(a.y, b.y)}; }
    constexpr Point operator-() const { return Point() - *this; }
    constexpr Point& operator+=(Point offset) { return *this = *this + offset; }
    constexpr Point& operator-=(Point offset) { return *this = *this - offset; }
};

struct PointF
{
    float x = 0;
    float y = 0;

    bool operator==(const PointF&) const = default;
};

constexpr PointF ToFloat(Point point) { return {static_cast<float>(point.x), static_cast<float>(point.y)}; }

// Normalised means left <= right and top <= bottom. Only what says so normalises.
struct Rect : RECT
{
    constexpr Rect() : RECT{} {}
    constexpr Rect(long l, long t, long r, long b) : RECT{l, t, r, b} {}
    constexpr Rect(const RECT& rect) : RECT(rect) {}

    constexpr long Width() const { return Subtract(right, left); }
    constexpr long Height() const { return Subtract(bottom, top); }
    constexpr Size Extent() const { return {Width(), Height()}; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }

    constexpr Point TopLeft() const { return {left, top}; }
    constexpr Point TopRight() const { return {right, top}; }
    constexpr Point BottomRight() const { return {right, bottom}; }
    constexpr Point BottomLeft() const { return {left, bottom}; }
    constexpr Point Center() const { return {Middle(left, right), Middle(top, bottom)}; }

    // Clockwise from the top left.
    constexpr std::array<Point, 4> Corners() const { return {TopLeft(), TopRight(), BottomRight(), BottomLeft()}; }

    [[nodiscard]] constexpr Rect Normalized() const
    {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }

    // Negative amounts shrink it.
    [[nodiscard]] constexpr Rect Inflated(long dx, long dy) const
    {
        return {Subtract(left, dx), Subtract(top, dy), Add(right, dx), Add(bottom, dy)};
    }
    [[nodiscard]] constexpr Rect Inflated(long amount) const { return Inflated(amount, amount); }

    friend constexpr bool operator==(const Rect& a, const Rect& b)
    {
        return a.TopLeft() == b.TopLeft() && a.BottomRight() == b.BottomRight();
    }
    friend constexpr Rect operator+(const Rect& r, Point by)
    {
        return {Add(r.left, by.x), Add(r.top, by.y), Add(r.right, by.x), Add(r.bottom, by.y)};
    }
    friend constexpr Rect operator-(const Rect& r, Point by) { return r + -by; }
    constexpr Rect& operator+=(Point offset) { return *this = *this + offset; }
    constexpr Rect& operator-=(Point offset) { return *this = *this - offset; }
};

static_assert(sizeof(Point) == sizeof(POINT) && sizeof(Size) == sizeof(SIZE) && sizeof(Rect) == sizeof(RECT));

// Rectangles and points

constexpr void NormalizeRect(Rect& rect) { rect = rect.Normalized(); }
constexpr Rect RectFromPoints(Point p, Point q) { return Rect(p.x, p.y, q.x, q.y).Normalized(); }
constexpr Rect RectFromXYWH(long x, long y, long width, long height) { return {x, y, Add(x, width), Add(y, height)}; }

// An empty rectangle counts like any other.
constexpr Rect UnionRects(const Rect& a, const Rect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// An empty rectangle is left out, as by the UnionRect of Windows.
constexpr Rect UnionAreas(const Rect& a, const Rect& b)
{
    if (a.IsEmpty())
        return b.IsEmpty() ? Rect() : b;
    return b.IsEmpty() ? a : UnionRects(a, b);
}

// All zero when they do not overlap; rectangles that only touch do not.
constexpr Rect IntersectRects(const Rect& a, const Rect& b)
{
    const Rect common(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                      std::min(a.bottom, b.bottom));
    return common.IsEmpty() ? Rect() : common;
}
constexpr bool RectsIntersect(const Rect& a, const Rect& b) { return !IntersectRects(a, b).IsEmpty(); }

// Moves the edges that the deltas point to.
constexpr void ExtendRect(Rect& rect, long dx, long dy)
{
    long& side = dx > 0 ? rect.right : rect.left;
    long& end = dy > 0 ? rect.bottom : rect.top;
    side = Add(side, dx);
    end = Add(end, dy);
}

// The border belongs to the rectangle, which need not be normalised.
constexpr bool PointInRect(Point p, const Rect& rect)
{
    const Rect r = rect.Normalized();
    return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;
}

constexpr Point MidPoint(Point a, Point b) { return {Middle(a.x, b.x), Middle(a.y, b.y)}; }

constexpr Point ReflectPoint(Point p, Point center)
{
    return {Saturate(int64_t{2} * center.x - p.x), Saturate(int64_t{2} * center.y - p.y)};
}

// On the top, the bottom, the right and the left side.
constexpr std::array<Point, 4> RectSideProjections(Point p, const Rect& r)
{
    return {Point(p.x, r.top), Point(p.x, r.bottom), Point(r.right, p.y), Point(r.left, p.y)};
}

// All zero for no points.
Rect PointsBoundingRect(std::span<const Point> points);

// (50, 50) in a rectangle without width or without height.
PointF PointToPercent(Point p, const Rect& rect);
Point PercentToPoint(PointF percent, const Rect& rect);
PointF PercentToPointF(PointF percent, const Rect& rect);  // in single precision throughout

constexpr Point TruncatePoint(PointF p) { return {Truncate(p.x), Truncate(p.y)}; }
inline Point RoundPoint(PointF p) { return {Round(p.x), Round(p.y)}; }

long PointDistance(Point a, Point b);

// Angles, in degrees

float DegreesToRadians(float degrees);

// A positive angle turns clockwise on the screen.
Point RotatePoint(Point p, Point center, float angle);
PointF RotatePointF(PointF p, PointF center, float angle);
void RotatePoints(std::span<Point> points, Point center, float angle);
Rect RotateRectBounds(const Rect& rect, Point center, float angle);

// The angle is 0 to the right and grows counter-clockwise on the screen, from -90 to 270.
struct Polar
{
    float angle = 0;
    float length = 0;
};

Polar LineAngle(Point from, Point to);
Polar LineAngleF(PointF from, PointF to);
PointF PolarToPoint(PointF center, float angle, float radius);

// Lines and segments

// The distance to something that is not there, and the largest that is reported.
inline constexpr long kNoDistance = 1000000;

// `segment` receives the index of the nearest segment; the earlier one wins a tie.
long DistanceToPolyline(Point p, std::span<const Point> points, int* segment = nullptr);

// The foot of the perpendicular. Only on a horizontal line is it kept between a and b.
Point ProjectPointOnLine(Point p, Point a, Point b);

// Where a segment that crosses the outline of the rectangle, or of the ellipse inscribed in it, does so.
Point SegmentRectIntersection(const Rect& rect, Point p1, Point p2);
Point SegmentEllipseIntersection(const Rect& rect, Point p1, Point p2);

struct PointD
{
    double x = 0;
    double y = 0;
};

// Where the lines through two segments meet; nothing for parallel lines.
std::optional<PointD> LineIntersection(Point p1, Point p2, Point q1, Point q2);

// Where two segments meet, rounded.
std::optional<Point> SegmentIntersection(Point p1, Point p2, Point q1, Point q2);
