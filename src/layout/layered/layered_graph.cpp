#include "layout/layered/layered_graph.h"

#include <tuple>

namespace
{
// The mean position of a node's neighbours in a layer, and their number.
std::pair<float, int> BarycenterIn(const LayeredGraph& graph, int node, int layer)
{
    float sum = 0;
    int count = 0;
    for (const LayeredNeighbour& neighbour : graph.nodes[node].neighbours)
        if (const LayeredNodeData& other = graph.nodes[neighbour.node]; neighbour.attracts && other.Layer == layer)
        {
            sum += other.Position;
            ++count;
        }
    return {count > 0 ? sum / static_cast<float>(count) : 0, count};
}
}  // namespace

float LayeredNodeData::GetBarycenter() const
{
    if (UpperCount > 0 && LowerCount > 0)
        return (LowerBarycenter + UpperBarycenter) * 0.5f;
    return UpperCount > 0 ? UpperBarycenter : LowerBarycenter;
}

LayeredGraph::LayeredGraph(const Digraph& structure, std::vector<bool> nodesTakingPart,
                           std::vector<bool> linksTakingPart)
    : structure(structure), nodesTakingPart(std::move(nodesTakingPart)), linksTakingPart(std::move(linksTakingPart)),
      nodes(structure.NodeCount()), chains(structure.LinkCount())
{}

void LayeredGraph::NumberPositions(int layer)
{
    int index = 0;
    for (int node : Layers[layer])
        nodes[node].Position = static_cast<float>(index++);
}

void LayeredGraph::ComputeUpperBarycenters(int layer)
{
    if (layer > 0 && layer < LayerCount())
        for (int node : Layers[layer])
            std::tie(nodes[node].UpperBarycenter, nodes[node].UpperCount) = BarycenterIn(*this, node, layer - 1);
}

void LayeredGraph::ComputeLowerBarycenters(int layer)
{
    if (layer >= 0 && layer < LayerCount() - 1)
        for (int node : Layers[layer])
            std::tie(nodes[node].LowerBarycenter, nodes[node].LowerCount) = BarycenterIn(*this, node, layer + 1);
}
