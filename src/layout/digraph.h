// The bare structure of a graph, which is all that most algorithms need. Nodes and links are numbered from 0.
#pragma once

#include "model/item_types.h"

#include <vector>

// At an end of a link that is on no node of the graph.
inline constexpr int kNoNode = -1;

struct LinkEnds
{
    int origin = kNoNode;
    int destination = kNoNode;

    bool AreOnNodes() const { return origin != kNoNode && destination != kNoNode; }
};

// A link as one of its nodes sees it.
struct Step
{
    int link;
    int node;                // at the other end
    long row = kWholeTable;  // of this end
};

// The steps that lead on from each node.
using Adjacency = std::vector<std::vector<Step>>;

struct Digraph
{
    Digraph() = default;

    // Each node lists its links in the order given.
    Digraph(int nodeCount, std::vector<LinkEnds> links);

    int NodeCount() const { return static_cast<int>(outgoing.size()); }
    int LinkCount() const { return static_cast<int>(ends.size()); }
    // A loop counts twice.
    int Degree(int node) const { return static_cast<int>(outgoing[node].size() + incoming[node].size()); }

    std::vector<LinkEnds> ends;

    // First the links of the node itself, then those of its rows, row by row. A loop is in both lists.
    Adjacency outgoing;
    Adjacency incoming;
};
