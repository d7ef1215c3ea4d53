/*
 * Runs a layout engine over a diagram. The items are cut into components, the engine arranges each
 * one, and unless the positions are to be kept, each component is then shifted to its place in a
 * row, a column or a packed area. The engine's Finish comes last, when arrows are no longer held
 * passive. An exception on the way skips all later steps, Finish included.
 */
#include "layout/layout.h"

#include "layout/item_moves.h"
#include "layout/packing.h"
#include "model/document.h"

namespace
{
using Arrows = LayoutGraph::Arrows;

std::vector<LayoutGraph> ChooseComponents(const Layout& layout, const CChartObject* root, const ItemLists& items)
{
    LayoutGraph graph = LayoutGraph::InListOrder(items);
    std::vector<LayoutGraph> components;
    if (layout.SplitGraph)
        components = SplitIntoComponents(graph, layout.groupTies);
    else
        components.push_back(std::move(graph));

    // A root that is in none of the components leaves the list empty, and then nothing is
    // arranged.
    if (root)
        std::erase_if(components, [&](const LayoutGraph& component) { return !component.ContainsNode(*root); });
    return components;
}

std::vector<ComponentOffset> LineUp(const std::vector<LayoutGraph>& components, EMultipleGraphsPlacement placement)
{
    std::vector<ComponentOffset> offsets;
    Point cursor;
    for (const LayoutGraph& component : components)
    {
        const Rect bounds = component.GetBounds(Arrows::Include);
        // With the cursor at (0, 0) and bounds from (20, 10) to (120, 60), the offset is (-20,
        // -10), and in a row the cursor goes on to x = 100 + 5 = 105.
        offsets.push_back({component, cursor - bounds.TopLeft()});
        if (placement == mgpHorizontal)
            cursor += {Add(bounds.Width(), kComponentSpacing), 0};
        else if (placement == mgpVertical)
            cursor += {0, Add(bounds.Height(), kComponentSpacing)};
    }
    return offsets;
}

// The room of a component takes in its arrows, but it is its nodes that go to the room's corner.
std::vector<ComponentOffset> Pack(const std::vector<LayoutGraph>& components)
{
    std::vector<Size> sizes;
    for (const LayoutGraph& component : components)
        sizes.push_back(component.GetBounds(Arrows::Include).Extent());
    const std::vector<Point> corners = PackComponents(sizes);

    std::vector<ComponentOffset> offsets;
    for (size_t i = 0; i < components.size(); ++i)
        offsets.push_back({components[i], corners[i] - components[i].GetBounds(Arrows::Exclude).TopLeft()});
    return offsets;
}

// Components are measured and placed only when all are arranged, because a master drags along its subordinates, which
// may belong to another one.
void ArrangeAndPlace(Layout& layout, const std::vector<LayoutGraph>& components, LayoutRun& run)
{
    // Held until the function returns, so that it covers the shifting of the components as well as
    // their arranging.
    const PassiveArrows passive(run.document);
    for (const LayoutGraph& component : components)
        layout.Arrange(component, run);

    // If an item has gone by now, the run ends here, before components that still list it are
    // measured and shifted.
    run.CheckItems();
    if (layout.KeepRootPos)
        return;
    const EMultipleGraphsPlacement placement = layout.MultipleGraphsPlacement;
    OffsetComponents(placement == mgpMinimalArea ? Pack(components) : LineUp(components, placement));
}
}  // namespace

void ApplyLayout(Layout& layout, const CChartObject* root, LayoutRun& run)
{
    ArrangeAndPlace(layout, ChooseComponents(layout, root, run.document.Items()), run);
    layout.Finish(run);
}
