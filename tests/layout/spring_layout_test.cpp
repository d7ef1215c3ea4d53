/*
 * Runs the spring layout on a handful of squares and holds the places and progress events against
 * worked-out numbers. Each test builds its boxes, sets the options and calls Arrange, which leaves
 * the drawing at the origin, so places are relative. The options object lives as long as the test,
 * and a setting made for one case still holds in the next unless it is put again.
 */
#include "layout/network_fixture.h"

namespace
{
class Springs : public NetworkTest
{
protected:
    const ComPtr<ISpringLayout> options = CreateObject<ISpringLayout>(CLSID_SpringLayout);
};

TEST_F(Springs, MoveTwoBoxesByTheirForces)
{
    const struct
    {
        const char* what;
        size_t links;
        long nodeDistance;
        bool clusters;
        long steps;
        // The expected distance, from 150 at the start. In the third case the excess is 150 - 70 =
        // 80; a third of it times 0.7 ^ 1.1, about 0.675, moves each box by some 18, which leaves
        // 113.97, cut to 113.
        long apart;
    } cases[] = {
        {"no step", 1, 50, false, 0, 150},
        {"a negative count is no step", 1, 50, false, -5, 150},
        {"a third of the excess over 70, times 0.7 ^ 1.1", 1, 50, false, 1, 113},
        {"at rest against the repulsion", 1, 50, false, 150, 79},
        {"out of each other's range", 0, 60, false, 1, 150},
        {"within range the push is 2", 0, 61, false, 1, 154},
        {"four links make no cluster", 4, 50, true, 1, 101},
        {"five links give way less to each", 5, 50, false, 1, 107},
        {"a cluster's springs are four times as long", 5, 50, true, 1, 587},
        {"a move through the fence is not made", 20, 1, true, 1, 150},
    };
    for (const auto& [what, links, nodeDistance, clusters, steps, apart] : cases)
    {
        // Round brackets are needed: they make `links` copies of the one pair.
        Build(2, Links(links, {0, 1}));
        options->put_NodeDistance(nodeDistance);
        options->put_EnableClusters(ToVariantBool(clusters));
        options->put_NumIterations(steps);
        Arrange(options);
        EXPECT_EQ(Places(), (Line{{0, 0}, {apart, 0}})) << what;
    }
}

TEST_F(Springs, KickCoincidentAndCrowdedBoxesApart)
{
    options->put_NumIterations(60);
    for (long nodeDistance : {50, 0})
    {
        Clear();
        boxes = {Square(100, 100), Square(100, 100), Square(100, 100), Square(100, 100)};
        options->put_NodeDistance(nodeDistance);
        EXPECT_EQ(Arrange(options), S_OK);
        // Line(4) is four points at the origin, which means that the boxes still coincide.
        EXPECT_EQ(Places() == Line(4), nodeDistance == 0) << "without a distance a kick has no strength";
    }

    // All forces but a kick act along the line on which the three lie. Only the box with fewer links gets one. The
    // layout seeds its kicks from the tick count, and a kick may be too slight to leave the line in whole units, so
    // one of a few runs, each with a later tick, must show it.
    options->put_NodeDistance(50);
    options->put_NumIterations(1);
    bool leftTheLine = false;
    // The pause is longer than the usual step of the tick count, so each run gets another seed.
    for (int run = 0; run < 20 && !leftTheLine; ++run, Sleep(20))
    {
        Clear();
        boxes = {Square(100, 100), Square(110, 100), Square(300, 100)};
        Link({{1, 2}});
        Arrange(options);
        // Boxes 1 and 2 share the link and must stay on the line; box 0 has none, so it is the one
        // that is kicked.
        EXPECT_EQ(Place(boxes[1]).y, Place(boxes[2]).y);
        leftTheLine = Place(boxes[0]).y != Place(boxes[1]).y;
    }
    EXPECT_TRUE(leftTheLine);
}

TEST_F(Springs, MinimizeCrossingsPartsTwoArrowsThatTheForcesLeaveCrossed)
{
    options->put_NumIterations(17);
    // In the first result the two arrows still cross. In the second, boxes 0 and 1 lie wholly to
    // the left of boxes 2 and 3.
    for (const auto& [minimize, places] : {std::pair(VARIANT_FALSE, Line{{0, 0}, {51, 60}, {61, 0}, {1, 51}}),
                                           {VARIANT_TRUE, Line{{0, 28}, {76, 44}, {232, 0}, {176, 55}}}})
    {
        Clear();
        boxes = {Square(300, 300), Square(400, 400), Square(420, 300), Square(300, 380)};
        Link({{0, 1}, {2, 3}});
        options->put_MinimizeCrossings(minimize);
        Arrange(options);
        EXPECT_EQ(Places(), places);
    }
}

TEST_F(Springs, ReportTheirStepsInAtMostAbout200Events)
{
    Build(1, {});
    // Up to 150 steps each one is reported. With 250 only every second is, as units 0 to 125 of
    // 126, and a closing event with the full total follows in each case.
    for (const auto& [steps, lastStep, total] : {std::tuple(0, 0, 0), {150, 150, 150}, {250, 125, 126}})
    {
        Reports expected;
        for (long step = 0; step <= lastStep; ++step)
            expected.emplace_back(step, total);
        expected.emplace_back(total, total);

        options->put_NumIterations(steps);
        Arrange(options);
        EXPECT_EQ(TakeProgress(), expected);
    }
}
}  // namespace
