#include "nodes/polygon.h"

bool PolygonContains(std::span<const Point> polygon, Point point)
{
    bool inside = false;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        Point upper = polygon[i], lower = polygon[(i + 1) % polygon.size()];
        if (upper.y > lower.y)
            std::swap(upper, lower);
        if (point.y < upper.y || point.y >= lower.y)
            continue;
        const Point edge = lower - upper, offset = point - upper;
        if (int64_t{edge.x} * offset.y <= int64_t{offset.x} * edge.y)
            inside = !inside;
    }
    return inside;
}

bool PolygonTouches(std::span<const Point> polygon, Point point)
{
    return PolygonContains(polygon, point) || PolygonContains(polygon, point - Point(1, 0)) ||
           PolygonContains(polygon, point - Point(0, 1));
}

std::optional<Point> PolygonIntersection(std::span<const Point> polygon, Point start, Point end)
{
    std::optional<Point> nearest;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const auto crossing = SegmentIntersection(polygon[i], polygon[(i + 1) % polygon.size()], start, end);
        if (crossing && (!nearest || PointDistance(*crossing, end) < PointDistance(*nearest, end)))
            nearest = crossing;
    }
    return nearest;
}

GdiObject<HRGN> PolygonRegion(std::span<const Point> polygon)
{
    if (polygon.size() < 2)
        return GdiObject<HRGN>(CreateRectRgn(0, 0, 0, 0));
    return GdiObject<HRGN>(CreatePolygonRgn(polygon.data(), static_cast<int>(polygon.size()), ALTERNATE));
}
