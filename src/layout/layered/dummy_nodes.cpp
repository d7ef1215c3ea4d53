// Breaks the links that span several layers, so that every piece joins two layers next to each other.
#include "layout/layered/layered_graph.h"

#include <algorithm>

namespace
{
bool IsLastInLayer(const LayeredGraph& graph, int node) { return graph.Layers[graph.nodes[node].Layer].back() == node; }

void InsertDummy(LayeredGraph& graph, int layer, long wantedIndex)
{
    std::vector<int>& order = graph.Layers[layer];
    const auto index = std::clamp<ptrdiff_t>(wantedIndex, 0, std::ssize(order));
    order.insert(order.begin() + index, static_cast<int>(graph.nodes.size()));
    graph.nodes.emplace_back().Layer = layer;
}

// Looked up, since every dummy that is inserted shifts the nodes behind it.
float IndexInLayer(const LayeredGraph& graph, int node)
{
    const std::vector<int>& order = graph.Layers[graph.nodes[node].Layer];
    return static_cast<float>(std::ranges::find(order, node) - order.begin());
}

DummyChain InsertChain(LayeredGraph& graph, LinkEnds ends)
{
    const int from = graph.nodes[ends.origin].Layer, to = graph.nodes[ends.destination].Layer;
    const int span = std::abs(to - from);
    if (span < 2)
        return {};

    const DummyChain chain{static_cast<int>(graph.nodes.size()), span - 1};
    const float start = IndexInLayer(graph, ends.origin);
    const float slope = (IndexInLayer(graph, ends.destination) - start) / static_cast<float>(span);
    const bool staysLast = IsLastInLayer(graph, ends.origin) && IsLastInLayer(graph, ends.destination);
    const int direction = Sign(to - from);
    for (int layer = from + direction; layer != to; layer += direction)
    {
        // The slope is applied from the upper end, also when that is the destination.
        const auto depth = static_cast<float>(layer - std::min(from, to));
        InsertDummy(graph, layer, staysLast ? INT32_MAX : Truncate(depth * slope + start));
    }
    return chain;
}

void ConnectDummies(LayeredGraph& graph, const DummyChain& chain, LinkEnds ends)
{
    for (int dummy = chain.first; dummy < chain.first + chain.count; ++dummy)
        graph.nodes[dummy].neighbours = {{dummy == chain.first ? ends.origin : dummy - 1},
                                         {dummy == chain.Last() ? ends.destination : dummy + 1}};
}

// A link that does not take part still pulls at both its nodes and attracts its destination. A link on a row does not
// pull at its table.
void ConnectNode(LayeredGraph& graph, int node, bool centerIsOnRow)
{
    std::vector<LayeredNeighbour>& neighbours = graph.nodes[node].neighbours;
    for (const Step& step : graph.structure.outgoing[node])
    {
        const bool takesPart = graph.linksTakingPart[step.link];
        if (const DummyChain& chain = graph.chains[step.link]; chain.count > 0)
            neighbours.push_back({.node = chain.first, .pulls = !centerIsOnRow});
        else if (graph.NodeTakesPart(step.node))
            neighbours.push_back(
                {.node = step.node, .crosses = takesPart, .attracts = takesPart, .pulls = step.row == kWholeTable});
    }
    for (const Step& step : graph.structure.incoming[node])
        if (const DummyChain& chain = graph.chains[step.link]; graph.NodeTakesPart(step.node))
            neighbours.push_back({.node = chain.count > 0 ? chain.Last() : step.node,
                                  .crosses = graph.linksTakingPart[step.link],
                                  .pulls = step.row == kWholeTable});
}
}  // namespace

void InsertDummyNodes(LayeredGraph& graph, const std::vector<bool>& centerIsOnRow)
{
    for (int link = 0; link < graph.structure.LinkCount(); ++link)
    {
        const LinkEnds ends = graph.structure.ends[link];
        if (!graph.linksTakingPart[link] || !graph.NodeTakesPart(ends.origin) || !graph.NodeTakesPart(ends.destination))
            continue;
        graph.chains[link] = InsertChain(graph, ends);
        ConnectDummies(graph, graph.chains[link], ends);
    }

    for (int node = 0; node < graph.structure.NodeCount(); ++node)
        ConnectNode(graph, node, centerIsOnRow[node]);
    for (int layer = 0; layer < graph.LayerCount(); ++layer)
        graph.NumberPositions(layer);
}
