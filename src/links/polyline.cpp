/*
 * Geometry, hit tests and handle drawing for items that are lines through points. The tests take
 * plain points or read the pen, bounds and measure unit from the item, and keep no state. A caller
 * is expected to ask IsWithinHitZone first and to measure the distance for IsHitDistance only if
 * that succeeds.
 */
#include "links/polyline.h"

#include "geometry/units.h"
#include "graphics/canvas.h"
#include "graphics/render_options.h"
#include "model/chart_object.h"
#include "model/settings.h"

#include <algorithm>

bool CrossesPolygon(std::span<const Point> line, std::span<const Point> polygon)
{
    for (size_t i = 1; i < line.size(); ++i)
        for (size_t corner = 0; corner < polygon.size(); ++corner)
            if (SegmentIntersection(line[i - 1], line[i], polygon[corner], polygon[(corner + 1) % polygon.size()]))
                return true;
    return false;
}

bool LineMeetsRect(std::span<const Point> line, const Rect& rect)
{
    // The points find a line that lies wholly inside and crosses no side; the sides find one that
    // passes through without a point inside.
    return std::ranges::any_of(line, [&](Point point) { return PointInRect(point, rect); }) ||
           CrossesPolygon(line, rect.Corners());
}

Rect AddPenExtent(const Rect& rect, const CChartObject& item)
{
    // Widened to 64 bits because the smallest long has no positive counterpart. A width of 3 or -3
    // adds 4 on each side.
    return rect.Inflated(Saturate(std::abs(int64_t{item.PenWidth}) + 1));
}

bool IsWithinHitZone(Point point, const CChartObject& item)
{
    // Half the tolerance that IsHitDistance allows: with 10, a point more than 5 outside the
    // bounds is refused whatever its distance.
    const long margin = Truncate(HitTestTolerance(item.GetSettings().MeasureUnit) * 0.5);
    return PointInRect(point, item.GetBoundingRect().Inflated(margin));
}

bool IsHitDistance(long distance, const CChartObject& item)
{
    return static_cast<float>(distance) <= HitTestTolerance(item.GetSettings().MeasureUnit);
}

bool IsHandleAt(Point point, Point center, float reach)
{
    const Point offset = point - center;
    return std::abs(static_cast<float>(offset.x)) <= reach && std::abs(static_cast<float>(offset.y)) <= reach;
}

void DrawPointHandles(Tessel::Canvas& canvas, std::span<const Point> points, float size, COLORREF color,
                      const RenderOptions& options, size_t circleStep)
{
    const Tessel::Pen pen;
    const Tessel::SolidBrush brush(options.Interior ? color : RGB(255, 255, 255));
    for (size_t i = 0; i < points.size(); ++i)
    {
        // The far sides are measured from the truncated near ones: a size of 7 around 100 runs
        // from 96 to 103.
        const long left = Truncate(points[i].x - size * 0.5), top = Truncate(points[i].y - size * 0.5);
        const Rect handle(left, top, Truncate(left + double{size}), Truncate(top + double{size}));
        if (circleStep != 0 && i % circleStep == 0)
            canvas.DrawEllipse(pen, brush, handle);
        else
            canvas.DrawRect(pen, brush, handle);
    }
}
