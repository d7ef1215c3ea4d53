/*
 * Runs the grid layout on small diagrams and checks cells, routing, undo and progress. The search
 * is random, so the constructor of the fixture fixes the seed and the number of iterations and
 * turns routing off; tests that need other values set them before they arrange. At turns the
 * expected columns and rows into the distances that Places gives.
 */
#include "layout/network_fixture.h"

namespace
{
class Cells : public NetworkTest
{
protected:
    Cells()
    {
        options->put_NumIterations(50);
        options->put_RandomSeed(7);
        options->put_RouteArrows(VARIANT_FALSE);
    }

    // From columns and rows to places.
    static Line At(Line cells, long gridSize = 80)
    {
        for (Point& cell : cells)
            cell = {cell.x * gridSize, cell.y * gridSize};
        return cells;
    }

    void Pin(int start, int end)
    {
        options->put_StartNode(boxes[start].Get());
        options->put_EndNode(boxes[end].Get());
    }

    const ComPtr<IGridLayout> options = CreateObject<IGridLayout>(CLSID_GridLayout);
};

TEST_F(Cells, StartWithTheLongestPathFromCornerToCorner)
{
    options->put_GridSize(50);
    // Neither 0 nor a negative number of iterations starts a search: the path 0, 1, 2, 3 keeps its
    // ends in the corners {0, 0} and {3, 3}, and progress is 0 of 0.
    for (long iterations : {0, -1})
    {
        Build(4, {{0, 1}, {1, 2}, {2, 3}});
        options->put_NumIterations(iterations);
        ASSERT_EQ(Arrange(options), S_OK);
        EXPECT_EQ(Places(), At({{0, 0}, {1, 0}, {0, 1}, {3, 3}}, 50));
        EXPECT_EQ(TakeProgress(), (Reports{{0, 0}, {0, 0}}));
    }
}

TEST_F(Cells, ASeedFixesTheSearch)
{
    Build(9, kTangle);
    // The second run finds the boxes where the first one left them and must still give the same
    // places, so neither the old places nor the numbers already drawn may count.
    for (int run = 0; run < 2; ++run)
    {
        Arrange(options);
        EXPECT_EQ(Places(), At({{1, 2}, {1, 1}, {0, 3}, {1, 3}, {2, 2}, {2, 1}, {0, 2}, {0, 1}, {0, 0}}));
    }

    // Without a path the first node is the spine, and has two cells.
    Build(9, {{4, 4}});
    Arrange(options);
    EXPECT_EQ(Places(), At({{2, 4}, {3, 3}, {2, 2}, {4, 0}, {4, 2}, {0, 2}, {0, 4}, {1, 0}, {3, 1}}));
}

TEST_F(Cells, ArrowsOnRowsCostButGiveNoDirection)
{
    BuildTangleOfRows();
    Arrange(options);
    EXPECT_EQ(TablePlaces(), At({{1, 1}, {0, 1}, {0, 2}, {2, 1}, {1, 0}, {0, 0}, {1, 2}, {2, 2}, {1, 3}}));
}

TEST_F(Cells, StartAndEndNodeKeepTheCorners)
{
    Build(9, kTangle);
    Pin(8, 2);
    Arrange(options);
    EXPECT_EQ(Places(), At({{1, 2}, {1, 3}, {4, 4}, {2, 2}, {2, 3}, {0, 2}, {3, 2}, {1, 1}, {0, 0}}));
}

TEST_F(Cells, WithoutAPathFromStartToEndNothingIsArranged)
{
    Build(2, {{0, 1}});
    // The only arrow goes from 0 to 1, so no path leads from 1 to 0 and the boxes stay 150 apart.
    Pin(1, 0);
    Arrange(options);
    EXPECT_EQ(Places(), (Line{{0, 0}, {150, 0}}));

    options->put_StartNode(arrows[0].Get());
    Arrange(options);
    EXPECT_EQ(PointDistance(Place(boxes[0]), Place(boxes[1])), 80) << "an arrow counts as no StartNode";
}

TEST_F(Cells, TheClosingRoutingBelongsToTheSameUndoStep)
{
    // The last arrow runs along the diagonal, through the box in the middle.
    Build(5, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {0, 4}});
    options->put_NumIterations(0);
    Arrange(options);
    const Line straight = Points(arrows[4]);
    EXPECT_EQ(straight.size(), 2u);

    diagram->put_UndoDepth(5);
    options->put_RouteArrows(VARIANT_TRUE);
    events->Clear();
    Arrange(options);
    EXPECT_GT(Points(arrows[4]).size(), 2u);
    EXPECT_EQ(events->Count(evUndoActionRecorded), 1);
    // The one recorded step must hold the routing too: after it is undone the last arrow has its
    // two points again.
    diagram->Undo();
    EXPECT_EQ(Points(arrows[4]), straight);
}

TEST_F(Cells, ReportTheirStepsInUnits)
{
    // Two stages of 100 steps, then 20 rounds of the 4 nodes twice and once: 440 steps, 4 to a unit.
    Reports expected{{0, 111}};
    // 440 / 4 gives the units 0 to 109. With the opening report 0 comes twice, and the closing one
    // jumps from 109 to 111.
    for (long unit = 0; unit < 110; ++unit)
        expected.emplace_back(unit, 111);
    expected.emplace_back(111, 111);

    Build(4, {{0, 1}});
    options->put_NumIterations(100);
    Arrange(options);
    EXPECT_EQ(TakeProgress(), expected);
}
}  // namespace
