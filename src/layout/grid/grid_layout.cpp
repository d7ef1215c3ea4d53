/*
 * Lays a component out on a grid around a spine, which is a long path through its nodes. Arrange
 * finds the spine, lets GridSearch place all nodes in cells, and converts the cells to centres. It
 * then moves the nodes, restores the old top left corner and resets the arrows. Finish can
 * afterwards route the arrows of the whole document. The settings are read once, in the
 * constructor, and stay fixed for the run.
 */
#include "layout/grid/grid_layout.h"

#include "automation/wrappers.h"
#include "layout/grid/grid_search.h"
#include "layout/item_moves.h"
#include "layout/paths/path_search.h"
#include "layout/route_every_arrow.h"
#include "model/node.h"

namespace
{
constexpr uint32_t kSpineTimeLimit = 10000;

GridSettings ReadSettings(IGridLayout& options)
{
    // A negative count becomes 0 here, so the search need not expect one.
    return {.NumIterations = std::max(ReadOption(options, &IGridLayout::get_NumIterations), 0L),
            .GridSize = ReadOption(options, &IGridLayout::get_GridSize),
            .XGap = ReadOption(options, &IGridLayout::get_XGap),
            .YGap = ReadOption(options, &IGridLayout::get_YGap),
            .ArrowAnchoring = ReadOption(options, &IGridLayout::get_ArrowAnchoring),
            .StartNode = ReadOption(options, &IGridLayout::get_StartNode),
            .EndNode = ReadOption(options, &IGridLayout::get_EndNode),
            .RandomSeed = ReadOption(options, &IGridLayout::get_RandomSeed),
            .RouteArrows = ReadOption(options, &IGridLayout::get_RouteArrows)};
}

std::optional<_PathSystem::Path> FindSpineBetween(const LayoutGraph& component, const Node& start, const Node& end)
{
    // Start and end may lie in different components, or in another than this one. Arrange then
    // leaves the nodes of this component where they are.
    if (!component.ContainsNode(start) || !component.ContainsNode(end))
        return {};
    // The path must follow the arrows from start to end and visits no node twice.
    return _PathSystem::SearchLongestPathBetween(
        component, component.IndexOf(&start), component.IndexOf(&end),
        {.Directed = true, .AllowRepeatingVertices = false, .IgnoreReflexiveEdges = true}, kSpineTimeLimit);
}

std::vector<Point> GetCenters(const NodeGrid& grid, int nodeCount, const GridSettings& settings)
{
    const auto middleOf = [&](int index, long gap) {
        // The product is taken in 64 bits so that a large grid size cannot overflow before
        // Saturate. Size 90, gap 10 and index 2 give 180 + 10 + 45 = 235.
        return Saturate(int64_t{settings.GridSize} * index + gap + settings.GridSize / 2);
    };
    std::vector<Point> centers;
    for (int node = 0; node < nodeCount; ++node)
        centers.emplace_back(middleOf(grid.CellOf(node).x, settings.XGap),
                             middleOf(grid.CellOf(node).y, settings.YGap));
    return centers;
}
}  // namespace

_GridLayout::_GridLayout(IGridLayout& options) : settings(ReadSettings(options))
{
    MultipleGraphsPlacement = ReadOption(options, &IGridLayout::get_MultipleGraphsPlacement);
    SplitGraph = ReadOption(options, &IGridLayout::get_SplitGraph) != VARIANT_FALSE;
    Root = ReadOption(options, &IGridLayout::get_Root);
}

void _GridLayout::Arrange(const LayoutGraph& component, LayoutRun& run)
{
    LoosenRigidArrows(component);

    const Node* start = ItemFromDispatch<Node>(run.document, settings.StartNode.Get());
    const Node* end = ItemFromDispatch<Node>(run.document, settings.EndNode.Get());
    // One end without the other is ignored, and the spine is then sought among all nodes that take
    // part.
    const bool endsAreGiven = start && end;
    const auto spine = endsAreGiven
                           ? FindSpineBetween(component, *start, *end)
                           : _PathSystem::SearchLongestPath(component, component.GetNodesTakingPart(), kSpineTimeLimit);
    if (!spine)
        return;

    // Must be taken before the nodes move, as MoveToCorner needs the old corner.
    const Rect before = component.GetBounds(LayoutGraph::Arrows::Exclude);
    // Zero stands for a seed from the tick count, which varies between runs. Any other value is
    // used as it is, with -1 becoming 4294967295.
    const uint32_t seed = settings.RandomSeed != 0 ? static_cast<uint32_t>(settings.RandomSeed) : GetTickCount();
    // Ends that the host chose are pinned, while those of a spine found freely may move.
    GridSearch search(component, spine->nodes, endsAreGiven ? SpineEnds::Pinned : SpineEnds::Movable,
                      settings.NumIterations, seed);
    ScaledProgress progress(run, search.StepCount());
    const NodeGrid& grid = search.Run([&](int64_t done) { progress.Reach(done); });

    MoveCenters(component, GetCenters(grid, component.NodeCount(), settings));
    progress.Finish();
    MoveToCorner(component, before.TopLeft());
    ResetArrows(component, settings.ArrowAnchoring);
}

void _GridLayout::Finish(LayoutRun& run)
{
    // Works on the whole document, unlike Arrange, which sees one component at a time.
    if (settings.RouteArrows)
        RouteEveryArrow(run.document);
}
