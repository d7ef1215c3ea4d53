/*
 * Tests routing in its two stages: a grid turns nodes, arrows and link ends into a matrix of costs
 * per cell, and a search finds a cheap way through such a matrix. Grid tests compare the matrix
 * with a picture in text, while search tests build their matrix by hand and need no grid. A grid
 * has to be prepared before obstacles, arrows or ends are added. A found route is listed from the
 * goal back to the start, and an empty one means that there is none.
 */
#include "links/route_search.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using Picture = std::vector<std::string>;

// A digit is a cost, '#' a blocked cell.
Picture PictureOf(const Tessel::Matrix<BYTE>& costs)
{
    // A row of text is a y and a character in it an x. Costs have to stay within 0 to 9 to show as
    // digits.
    Picture rows(costs.Height());
    for (long y = 0; y < costs.Height(); ++y)
        for (long x = 0; x < costs.Width(); ++x)
            rows[y] += costs(x, y) == kBlockedCell ? '#' : static_cast<char>('0' + costs(x, y));
    return rows;
}

Tessel::Matrix<BYTE> CostsOf(const Picture& rows)
{
    // The first row sets the width, so there must be at least one row and the others must be as
    // long.
    Tessel::Matrix<BYTE> costs(std::ssize(rows[0]), std::ssize(rows));
    for (long y = 0; y < costs.Height(); ++y)
        for (long x = 0; x < costs.Width(); ++x)
            costs(x, y) = rows[y][x] == '#' ? kBlockedCell : static_cast<BYTE>(rows[y][x] - '0');
    return costs;
}

TEST(RoutingGrid, TheAreaLeavesRoomForDetoursAndLiesOnTheGrid)
{
    // The nodes span 400 by 40. That is too flat, so it grows by 64 up and down, and then by 200 all round.
    const RouteArea area = RouteArea::Around({20, 180, 60, 220}, {380, 180, 420, 220}, {60, 200}, {380, 200}, 16);
    // Before alignment the area is -180, -84, 620, 484. Here each bound then moves up to the next
    // multiple of 16.
    EXPECT_EQ(area.bounds, Rect(-176, -80, 624, 496));
}

TEST(RoutingGrid, NodesBlockAndTheirVicinityAndOtherArrowsCost)
{
    RoutingGrid grid;
    ASSERT_TRUE(grid.Prepare({{0, 0, 500, 500}, 10}, {}));
    // Blocks the whole grid, so that the second Prepare is seen to clear what an earlier use left
    // behind.
    grid.AddObstacle({0, 0, 500, 500});

    ASSERT_TRUE(grid.Prepare({{100, 100, 220, 180}, 10}, {.NodeVicinitySize = 25, .NodeVicinityCost = 6}));
    grid.AddObstacle({132, 132, 140, 138});
    grid.AddArrow(std::vector<Point>{{0, 155}, {195, 155}, {195, 125}});
    // Cells are 10 wide, so the node blocks columns 3 and 4 of row 3. The ring next to it costs
    // the full 6 and the second ring half of that. Where the arrow crosses the second ring the
    // cell costs 4, not 7, so the costs are not added up. The arrow begins outside the area, yet
    // the border stays blocked.
    EXPECT_EQ(PictureOf(grid.Costs), (Picture{"############",  //
                                              "#3333330000#",  //
                                              "#3666630040#",  //
                                              "#36##630040#",  //
                                              "#3666630040#",  //
                                              "#4444444440#",  //
                                              "#0000000000#",  //
                                              "############"}));
}

TEST(RoutingGrid, AnEndLeadsStraightOutOfItsSideWhereThereIsRoom)
{
    RoutingGrid grid;
    grid.Prepare({{0, 0, 100, 50}, 10}, {});
    RouteEnd start{{2, 2}, Side::Right}, end{{7, 1}, Side::Top};
    ASSERT_TRUE(grid.PrepareRouteEndCells(start, end));
    EXPECT_EQ(start.cell, Point(3, 2));
    // Above this end lies the border, so it stays in its own cell, whereas the start could step
    // out to the right.
    EXPECT_EQ(end.cell, Point(7, 1));
    // Cells behind the ends are closed, so that a route cannot leave backwards: columns 1 and 2
    // for the start, and column 7 for the end in the row above.
    EXPECT_EQ(PictureOf(grid.Costs)[2], "###0000#0#");

    // The grid is 10 cells wide, so column 10 is just outside it.
    end.cell = {10, 1};
    EXPECT_FALSE(grid.PrepareRouteEndCells(start, end));
}

