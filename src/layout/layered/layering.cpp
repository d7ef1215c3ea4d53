// Which layer each node goes into.
#include "layout/layered/layered_graph.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace
{
constexpr size_t kMostNodesLeftUnsplit = 50;
constexpr size_t kLayersOfFullWidth = 10;

void AppendToLayer(LayeredGraph& graph, int node, int layer)
{
    if (layer == graph.LayerCount())
        graph.Layers.emplace_back();
    graph.Layers[layer].push_back(node);
    graph.nodes[node].Layer = layer;
}

// Puts those neighbours of a node that have no layer yet into the layers next to its own, and appends them to `placed`.
void PlaceNeighbours(LayeredGraph& graph, int node, std::vector<int>& placed)
{
    const auto place = [&](int neighbour, int layer) {
        if (graph.nodes[neighbour].Layer != kNoLayer)
            return;
        AppendToLayer(graph, neighbour, std::clamp(layer, 0, graph.LayerCount() - 1));
        placed.push_back(neighbour);
    };

    const int layer = graph.nodes[node].Layer;
    for (const Step& step : graph.structure.outgoing[node])
        if (graph.TakesPart(step))
            place(step.node, layer + 1);
    // Backwards the walk also follows links that do not take part.
    for (const Step& step : graph.structure.incoming[node])
        if (graph.NodeTakesPart(step.node))
            place(step.node, layer - 1);
}

// Moves candidates, in their order, to the end of the next layer for as long as their own has more than `keep` nodes.
void MoveDown(LayeredGraph& graph, int layer, std::span<const int> candidates, size_t keep)
{
    const size_t surplus = graph.Layers[layer].size() - keep;
    for (int node : candidates.first(std::min(surplus, candidates.size())))
        AppendToLayer(graph, node, layer + 1);
    std::erase_if(graph.Layers[layer], [&](int node) { return graph.nodes[node].Layer != layer; });
}

// How many more of a node's links end in its own layer or above than below.
int BalanceOf(const LayeredGraph& graph, int node)
{
    int balance = 0;
    for (const Adjacency* side : {&graph.structure.outgoing, &graph.structure.incoming})
        for (const Step& step : (*side)[node])
            if (graph.NodeTakesPart(step.node))
                balance += graph.nodes[node].Layer < graph.nodes[step.node].Layer ? -1 : 1;
    return balance;
}

// The nodes of one layer by balance, kept up to date as nodes move down, so that a large layer is split in one pass
// rather than by weighing all of it again for every move. A move changes only the balances of its neighbours.
class SplitCandidates
{
public:
    SplitCandidates(const LayeredGraph& graph, int layer, std::vector<int>& balances)
        : graph(graph), layer(layer), order(graph.Layers[layer]), balances(balances)
    {
        for (int position = 0; position < std::ssize(order); ++position)
        {
            positions.emplace(order[position], position);
            balances[order[position]] = BalanceOf(graph, order[position]);
            Enter(position);
        }
    }

    // The last node of each positive balance, the greatest balance first, but no more than `most`.
    std::vector<int> Take(size_t most) const
    {
        std::vector<int> candidates;
        for (auto entry = byBalance.begin(); entry != byBalance.end() && candidates.size() < most; ++entry)
            candidates.push_back(order[*entry->second.rbegin()]);
        return candidates;
    }

    // After the node has gone to the next layer.
    void NoteMoved(int node)
    {
        Leave(positions.at(node));
        if (!graph.NodeTakesPart(node))
            return;
        // Each link between the two now leads down from the neighbour, where it led to its own layer.
        for (const Adjacency* side : {&graph.structure.outgoing, &graph.structure.incoming})
            for (const Step& step : (*side)[node])
                if (step.node != kNoNode && graph.nodes[step.node].Layer == layer)
                {
                    const int position = positions.at(step.node);
                    Leave(position);
                    balances[step.node] -= 2;
                    Enter(position);
                }
    }

private:
    void Enter(int position)
    {
        if (const int balance = balances[order[position]]; balance > 0)
            byBalance[balance].insert(position);
    }

    void Leave(int position)
    {
        const int balance = balances[order[position]];
        if (balance <= 0)
            return;
        const auto entry = byBalance.find(balance);
        entry->second.erase(position);
        if (entry->second.empty())
            byBalance.erase(entry);
    }

    const LayeredGraph& graph;
    const int layer;
    const std::vector<int> order;  // the layer as it was
    std::vector<int>& balances;    // by node
    std::unordered_map<int, int> positions;
    std::map<int, std::set<int>, std::greater<>> byBalance;  // positions in `order`, for the balances above zero
};
}  // namespace

void AssignLayers(LayeredGraph& graph, std::span<const int> spine)
{
    for (int node : spine)
        AppendToLayer(graph, node, graph.LayerCount());

    // Depth first; the next node to visit is the last.
    std::vector<int> pending(spine.rbegin(), spine.rend());
    while (!pending.empty())
    {
        const int node = pending.back();
        pending.pop_back();
        const auto waiting = std::ssize(pending);
        PlaceNeighbours(graph, node, pending);
        std::reverse(pending.begin() + waiting, pending.end());
    }
}

// Here and below, moving a node down changes nothing for the layers above it, so one walk from the top is enough.
void SplitLargeLayers(LayeredGraph& graph)
{
    size_t total = 0;
    for (const auto& layer : graph.Layers)
        total += layer.size();
    if (total <= kMostNodesLeftUnsplit)
        return;

    const size_t limit = total / kLayersOfFullWidth;
    std::vector<int> balances(graph.nodes.size());
    for (int layer = 0; layer < graph.LayerCount(); ++layer)
    {
        if (graph.Layers[layer].size() <= limit)
            continue;
        SplitCandidates weighed(graph, layer, balances);
        for (size_t size = graph.Layers[layer].size(); size > limit;)
        {
            const std::vector<int> candidates = weighed.Take(size - limit);
            if (candidates.empty())
                break;
            for (int node : candidates)
            {
                AppendToLayer(graph, node, layer + 1);
                weighed.NoteMoved(node);
            }
            size -= candidates.size();
        }
        std::erase_if(graph.Layers[layer], [&](int node) { return graph.nodes[node].Layer != layer; });
    }
}

void ResolveLinksInsideLayers(LayeredGraph& graph)
{
    std::vector<int> listedIn(graph.nodes.size(), kNoLayer);
    for (int layer = 0; layer < graph.LayerCount(); ++layer)
    {
        std::vector<int> destinations;
        for (int node : graph.Layers[layer])
            for (const Step& step : graph.structure.outgoing[node])
                if (graph.TakesPart(step) && graph.nodes[step.node].Layer == layer &&
                    std::exchange(listedIn[step.node], layer) != layer)
                    destinations.push_back(step.node);
        MoveDown(graph, layer, destinations, 1);
    }
}
