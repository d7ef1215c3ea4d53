// The longest paths. Where there are no cycles they take linear time; only inside a circuit must every way be tried.
#include "layout/paths/path_steps.h"
#include "platform/win32.h"

#include <algorithm>

namespace _PathSystem
{
namespace
{
class Deadline
{
public:
    explicit Deadline(uint32_t timeLimit) : timeLimit(timeLimit) {}

    bool HasPassed() const { return timeLimit != kNoTimeLimit && GetTickCount() - start >= timeLimit; }

private:
    const uint32_t timeLimit;
    const DWORD start = GetTickCount();
};

// A path that leaves a circuit never returns to it. So the best way on from a node at which a path enters a circuit
// does not depend on where that path came from, and is worked out once.
class LongestPathSearch
{
public:
    LongestPathSearch(Adjacency usableSteps, uint32_t timeLimit)
        : steps(std::move(usableSteps)), circuits(steps), deadline(timeLimit), tails(steps.size()), onPath(steps.size())
    {
        std::vector<bool> isEntry(steps.size());
        for (int node = 0; node < std::ssize(steps); ++node)
            for (const Step& step : steps[node])
                if (!circuits.Share(node, step.node))
                    isEntry[step.node] = true;

        for (const std::vector<int>& members : circuits.members)
        {
            lengthLimits.push_back(static_cast<int>(members.size()) - 1 + LongestExitOf(members));
            for (const int node : members)
                if (isEntry[node])
                    tails[node] = Explore(node);
        }
    }

    std::optional<Path> FromAnyOf(const std::vector<bool>& starts)
    {
        int bestStart = kNoNode;
        Tail best;
        for (int node = 0; node < std::ssize(steps); ++node)
        {
            const bool isDear = circuits.members[circuits.indexOf[node]].size() > 1;
            if (!starts[node] || LengthLimitOf(node) <= best.length ||
                (isDear && bestStart != kNoNode && deadline.HasPassed()))
                continue;
            if (Tail tail = tails[node].length < 0 ? Explore(node) : tails[node]; tail.length > best.length)
                bestStart = node, best = std::move(tail);
        }
        return bestStart == kNoNode ? std::nullopt : std::optional(Unfold(bestStart, best));
    }

private:
    // The first longest path from a node: its whole length, but its steps only as far as into the next circuit.
    struct Tail
    {
        int length = -1;
        std::vector<Step> steps;
    };

    int LengthLimitOf(int node) const { return lengthLimits[circuits.indexOf[node]]; }

    int LongestExitOf(const std::vector<int>& members) const
    {
        int longest = 0;
        for (const int node : members)
            for (const Step& step : steps[node])
                if (!circuits.Share(node, step.node))
                    longest = std::max(longest, 1 + tails[step.node].length);
        return longest;
    }

    // Once the deadline has passed, it stops at the first dead end.
    Tail Explore(int start)
    {
        Tail best{0};
        std::vector<Step> way;
        std::vector<size_t> nextSteps{0};
        size_t sharedWithBest = 0;
        onPath[start] = true;
        while (best.length < LengthLimitOf(start))
        {
            const int node = way.empty() ? start : way.back().node;
            if (nextSteps.back() == steps[node].size())
            {
                if (way.empty() || deadline.HasPassed())
                    break;
                onPath[node] = false;
                way.pop_back();
                nextSteps.pop_back();
                sharedWithBest = std::min(sharedWithBest, way.size());
                continue;
            }

            const Step& step = steps[node][nextSteps.back()++];
            if (onPath[step.node])
                continue;
            const bool leaves = !circuits.Share(start, step.node);
            const int length = static_cast<int>(way.size()) + 1 + (leaves ? tails[step.node].length : 0);
            if (length > best.length)
            {
                best.length = length;
                best.steps.resize(sharedWithBest);
                best.steps.insert(best.steps.end(), way.begin() + sharedWithBest, way.end());
                best.steps.push_back(step);
                sharedWithBest = way.size();
            }
            if (!leaves)
            {
                onPath[step.node] = true;
                way.push_back(step);
                nextSteps.push_back(0);
            }
        }

        onPath[start] = false;
        for (const Step& step : way)
            onPath[step.node] = false;
        return best;
    }

    Path Unfold(int start, const Tail& first) const
    {
        Path path{{start}};
        for (const Tail* tail = &first; std::ssize(path.links) < first.length; tail = &tails[path.nodes.back()])
            for (const Step& step : tail->steps)
                path.Append(step);
        return path;
    }

    const Adjacency steps;
    const Circuits circuits;
    const Deadline deadline;
    std::vector<Tail> tails;        // of the entries
    std::vector<int> lengthLimits;  // by circuit: no path that starts there is longer
    std::vector<bool> onPath;
};

// How the destination is reached from a circuit.
struct Approach
{
    int length = -1;  // negative when it is not reached
    Step step{};      // the first of the last longest path
    bool passesCycle = false;
};

// False when a cycle lies on the way, so that the paths have to be walked.
bool SearchAcyclic(Adjacency steps, int source, int destination, std::optional<Path>& path)
{
    steps[destination].clear();
    const Circuits circuits(steps);
    std::vector<Approach> approaches(circuits.members.size());
    const auto approachFrom = [&](int node) -> Approach& { return approaches[circuits.indexOf[node]]; };

    approachFrom(destination).length = 0;
    for (const std::vector<int>& members : circuits.members)
        for (const int node : members)
            for (const Step& step : steps[node])
            {
                Approach &own = approachFrom(node), &onward = approachFrom(step.node);
                if (&own == &onward)
                    own.passesCycle = true;
                else if (onward.length >= 0)
                {
                    own.passesCycle |= onward.passesCycle;
                    if (onward.length + 1 >= own.length)
                        own.length = onward.length + 1, own.step = step;
                }
            }

    if (approachFrom(source).length < 0)
        return true;
    if (approachFrom(source).passesCycle)
        return false;
    for (path = {{source}}; path->nodes.back() != destination;)
        path->Append(approachFrom(path->nodes.back()).step);
    return true;
}
}  // namespace

std::optional<Path> SearchLongestPath(const Digraph& graph, const std::vector<bool>& takingPart, uint32_t timeLimit)
{
    Adjacency steps = StepsOf(graph, {});
    for (int node = 0; node < graph.NodeCount(); ++node)
        std::erase_if(steps[node], [&](const Step& step) { return !takingPart[node] || !takingPart[step.node]; });
    return LongestPathSearch(std::move(steps), timeLimit).FromAnyOf(takingPart);
}

std::optional<Path> SearchLongestPathBetween(const Digraph& graph, int source, int destination,
                                             const PathFindingOptions& options, uint32_t timeLimit)
{
    std::optional<Path> longest;
    if (options.Directed && source != destination &&
        SearchAcyclic(StepsOf(graph, options), source, destination, longest))
        return longest;

    const Deadline deadline(timeLimit);
    PathWalker walker(graph, source, destination, options);
    while (!(longest && deadline.HasPassed()) && walker.Next())
        if (!longest || walker.Current().links.size() >= longest->links.size())
            longest = walker.Current();
    return longest;
}
}  // namespace _PathSystem
