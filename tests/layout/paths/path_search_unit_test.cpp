// The searches, held against a plain breadth-first enumeration on many small graphs, and on graphs too large for it.
#include "layout/paths/path_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace _PathSystem;

namespace
{
using Links = std::vector<int>;

bool Contains(const std::vector<int>& list, int value) { return std::ranges::find(list, value) != list.end(); }

// Takes the path by value, so the path being extended stays as it is for its other steps.
Path Extended(Path path, const Step& step)
{
    path.Append(step);
    return path;
}

// The reference that the real searches are held against. Whole partial paths wait in a queue, so
// results come out by number of links, and among equals in the order of the steps. A link occurs
// once at most in a path, so this ends even when nodes may repeat. It is exponential and fit for
// small graphs only.
std::vector<Links> Enumerate(const Digraph& graph, int source, int destination, const PathFindingOptions& options)
{
    std::vector<Links> found;
    for (std::deque<Path> queue{Path{{source}}}; !queue.empty(); queue.pop_front())
    {
        // The reference stays valid while paths are added, because a deque does not move its
        // elements when it grows at an end. The front is removed only after all its steps have
        // been handled.
        const Path& path = queue.front();
        const int last = path.nodes.back();
        std::vector<Step> steps = graph.outgoing[last];
        // Incoming links come after the outgoing ones, which settles the order of the results. A
        // loop is in both lists and so counts twice.
        if (!options.Directed)
            steps.insert(steps.end(), graph.incoming[last].begin(), graph.incoming[last].end());

        // The destination is tested before the check for repeated nodes, so a search from a node
        // to itself finds its cycles even when repeats are forbidden. A path that reaches the
        // destination is not continued.
        for (const Step& step : steps)
            if (step.node == kNoNode || (step.node == last && options.IgnoreReflexiveEdges) ||
                Contains(path.links, step.link))
                continue;
            else if (step.node == destination)
                found.push_back(Extended(path, step).links);
            else if (options.AllowRepeatingVertices || !Contains(path.nodes, step.node))
                queue.push_back(Extended(path, step));
    }
    return found;
}

// Grows every path without repeated nodes by one link per round. When a round yields nothing,
// `frontier` still holds the longest ones, and the first of them is the answer. A single node is a
// path too, so the result is empty only if no node takes part.
std::optional<Path> GrowLongest(const Digraph& graph, const std::vector<bool>& takingPart)
{
    std::vector<Path> frontier, next;
    for (int node = 0; node < graph.NodeCount(); ++node)
        if (takingPart[node])
            next.push_back({{node}});
    while (!next.empty())
    {
        frontier = std::exchange(next, {});
        for (const Path& path : frontier)
            for (const Step& step : graph.outgoing[path.nodes.back()])
                if (step.node != kNoNode && takingPart[step.node] && !Contains(path.nodes, step.node))
                    next.push_back(Extended(path, step));
    }
    return frontier.empty() ? std::nullopt : std::optional(frontier.front());
}

std::vector<Links> Listed(const PathList& paths)
{
    std::vector<Links> listed;
    for (long index = 0; index < paths.Count(); ++index)
        listed.push_back(paths.LinksOf(index));
    return listed;
}

// With loops, parallel links and free ends.
Digraph RandomGraph(std::mt19937& random, int mostNodes, int mostLinks)
{
    const int nodeCount = 1 + random() % mostNodes;
    const auto end = [&] { return random() % 20 == 0 ? kNoNode : static_cast<int>(random() % nodeCount); };
    std::vector<LinkEnds> links(random() % (mostLinks + 1));
    // Braces evaluate their elements from left to right, so both ends draw from the generator in a
    // fixed order. With its default seed, the graphs are the same in each run.
    for (LinkEnds& link : links)
        link = {end(), end()};
    return {nodeCount, links};
}

// Each of `count` nodes is joined to the next by `width` parallel links.
Digraph Chain(int count, int width, std::vector<LinkEnds> links = {})
{
    // Links passed in keep the lowest numbers. Without them and with a width of 2, node n leads on
    // by links 2n and 2n + 1.
    for (int node = 1; node < count; ++node)
        links.insert(links.end(), width, {node - 1, node});
    return {count, links};
}

TEST(PathSearch, ListsWhatABreadthFirstEnumerationListsInItsOrder)
{
    std::mt19937 random;
    for (int round = 0; round < 4000; ++round)
    {
        SCOPED_TRACE(round);
        // The three low bits of the round go through all eight settings, which gives each of them
        // 500 graphs.
        const PathFindingOptions options{(round & 1) != 0, (round & 2) != 0, (round & 4) != 0};
        // Undirected searches that may repeat nodes have the most ways to go, so their graphs get
        // the fewest links to keep the enumeration short.
        const Digraph graph = RandomGraph(random, 7, options.Directed ? 10 : options.AllowRepeatingVertices ? 7 : 11);
        const int source = random() % graph.NodeCount(), destination = random() % graph.NodeCount();
        std::vector<Links> expected = Enumerate(graph, source, destination, options);
        ASSERT_EQ(Listed(*SearchPaths(graph, source, destination, options)), expected);

        const auto longest = SearchLongestPathBetween(graph, source, destination, options, kNoTimeLimit);
        ASSERT_EQ(longest.has_value(), !expected.empty());
        // The enumeration is sorted by length, so the longest path has to be the last one listed,
        // not merely one as long.
        ASSERT_TRUE(!longest || longest->links == expected.back());

        const size_t fewest = expected.empty() ? 0 : expected.front().size();
        std::erase_if(expected, [&](const Links& links) { return links.size() > fewest; });
        ASSERT_EQ(Listed(*SearchShortestPaths(graph, source, destination, options)),
                  source == destination ? std::vector<Links>(1) : expected);

        // The lowest node that has a way back to itself is expected, found by trying each in turn.
        int onCycle = 0;
        while (onCycle < graph.NodeCount() && Enumerate(graph, onCycle, onCycle, options).empty())
            ++onCycle;
        ASSERT_EQ(FindNodeOnCycle(graph, options), onCycle < graph.NodeCount() ? onCycle : kNoNode);
    }
}

TEST(PathSearch, TheLongestPathIsTheFirstOfThoseThatCanGrowNoFurther)
{
    std::mt19937 random;
    for (int round = 0; round < 3000; ++round)
    {
        SCOPED_TRACE(round);
        const Digraph graph = RandomGraph(random, 12, 20);
        std::vector<bool> takingPart(graph.NodeCount());
        std::generate(takingPart.begin(), takingPart.end(), [&] { return random() % 8 != 0; });

        const auto found = SearchLongestPath(graph, takingPart, kNoTimeLimit),
                   expected = GrowLongest(graph, takingPart);
        ASSERT_EQ(found.has_value(), expected.has_value());
        // Nodes and links are both compared, so among equally long paths the same one must be
        // chosen.
        ASSERT_TRUE(!found || (found->nodes == expected->nodes && found->links == expected->links));
    }
}

TEST(PathSearch, CountlessPathsAndGreatDepthAreNoObstacle)
{
    constexpr int kNodes = 20000;
    const std::vector<bool> all(kNodes, true);
    const Digraph ladder = Chain(kNodes, 2), ring = Chain(kNodes, 1, {{kNodes - 1, 0}});

    const auto shortest = SearchShortestPaths(ladder, 0, kNodes - 1, {});
    // There are 2 to the power of 19999 shortest paths, so the count stops at the largest value it
    // can hold.
    EXPECT_EQ(shortest->Count(), INT32_MAX);
    const Links sixth = shortest->LinksOf(5);
    // The index in binary picks one of the two links at each step, the last step taking the lowest
    // bit. The last four steps leave nodes 19995 to 19998, and 0, 1, 0, 1 selects 2 * 19995, 2 *
    // 19996 + 1, 2 * 19997 and 2 * 19998 + 1.
    EXPECT_EQ(Links(sixth.end() - 4, sixth.end()), (Links{39990, 39993, 39994, 39997})) << "5 is 0101";

    // Of the equally long paths this search takes the first, ending in link 2 * 19998, and the
    // search between two nodes the last, ending in the link after it.
    EXPECT_EQ(SearchLongestPath(ladder, all, kNoTimeLimit)->links.back(), 39996);
    EXPECT_EQ(SearchLongestPathBetween(ladder, 0, kNodes - 1, {}, kNoTimeLimit)->links.back(), 39997);
    // No link leads back to node 0. The search has to notice that without trying the countless
    // ways onward from node 1.
    EXPECT_EQ(SearchPaths(ladder, 1, 0, {})->Count(), 0);
    EXPECT_EQ(FindNodeOnCycle(ladder, {}), kNoNode);

    EXPECT_EQ(SearchLongestPath(ring, all, kNoTimeLimit)->nodes.size(), size_t{kNodes});
    // One cycle for each way round the ring.
    EXPECT_EQ(SearchPaths(ring, 7, 7, {.Directed = false})->Count(), 2);
    EXPECT_TRUE(IsTree(Chain(kNodes, 1)));
    // Listing each path is impossible here, so the search must give up with an exception.
    EXPECT_THROW(SearchPaths(ladder, 0, kNodes - 1, {}), std::bad_alloc);
}

TEST(PathSearch, TheTimeLimitEndsAHopelessSearchWithTheBestSoFar)
{
    // 15 nodes and 20 others, joined both ways: no path takes in all, and there are too many to try.
    std::vector<LinkEnds> links;
    for (int few = 0; few < 15; ++few)
        for (int many = 15; many < 35; ++many)
            links.insert(links.end(), {{few, many}, {many, few}});
    const Digraph graph(35, links);

    // A path alternates between the two sides, so it can take in 15 of the few and 16 of the many,
    // 31 nodes at most.
    EXPECT_GE(SearchLongestPath(graph, std::vector(35, true), 30)->nodes.size(), 30u);
    const auto between = SearchLongestPathBetween(graph, 0, 34, {.AllowRepeatingVertices = false}, 30);
    // Starting among the few and ending among the many, a path has equally many of both, so 15 +
    // 15 = 30 is the best there is.
    EXPECT_EQ(between->nodes.size(), 30u);
    EXPECT_EQ(between->nodes.back(), 34);
}

TEST(PathSearch, ATreeHasOneRootOneWayToEachNodeAndNoCycle)
{
    // In the cases with a cycle or a loop beside, every node but 0 has exactly one incoming link,
    // so counting links is not enough. In the last case the link without an origin counts as
    // incoming for node 2, which leaves 0 as the only root.
    const struct
    {
        const char* what;
        Digraph graph;
        bool isTree;
    } cases[] = {
        {"nothing", {0, {}}, false},
        {"one node", {1, {}}, true},
        {"a fork", {3, {{0, 1}, {0, 2}}}, true},
        {"two ways to a node", {3, {{0, 1}, {0, 2}, {1, 2}}}, false},
        {"a lone node beside", {3, {{0, 1}}}, false},
        {"two roots", {4, {{0, 1}, {2, 3}}}, false},
        {"a cycle beside", {4, {{0, 1}, {2, 3}, {3, 2}}}, false},
        {"a loop beside", {3, {{0, 1}, {2, 2}}}, false},
        {"a node that hangs from a free end", {3, {{0, 1}, {kNoNode, 2}}}, true},
    };
    for (const auto& [what, graph, isTree] : cases)
        EXPECT_EQ(IsTree(graph), isTree) << what;
}
}  // namespace
