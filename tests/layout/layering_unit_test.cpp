// Splitting large layers, held against the plain walk that weighs the whole layer again before every move.
#include "layout/layered/layered_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace
{
// Both limits must agree with those that SplitLargeLayers works by, or the two walks part.
constexpr size_t kMostNodesLeftUnsplit = 50;
constexpr size_t kLayersOfFullWidth = 10;

// Counts a link to a neighbour in a lower layer as -1 and one to a neighbour above or in the same
// layer as +1, whichever way the link points: two neighbours above and one below give 1. Only the
// node at the far end is asked whether it takes part, so a link that takes no part counts too.
int BalanceOf(const LayeredGraph& graph, int node)
{
    int balance = 0;
    for (const Adjacency* side : {&graph.structure.outgoing, &graph.structure.incoming})
        for (const Step& step : (*side)[node])
            if (graph.NodeTakesPart(step.node))
                balance += graph.nodes[node].Layer < graph.nodes[step.node].Layer ? -1 : 1;
    return balance;
}

// Goes down the layers and hands the surplus of each to the next, adding a layer at the bottom
// when there is none. The loop reads LayerCount afresh each time, so added layers are split as
// well.
void PlainSplit(LayeredGraph& graph)
{
    size_t total = 0;
    for (const auto& layer : graph.Layers)
        total += layer.size();
    if (total <= kMostNodesLeftUnsplit)
        return;

    const size_t limit = total / kLayersOfFullWidth;
    for (int layer = 0; layer < graph.LayerCount(); ++layer)
        while (graph.Layers[layer].size() > limit)
        {
            std::map<int, int, std::greater<>> byBalance;
            // A later node with the same balance replaces the earlier one, so a turn moves at most
            // one node for each balance, the last in the layer. With balances 1, 3, 1 it can move
            // the second node and then the third.
            for (int node : graph.Layers[layer])
                if (const int balance = BalanceOf(graph, node); balance > 0)
                    byBalance[balance] = node;
            // Without a positive balance nothing can move, and the layer stays over the limit; the
            // loop would not end otherwise.
            if (byBalance.empty())
                break;

            size_t surplus = graph.Layers[layer].size() - limit;
            for (auto entry = byBalance.begin(); entry != byBalance.end() && surplus > 0; ++entry, --surplus)
            {
                if (layer + 1 == graph.LayerCount())
                    graph.Layers.emplace_back();
                graph.Layers[layer + 1].push_back(entry->second);
                graph.nodes[entry->second].Layer = layer + 1;
            }
            // The moved nodes leave only now, and the rest keep their order. The next turn weighs
            // again, since a move can change the balance of neighbours that stay.
            std::erase_if(graph.Layers[layer], [&](int node) { return graph.nodes[node].Layer != layer; });
        }
}

// Hubs with many leaves, links among the leaves (some doubled, some loops, some with a free end), and nodes and links
// that take no part.
Digraph RandomStars(std::mt19937& random, int nodeCount)
{
    std::vector<LinkEnds> links;
    const int hubs = 1 + static_cast<int>(random() % 3);
    for (int node = hubs; node < nodeCount; ++node)
        links.push_back({static_cast<int>(random() % hubs), node});
    for (int extra = static_cast<int>(random() % nodeCount); extra > 0; --extra)
    {
        const int origin = static_cast<int>(random() % nodeCount);
        const int destination = random() % 20 ? static_cast<int>(random() % nodeCount) : kNoNode;
        for (int copies = random() % 5 ? 1 : 2; copies > 0; --copies)
            links.push_back({origin, destination});
    }
    return Digraph(nodeCount, std::move(links));
}

std::vector<bool> SomeFalse(std::mt19937& random, size_t count, unsigned oneIn)
{
    std::vector<bool> flags(count, true);
    // Starts at 1 because node 0 is the spine of the comparison and must take part.
    for (size_t index = 1; index < count; ++index)
        flags[index] = random() % oneIn != 0;
    return flags;
}
}  // namespace

TEST(Layering, SplittingKeepsTheOrderOfThePlainWalk)
{
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round)
    {
        // Gives 40 to 439 nodes, so that rounds can fall on either side of the threshold of 50.
        const Digraph structure = RandomStars(random, 40 + static_cast<int>(random() % 400));
        const auto nodes = SomeFalse(random, structure.NodeCount(), 30);
        const auto links = SomeFalse(random, structure.LinkCount(), 10);
        LayeredGraph fast(structure, nodes, links), plain(structure, nodes, links);
        const int spine[] = {0};
        AssignLayers(fast, spine);
        AssignLayers(plain, spine);

        SplitLargeLayers(fast);
        PlainSplit(plain);
        ASSERT_EQ(fast.Layers, plain.Layers) << "round " << round;
        for (int node = 0; node < structure.NodeCount(); ++node)
            ASSERT_EQ(fast.nodes[node].Layer, plain.nodes[node].Layer) << "round " << round << ", node " << node;
    }
}

TEST(Layering, AStarSpreadsOverTenLayersOfEqualWidth)
{
    std::vector<LinkEnds> links;
    for (int leaf = 1; leaf <= 100; ++leaf)
        links.push_back({0, leaf});
    const Digraph structure(101, std::move(links));
    LayeredGraph graph(structure, std::vector<bool>(101, true), std::vector<bool>(100, true));
    const int spine[] = {0, 1};
    AssignLayers(graph, spine);
    SplitLargeLayers(graph);

    // Every leaf weighs the same, so the last one moves each time and a layer reverses what it takes from the one
    // above.
    ASSERT_EQ(graph.LayerCount(), 11);
    EXPECT_EQ(graph.Layers[0], std::vector{0});
    EXPECT_EQ(graph.Layers[1], (std::vector{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The leaves 100 down to 11 arrive in that order. The first ten stay, and 11, now the last,
    // moves on first, so the third layer begins with it.
    EXPECT_EQ(graph.Layers[2], (std::vector{100, 99, 98, 97, 96, 95, 94, 93, 92, 91}));
    EXPECT_EQ(graph.Layers[3], (std::vector{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
    EXPECT_EQ(graph.Layers[10], (std::vector{60, 59, 58, 57, 56, 55, 54, 53, 52, 51}));
}
