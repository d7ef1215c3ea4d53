// What the path searches share: the steps that may be taken, and where they run in circles. Nothing here recurses.
#pragma once

#include "layout/paths/path_search.h"

namespace _PathSystem
{
// None leads to kNoNode. Without direction, a loop is a step twice over.
Adjacency StepsOf(const Digraph& graph, const PathFindingOptions& options);

// The largest sets of nodes in which each can reach every other and return without using a link twice.
struct Circuits
{
    explicit Circuits(const Adjacency& steps);

    bool Share(int node, int other) const { return indexOf[node] == indexOf[other]; }

    // Every node is in one. With directed steps, a step stays in its circuit or leads to an earlier one.
    std::vector<std::vector<int>> members;
    std::vector<int> indexOf;
};

// Walks the paths between two nodes in the order of their links, whatever their lengths. It needs linear memory, and
// about linear time from one path to the next.
class PathWalker
{
public:
    PathWalker(const Digraph& graph, int source, int destination, const PathFindingOptions& options);

    // False when there are no more.
    bool Next();
    const Path& Current() const { return path; }

private:
    struct Visit
    {
        size_t nextStep = 0;
        size_t blockedBefore = 0;
        bool reachedDestination = false;
    };

    void Append(const Step& step);
    void RemoveLastStep();
    void Retreat();

    const Adjacency steps;
    const int destination;
    const bool repeatsNodes;

    Path path;
    std::vector<Visit> visits;  // one for each node of the path but the destination
    std::vector<bool> linkOnPath;

    // Links or, where nodes may not repeat, nodes: those on the path, and those that have proved dead ends for it.
    std::vector<bool> blocked;
    std::vector<int> blockedInOrder;
};
}  // namespace _PathSystem
