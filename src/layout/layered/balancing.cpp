// The positions of the nodes within each layer, whose order is settled.
#include "layout/layered/layered_graph.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace
{
constexpr int kBalancingPasses = 2;
constexpr double kNearEnough = 0.25001;
constexpr float kHalfStep = 0.5f;

// How far, in sum, a node's neighbours lie to its right.
float GetPull(const LayeredGraph& graph, int node)
{
    const LayeredNodeData& data = graph.nodes[node];
    float pull = 0;
    for (const LayeredNeighbour& neighbour : data.neighbours)
        if (neighbour.pulls)
            pull += graph.nodes[neighbour.node].Position - data.Position;
    return pull;
}

// Moves a node half a step to the right (1) or to the left (-1), and with it the nodes that it touches on that side.
// False, with nothing moved, when somewhere along that row the pulls add up against the direction.
bool Shift(LayeredGraph& graph, std::span<const int> order, int index, int direction)
{
    const auto sign = static_cast<float>(direction);
    const auto position = [&](int at) -> float& { return graph.nodes[order[at]].Position; };
    const int outermost = direction > 0 ? static_cast<int>(order.size()) - 1 : 0;

    int last = index;
    float pull = 0;
    for (; last != outermost && sign * (position(last + direction) - position(last)) <= 1; last += direction)
    {
        pull += GetPull(graph, order[last]);
        if (sign * pull < 0)
            return false;
    }

    for (int at = index; at != last + direction; at += direction)
        position(at) += sign * kHalfStep;
    return true;
}

void MoveToBarycenter(LayeredGraph& graph, std::span<const int> order, int index)
{
    const LayeredNodeData& data = graph.nodes[order[index]];
    const float target = data.GetBarycenter();
    if (std::abs(data.Position - target) < kNearEnough)
        return;

    const int direction = target > data.Position ? 1 : -1;
    while (direction > 0 ? data.Position < target : data.Position > target)
        if (!Shift(graph, order, index, direction))
            return;
}

void BalanceLayer(LayeredGraph& graph, int layer)
{
    const std::vector<int>& order = graph.Layers[layer];
    std::vector<float> pulls(order.size());
    std::ranges::transform(order, pulls.begin(), [&](int node) { return GetPull(graph, node); });
    std::vector<int> turns(order.size());
    std::iota(turns.begin(), turns.end(), 0);
    std::ranges::stable_sort(turns, std::greater(), [&](int index) { return pulls[index]; });

    for (int index : turns)
        MoveToBarycenter(graph, order, index);
    graph.ComputeLowerBarycenters(layer - 1);
    graph.ComputeUpperBarycenters(layer + 1);
}

// Scales the gaps between the dummies of a range that runs outwards from the last real node of a layer.
template <class Iterator>
void CompactOuterDummies(LayeredGraph& graph, Iterator innermost, Iterator end, float factor)
{
    if (innermost == end)
        return;

    float before = graph.nodes[*innermost].Position, after = before;
    for (Iterator dummy = std::next(innermost); dummy != end; ++dummy)
    {
        float& position = graph.nodes[*dummy].Position;
        after += (position - before) * factor;
        before = std::exchange(position, after);
    }
}
}  // namespace

void BalancePositions(LayeredGraph& graph)
{
    for (int pass = 0; pass < kBalancingPasses; ++pass)
    {
        for (int layer = graph.LayerCount() - 2; layer >= 0; --layer)
            BalanceLayer(graph, layer);
        for (int layer = 1; layer < graph.LayerCount(); ++layer)
            BalanceLayer(graph, layer);
    }

    float least = 0;
    for (const LayeredNodeData& data : graph.nodes)
        least = std::min(least, data.Position);
    for (LayeredNodeData& data : graph.nodes)
        data.Position -= least;
}

void ApplyCompactFactor(LayeredGraph& graph, float factor)
{
    const auto isDummy = [&](int node) { return graph.IsDummy(node); };
    for (const std::vector<int>& order : graph.Layers)
    {
        const auto firstReal = std::find_if_not(order.begin(), order.end(), isDummy);
        const auto lastReal = std::find_if_not(order.rbegin(), order.rend(), isDummy);
        CompactOuterDummies(graph, std::reverse_iterator(firstReal), order.rend(), factor);
        CompactOuterDummies(graph, lastReal.base(), order.end(), factor);
    }
}
