/*
 * Cuts figures down to an area: a segment to a range of fractions, an open figure to runs, a
 * closed polygon to a smaller polygon. RunsThrough first measures the figure, then asks PartInside
 * about each segment and joins neighbouring parts into one run until the figure leaves the area.
 * ClippedPolygon works on its own. Nothing is kept between calls, and an area includes its
 * borders.
 */
#include "graphics/figure_runs.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace Tessel
{
std::optional<std::pair<double, double>> PartInside(PointD a, PointD b, const AreaD& area)
{
    double first = 0, last = 1;
    // The point at fraction t is within an edge while t * toward <= room, so a negative `toward`
    // raises the entry and a positive one lowers the exit. From (0, 5) to (100, 5) with x limited
    // to 20..60, the left edge gives -20 / -100 = 0.2 and the right one 60 / 100 = 0.6.
    const auto limit = [&](double toward, double room) {
        // Parallel to the edge, the segment lies wholly on one side of it, and there is nothing to
        // divide by.
        if (toward == 0)
            return room >= 0;
        const double t = room / toward;
        if (toward < 0)
            first = std::max(first, t);
        else
            last = std::min(last, t);
        return first <= last;
    };
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (limit(-dx, a.x - area.left) && limit(dx, area.right - a.x) && limit(-dy, a.y - area.top) &&
        limit(dy, area.bottom - a.y))
        return std::pair(first, last);
    return {};
}

namespace
{
PointD Along(PointD a, PointD b, double fraction)
{
    return {a.x + (b.x - a.x) * fraction, a.y + (b.y - a.y) * fraction};
}

// Either measure grows evenly along a straight segment, so RunsThrough may turn fractions into
// distances and back.
double Distance(PointD a, PointD b, DashMeasure measure)
{
    const double dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    return measure == DashMeasure::Length ? std::hypot(dx, dy) : std::max(dx, dy);
}
}  // namespace

std::vector<std::vector<PointD>> RunsThrough(std::span<const PointD> figure, const AreaD& area, double cycle,
                                             DashMeasure measure)
{
    std::vector<double> distance{0};  // along the figure to each point
    for (size_t i = 1; i < figure.size(); ++i)
        distance.push_back(distance.back() + Distance(figure[i - 1], figure[i], measure));

    // The point at `at` along the figure, and the points after it up to `last`.
    const auto startRun = [&](double at, size_t last) {
        // The start may lie several segments before the area; the corners between are kept, so
        // that the dashes bend where the figure does.
        size_t segment = last;
        while (segment > 0 && distance[segment] > at)
            --segment;
        // Repeated points make a segment of length 0, which has no fraction to compute.
        const double length = distance[segment + 1] - distance[segment];
        std::vector<PointD> run{length > 0
                                    ? Along(figure[segment], figure[segment + 1], (at - distance[segment]) / length)
                                    : figure[segment]};
        for (++segment; segment <= last; ++segment)
            run.push_back(figure[segment]);
        return run;
    };

    std::vector<std::vector<PointD>> runs;
    bool inRun = false;
    for (size_t segment = 0; segment + 1 < figure.size(); ++segment)
    {
        const PointD from = figure[segment], to = figure[segment + 1];
        const std::optional<std::pair<double, double>> part = PartInside(from, to, area);
        if (!part)
        {
            inRun = false;
            continue;
        }
        if (!inRun)
        {
            const double entry = distance[segment] + part->first * (distance[segment + 1] - distance[segment]);
            // With a cycle of 30, an entry at 100 starts the run at 90, out of sight but in step
            // with the dashes.
            runs.push_back(startRun(cycle > 0 ? std::floor(entry / cycle) * cycle : entry, segment));
            inRun = true;
        }
        if (part->second < 1)
        {
            runs.back().push_back(Along(from, to, part->second));
            inRun = false;
        }
        else
            runs.back().push_back(to);
    }
    return runs;
}

// Sutherland and Hodgman: clipped to one edge after another.
std::vector<PointD> ClippedPolygon(std::vector<PointD> polygon, const AreaD& area)
{
    const auto clipTo = [&](auto inside, auto crossing) {
        std::vector<PointD> clipped;
        for (size_t i = 0; i < polygon.size(); ++i)
        {
            // The modulo closes the polygon with the edge from its last point to its first.
            const PointD from = polygon[i], to = polygon[(i + 1) % polygon.size()];
            // The crossing goes in before `to`, which keeps the corners in order. Since the ends
            // lie on different sides, the divisors in atX and atY are not 0.
            if (inside(from) != inside(to))
                clipped.push_back(crossing(from, to));
            if (inside(to))
                clipped.push_back(to);
        }
        polygon = std::move(clipped);
    };
    const auto atX = [](double x) {
        return [x](PointD a, PointD b) {
            const double t = (x - a.x) / (b.x - a.x);
            return PointD{x, a.y + t * (b.y - a.y)};
        };
    };
    const auto atY = [](double y) {
        return [y](PointD a, PointD b) {
            const double t = (y - a.y) / (b.y - a.y);
            return PointD{a.x + t * (b.x - a.x), y};
        };
    };
    clipTo([&](PointD p) { return p.x >= area.left; }, atX(area.left));
    clipTo([&](PointD p) { return p.x <= area.right; }, atX(area.right));
    clipTo([&](PointD p) { return p.y >= area.top; }, atY(area.top));
    clipTo([&](PointD p) { return p.y <= area.bottom; }, atY(area.bottom));
    return polygon;
}

}  // namespace Tessel
