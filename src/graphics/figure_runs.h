// The parts of figures that lie in an area, for drawing only what can show of a figure far larger than the view.
#pragma once

#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Tessel
{
struct PointD
{
    double x, y;
};

struct AreaD
{
    double left, top, right, bottom;
};

// How a pen's dashes advance along a figure: by its length, or by the pixels that it steps along its major axis.
enum class DashMeasure
{
    Length,
    MajorAxis
};

// The part of the segment from a to b inside the area, as fractions of its length; nothing when it misses the area.
std::optional<std::pair<double, double>> PartInside(PointD a, PointD b, const AreaD& area);

// The runs of an open figure that pass through the area. A run starts a whole number of dash cycles along its figure,
// so that its dashes fall where they did; `cycle` is in the figure's units and measure, 0 for a pen without dashes.
std::vector<std::vector<PointD>> RunsThrough(std::span<const PointD> figure, const AreaD& area, double cycle,
                                             DashMeasure measure = DashMeasure::Length);

// The part of a closed polygon inside the area; where parts of it lie apart, edges along the area's border join them.
// Whatever rule fills it, what it covers inside the area is the same as before.
std::vector<PointD> ClippedPolygon(std::vector<PointD> polygon, const AreaD& area);
}  // namespace Tessel
