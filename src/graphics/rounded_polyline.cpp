/*
 * Draws a polyline whose corners are replaced by arcs that touch both legs. For each corner,
 * RoundCorner turns the angles and lengths of the two legs into the ends of the arc and its
 * circle, and DrawCornerArc puts it on the canvas. DrawRoundedPolyline carries the exit of the
 * last arc along as the start of the next straight piece, so that lines and arcs join.
 */
#include "graphics/canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Tessel
{
namespace
{
constexpr float kSmallestRadius = 1e-5f;
constexpr float kLongestTangent = 10;
constexpr long kShortestArcPixels = 3;

struct RoundedCorner
{
    Point entry;  // where the arc leaves the leg that comes in
    Point exit;
    Rect circle;
    bool clockwise;
};

float Sine(float degrees) { return std::sin(DegreesToRadians(degrees)); }
float Positive(float angle) { return angle < 0 ? angle + 360 : angle; }

Point PointAt(Point origin, float angle, float distance)
{
    return TruncatePoint(PolarToPoint(ToFloat(origin), angle, distance));
}

// Nothing when the legs lie on one line.
std::optional<RoundedCorner> RoundCorner(Point previous, Point corner, Point next, float radius)
{
    const Polar in = LineAngle(corner, previous), out = LineAngle(corner, next);
    const float inAngle = Positive(in.angle);
    // Lifting the outgoing angle above the incoming one keeps the opening from 0 up to 360. Legs
    // at 350 and 80 degrees give 440 - 350 = 90.
    const float outAngle = Positive(out.angle) < inAngle ? Positive(out.angle) + 360 : Positive(out.angle);
    const float opening = outAngle - inAngle;
    if (opening == 0 || opening == 180)
        return std::nullopt;

    const bool clockwise = opening < 180;
    const float half = (clockwise ? opening : Positive(-opening)) / 2;
    // At most a third of the shorter leg, so that the arcs at both ends of a leg leave room
    // between them.
    const float limit = std::min(std::min(in.length, out.length) / 3, kLongestTangent);
    float tangent = radius * Sine(90 - half) / Sine(half);
    if (tangent > limit)
    {
        // The radius shrinks with the tangent, or the arc would no longer touch the legs. At a
        // right angle with radius 20 and legs of 60 and 90, the tangent of 20 is cut to 10, and
        // the radius becomes 10 too.
        tangent = limit;
        radius = tangent * Sine(half) / Sine(90 - half);
    }

    const float bisector = (clockwise ? inAngle : outAngle) + half;
    const Point center = PointAt(corner, bisector, std::sqrt(tangent * tangent + radius * radius));
    const Rect circle(Truncate(center.x - radius), Truncate(center.y - radius), Truncate(center.x + radius),
                      Truncate(center.y + radius));
    return RoundedCorner{PointAt(corner, inAngle, tangent), PointAt(corner, outAngle, tangent), circle, clockwise};
}

void DrawCornerArc(Canvas& canvas, const Pen& pen, const RoundedCorner& corner)
{
    // Rounding can swap the ends of a very short arc, which then comes out as the whole circle.
    if (PointDistance(canvas.DocToDevicePoint(corner.entry), canvas.DocToDevicePoint(corner.exit)) < kShortestArcPixels)
        canvas.DrawLineBetween(pen, corner.entry, corner.exit);
    else if (corner.clockwise)
        canvas.DrawArc(pen, corner.circle, corner.entry, corner.exit);
    else
        canvas.DrawArc(pen, corner.circle, corner.exit, corner.entry);
}
}  // namespace

Point Canvas::DrawRoundedPolyline(const Pen& pen, std::span<const Point> points, float radius, LastLeg lastLeg)
{
    if (points.empty())
        return {};
    if (radius < kSmallestRadius || points.size() <= 2)
    {
        DrawPolyline(pen, points);
        return points.back();
    }

    Point current = points.front();
    for (auto corner = points.begin() + 1;;)
    {
        // Repeats of the corner are passed over, since a leg without length has no direction.
        const auto next = std::find_if(corner, points.end(), [&](Point point) { return point != *corner; });
        if (next == points.end())
            break;
        if (const auto rounded = RoundCorner(*(corner - 1), *corner, *next, radius))
        {
            DrawLineBetween(pen, current, rounded->entry);
            DrawCornerArc(*this, pen, *rounded);
            current = rounded->exit;
        }
        corner = next;
    }
    if (lastLeg == LastLeg::Draw)
        DrawLineBetween(pen, current, points.back());
    // A caller that leaves out the last leg learns here where it starts.
    return current;
}
}  // namespace Tessel
