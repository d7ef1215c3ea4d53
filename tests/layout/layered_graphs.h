// Layered graphs built by hand, for the tests of the phases of the layered layout.
#pragma once

#include "layout/layered/layered_graph.h"

#include <numeric>

// Every node and link takes part, the nodes in the layers given; the positions are the indexes in the layers. Links
// that span layers get their dummy nodes.
inline LayeredGraph Layered(const Digraph& structure, std::vector<std::vector<int>> layers)
{
    LayeredGraph graph(structure, std::vector<bool>(structure.NodeCount(), true),
                       std::vector<bool>(structure.LinkCount(), true));
    for (int layer = 0; layer < static_cast<int>(layers.size()); ++layer)
        for (int node : layers[layer])
            graph.nodes[node].Layer = layer;
    graph.Layers = std::move(layers);
    InsertDummyNodes(graph, std::vector<bool>(structure.NodeCount(), false));
    return graph;
}

inline std::vector<int> Range(int first, int count)
{
    std::vector<int> nodes(count);
    std::iota(nodes.begin(), nodes.end(), first);
    return nodes;
}
