// The control's members that answer questions about paths and cycles.
#include "automation/collections.h"
#include "control/diagrex.h"
#include "layout/layout_graph.h"
#include "layout/path_queries.h"
#include "model/node.h"

namespace
{
using _PathSystem::PathFinder;

// The frame of every member that hands out a path. `prepare` answers false to refuse the call's arguments.
template <class Prepare>
HRESULT ReturnPath(IArrows** result, const PathFinder& finder, long index, Prepare prepare)
{
    // The result is set to null before anything else can go wrong, so a refused call and a missing
    // path both leave the caller with null.
    if (!result)
        return E_POINTER;
    *result = nullptr;
    return Guard([&] {
        // A search runs inside `prepare`, so it must come before the count is read; the index is
        // then checked against what that search found.
        if (!prepare())
            return E_FAIL;
        // Not an error: the caller gets S_FALSE and a null result. With three paths the indexes 0
        // to 2 are accepted; with none, even 0 ends here.
        if (index < 0 || index >= finder.PathCount())
            return S_FALSE;
        return Return(result, OwnedCollection(finder.GetPathArrows(index)));
    });
}

HRESULT Search(IArrows** result, PathFinder& finder, void (PathFinder::*search)())
{
    // The search leaves its paths in the finder and the first is handed out here. The others can
    // be fetched afterwards by index, from 1 on, through GetPath or GetCycle.
    return ReturnPath(result, finder, 0, [&] {
        (finder.*search)();
        return true;
    });
}

HRESULT Search(IArrows** result, PathFinder& finder, void (PathFinder::*search)(const Node&, const Node&),
               IDocument& document, IDispatch* fromNode, IDispatch* toNode)
{
    return ReturnPath(result, finder, 0, [&] {
        const Node* source = ItemFromDispatch<Node>(document, fromNode);
        const Node* destination = ItemFromDispatch<Node>(document, toNode);
        // Both nodes must be found before the search may start. If either is not, the finder is
        // left as it was and the call returns E_FAIL.
        if (source && destination)
            (finder.*search)(*source, *destination);
        return source && destination;
    });
}
}  // namespace

STDMETHODIMP CDiagrex::get_PathFindingOptions(IPathFindingOptions** result)
{
    return Return(result, pathQueries->options);
}

// Paths and cycles have a finder each, so a search for cycles leaves the paths of an earlier
// search available, and the other way round.
STDMETHODIMP CDiagrex::get_PathCount(long* result) { return Return(result, pathQueries->paths.PathCount()); }
STDMETHODIMP CDiagrex::get_CycleCount(long* result) { return Return(result, pathQueries->cycles.PathCount()); }

STDMETHODIMP CDiagrex::GetPath(long pathIndex, IArrows** result)
{
    // Nothing is searched here; it reads what the path searches below have left in the finder.
    return ReturnPath(result, pathQueries->paths, pathIndex, [] { return true; });
}

STDMETHODIMP CDiagrex::GetCycle(long cycleIndex, IArrows** result)
{
    return ReturnPath(result, pathQueries->cycles, cycleIndex, [] { return true; });
}

STDMETHODIMP CDiagrex::FindShortestPath(IDispatch* fromNode, IDispatch* toNode, IArrows** result)
{
    return Search(result, pathQueries->paths, &PathFinder::FindShortestPaths, *this, fromNode, toNode);
}

STDMETHODIMP CDiagrex::FindAllPaths(IDispatch* fromNode, IDispatch* toNode, IArrows** result)
{
    return Search(result, pathQueries->paths, &PathFinder::FindPaths, *this, fromNode, toNode);
}

STDMETHODIMP CDiagrex::FindLongestPath(IArrows** result)
{
    return Search(result, pathQueries->paths, &PathFinder::FindLongestPath);
}

STDMETHODIMP CDiagrex::FindLongestPathBetween(IDispatch* fromNode, IDispatch* toNode, IArrows** result)
{
    return Search(result, pathQueries->paths, &PathFinder::FindLongestPathBetween, *this, fromNode, toNode);
}

STDMETHODIMP CDiagrex::FindCycle(IArrows** result)
{
    return Search(result, pathQueries->cycles, &PathFinder::FindCycles);
}

STDMETHODIMP CDiagrex::DetectCycle(IDispatch* throughNode, IArrows** result)
{
    // A cycle through a node is sought as a path from that node back to itself, hence the same
    // node at both ends. The outcome goes to the finder for cycles, so CycleCount and GetCycle
    // apply to it.
    return Search(result, pathQueries->cycles, &PathFinder::FindPaths, *this, throughNode, throughNode);
}

STDMETHODIMP CDiagrex::IsTree(VARIANT_BOOL* result)
{
    if (!result)
        return E_INVALIDARG;
    // The graph is built afresh from the current items at each call, and neither finder is
    // touched.
    return Guard([&] { return Return(result, _PathSystem::IsTree(LayoutGraph::InListOrder(items))); });
}
