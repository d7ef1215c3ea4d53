/*
 * Places the nodes of one component on a circle in an order that keeps link crossings low. Arrange
 * builds a greedy order, improves it by sifting, and turns each place in it into a centre. It then
 * moves the nodes, shifts the result back to the old top left corner and resets the arrows, which
 * must come last because it depends on where the nodes ended up.
 */
#include "layout/circular/circular_layout.h"

#include "layout/circular/circular_order.h"
#include "layout/item_moves.h"
#include "model/node.h"

namespace
{
// Not the full value, which would move some centres by a unit.
constexpr double kShortPi = 3.1415926535;

// Clockwise from the right. The node of free arrow ends takes a place too, which stays empty.
std::vector<Point> GetCenters(const LayoutGraph& component, std::vector<int> order, double radius)
{
    // Done before the angles are shared out, so the other nodes close up and an ignored one leaves
    // no gap. Its entry in `centers` keeps the default point.
    std::erase_if(order, [&](int node) { return component.Nodes[node]->IgnoreLayout; });
    const Point corner = component.Nodes.front()->GetBoundingRect().TopLeft();

    std::vector<Point> centers(component.Nodes.size());
    for (size_t place = 0; place < order.size(); ++place)
    {
        // With four places, radius 250 and the corner at (0, 0), place 0 gets angle 0 and centre
        // (500, 250), and place 1 a quarter turn and centre (250, 500).
        const double angle = 2 * static_cast<double>(place) * kShortPi / static_cast<double>(order.size());
        centers[order[place]] = {Truncate(std::cos(angle) * radius + (corner.x + radius)),
                                 Truncate(std::sin(angle) * radius + (corner.y + radius))};
    }
    return centers;
}
}  // namespace

_CircularLayout::_CircularLayout(ICircularLayout& options)
    : radius(ReadOption(options, &ICircularLayout::get_Radius)),
      siftingRounds(ReadOption(options, &ICircularLayout::get_SiftingRounds))
{
    MultipleGraphsPlacement = ReadOption(options, &ICircularLayout::get_MultipleGraphsPlacement);
    SplitGraph = ReadOption(options, &ICircularLayout::get_SplitGraph) != VARIANT_FALSE;
}

void _CircularLayout::Arrange(const LayoutGraph& component, LayoutRun& run)
{
    LoosenRigidArrows(component);
    // Both OrderGreedily and GetCenters need at least one node.
    if (component.Nodes.empty())
        return;

    const Neighbourhoods neighbours(component);
    std::vector<int> order = OrderGreedily(neighbours);
    // A round that moves nothing ends the loop, as another would find the same. With zero or fewer
    // rounds the greedy order stands.
    for (long round = 0; round < siftingRounds; ++round)
        if (!Sift(neighbours, order))
            break;

    const Rect before = component.GetBounds(LayoutGraph::Arrows::Exclude);
    MoveCenters(component, GetCenters(component, std::move(order), radius));
    MoveToCorner(component, before.TopLeft());
    ResetArrows(component, ancIgnore);
    run.Progress(0, 0);
}
