#include "graphics/polygon_spans.h"

#include <algorithm>
#include <tuple>

namespace
{
// At one x the later of these comes first.
enum class Crossing
{
    TopEnters,
    BottomEnters,
    TopLeaves,
    BottomLeaves
};

struct Event
{
    long x;
    Crossing crossing;
};

// The edge must not be horizontal.
double EdgeX(Point a, Point b, long y)
{
    return a.x + (static_cast<double>(y) - a.y) * (static_cast<double>(b.x) - a.x) / (static_cast<double>(b.y) - a.y);
}

// An even number of crossings, sorted. A vertex on the line is met by two edges, hence the duplicates.
std::vector<long> IntersectScanline(std::span<const Point> polygon, long y)
{
    std::vector<long> xs;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if (y < std::min(a.y, b.y) || y > std::max(a.y, b.y))
            continue;
        if (a.x == b.x)
            xs.push_back(a.x);
        else if (a.y != b.y)
            xs.push_back(Round(EdgeX(a, b, y)));
    }
    std::ranges::sort(xs);

    if (xs.size() >= 2 && xs[0] == xs[1])
        xs.erase(xs.begin());
    if (xs.size() >= 2 && xs.back() == xs[xs.size() - 2])
        xs.pop_back();
    if (xs.size() % 2 != 0)
        xs.erase(xs.size() == 1 ? xs.begin() : xs.end() - 2);
    return xs;
}

// By the winding rule. As in a GDI region, left and top edges are inside, right and bottom edges are not.
bool IsInside(std::span<const Point> polygon, Point point)
{
    int winding = 0;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if ((a.y <= point.y) != (b.y <= point.y) && EdgeX(a, b, point.y) <= point.x)
            winding += a.y < b.y ? 1 : -1;
    }
    return winding != 0;
}

// Rounded down, so that a span's test does not depend on which side of 0 the polygon lies.
Point MiddleOf(const Rect& span)
{
    const auto middle = [](long low, long high) { return Saturate(low + (int64_t{high} - low) / 2); };
    return {middle(span.left, span.right), middle(span.top, span.bottom)};
}

void AddEvents(std::vector<Event>& events, const std::vector<long>& xs, Crossing enters, Crossing leaves)
{
    for (size_t i = 0; i < xs.size(); ++i)
        events.push_back({xs[i], i % 2 == 0 ? enters : leaves});
}
}  // namespace

std::vector<Rect> SpansInPolygon(std::span<const Point> polygon, long top, long bottom)
{
    std::vector<Event> events;
    AddEvents(events, IntersectScanline(polygon, top), Crossing::TopEnters, Crossing::TopLeaves);
    AddEvents(events, IntersectScanline(polygon, bottom), Crossing::BottomEnters, Crossing::BottomLeaves);
    std::ranges::sort(events, [](Event a, Event b) { return std::tie(a.x, b.crossing) < std::tie(b.x, a.crossing); });

    std::vector<Rect> spans;
    bool topInside = false, bottomInside = false;
    long start = 0;
    for (const auto [x, crossing] : events)
    {
        const bool enters = crossing == Crossing::TopEnters || crossing == Crossing::BottomEnters;
        const bool onTop = crossing == Crossing::TopEnters || crossing == Crossing::TopLeaves;
        if (enters)
            start = x;
        else if (const Rect span(start, top, x, bottom); topInside && bottomInside && IsInside(polygon, MiddleOf(span)))
            spans.push_back(span);
        (onTop ? topInside : bottomInside) = enters;
    }
    return spans;
}
