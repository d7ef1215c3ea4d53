// The positions that balancing gives two layers, on graphs whose outcome can be followed by hand.
#include "layout/layered_graphs.h"

#include <gtest/gtest.h>

namespace
{
void ComputeBarycenters(LayeredGraph& graph)
{
    for (int layer = 0; layer < graph.LayerCount(); ++layer)
    {
        graph.ComputeUpperBarycenters(layer);
        graph.ComputeLowerBarycenters(layer);
    }
}
}  // namespace

// The hub goes to the middle of its leaves. Then the first leaf pulls the row one step to the right before the pulls on
// its right outweigh it, and the last few pull it back two: the row ends one step left of where it began, and the hub
// follows. A second pass does the same, and the whole is then moved right by two. The larger stars walk rows longer
// than a walk goes by itself, and the largest sums past what a float holds exactly.
TEST(Balancing, AStarEndsWithItsLeavesInARowAndItsHubRightOfTheMiddle)
{
    for (const int leaves : {4, 7, 300, 10000})
    {
        std::vector<LinkEnds> links;
        for (int leaf = 1; leaf <= leaves; ++leaf)
            links.push_back({0, leaf});
        const Digraph structure(leaves + 1, std::move(links));
        LayeredGraph graph = Layered(structure, {{0}, Range(1, leaves)});
        ComputeBarycenters(graph);

        BalancePositions(graph);
        EXPECT_EQ(graph.nodes[0].Position, static_cast<float>(leaves + 1) / 2) << leaves << " leaves";
        for (int leaf = 1; leaf <= leaves; ++leaf)
            ASSERT_EQ(graph.nodes[leaf].Position, static_cast<float>(leaf - 1)) << leaves << " leaves, leaf " << leaf;
    }
}

// Two rows of a lattice, joined by rungs, with the lower row shifted. The upper row's first node pulls the whole row
// along in half steps, as every node pulls the same way, until each sits above its partner; shifted to the left, the
// nodes move one by one. Nothing is left below zero.
TEST(Balancing, TheRowsOfALatticeComeToLieAboveEachOther)
{
    constexpr int kWidth = 1000;
    for (const int shift : {7, -7})
    {
        std::vector<LinkEnds> links;
        for (int node = 0; node < kWidth; ++node)
            links.push_back({node, kWidth + node});
        const Digraph structure(2 * kWidth, std::move(links));
        LayeredGraph graph = Layered(structure, {Range(0, kWidth), Range(kWidth, kWidth)});
        for (int node = kWidth; node < 2 * kWidth; ++node)
            graph.nodes[node].Position += static_cast<float>(shift);
        ComputeBarycenters(graph);

        BalancePositions(graph);
        for (int node = 0; node < kWidth; ++node)
        {
            const auto expected = static_cast<float>(node + std::max(shift, 0));
            ASSERT_EQ(graph.nodes[node].Position, expected) << "shift " << shift << ", node " << node;
            ASSERT_EQ(graph.nodes[kWidth + node].Position, expected) << "shift " << shift << ", node " << node;
        }
    }
}

// A row of 400 nodes that touch, each pulled by a partner of its own in the next layer and drawn to its own place by
// another; the partners keep still. Only the outermost node on one side is drawn inwards, by five steps. Walking
// inwards from it, its first 144 nodes pull its way by 1 each; the next 16 pull against it by 10 each, so the sum turns
// against the mover at the 15th of them, and nothing moves, although the 48 nodes beyond pull its way by more than
// that.
TEST(Balancing, APullThatTurnsDeepAlongTheRowHoldsItsNodesBack)
{
    constexpr int kWidth = 400;
    for (const int direction : {-1, 1})
    {
        // In walking order from the mover: how far each node's partner lies the mover's way.
        std::vector<float> pulls(kWidth, 1);
        std::fill_n(pulls.begin() + 144, 16, -10.0f);
        std::fill_n(pulls.begin() + 160, 48, 10.0f);

        const Digraph structure(3 * kWidth, {});
        LayeredGraph graph(structure, std::vector<bool>(3 * kWidth, true), {});
        graph.Layers = {Range(0, kWidth), Range(kWidth, 2 * kWidth)};
        for (int step = 0; step < kWidth; ++step)
        {
            const int node = direction < 0 ? kWidth - 1 - step : step, puller = kWidth + node,
                      target = 2 * kWidth + node;
            const auto position = static_cast<float>(node);
            graph.nodes[node] = {.Layer = 0, .Position = position};
            graph.nodes[node].neighbours = {{.node = puller, .attracts = false}, {.node = target, .pulls = false}};
            const float pulled = position + static_cast<float>(direction) * pulls[step];
            graph.nodes[puller] = {.Layer = 1, .Position = pulled, .LowerBarycenter = pulled};
            const float wanted = step == 0 ? position + 5.0f * static_cast<float>(direction) : position;
            graph.nodes[target] = {.Layer = 1, .Position = wanted, .LowerBarycenter = wanted};
        }
        graph.ComputeLowerBarycenters(0);

        BalancePositions(graph);
        // Walking to the left, the partner of the first node lies one step below zero, and everything moves up by that.
        const int raised = direction < 0 ? 1 : 0;
        for (int node = 0; node < kWidth; ++node)
            ASSERT_EQ(graph.nodes[node].Position, static_cast<float>(node + raised))
                << "direction " << direction << ", node " << node;
    }
}
