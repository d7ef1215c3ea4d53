/*
 * Prepares the steps that the options allow, groups nodes into circuits and walks paths one by
 * one. StepsOf() feeds both CircuitSearch and PathWalker, which keep their own stacks of visits
 * instead of recursing. PathWalker stops in the middle of its walk at each path found, and the
 * next call to Next() resumes from that state.
 */
#include "layout/paths/path_steps.h"

#include <algorithm>

namespace _PathSystem
{
namespace
{
// A depth-first search that closes a circuit at each node from which nothing leads back to an earlier open one.
class CircuitSearch
{
public:
    CircuitSearch(const Adjacency& steps, Circuits& circuits)
        : steps(steps), circuits(circuits), placeInOpen(steps.size(), kUnseen)
    {}

    void From(int start)
    {
        if (placeInOpen[start] == kUnseen)
            Enter({kNoLink, start});
        while (!visits.empty())
        {
            // Enter() may reallocate visits, so visit must not be used after it. Going back over
            // the arriving link proves nothing, but a parallel link has another number and does
            // count. A closed node's place is INT32_MAX, which leaves the minimum as it is.
            Visit& visit = visits.back();
            const std::vector<Step>& onward = steps[visit.arrival.node];
            if (visit.nextStep == onward.size())
                Leave();
            else if (const Step step = onward[visit.nextStep++]; placeInOpen[step.node] == kUnseen)
                Enter(step);
            else if (step.link != visit.arrival.link)
                visit.earliestReached = std::min(visit.earliestReached, placeInOpen[step.node]);
        }
    }

private:
    static constexpr int kNoLink = -1;
    static constexpr int kUnseen = -1;
    static constexpr int kClosed = INT32_MAX;

    struct Visit
    {
        Step arrival;
        int earliestReached;
        size_t nextStep = 0;
    };

    void Enter(const Step& step)
    {
        placeInOpen[step.node] = static_cast<int>(open.size());
        open.push_back(step.node);
        visits.push_back({step, placeInOpen[step.node]});
    }

    void Leave()
    {
        const Visit visit = visits.back();
        visits.pop_back();
        const int place = placeInOpen[visit.arrival.node];
        // An earlier open node was reached from here, so this node waits for that one's circuit
        // and passes the place on. The start of a search has place 0 and cannot get here, so
        // visits still holds a parent.
        if (visit.earliestReached < place)
        {
            visits.back().earliestReached = std::min(visits.back().earliestReached, visit.earliestReached);
            return;
        }

        const int index = static_cast<int>(circuits.members.size());
        for (const int node : circuits.members.emplace_back(open.begin() + place, open.end()))
        {
            circuits.indexOf[node] = index;
            placeInOpen[node] = kClosed;
        }
        open.resize(place);
    }

    const Adjacency& steps;
    Circuits& circuits;
    std::vector<int> open;
    std::vector<int> placeInOpen;
    std::vector<Visit> visits;
};
}  // namespace

Adjacency StepsOf(const Digraph& graph, const PathFindingOptions& options)
{
    Adjacency steps(graph.NodeCount());
    for (int node = 0; node < graph.NodeCount(); ++node)
    {
        // The merge needs both lists sorted by row and keeps that order in the result.
        if (options.Directed)
            steps[node] = graph.outgoing[node];
        else
            std::ranges::merge(graph.outgoing[node], graph.incoming[node], std::back_inserter(steps[node]), {},
                               &Step::row, &Step::row);
        std::erase_if(steps[node], [&](const Step& step) {
            return step.node == kNoNode || (step.node == node && options.IgnoreReflexiveEdges);
        });
    }
    return steps;
}

Circuits::Circuits(const Adjacency& steps) : indexOf(steps.size())
{
    CircuitSearch search(steps, *this);
    for (int node = 0; node < std::ssize(steps); ++node)
        search.From(node);
}

PathWalker::PathWalker(const Digraph& graph, int source, int destination, const PathFindingOptions& options)
    : steps(StepsOf(graph, options)), destination(destination),
      repeatsNodes(options.AllowRepeatingVertices), path{{source}}, visits(1), linkOnPath(graph.LinkCount()),
      blocked(repeatsNodes ? graph.LinkCount() : graph.NodeCount())
{
    // The source is blocked without an entry in blockedInOrder, so no retreat frees it. A cycle
    // can still close on it, because Next() tests for the destination first.
    if (!repeatsNodes)
        blocked[source] = true;
}

bool PathWalker::Next()
{
    // After a found path the destination stands on the path without a visit, and its step must go
    // before the walk resumes. Once visits is empty only the source is left, with no step to
    // remove.
    if (path.nodes.size() > visits.size() && !visits.empty())
        RemoveLastStep();

    while (!visits.empty())
    {
        Visit& visit = visits.back();
        const std::vector<Step>& onward = steps[path.nodes.back()];
        if (visit.nextStep == onward.size())
        {
            Retreat();
            continue;
        }

        const Step& step = onward[visit.nextStep++];
        // Needed besides blocked: without direction, a cycle search that went from 0 to 1 would
        // otherwise return to 0 by the same link.
        if (linkOnPath[step.link])
            continue;
        if (step.node == destination)
        {
            visit.reachedDestination = true;
            Append(step);
            return true;
        }
        if (const int key = repeatsNodes ? step.link : step.node; !blocked[key])
        {
            // The size is taken before the key is added, so that freeing back to it includes this
            // step's own key: with 3 keys blocked, this one becomes the fourth and blockedBefore
            // is 3.
            visits.push_back({.blockedBefore = blockedInOrder.size()});
            blocked[key] = true;
            blockedInOrder.push_back(key);
            Append(step);
        }
    }
    return false;
}

void PathWalker::Append(const Step& step)
{
    path.Append(step);
    linkOnPath[step.link] = true;
}

void PathWalker::RemoveLastStep()
{
    linkOnPath[path.links.back()] = false;
    path.links.pop_back();
    path.nodes.pop_back();
}

// A dead end stays one for as long as the path that led to it stands, so it stays blocked until a part of that path
// which did reach the destination is given up.
void PathWalker::Retreat()
{
    const Visit visit = visits.back();
    visits.pop_back();
    if (visits.empty())
        return;

    RemoveLastStep();
    if (!visit.reachedDestination)
        return;
    // The path that was found ran through the parent too, so the parent's own retreat must also
    // free its keys.
    visits.back().reachedDestination = true;
    for (; blockedInOrder.size() > visit.blockedBefore; blockedInOrder.pop_back())
        blocked[blockedInOrder.back()] = false;
}
}  // namespace _PathSystem
