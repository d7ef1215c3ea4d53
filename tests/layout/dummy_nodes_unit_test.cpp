// Where the dummy nodes of a link that spans several layers are put, worked out by hand on a graph of four layers:
// 0 1 2 in the first, 3 4 in the second, 5 6 in the third and 7 8 in the last. The dummies are numbered from 9 on.
#include "layout/layered_graphs.h"

#include <gtest/gtest.h>

namespace
{
const std::vector<std::vector<int>> kLayers = {{0, 1, 2}, {3, 4}, {5, 6}, {7, 8}};
}  // namespace

// From 2 (place 2) down to 7 (place 0) the slope is -2/3 a layer: the dummies go to the integer parts of 2 - 2/3 and
// 2 - 4/3, places 1 and 0. Up from 7 to 2 the slope is applied from the upper end as well, 0 + 2/3 x 2 in the third
// layer and 0 + 2/3 in the second: places 1 and 0, the first dummy being the one next to the origin. From 2 down to 8
// both ends are the last of their layers, and so are the dummies.
TEST(DummyNodes, ALongLinkGetsADummyInEachLayerThatItCrossesAtThePlaceOfItsSlope)
{
    const struct
    {
        const char* name;
        LinkEnds link;
        std::vector<int> second, third;
        std::vector<std::pair<int, int>> chain;  // the neighbours of the dummies, 9 and 10
    } cases[] = {
        {"down", {2, 7}, {3, 9, 4}, {10, 5, 6}, {{2, 10}, {9, 7}}},
        {"up", {7, 2}, {10, 3, 4}, {5, 9, 6}, {{7, 10}, {9, 2}}},
        {"between the last nodes", {2, 8}, {3, 4, 9}, {5, 6, 10}, {{2, 10}, {9, 8}}},
    };
    for (const auto& [name, link, second, third, chain] : cases)
    {
        const Digraph structure(9, {link});
        const LayeredGraph graph = Layered(structure, kLayers);
        EXPECT_EQ(graph.chains[0].first, 9) << name;
        EXPECT_EQ(graph.chains[0].count, 2) << name;
        EXPECT_EQ(graph.Layers[1], second) << name;
        EXPECT_EQ(graph.Layers[2], third) << name;
        for (int dummy : {9, 10})
        {
            const std::vector<LayeredNeighbour>& neighbours = graph.nodes[dummy].neighbours;
            ASSERT_EQ(neighbours.size(), 2u) << name;
            EXPECT_EQ(std::pair(neighbours[0].node, neighbours[1].node), chain[dummy - 9]) << name << ", " << dummy;
        }
        // The ends see the chain instead of each other.
        EXPECT_EQ(graph.nodes[link.origin].neighbours[0].node, 9) << name;
        EXPECT_EQ(graph.nodes[link.destination].neighbours[0].node, 10) << name;
    }
}

// A link to the next layer, or within a layer, needs no dummy.
TEST(DummyNodes, AShortLinkGetsNone)
{
    const Digraph structure(9, {{0, 3}, {3, 4}, {8, 6}});
    const LayeredGraph graph = Layered(structure, kLayers);
    EXPECT_EQ(graph.nodes.size(), 9u);
    EXPECT_EQ(graph.Layers, kLayers);
    for (const DummyChain& chain : graph.chains)
        EXPECT_EQ(chain.count, 0);
}
