#include "layout/layered/layered_layout.h"

#include "layout/item_moves.h"
#include "layout/layered/layered_graph.h"
#include "layout/paths/path_search.h"
#include "links/arrow.h"
#include "nodes/table.h"

namespace
{
// An estimate: a run that needs all its sweeps counts past it.
constexpr long kProgressTotal = 17;

LayeredSettings ReadSettings(ILayeredLayout& options)
{
    const long swapIterations = ReadOption(options, &ILayeredLayout::get_SwapPairsIterations);
    return {.Orientation = ReadOption(options, &ILayeredLayout::get_Orientation),
            .LayerDistance = ReadOption(options, &ILayeredLayout::get_LayerDistance),
            .NodeDistance = ReadOption(options, &ILayeredLayout::get_NodeDistance),
            .XGap = ReadOption(options, &ILayeredLayout::get_XGap),
            .YGap = ReadOption(options, &ILayeredLayout::get_YGap),
            .SplitLayers = ReadOption(options, &ILayeredLayout::get_SplitLayers) != VARIANT_FALSE,
            .ArrowAnchoring = ReadOption(options, &ILayeredLayout::get_ArrowAnchoring),
            .TimeLimit = ReadOption(options, &ILayeredLayout::get_TimeLimit),
            .CompactFactor = ReadOption(options, &ILayeredLayout::get_CompactFactor),
            .SwapPairsIterations = std::clamp(swapIterations, 0L, kMaxSwapPairsIterations),
            .IgnoreNodeSize = ReadOption(options, &ILayeredLayout::get_IgnoreNodeSize) != VARIANT_FALSE};
}

bool TakesPart(const CArrow& arrow) { return !arrow.Reflexive && !arrow.IgnoreLayout; }

std::vector<bool> GetLinksTakingPart(const LayoutGraph& component)
{
    std::vector<bool> takingPart;
    for (const CArrow* arrow : component.Links)
        takingPart.push_back(TakesPart(*arrow));
    return takingPart;
}

std::vector<bool> GetCentersOnRows(const LayoutGraph& component)
{
    std::vector<bool> onRow;
    for (const Node* node : component.Nodes)
    {
        const auto* table = dynamic_cast<const CTable*>(node);
        onRow.push_back(table && table->RowFromPoint(table->GetCenter()) != kWholeTable);
    }
    return onRow;
}

// Answers the rectangles of all nodes and dummies.
std::vector<Rect> PlaceNodes(const LayoutGraph& component, const LayeredGraph& graph, const LayeredSettings& settings)
{
    std::vector<Rect> rects;
    for (const Node* node : component.Nodes)
        rects.push_back(node->GetBoundingRect());
    rects = AssignCoordinates(graph, std::move(rects), settings);

    std::vector<NodeTarget> targets;
    for (int node = 0; node < component.NodeCount(); ++node)
        if (graph.nodes[node].Layer != kNoLayer)
            targets.push_back({component.Nodes[node], rects[node]});
    MoveNodes(std::move(targets));
    return rects;
}

// The arrow keeps its link ends, and so its rows and its place in the lists of its nodes.
void RouteThroughDummies(CArrow& arrow, std::span<const Rect> dummies, EAnchoring anchoring)
{
    const long originAnchor = arrow.OrgnAnchor, destinationAnchor = arrow.DestAnchor;
    Restyle(arrow, asPolyline, static_cast<long>(dummies.size()) + 1);
    std::ranges::transform(dummies, arrow.Points.begin() + 1, &Rect::Center);

    for (ArrowEnd end : {ArrowEnd::Origin, ArrowEnd::Destination})
        arrow.UpdateEndPoint(end, anchoring == ancIgnore ? EndSnap::None : EndSnap::ToAnchor);
    if (anchoring == ancKeep)
    {
        PutEndOnAnchor(arrow, ArrowEnd::Origin, originAnchor);
        PutEndOnAnchor(arrow, ArrowEnd::Destination, destinationAnchor);
    }
}

void BendLongArrows(const LayoutGraph& component, const LayeredGraph& graph, std::span<const Rect> rects,
                    EAnchoring anchoring)
{
    for (int link = 0; link < component.LinkCount(); ++link)
        if (const auto [first, count] = graph.chains[link]; count > 0 && component.Links[link]->IsAlive())
            RouteThroughDummies(*component.Links[link], rects.subspan(first, count), anchoring);
}

void ResetShortArrows(const LayoutGraph& component, const LayeredGraph& graph, EAnchoring anchoring)
{
    for (int link = 0; link < component.LinkCount(); ++link)
        if (graph.linksTakingPart[link] && graph.chains[link].count == 0 && component.Links[link]->IsAlive())
            component.Links[link]->ResetPoints(anchoring);
}
}  // namespace

_LayeredLayout::_LayeredLayout(ILayeredLayout& options) : settings(ReadSettings(options))
{
    MultipleGraphsPlacement = ReadOption(options, &ILayeredLayout::get_MultipleGraphsPlacement);
    Root = ReadOption(options, &ILayeredLayout::get_Root);
    groupTies = GroupTies::Connect;
}

void _LayeredLayout::Arrange(const LayoutGraph& component, LayoutRun& run)
{
    long step = 0;
    const auto progress = [&] { run.Progress(step++, kProgressTotal); };
    run.Progress(0, kProgressTotal);

    for (CArrow* arrow : component.Links)
        if (TakesPart(*arrow))
            Restyle(*arrow, asPolyline, 1);

    LayeredGraph graph(component, component.GetNodesTakingPart(), GetLinksTakingPart(component));
    const auto spine =
        _PathSystem::SearchLongestPath(component, graph.nodesTakingPart, static_cast<uint32_t>(settings.TimeLimit));
    if (!spine)
        return;

    progress();
    AssignLayers(graph, spine->nodes);
    if (settings.SplitLayers)
        SplitLargeLayers(graph);
    ResolveLinksInsideLayers(graph);

    progress();
    InsertDummyNodes(graph, GetCentersOnRows(component));
    ReduceCrossings(graph, progress);
    SwapAdjacentPairs(graph, settings.SwapPairsIterations, progress);
    BalancePositions(graph);

    progress();
    if (settings.CompactFactor != 1)
        ApplyCompactFactor(graph, settings.CompactFactor);

    progress();
    const std::vector<Rect> rects = PlaceNodes(component, graph, settings);

    progress();
    BendLongArrows(component, graph, rects, settings.ArrowAnchoring);

    progress();
    ResetShortArrows(component, graph, settings.ArrowAnchoring);
}
