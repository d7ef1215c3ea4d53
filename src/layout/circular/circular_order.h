// The order of a graph's nodes around a circle, chosen so that few links cross.
#pragma once

#include "layout/digraph.h"

// A neighbour is listed once for each link to it, and a loop makes a node its own neighbour once.
struct Neighbourhoods
{
    explicit Neighbourhoods(const Digraph& graph);

    int NodeCount() const { return static_cast<int>(of.size()); }

    // They differ where a link has a free end, whose node is kNoNode or lists no links of its own.
    std::vector<std::vector<int>> of;
    std::vector<std::vector<int>> listing;  // the nodes that have this one as a neighbour
};

// greedy_order.cpp. Adds the nodes one by one, each at the better end of the sequence. There must be a node.
std::vector<int> OrderGreedily(const Neighbourhoods& neighbours);

// sifting.cpp. Moves each node in turn to its best place. False when none moved.
bool Sift(const Neighbourhoods& neighbours, std::vector<int>& order);
