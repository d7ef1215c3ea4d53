// The control's members that answer questions about paths and cycles.
#include "automation/collections.h"
#include "control/diagrex.h"
#include "layout/layout_graph.h"
#include "layout/paths/path_queries.h"
#include "model/node.h"

namespace
{
using _PathSystem::PathFinder;

// The frame of every member that hands out a path. `prepare` answers false to refuse the call's arguments.
template <class Prepare>
HRESULT ReturnPath(CDiagrex& control, IArrows** result, const PathFinder& finder, long index, Prepare prepare)
{
    if (!result)
        return control.Answer(E_POINTER);
    *result = nullptr;
    return control.Command([&] {
        if (!prepare())
            return E_FAIL;
        if (index < 0 || index >= finder.PathCount())
            return S_FALSE;
        return Return(result, OwnedCollection(finder.GetPathArrows(index)));
    });
}

HRESULT Search(CDiagrex& control, IArrows** result, PathFinder& finder, void (PathFinder::*search)())
{
    return ReturnPath(control, result, finder, 0, [&] {
        (finder.*search)();
        return true;
    });
}

HRESULT Search(CDiagrex& control, IArrows** result, PathFinder& finder,
               void (PathFinder::*search)(const Node&, const Node&), IDispatch* fromNode, IDispatch* toNode)
{
    return ReturnPath(control, result, finder, 0, [&] {
        const Node* source = ItemFromDispatch<Node>(control, fromNode);
        const Node* destination = ItemFromDispatch<Node>(control, toNode);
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

STDMETHODIMP CDiagrex::get_PathCount(long* result) { return Return(result, pathQueries->paths.PathCount()); }
STDMETHODIMP CDiagrex::get_CycleCount(long* result) { return Return(result, pathQueries->cycles.PathCount()); }

STDMETHODIMP CDiagrex::GetPath(long pathIndex, IArrows** result)
{
    return ReturnPath(*this, result, pathQueries->paths, pathIndex, [] { return true; });
}

STDMETHODIMP CDiagrex::GetCycle(long cycleIndex, IArrows** result)
{
    return ReturnPath(*this, result, pathQueries->cycles, cycleIndex, [] { return true; });
}

STDMETHODIMP CDiagrex::FindShortestPath(IDispatch* fromNode, IDispatch* toNode, IArrows** result)
{
    return Search(*this, result, pathQueries->paths, &PathFinder::FindShortestPaths, fromNode, toNode);
}

STDMETHODIMP CDiagrex::FindAllPaths(IDispatch* fromNode, IDispatch* toNode, IArrows** result)
{
    return Search(*this, result, pathQueries->paths, &PathFinder::FindPaths, fromNode, toNode);
}

STDMETHODIMP CDiagrex::FindLongestPath(IArrows** result)
{
    return Search(*this, result, pathQueries->paths, &PathFinder::FindLongestPath);
}

STDMETHODIMP CDiagrex::FindLongestPathBetween(IDispatch* fromNode, IDispatch* toNode, IArrows** result)
{
    return Search(*this, result, pathQueries->paths, &PathFinder::FindLongestPathBetween, fromNode, toNode);
}

STDMETHODIMP CDiagrex::FindCycle(IArrows** result)
{
    return Search(*this, result, pathQueries->cycles, &PathFinder::FindCycles);
}

STDMETHODIMP CDiagrex::DetectCycle(IDispatch* throughNode, IArrows** result)
{
    return Search(*this, result, pathQueries->cycles, &PathFinder::FindPaths, throughNode, throughNode);
}

STDMETHODIMP CDiagrex::IsTree(VARIANT_BOOL* result)
{
    if (!result)
        return Answer(E_INVALIDARG);
    return Command([&] { return Return(result, _PathSystem::IsTree(LayoutGraph::InListOrder(items))); });
}
