/*
 * Copies a host's options into TreeSettings once, then arranges one tree for each call with the
 * variant that the type selects. Arrange hands over a component's first node, while ArrangeFrom
 * can also search the whole document for a root. Both end in the same steps: refuse, find the
 * root, loosen the arrows, run the variant. The manager keeps state between calls, so that the
 * arrows are loosened once for all components.
 */
#include "layout/tree/tree_layout_manager.h"

#include "layout/item_moves.h"
#include "layout/tree/tree_layout_base.h"
#include "links/arrow.h"
#include "model/document.h"
#include "model/item_lists.h"
#include "model/node.h"

namespace _LayoutSystem
{
namespace
{
TreeSettings ReadSettings(ITreeLayout& options)
{
    const long gap = ReadOption(options, &ITreeLayout::get_borderGap);
    return {.type = ReadOption(options, &ITreeLayout::get_type),
            .direction = ReadOption(options, &ITreeLayout::get_Direction),
            .arrowStyle = ReadOption(options, &ITreeLayout::get_ArrowStyle),
            .nodeSpacing = ReadOption(options, &ITreeLayout::get_NodeSpacing),
            .levelSpacing = ReadOption(options, &ITreeLayout::get_LevelSpacing),
            .keepRootPosition = ReadOption(options, &ITreeLayout::get_KeepRootPos) != VARIANT_FALSE,
            .reversed = ReadOption(options, &ITreeLayout::get_reversedArrows) != VARIANT_FALSE,
            .gap = {gap, gap},
            .keepGroupLayout = ReadOption(options, &ITreeLayout::get_KeepGroupLayout) != VARIANT_FALSE,
            .symmetric = ReadOption(options, &ITreeLayout::get_Symmetric) != VARIANT_FALSE,
            .anchoring = ReadOption(options, &ITreeLayout::get_ArrowAnchoring)};
}

// The first box, or else the first table, that has no parent.
Node* FindRoot(const ItemLists& items, const TreeSettings& settings)
{
    const LayoutGraph graph = LayoutGraph::InListOrder(items);
    // A root has no arrow from a parent. For A -> B that is A, whose incoming list is empty; with
    // reversed arrows B is the parent, and its outgoing list is the empty one. The lists run
    // parallel to Nodes, so a position in one serves in the other.
    const Adjacency& toParents = settings.reversed ? graph.outgoing : graph.incoming;
    const auto found = std::ranges::find_if(toParents, [](const auto& steps) { return steps.empty(); });
    return found == toParents.end() ? nullptr : graph.Nodes[found - toParents.begin()];
}

// All of the diagram's, also those with IgnoreLayout.
void LoosenAllRigidArrows(const ItemLists& items)
{
    // The loop walks weak references in a copy of the list, so an arrow that goes away during a
    // restyle is skipped.
    for (const WeakRef<CArrow>& arrow : Snapshot(items.arrows))
        if (arrow && !arrow->IsNonRigidStyle())
            Restyle(*arrow, asPolyline, 1);
}
}  // namespace

TreeLayoutManager::TreeLayoutManager(ITreeLayout& options) : settings(ReadSettings(options))
{
    MultipleGraphsPlacement = ReadOption(options, &ITreeLayout::get_MultipleGraphsPlacement);
    Root = ReadOption(options, &ITreeLayout::get_Root);
    KeepRootPos = settings.keepRootPosition;
    groupTies = GroupTies::Connect;
}

void TreeLayoutManager::Arrange(const LayoutGraph& component, LayoutRun& run)
{
    ArrangeFrom(component.Nodes.front(), run);
}

bool TreeLayoutManager::ArrangeFrom(Node* root, LayoutRun& run)
{
    if (settings.type == tltCentralized && settings.arrowStyle == tlaPerpendicular2)
        return false;

    const ItemLists& items = run.document.Items();
    if (!root)
        root = FindRoot(items, settings);
    // An empty diagram counts as done. With nodes but no root, as when two boxes point at each
    // other, the request fails.
    if (!root)
        return items.boxes.empty() && items.tables.empty();

    // The first call covers every component's arrows, so later calls skip this.
    if (!std::exchange(arrowsLoosened, true))
        LoosenAllRigidArrows(items);

    const PassiveArrows passive(run.document);
    // Each variant works on its own copy of the settings, so the direction that a symmetric layout
    // turns round does not carry over to the next component.
    if (settings.type == tltBorderAligned)
        BorderTreeLayout(settings, run).Arrange(*root);
    else if (settings.type == tltCentralized)
        CenterTreeLayout(settings, run).Arrange(*root);
    else if (settings.type == tltRadial)
        RadialTreeLayout(settings, run).Arrange(*root);
    return true;
}
}  // namespace _LayoutSystem