TEST(RouteSearch, WeighsTurnsAgainstDearCells)
{
    // Without a border, as when an end has opened it.
    const auto costs = CostsOf({"00000", "09990"});
    const RouteEnd start{{0, 1}, Side::Right};
    RouteSearch search;

    EXPECT_EQ(search.Find(costs, {}, start, {4, 1}),
              (std::vector<Point>{{4, 1}, {4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}, {0, 1}}));
    // The detour turns at 0, 0 and 4, 0. At 100 a turn that is dearer than the 27 for crossing
    // three cells of 9, so the route goes straight through 5 cells.
    EXPECT_EQ(search.Find(costs, {.TurnCost = 100}, start, {4, 1}).size(), 5u);
    EXPECT_TRUE(search.Find(CostsOf({"00#00", "00#00"}), {}, start, {4, 1}).empty());
}

TEST(RouteSearch, GivesUpALongRouteOnlyWhenAllowedTo)
{
    Tessel::Matrix<BYTE> costs(50, 40);
    const RouteEnd start{{0, 0}, {}};
    RouteSearch search;
    // The shortest way takes 49 steps across and 39 down, which makes 89 cells with the start.
    EXPECT_EQ(search.Find(costs, {}, start, {49, 39}).size(), 89u);
    EXPECT_TRUE(search.Find(costs, {.DontOptimizeLongRoutes = true}, start, {49, 39}).empty());
    // Only the existence of a route is checked here, since a heuristic that overestimates the
    // distance need not lead to the shortest one.
    EXPECT_FALSE(
        search.Find(costs, {.DontOptimizeLongRoutes = true, .Heuristic = SquaredDistance}, start, {49, 39}).empty());
}
// A large grid, on which a route first makes sure that its ends are joined at all.
constexpr long kLargeSide = 260;

Tessel::Matrix<BYTE> LargeGrid(BYTE cost)
{
    Tessel::Matrix<BYTE> costs(kLargeSide, kLargeSide);
    for (long x = 0; x < kLargeSide; ++x)
        for (long y = 0; y < kLargeSide; ++y)
            costs(x, y) = cost;
    return costs;
}

TEST(RouteSearch, FindsTheOnlyWayThroughALongWindingCorridor)
{
    // Every other row is open, and each joins the next at one end, in turn the right and the left.
    Tessel::Matrix<BYTE> costs = LargeGrid(kBlockedCell);
    // Collected from the start onwards, and therefore reversed before it is compared with the
    // result.
    std::vector<Point> corridor;
    const auto open = [&](long x, long y) {
        costs(x, y) = 0;
        corridor.emplace_back(x, y);
    };
    for (long y = 0; y < kLargeSide; y += 2)
    {
        const bool leftward = y / 2 % 2 == 1;
        for (long step = 0; step < kLargeSide; ++step)
            open(leftward ? kLargeSide - 1 - step : step, y);
        // The last open row is 258. It has no row to join, so row 259 stays blocked.
        if (y + 2 < kLargeSide)
            open(leftward ? 0 : kLargeSide - 1, y + 1);
    }

    std::ranges::reverse(corridor);
    EXPECT_EQ(RouteSearch().Find(costs, {}, {{0, 0}, {}}, corridor.front()), corridor);
}

TEST(RouteSearch, FindsNoWayOutOfAPocketOrIntoABlockedEnd)
{
    const RouteEnd start{{0, 0}, {}};
    const Point goal{200, 200};
    RouteSearch search;

    Tessel::Matrix<BYTE> costs = LargeGrid(0);
    costs(0, 0) = kBlockedCell;
    EXPECT_EQ(search.Find(costs, {}, start, {3, 0}), (std::vector<Point>{{3, 0}, {2, 0}, {1, 0}, {0, 0}}))
        << "a blocked start is left all the same";

    costs(goal.x, goal.y) = kBlockedCell;
    EXPECT_TRUE(search.Find(costs, {}, start, goal).empty()) << "the end blocked";

    // The goal itself is opened again, so that just its four neighbours shut it in. The diagonal
    // cells stay free, which shows that a route does not step diagonally.
    costs(goal.x, goal.y) = 0;
    for (const Point side : {Point(1, 0), Point(0, 1), Point(-1, 0), Point(0, -1)})
        costs(goal.x + side.x, goal.y + side.y) = kBlockedCell;
    EXPECT_TRUE(search.Find(costs, {}, start, goal).empty()) << "the end walled in";

    // A fresh grid is needed: with the walls around the goal still there, the search would fail
    // whatever the start looks like.
    costs = LargeGrid(0);
    costs(1, 0) = costs(0, 1) = kBlockedCell;
    EXPECT_TRUE(search.Find(costs, {}, start, goal).empty()) << "the start walled in";
}
}  // namespace
