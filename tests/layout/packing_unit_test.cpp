// Packing rectangles into a small area.
#include "layout/packing.h"

#include "support/printers.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
using Corners = std::vector<Point>;

TEST(Packing, EachGoesIntoTheSmallestRoomThatTakesItTheTallestFirst)
{
    EXPECT_EQ(PackComponents({}), Corners{});
    EXPECT_EQ(PackComponents({{100, 40}}), (Corners{{7, 7}}));
    EXPECT_EQ(PackComponents({{100, 40}, {100, 40}}), (Corners{{7, 7}, {109, 7}}));
    // The bin is 159 x 298. Below the tall one 159 x 196 is left, which is less than the 127 x 298 beside it.
    EXPECT_EQ(PackComponents({{100, 20}, {30, 100}}), (Corners{{7, 109}, {7, 7}}));
}

TEST(Packing, AWideRectangleKeepsToTheRightOfANarrowRoomInTheRightHalf)
{
    // The bin is 179 wide, from 5 to 184; the room beside the first begins at 127.
    EXPECT_EQ(PackComponents({{120, 50}, {30, 20}}), (Corners{{7, 7}, {154, 7}}));
    EXPECT_EQ(PackComponents({{120, 50}, {30, 30}}), (Corners{{7, 7}, {129, 7}}));
}

TEST(Packing, NothingOverlapsNotEvenWhatFindsNoRoomInTheBin)
{
    std::mt19937 random;
    std::vector<std::vector<Size>> cases{std::vector(8, Size(40, 40)), std::vector(200, Size(60, 30)), {}, {}};
    for (int i = 0; i < 60; ++i)
        cases[2].emplace_back(1 + random() % 200, 1 + random() % 200);
    // The small ones make the bin so narrow and low that it holds only some of the large ones.
    cases[3].assign(40, Size(1, 1));
    cases[3].insert(cases[3].end(), 5, Size(900, 900));

    for (const auto& sizes : cases)
    {
        const Corners corners = PackComponents(sizes);
        const auto rect = [&](size_t i) { return RectFromXYWH(corners[i].x, corners[i].y, sizes[i].cx, sizes[i].cy); };
        for (size_t i = 0; i < sizes.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                ASSERT_FALSE(RectsIntersect(rect(i), rect(j))) << i << " and " << j << " of " << sizes.size();
    }
}
}  // namespace
