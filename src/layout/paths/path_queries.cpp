/*
 * Answers questions about a diagram's paths and cycles by building a graph for one search and
 * keeping the answer as link numbers. Each Find method hands Run() a search, and Run() keeps the
 * graph's arrows beside the resulting PathList. GetPathArrows() later turns the numbers back into
 * arrows, so the two members must be replaced and dropped together.
 */
#include "layout/paths/path_queries.h"

#include "layout/layout_graph.h"
#include "links/arrow.h"
#include "model/node.h"

namespace _PathSystem
{
namespace
{
class SinglePath final : public PathList
{
public:
    explicit SinglePath(std::optional<Path> path) : path(std::move(path)) {}

    long Count() const override { return path ? 1 : 0; }
    std::vector<int> LinksOf(long) const override { return path->links; }

private:
    std::optional<Path> path;
};
}  // namespace

template <class Search>
void PathFinder::Run(Search search)
{
    // Comes first, so that a search that throws leaves paths null and PathCount() at 0.
    DropResults();
    const LayoutGraph graph = LayoutGraph::InDrawingOrder(items);
    links = Snapshot(graph.Links);
    paths = search(graph);
}

void PathFinder::FindPaths(const Node& source, const Node& destination)
{
    Run([&](const LayoutGraph& graph) {
        return SearchPaths(graph, graph.IndexOf(&source), graph.IndexOf(&destination), options);
    });
}

void PathFinder::FindShortestPaths(const Node& source, const Node& destination)
{
    Run([&](const LayoutGraph& graph) {
        return SearchShortestPaths(graph, graph.IndexOf(&source), graph.IndexOf(&destination), options);
    });
}

void PathFinder::FindLongestPath()
{
    Run([](const LayoutGraph& graph) {
        const std::vector<bool> all(graph.NodeCount(), true);
        return std::make_unique<SinglePath>(SearchLongestPath(graph, all, kNoTimeLimit));
    });
}

void PathFinder::FindLongestPathBetween(const Node& source, const Node& destination)
{
    Run([&](const LayoutGraph& graph) {
        return std::make_unique<SinglePath>(SearchLongestPathBetween(
            graph, graph.IndexOf(&source), graph.IndexOf(&destination), options, kNoTimeLimit));
    });
}

void PathFinder::FindCycles()
{
    Run([&](const LayoutGraph& graph) {
        // Without a cycle paths stays null, which PathCount() reports as 0.
        const int node = FindNodeOnCycle(graph, options);
        return node == kNoNode ? nullptr : SearchPaths(graph, node, node, options);
    });
}

ArrowList PathFinder::GetPathArrows(long index) const
{
    ArrowList arrows;
    // Needs a result and an index below PathCount(). Arrows whose reference has become empty are
    // skipped, so the list can be shorter than the path.
    for (const int link : paths->LinksOf(index))
        if (links[link])
            arrows.push_back(links[link].Get());
    return arrows;
}

void PathFinder::DropResults() noexcept
{
    paths.reset();
    links.clear();
}
}  // namespace _PathSystem
