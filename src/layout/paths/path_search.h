// Searches for paths and cycles. A path never uses a link twice. Of two paths, the one that at their first difference
// takes the earlier link of its node comes first.
#pragma once

#include "layout/digraph.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace _PathSystem
{
struct PathFindingOptions
{
    bool Directed = true;
    bool AllowRepeatingVertices = true;
    bool IgnoreReflexiveEdges = false;
};

// In walking order. There is one node more than there are links.
struct Path
{
    void Append(const Step& step)
    {
        links.push_back(step.link);
        nodes.push_back(step.node);
    }

    std::vector<int> nodes;
    std::vector<int> links;
};

// The answer to a search, the shorter paths first.
class PathList
{
public:
    virtual ~PathList() = default;

    // It stops at the largest 32-bit number.
    virtual long Count() const = 0;
    virtual std::vector<int> LinksOf(long index) const = 0;
};

// A path ends where it first reaches the destination, so the paths from a node to itself are its cycles.
// Throws std::bad_alloc when there are too many to keep.
std::unique_ptr<PathList> SearchPaths(const Digraph& graph, int source, int destination,
                                      const PathFindingOptions& options);

// All of the shortest, in linear time however many they are. From a node to itself there is one, without links.
std::unique_ptr<PathList> SearchShortestPaths(const Digraph& graph, int source, int destination,
                                              const PathFindingOptions& options);

// In milliseconds. Among cycles the longest path takes exponential time; when the limit ends a search, the answer is
// the longest path found so far.
inline constexpr uint32_t kNoTimeLimit = 0;

// The first of the longest directed paths that visit no node twice and only nodes that take part. Nothing when none
// takes part.
std::optional<Path> SearchLongestPath(const Digraph& graph, const std::vector<bool>& takingPart, uint32_t timeLimit);

// The last path that SearchPaths would list. Both ends must be nodes of the graph.
std::optional<Path> SearchLongestPathBetween(const Digraph& graph, int source, int destination,
                                             const PathFindingOptions& options, uint32_t timeLimit);

// The first node for which SearchPaths finds a cycle, or kNoNode.
int FindNodeOnCycle(const Digraph& graph, const PathFindingOptions& options);

// One root, one incoming link for every other node, and no cycle.
bool IsTree(const Digraph& graph);
}  // namespace _PathSystem
