/*
 * Checks the places that the circular layout gives to small diagrams: a test builds boxes and
 * arrows, sets the options, arranges, and compares the corners that result.
 */
#include "layout/network_fixture.h"

namespace
{
class Circle : public NetworkTest
{
protected:
    const ComPtr<ICircularLayout> options = CreateObject<ICircularLayout>(CLSID_CircularLayout);
};

TEST_F(Circle, TakesACycleWithoutCrossingsAndWithItsShortPi)
{
    Build(4, {{0, 1}, {1, 2}, {2, 3}, {3, 0}});
    ASSERT_EQ(Arrange(options), S_OK);
    EXPECT_EQ(Places(), (Line{{250, 500}, {500, 250}, {249, 0}, {0, 250}}));
    EXPECT_EQ(TakeProgress(), (Reports{{0, 0}}));
}

TEST_F(Circle, SiftingImprovesOnTheGreedyOrder)
{
    const Line greedy{{476, 244}, {0, 135}, {0, 352}, {381, 48}, {381, 439}, {170, 0}, {170, 487}};
    Line sifted = greedy;
    // One round of sifting exchanges the places of boxes 2 and 6, {0, 352} and {170, 487}; the
    // others stay where the greedy order put them.
    std::swap(sifted[2], sifted[6]);

    for (const auto& [rounds, places] : {std::pair(0, greedy), {1, sifted}})
    {
        Build(7, {{0, 1}, {1, 2}, {1, 3}, {0, 4}, {3, 5}, {2, 6}, {5, 1}, {4, 0}, {2, 0}});
        options->put_SiftingRounds(rounds);
        Arrange(options);
        EXPECT_EQ(Places(), places);
    }
}

TEST_F(Circle, HasAnEmptyPlaceForAFreeEndButNoneForAnIgnoredBox)
{
    const auto secondFromFirst = [&] {
        Arrange(options);
        return Place(boxes[1]) - Place(boxes[0]);
    };
    options->put_Radius(100);

    Build(3, {{0, 1}, {0, 2}});
    boxes[2]->put_IgnoreLayout(VARIANT_TRUE);
    EXPECT_EQ(secondFromFirst(), Point(-200, 0));

    Build(2, {{0, 1}});
    // The free end takes a third place, so the boxes lie 120 degrees apart instead of opposite
    // each other: 100 + 100 x 0.5 = 150 across and 100 x 0.866 = 86 down, without the fraction.
    ArrowWithFreeEnd(boxes[0]);
    EXPECT_EQ(secondFromFirst(), Point(-150, 86));

    options->put_SplitGraph(VARIANT_FALSE);
    EXPECT_EQ(secondFromFirst(), Point(-200, 0)) << "only a split brings the free end into the graph";
}
}  // namespace
