// The local search for a place where a node's links cross fewer others.
#include "layout/spring/spring_system.h"

#include <algorithm>

namespace
{
struct Segment
{
    Segment(const SpringSystem& system, const SpringEdgeData& edge)
        : edge(edge), from(system.vertices[edge.origin].GetDocumentCenter()),
          to(system.vertices[edge.destination].GetDocumentCenter()), bounds(RectFromPoints(from, to))
    {}

    bool EndsAt(Point point) const { return from == point || to == point; }

    // Only springs count their crossings. Segments that share an end point do not cross.
    bool IsCrossedBy(const Segment& other) const
    {
        const bool apart = bounds.right < other.bounds.left || other.bounds.right < bounds.left ||
                           bounds.bottom < other.bounds.top || other.bounds.bottom < bounds.top;
        return !apart && edge.isSpring && !EndsAt(other.from) && !EndsAt(other.to) &&
               SegmentIntersection(from, to, other.from, other.to);
    }

    SpringEdgeData edge;
    Point from;
    Point to;
    Rect bounds;
};

std::vector<Segment> GetSegments(const SpringSystem& system)
{
    std::vector<Segment> segments;
    for (const SpringEdgeData& edge : system.edges)
        segments.emplace_back(system, edge);
    return segments;
}

// Of those with the most crossings, the first with the fewest links; kNoNode when nothing crosses.
int FindMostCrossedNode(const SpringSystem& system)
{
    const std::vector<Segment> segments = GetSegments(system);
    std::vector<int64_t> crossings(system.vertices.size());
    for (const Segment& segment : segments)
    {
        const auto count =
            std::ranges::count_if(segments, [&](const Segment& other) { return segment.IsCrossedBy(other); });
        crossings[segment.edge.origin] += count;
        crossings[segment.edge.destination] += count;
    }

    const auto rank = [&](int vertex) { return std::pair(crossings[vertex], -system.vertices[vertex].linkCount); };
    int worst = kNoNode;
    for (int vertex = 0; vertex < std::ssize(crossings); ++vertex)
        if (crossings[vertex] > 0 && (worst == kNoNode || rank(vertex) > rank(worst)))
            worst = vertex;
    return worst;
}

// The share of all crossings that can change when the vertex moves.
int64_t CountCrossingsAround(const SpringSystem& system, int vertex)
{
    const std::vector<Segment> segments = GetSegments(system);
    int64_t crossings = 0;
    for (const Segment& own : segments)
        if (own.edge.origin == vertex || own.edge.destination == vertex)
            for (const Segment& other : segments)
                crossings += own.IsCrossedBy(other) + other.IsCrossedBy(own);
    return crossings;
}

constexpr Point kDirections[] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
}  // namespace

// Each try starts from the one before, and the last that beats the starting place wins.
void ImproveWorstNode(SpringSystem& system, long stride, const Rect& area)
{
    const int worst = FindMostCrossedNode(system);
    if (worst == kNoNode)
        return;

    const int64_t crossingsAtStart = CountCrossingsAround(system, worst);
    PointD& center = system.vertices[worst].center;
    PointD best = center;
    for (double length : {2.0 * stride, 1.0 * stride})
        for (Point direction : kDirections)
        {
            const PointD candidate{center.x + direction.x * length, center.y + direction.y * length};
            if (!IsWithin(candidate, area))
                continue;
            center = candidate;
            if (CountCrossingsAround(system, worst) < crossingsAtStart)
                best = candidate;
        }
    center = best;
}
