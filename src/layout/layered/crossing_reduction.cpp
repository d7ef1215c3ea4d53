// The order of the nodes within each layer: barycenter sweeps first, then exchanges of neighbours.
#include "layout/layered/layered_graph.h"

namespace
{
constexpr int kMaxBarycenterPasses = 4;
constexpr double kEqualBarycenters = 1e-5;

struct SortKey
{
    bool GoesBefore(const SortKey& other) const
    {
        if (std::abs(barycenter - other.barycenter) < kEqualBarycenters)
            return neighbourCount < other.neighbourCount;
        return barycenter < other.barycenter;
    }

    int node;
    float barycenter;
    int neighbourCount;
};

// True when the order changed. The tolerance makes the comparison unfit for the standard sorts, so this inserts.
bool SortLayer(LayeredGraph& graph, int layer)
{
    graph.ComputeUpperBarycenters(layer);
    graph.ComputeLowerBarycenters(layer);

    std::vector<int>& order = graph.Layers[layer];
    std::vector<SortKey> sorted(order.size());
    bool changed = false;
    for (size_t index = 0; index < order.size(); ++index)
    {
        const LayeredNodeData& data = graph.nodes[order[index]];
        const SortKey key{order[index], data.GetBarycenter(), data.UpperCount + data.LowerCount};
        size_t place = index;
        for (; place > 0 && key.GoesBefore(sorted[place - 1]); --place)
            sorted[place] = sorted[place - 1];
        sorted[place] = key;
        changed |= place != index;
    }

    std::ranges::transform(sorted, order.begin(), &SortKey::node);
    graph.NumberPositions(layer);
    return changed;
}

// Calls `action` with the index of each node in `layer` to which a link that can cross leads from `node`.
template <class Action>
void ForEachLinkInto(const LayeredGraph& graph, int node, int layer, Action action)
{
    for (const LayeredNeighbour& neighbour : graph.nodes[node].neighbours)
        if (const LayeredNodeData& other = graph.nodes[neighbour.node]; neighbour.crosses && other.Layer == layer)
            action(static_cast<int>(other.Position));
}

// Counts marks on the indexes of a layer in logarithmic time: a Fenwick tree, mirrored to sum towards the end.
class IndexTally
{
public:
    explicit IndexTally(size_t size) : sums(size + 1) {}

    void Mark(int index)
    {
        for (; index > 0; index -= index & -index)
            ++sums[index];
    }

    int CountAfter(int index) const
    {
        int count = 0;
        for (++index; index < std::ssize(sums); index += index & -index)
            count += sums[index];
        return count;
    }

private:
    std::vector<int> sums;
};
}  // namespace

int64_t CountCrossings(const LayeredGraph& graph, int layer, int otherLayer)
{
    if (otherLayer < 0 || otherLayer >= graph.LayerCount())
        return 0;

    IndexTally earlierEnds(graph.Layers[otherLayer].size());
    int64_t crossings = 0;
    for (int node : graph.Layers[layer])
    {
        ForEachLinkInto(graph, node, otherLayer, [&](int end) { crossings += earlierEnds.CountAfter(end); });
        ForEachLinkInto(graph, node, otherLayer, [&](int end) { earlierEnds.Mark(end); });
    }
    return crossings;
}

namespace
{
// How many more crossings there are among the links into `otherLayer` once two neighbours have changed places.
int64_t CrossingsAddedBySwap(const LayeredGraph& graph, int left, int right, int otherLayer)
{
    int64_t added = 0;
    ForEachLinkInto(graph, left, otherLayer, [&](int leftEnd) {
        ForEachLinkInto(graph, right, otherLayer, [&](int rightEnd) { added += Sign(rightEnd - leftEnd); });
    });
    return added;
}

struct SwapPass
{
    bool downward;
    bool acceptsTies;
};

// The passes repeat in this order.
constexpr SwapPass kSwapPasses[] = {
    {.downward = true, .acceptsTies = false},
    {.downward = false, .acceptsTies = true},
    {.downward = false, .acceptsTies = true},
    {.downward = true, .acceptsTies = true},
};

// Crossings towards the layer that the pass comes from count double.
void SwapPairsInLayer(LayeredGraph& graph, int layer, SwapPass pass)
{
    const int behind = pass.downward ? layer - 1 : layer + 1, ahead = pass.downward ? layer + 1 : layer - 1;
    std::vector<int>& order = graph.Layers[layer];
    int64_t cost = 2 * CountCrossings(graph, layer, behind) + CountCrossings(graph, layer, ahead);

    bool changed = false;
    for (size_t index = 0; index + 1 < order.size() && cost > 0; ++index)
    {
        int &left = order[index], &right = order[index + 1];
        const int64_t added =
            2 * CrossingsAddedBySwap(graph, left, right, behind) + CrossingsAddedBySwap(graph, left, right, ahead);
        if (added > 0 || (added == 0 && !pass.acceptsTies))
            continue;
        std::swap(graph.nodes[left].Position, graph.nodes[right].Position);
        std::swap(left, right);
        cost += added;
        changed = true;
    }

    if (changed)
    {
        graph.ComputeUpperBarycenters(layer + 1);
        graph.ComputeLowerBarycenters(layer - 1);
    }
}
}  // namespace

void ReduceCrossings(LayeredGraph& graph, const std::function<void()>& onSweep)
{
    bool changed = true;
    for (int pass = 0; pass < kMaxBarycenterPasses && changed; ++pass)
    {
        changed = false;
        onSweep();
        for (int layer = graph.LayerCount() - 2; layer >= 0; --layer)
            changed |= SortLayer(graph, layer);
        onSweep();
        for (int layer = 1; layer < graph.LayerCount(); ++layer)
            changed |= SortLayer(graph, layer);
    }
}

void SwapAdjacentPairs(LayeredGraph& graph, long iterations, const std::function<void()>& onSweep)
{
    const int layerCount = graph.LayerCount();
    if (layerCount == 1)
        return;

    // There is one pass more than there are iterations.
    for (long iteration = 0; iteration <= iterations; ++iteration)
    {
        onSweep();
        const SwapPass pass = kSwapPasses[iteration % std::ssize(kSwapPasses)];
        for (int visited = 0; visited < layerCount; ++visited)
            SwapPairsInLayer(graph, pass.downward ? visited : layerCount - 1 - visited, pass);
    }
}
