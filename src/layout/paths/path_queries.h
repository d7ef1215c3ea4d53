// What a control keeps for its questions about paths and cycles: the options, and the last answer of each kind.
#pragma once

#include "diagrex_idl.h"
#include "layout/paths/path_search.h"
#include "model/item_ref.h"
#include "platform/dispatch.h"
#include "platform/plain_property.h"
#include "platform/variant.h"

class ItemLists;
class Node;

class PathFindingOptions final : public ComObject<Dual<IPathFindingOptions>>, public _PathSystem::PathFindingOptions
{
public:
    STDMETHODIMP get_Directed(VARIANT_BOOL* out) override { return Return(out, Directed); }
    STDMETHODIMP put_Directed(VARIANT_BOOL value) override { return Store(Directed, value); }
    STDMETHODIMP get_AllowRepeatingVertices(VARIANT_BOOL* out) override { return Return(out, AllowRepeatingVertices); }
    STDMETHODIMP put_AllowRepeatingVertices(VARIANT_BOOL value) override
    {
        return Store(AllowRepeatingVertices, value);
    }
    STDMETHODIMP get_IgnoreReflexiveEdges(VARIANT_BOOL* out) override { return Return(out, IgnoreReflexiveEdges); }
    STDMETHODIMP put_IgnoreReflexiveEdges(VARIANT_BOOL value) override { return Store(IgnoreReflexiveEdges, value); }
};

namespace _PathSystem
{
// Searches a whole diagram and keeps the result until the next search. A search that throws leaves none.
class PathFinder
{
public:
    PathFinder(const ItemLists& items, const PathFindingOptions& options) : items(items), options(options) {}

    void FindPaths(const Node& source, const Node& destination);
    void FindShortestPaths(const Node& source, const Node& destination);
    void FindLongestPath();
    void FindLongestPathBetween(const Node& source, const Node& destination);
    // All cycles through the lowest node in drawing order that has any.
    void FindCycles();

    long PathCount() const { return paths ? paths->Count() : 0; }
    ArrowList GetPathArrows(long index) const;
    void DropResults() noexcept;

private:
    template <class Search>
    void Run(Search search);

    const ItemLists& items;
    const PathFindingOptions& options;
    std::unique_ptr<PathList> paths;
    std::vector<WeakRef<CArrow>> links;  // that the paths' numbers stand for
};
}  // namespace _PathSystem

struct PathQueries
{
    explicit PathQueries(const ItemLists& items) : paths(items, *options), cycles(items, *options) {}

    // For when an item leaves the diagram.
    void DropResults() noexcept
    {
        paths.DropResults();
        cycles.DropResults();
    }

    const ComPtr<PathFindingOptions> options = MakeCom<PathFindingOptions>();
    _PathSystem::PathFinder paths;
    _PathSystem::PathFinder cycles;
};
