/*
 * Answers path searches in two ways. A search for all paths runs a PathWalker to its end and
 * stores what it finds, sorted by length, while shortest paths are merely counted and built one at
 * a time from the counts. Questions about cycles and trees list no paths: they ask Circuits
 * whether a step stays within one set of nodes.
 */
#include "layout/paths/path_search.h"

#include "layout/paths/path_steps.h"

#include <algorithm>
#include <new>

namespace _PathSystem
{
namespace
{
class AllPaths final : public PathList
{
public:
    explicit AllPaths(PathWalker walker)
    {
        while (walker.Next())
        {
            const std::vector<int>& found = walker.Current().links;
            // Checked before storing. The limit is 67108864 links over all paths together, which
            // also keeps both numbers of a Slice within int.
            if (links.size() + found.size() > kMostLinks)
                throw std::bad_alloc();
            paths.push_back({static_cast<int>(links.size()), static_cast<int>(found.size())});
            links.insert(links.end(), found.begin(), found.end());
        }
        // Stable, so paths of equal length stay in walking order: lengths 3, 1, 3 become 1 and
        // then the two 3s as found.
        std::ranges::stable_sort(paths, {}, &Slice::length);
    }

    long Count() const override { return static_cast<long>(paths.size()); }

    std::vector<int> LinksOf(long index) const override
    {
        const auto first = links.begin() + paths[index].first;
        return {first, first + paths[index].length};
    }

private:
    // A 64-bit process would bring the machine to a halt long before an allocation failed.
    static constexpr size_t kMostLinks = 1 << 26;

    struct Slice
    {
        int first;
        int length;
    };

    std::vector<int> links;
    std::vector<Slice> paths;
};

// A mere grid has more shortest paths than any memory holds, so they are counted, and one is made when it is wanted.
class ShortestPaths final : public PathList
{
public:
    ShortestPaths(Adjacency allSteps, int source, int destination)
        : steps(std::move(allSteps)), source(source), destination(destination), pathsFrom(steps.size())
    {
        std::vector<int> distances(steps.size(), kUnreached), queue{source};
        distances[source] = 0;
        for (size_t head = 0; head < queue.size(); ++head)
        {
            const int node = queue[head], next = distances[node] + 1;
            // The walk is breadth-first, so a node reached at a smaller distance than next is no
            // way onward. Equal distances stay, which keeps parallel links and other routes of the
            // same length.
            std::erase_if(steps[node], [&](const Step& step) { return distances[step.node] < next; });
            for (const Step& step : steps[node])
                if (std::exchange(distances[step.node], next) == kUnreached)
                    queue.push_back(step.node);
        }

        // Goes backwards through the queue, so the counts beyond a node are final before they are
        // added. The destination counts 1 for the path that ends there. The sum is 64-bit, then
        // capped.
        for (; !queue.empty(); queue.pop_back())
        {
            int64_t count = queue.back() == destination;
            for (const Step& step : steps[queue.back()])
                count += pathsFrom[step.node];
            pathsFrom[queue.back()] = static_cast<long>(std::min<int64_t>(count, INT32_MAX));
        }
    }

    long Count() const override { return pathsFrom[source]; }

    std::vector<int> LinksOf(long index) const override
    {
        std::vector<int> links;
        for (int node = source; node != destination;)
        {
            auto step = steps[node].begin();
            // Here index is the rank among the paths from this node. If two steps have 2 and 3
            // paths beyond them, index 4 skips the first, becomes 2 and takes the second. It must
            // start below Count(), or the loop runs past the steps.
            for (; index >= pathsFrom[step->node]; ++step)
                index -= pathsFrom[step->node];
            links.push_back(step->link);
            node = step->node;
        }
        return links;
    }

private:
    static constexpr int kUnreached = INT32_MAX;

    Adjacency steps;  // only those that lead one further from the source
    const int source;
    const int destination;
    std::vector<long> pathsFrom;
};
}  // namespace

std::unique_ptr<PathList> SearchPaths(const Digraph& graph, int source, int destination,
                                      const PathFindingOptions& options)
{
    return std::make_unique<AllPaths>(PathWalker(graph, source, destination, options));
}

std::unique_ptr<PathList> SearchShortestPaths(const Digraph& graph, int source, int destination,
                                              const PathFindingOptions& options)
{
    return std::make_unique<ShortestPaths>(StepsOf(graph, options), source, destination);
}

int FindNodeOnCycle(const Digraph& graph, const PathFindingOptions& options)
{
    const Adjacency steps = StepsOf(graph, options);
    const Circuits circuits(steps);
    for (int node = 0; node < graph.NodeCount(); ++node)
        if (std::ranges::any_of(steps[node], [&](const Step& step) { return circuits.Share(node, step.node); }))
            return node;
    return kNoNode;
}

bool IsTree(const Digraph& graph)
{
    int roots = 0;
    for (int node = 0; node < graph.NodeCount(); ++node)
    {
        // A lone node passes, although it has no links.
        if (graph.incoming[node].size() > 1 || (graph.Degree(node) == 0 && graph.NodeCount() > 1))
            return false;
        roots += graph.incoming[node].empty();
    }
    // A separate ring has one incoming link per node and adds no root, so only the cycle search
    // rejects it.
    return roots == 1 && FindNodeOnCycle(graph, {}) == kNoNode;
}
}  // namespace _PathSystem
