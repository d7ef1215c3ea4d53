// From layers and positions to rectangles. Everything here is worded for layers that are rows; a horizontal layout is
// the same, transposed.
#include "layout/layered/layered_graph.h"
#include "layout/layered/layered_settings.h"

#include <map>
#include <utility>

namespace
{
constexpr long kUpwardDummyShrink = 100;

void Transpose(std::vector<Rect>& rects)
{
    for (Rect& rect : rects)
        rect = {rect.top, rect.left, rect.bottom, rect.right};
}

// A dummy is as large as the origin of its link, or tiny if the link points up and sizes matter.
void AppendDummyRects(const LayeredGraph& graph, bool ignoreNodeSize, std::vector<Rect>& rects)
{
    for (int link = 0; link < graph.structure.LinkCount(); ++link)
    {
        const int count = graph.chains[link].count;
        if (count == 0)
            continue;
        const auto [origin, destination] = graph.structure.ends[link];
        const bool isTiny = !ignoreNodeSize && graph.nodes[destination].Layer < graph.nodes[origin].Layer;
        const long shrink = isTiny ? kUpwardDummyShrink : 1;
        rects.insert(rects.end(), count, Rect(0, 0, rects[origin].Width() / shrink, rects[origin].Height() / shrink));
    }
}

// The strips between whole positions, each as wide as the nodes on its two sides need in any layer.
class Columns
{
public:
    Columns(const LayeredGraph& graph, const std::vector<Rect>& rects, long nodeDistance)
        : usualWidth(static_cast<float>(nodeDistance)), clearance(static_cast<float>(nodeDistance / 2))
    {
        for (const std::vector<int>& order : graph.Layers)
        {
            std::map<long, Overhang> overhangs;
            for (int node : order)
            {
                const float position = graph.nodes[node].Position;
                overhangs[ColumnOf(position)] = OverhangOf(position, rects[node].Width());
            }
            WidenFor(overhangs);
        }
        LineUp();
    }

    long LeftOf(float position, long nodeWidth) const
    {
        const Column& column = columns.at(ColumnOf(position));
        const float within = position - std::floor(position);
        return Truncate(column.offset - static_cast<float>(nodeWidth / 2) + within * column.width);
    }

private:
    struct Column
    {
        float width;
        float offset = 0;
    };

    // How far a node sticks out of a column of the usual width; negative where it leaves room.
    struct Overhang
    {
        float left;
        float right;
    };

    static long ColumnOf(float position) { return Truncate(std::floor(position)); }

    Overhang OverhangOf(float position, long nodeWidth) const
    {
        const float half = static_cast<float>(nodeWidth) * 0.5f, column = std::floor(position);
        return {half - (position - column) * usualWidth, half - ((1 - position) + column) * usualWidth};
    }

    void Widen(long column, float need)
    {
        float& width = columns.try_emplace(column, Column{usualWidth}).first->second.width;
        width = std::max(width, need);
    }

    void WidenFor(const std::map<long, Overhang>& overhangs)
    {
        for (const auto& [column, own] : overhangs)
        {
            const auto next = overhangs.find(Add(column, 1));
            const float intruding = next == overhangs.end() ? 0 : next->second.left;
            const float covered = usualWidth + std::min(own.left, 0.0f) + std::min(own.right, 0.0f);
            Widen(column, covered + clearance + intruding + own.right);

            // An empty column before the node makes room too, unless it lies before all that are known so far.
            if (column > columns.begin()->first && !overhangs.contains(column - 1))
                Widen(column - 1, clearance + own.left);
        }
    }

    void LineUp()
    {
        float offset = 0;
        int64_t expected = columns.begin()->first;
        for (auto& [number, column] : columns)
        {
            column.offset = offset + static_cast<float>(number - expected) * usualWidth;
            offset = column.offset + column.width;
            expected = int64_t{number} + 1;
        }
    }

    const float usualWidth;
    const float clearance;
    // Sparse, because a large CompactFactor can throw a dummy any distance away.
    std::map<long, Column> columns;
};

void SpaceEvenly(const LayeredGraph& graph, long margin, long nodeDistance, std::vector<Rect>& rects)
{
    for (const std::vector<int>& order : graph.Layers)
    {
        float cursor = static_cast<float>(margin), previous = 0;
        for (int node : order)
        {
            const float position = graph.nodes[node].Position;
            cursor += (position - std::exchange(previous, position)) * static_cast<float>(nodeDistance);
            rects[node] += Point(Truncate(double{cursor} - rects[node].left), 0);
        }
    }
}

void SpaceBySize(const LayeredGraph& graph, long margin, long nodeDistance, std::vector<Rect>& rects)
{
    const Columns columns(graph, rects, nodeDistance);
    for (const std::vector<int>& order : graph.Layers)
    {
        long edge = margin;
        for (int node : order)
        {
            Rect& rect = rects[node];
            long left = columns.LeftOf(graph.nodes[node].Position, rect.Width());
            if (left < Add(edge, nodeDistance / 4))
                left = Add(edge, nodeDistance / 2);
            rect = RectFromXYWH(left, rect.top, rect.Width(), rect.Height());
            edge = rect.right;
        }
    }
}

void StackLayers(const LayeredGraph& graph, long margin, const LayeredSettings& settings, std::vector<Rect>& rects)
{
    double band = margin;
    for (const std::vector<int>& order : graph.Layers)
    {
        long height = 0;
        for (int node : order)
            height = std::max(height, rects[node].Height());

        for (int node : order)
        {
            // Even spacing truncates the distance moved and spacing by size the place, which can differ by a unit.
            Rect& rect = rects[node];
            const double top = band + height * 0.5 - rect.Height() / 2;
            rect += Point(0, settings.IgnoreNodeSize ? Truncate(top - rect.top) : Subtract(Truncate(top), rect.top));
        }
        band += static_cast<double>(settings.LayerDistance) + height;
    }
}
}  // namespace

std::vector<Rect> AssignCoordinates(const LayeredGraph& graph, std::vector<Rect> rects, const LayeredSettings& settings)
{
    AppendDummyRects(graph, settings.IgnoreNodeSize, rects);

    const bool transposed = settings.Orientation != orVertical;
    if (transposed)
        Transpose(rects);

    const auto space = settings.IgnoreNodeSize ? SpaceEvenly : SpaceBySize;
    space(graph, transposed ? settings.YGap : settings.XGap, settings.NodeDistance, rects);
    StackLayers(graph, transposed ? settings.XGap : settings.YGap, settings, rects);

    if (transposed)
        Transpose(rects);
    return rects;
}
