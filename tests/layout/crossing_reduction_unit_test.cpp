// Crossings between two layers, and the orders that the sweeps and the exchanges give, on graphs small enough to follow
// by hand.
#include "layout/layered_graphs.h"

#include <gtest/gtest.h>

namespace
{
// A rung from each node of the upper row to the node below it: i to 4 + i.
const Digraph kLadder(8, {{0, 4}, {1, 5}, {2, 6}, {3, 7}});

// Every node of the upper layer linked to every node of the lower one.
Digraph Complete(int upper, int lower)
{
    std::vector<LinkEnds> links;
    for (int origin = 0; origin < upper; ++origin)
        for (int destination = upper; destination < upper + lower; ++destination)
            links.push_back({origin, destination});
    return Digraph(upper + lower, std::move(links));
}

void Ignore() {}
}  // namespace

// Two links cross when their ends lie in opposite orders. A ladder whose lower row is reversed has all of its 4 x 3 / 2
// pairs of rungs crossed, and one with two rungs exchanged only that pair. In K2,2 the two links that share no end
// cross whatever the order: 1; in K3,3 each pair of upper nodes crosses once with each pair of lower ones: 3 x 3.
// Links that share an end never cross, and the count is the same from either layer.
TEST(CrossingReduction, CountsEachPairOfCrossedLinksOnce)
{
    const Digraph k22 = Complete(2, 2), k33 = Complete(3, 3);
    const struct
    {
        const char* name;
        const Digraph& structure;
        std::vector<std::vector<int>> layers;
        int64_t crossings;
    } cases[] = {
        {"a ladder", kLadder, {{0, 1, 2, 3}, {4, 5, 6, 7}}, 0},
        {"a ladder turned over", kLadder, {{0, 1, 2, 3}, {7, 6, 5, 4}}, 6},
        {"a ladder with two rungs exchanged", kLadder, {{0, 1, 2, 3}, {4, 6, 5, 7}}, 1},
        {"K2,2", k22, {{0, 1}, {2, 3}}, 1},
        {"K2,2 with its upper layer reversed", k22, {{1, 0}, {2, 3}}, 1},
        {"K3,3", k33, {{0, 1, 2}, {3, 4, 5}}, 9},
    };
    for (const auto& [name, structure, layers, crossings] : cases)
    {
        const LayeredGraph graph = Layered(structure, layers);
        EXPECT_EQ(CountCrossings(graph, 0, 1), crossings) << name;
        EXPECT_EQ(CountCrossings(graph, 1, 0), crossings) << name;
        EXPECT_EQ(CountCrossings(graph, 1, 2), 0) << name << ": there is no third layer";
    }
}

// The first upward sweep sorts the upper row by the places of the rungs' lower ends, 3, 2, 1 and 0, which reverses
// it and takes every crossing away. The downward sweep then finds the lower row in order, and the second pass finds
// nothing to change, so it is the last: two passes of two sweeps each.
TEST(CrossingReduction, TheSweepsStraightenALadderAndStopWhenAPassChangesNothing)
{
    LayeredGraph graph = Layered(kLadder, {{0, 1, 2, 3}, {7, 6, 5, 4}});
    int sweeps = 0;
    ReduceCrossings(graph, [&] { ++sweeps; });
    EXPECT_EQ(graph.Layers, (std::vector<std::vector<int>>{{3, 2, 1, 0}, {7, 6, 5, 4}}));
    EXPECT_EQ(CountCrossings(graph, 0, 1), 0);
    EXPECT_EQ(graph.nodes[3].Position, 0);
    EXPECT_EQ(graph.nodes[0].Position, 3);
    EXPECT_EQ(sweeps, 4);
}

// K2,2 keeps its one crossing in any order, so an exchange never lowers the cost. The first pass goes down and takes
// only an exchange that lowers it, and changes nothing. The second goes up and takes one that keeps it: the lower
// layer, visited first, is reversed (cost 1 from the layer above), and then the upper one (cost 2 x 1 towards the
// layer below, where the pass comes from).
TEST(CrossingReduction, OnlyTheStrictFirstExchangePassRefusesAnExchangeThatKeepsTheCost)
{
    const Digraph k22 = Complete(2, 2);
    const struct
    {
        long iterations;
        std::vector<std::vector<int>> layers;
    } cases[] = {
        {0, {{0, 1}, {2, 3}}},
        {1, {{1, 0}, {3, 2}}},
    };
    for (const auto& [iterations, layers] : cases)
    {
        LayeredGraph graph = Layered(k22, {{0, 1}, {2, 3}});
        SwapAdjacentPairs(graph, iterations, Ignore);
        EXPECT_EQ(graph.Layers, layers) << iterations << " iterations";
        for (const std::vector<int>& layer : graph.Layers)
            for (size_t index = 0; index < layer.size(); ++index)
                EXPECT_EQ(graph.nodes[layer[index]].Position, static_cast<float>(index)) << iterations << " iterations";
    }
}
