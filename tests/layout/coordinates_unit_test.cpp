// The rectangles that layers and positions give, worked out by hand. Three nodes: 0 (40 x 40) and 1 (100 x 30) in the
// first layer at places 0 and 1, and 2 (40 x 40) below, between places that each case names. All start at the origin.
#include "layout/layered/layered_settings.h"
#include "layout/layered_graphs.h"

#include <gtest/gtest.h>

namespace
{
std::vector<Rect> Arrange(float lowerPosition, const LayeredSettings& settings)
{
    const Digraph structure(3, {});
    LayeredGraph graph = Layered(structure, {{0, 1}, {2}});
    graph.nodes[2].Position = lowerPosition;
    return AssignCoordinates(graph, {Rect(0, 0, 40, 40), Rect(0, 0, 100, 30), Rect(0, 0, 40, 40)}, settings);
}
}  // namespace

// Without sizes a node's near edge lies at the gap plus its position times NodeDistance, 15 + 0 x 45, 15 + 1 x 45 and
// 15 + 0.5 x 45 = 37.5, of which the move keeps the integer part. The first layer is as thick as its thickest node,
// 40, and centres the other in that: 15 + 20 - 15. The second follows at 15 + 40 + LayerDistance 30. In a horizontal
// layout the same happens with the axes exchanged, and XGap and YGap exchange their parts.
TEST(LayerCoordinates, EvenSpacingPutsNodesAStepApartAndCentresThemInTheirLayers)
{
    EXPECT_EQ(Arrange(0.5f, {}), (std::vector{Rect(15, 15, 55, 55), Rect(60, 20, 160, 50), Rect(37, 85, 77, 125)}));

    const LayeredSettings sideways{.Orientation = orHorizontal, .XGap = 10, .YGap = 20};
    // Node 1 is 30 along and 100 across, which makes its layer 100 thick.
    EXPECT_EQ(Arrange(0.5f, sideways),
              (std::vector{Rect(40, 20, 80, 60), Rect(10, 65, 110, 95), Rect(140, 42, 180, 82)}));
}

// With sizes, column 0 must hold the 20 that node 0 reaches beyond its middle, 22 of clearance and the 50 of node 1
// before its middle, less the 25 that node 0 leaves of the usual 45: 20 + 22 + 50 - 25 = 67; column 1, for node 1
// alone, 45 + 22 + 5 = 72. Node 0 would start at 0 - 20, before the gap plus a quarter of NodeDistance, so it starts at
// the gap plus half of it, 15 + 22; node 1 would start at 67 - 50, within its neighbour, so it starts 22 after that
// one's edge at 77. Node 2, at 1.5, lies half way through column 1: 67 - 20 + 0.5 x 72 = 83.
TEST(LayerCoordinates, SpacingBySizeWidensTheColumnsThatLargeNodesNeed)
{
    EXPECT_EQ(Arrange(1.5f, {.IgnoreNodeSize = false}),
              (std::vector{Rect(37, 15, 77, 55), Rect(99, 20, 199, 50), Rect(83, 85, 123, 125)}));
}
