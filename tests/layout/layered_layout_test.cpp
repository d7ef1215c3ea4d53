/*
 * Arranges whole diagrams through ILayeredLayout and compares box corners, arrow ends and bends,
 * and progress reports. With squares of 40 and the usual distance of 30, layers lie 70 apart,
 * which is why tops of 70, 140 and 210 recur. Bends collects the inner points of the arrows, and
 * LayerSizes counts the boxes that share a top. Options keep their values from one arrangement to
 * the next within a test, so the order of the put calls counts.
 */
#include "layout/network_fixture.h"
#include "support/type_library.h"

#include <map>

namespace
{
class Layers : public NetworkTest
{
protected:
    // The inner points of all arrows.
    Line Bends() const
    {
        Line bends;
        for (const auto& arrow : arrows)
        {
            const Line points = Points(arrow);
            // The iterators need an arrow of at least two points; one of just two adds nothing.
            // The bends follow the order of the arrows, so those of the last arrow come at the
            // end.
            bends.insert(bends.end(), points.begin() + 1, points.end() - 1);
        }
        return bends;
    }

    // How many boxes each layer has, from the top.
    std::vector<int> LayerSizes() const
    {
        // The map sorts the tops, so the counts run from the upper layer to the lower. Boxes in a
        // layer must be equally high: a layer centres its nodes, and a lower box would have a top
        // of its own.
        std::map<long, int> byTop;
        for (Point place : Places())
            ++byTop[place.y];
        std::vector<int> sizes;
        for (const auto& [top, size] : byTop)
            sizes.push_back(size);
        return sizes;
    }

    ComPtr<ILayeredLayout> options = CreateObject<ILayeredLayout>(CLSID_LayeredLayout);
};

TEST_F(Layers, FollowEachOtherAtTheirThicknessPlusTheDistance)
{
    AddBoxes({{40, 40}, {100, 30}, {20, 60}});
    Link({{0, 1}, {1, 2}});
    arrows[0]->put_Style(asBezier);
    options->put_LayerDistance(25);

    ASSERT_EQ(Arrange(options), S_OK);
    // Each top is the one before plus thickness and distance: 0 + 40 + 25 = 65, then 65 + 30 + 25
    // = 120. Sideways the widths count instead: 65, then 65 + 100 + 25 = 190.
    EXPECT_EQ(Places(), (Line{{0, 0}, {0, 65}, {0, 120}}));
    EXPECT_EQ(Get(arrows[0], &IArrowItem::get_Style), asPolyline);
    EXPECT_EQ(Bends(), Line());

    options->put_Orientation(orHorizontal);
    Arrange(options);
    EXPECT_EQ(Places(), (Line{{0, 0}, {65, 0}, {190, 0}}));
}

// A regression guard, recorded like the one below.
TEST_F(Layers, ALongArrowBendsInEachLayerThatItCrosses)
{
    Build(4, {{0, 1}, {1, 2}, {2, 3}, {0, 3}});
    Arrange(options);
    EXPECT_EQ(Places(), (Line{{23, 0}, {0, 70}, {0, 140}, {23, 210}}));
    // Both bends lie half way down the layers that the arrow crosses, at 70 + 20 and 140 + 20.
    EXPECT_EQ(Bends(), (Line{{65, 90}, {65, 160}}));
    EXPECT_TRUE(Touches(arrows[3], boxes[0]) && Touches(arrows[3], boxes[3]));
}

// A regression guard, not a worked example: the places were recorded from the layout's own output when the test was
// written, not worked out by hand. The phases are tested on their own, with figures worked out by hand, in the unit
// tests of layering, dummy nodes, crossing reduction, balancing and coordinates. A change here needs a reason.
TEST_F(Layers, EachOptionShapesATangledGraph)
{
    const struct
    {
        std::vector<std::pair<const char*, float>> settings;
        Line places;
        Line lastArrowBends;
    } cases[] = {
        {{},
         {{93, 0}, {70, 75}, {115, 140}, {160, 240}, {115, 300}, {93, 370}, {115, 80}, {205, 150}, {273, 0}},
         {{0, 90}, {0, 170}, {0, 250}, {45, 320}}},
        {{{"SwapPairsIterations", 0}},
         {{93, 0}, {160, 75}, {160, 140}, {138, 240}, {115, 300}, {93, 370}, {205, 80}, {205, 150}, {273, 0}},
         {{0, 90}, {0, 170}, {22, 250}, {45, 320}}},
        {{{"CompactFactor", 0.5f}},
         {{71, 0}, {48, 75}, {93, 140}, {138, 240}, {93, 300}, {71, 370}, {93, 80}, {183, 150}, {251, 0}},
         {{0, 90}, {23, 170}, {45, 250}, {45, 320}}},
        {{{"IgnoreNodeSize", 0}},
         {{138, 0}, {104, 75}, {226, 140}, {321, 240}, {174, 300}, {138, 370}, {226, 80}, {393, 150}, {528, 0}},
         {{0, 90}, {0, 170}, {0, 250}, {10, 320}}},
        {{{"IgnoreNodeSize", 0}, {"Orientation", orHorizontal}},
         {{40, 42}, {160, 104}, {340, 156}, {500, 178}, {620, 94}, {750, 42}, {180, 156}, {340, 300}, {0, 263}},
         {{210, 0}, {360, 0}, {510, 0}, {660, 0}}},
    };
    for (const auto& [settings, places, lastArrowBends] : cases)
    {
        Clear();
        AddBoxes({{40, 40}, {100, 30}, {40, 60}, {20, 20}, {80, 40}, {40, 40}, {60, 20}, {40, 40}, {120, 40}});
        Link(kTangle);
        // A new object starts from the defaults, so no setting of one case reaches into the next.
        // This is why options is not const.
        options = CreateObject<ILayeredLayout>(CLSID_LayeredLayout);
        for (const auto& [name, value] : settings)
            ASSERT_EQ(CallByName(options.Get(), name, DISPATCH_PROPERTYPUT, {Variant(value)}), S_OK);

        Arrange(options);
        EXPECT_EQ(Places(), places);
        const Line bends = Bends();
        // Must stop the test on failure, since the subtraction below needs at least four bends.
        ASSERT_EQ(bends.size(), 19u);
        EXPECT_EQ(Line(bends.end() - 4, bends.end()), lastArrowBends);
    }
}

TEST_F(Layers, AnArrowInsideALayerPushesItsDestinationDown)
{
    // The walk from node 0 puts both 3 and 4 next to node 1.
    Build(5, {{0, 1}, {1, 2}, {0, 3}, {0, 4}, {3, 4}});
    Arrange(options);
    // Node 3 stays beside node 1 at 70, and the arrow from 3 to 4 moves 4 one layer on, to 140.
    EXPECT_EQ(Place(boxes[3]).y, 70);
    EXPECT_EQ(Place(boxes[4]).y, 140);
}

TEST_F(Layers, AreSplitToATenthOfTheNodesWhenThoseAreMoreThanFifty)
{
    Build(50, {});
    for (int leaf = 1; leaf < 50; ++leaf)
        Link({{0, leaf}});
    options->put_SplitLayers(VARIANT_TRUE);
    Arrange(options);
    EXPECT_EQ(LayerSizes(), (std::vector{1, 49}));

    AddSquares(1);
    Link({{0, 50}});
    Arrange(options);
    // 51 nodes are over the threshold, and 51 / 10 allows 5 to a layer, so the 50 leaves fill ten
    // layers.
    EXPECT_EQ(LayerSizes(), (std::vector{1, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}));

    options->put_SplitLayers(VARIANT_FALSE);
    Arrange(options);
    EXPECT_EQ(LayerSizes(), (std::vector{1, 50}));
}

// A regression guard like the one above, for arrows on rows.
TEST_F(Layers, ArrowsOnRowsDoNotPullAtTheirTables)
{
    BuildTangleOfRows();
    Arrange(options);
    EXPECT_EQ(
        TablePlaces(),
        (Line{{93, 0}, {70, 70}, {138, 140}, {183, 210}, {138, 280}, {115, 350}, {115, 70}, {228, 140}, {273, 0}}));
}

TEST_F(Layers, ALongArrowStaysOnItsRow)
{
    const auto top = Table(0, 0, 80, 120), middle = Table(200, 0, 80, 120), bottom = Table(400, 0, 80, 120);
    Relation(top, 0, middle, 0);
    Relation(middle, 0, bottom, 0);
    const auto arrow = Relation(top, 3, bottom, 2);
    Arrange(options);
    // Two ends and one bend, in the layer of the middle table.
    EXPECT_EQ(Points(arrow).size(), 3u);
    EXPECT_EQ(Get(arrow, &IArrowItem::get_OrgnIndex), 3);
    EXPECT_EQ(Get(arrow, &IArrowItem::get_DestIndex), 2);
}

TEST_F(Layers, LongAndShortArrowsHeedTheAnchoring)
{
    const auto pattern = CreateObject<IAnchorPattern>(CLSID_AnchorPattern);
    pattern->AddAnchorPoint(0, 0, VARIANT_TRUE, VARIANT_TRUE, msNone, 0);
    // The coordinates are percentages: on a box of 40 x 40 this point lies at {38, 40}, on the
    // lower edge, which faces the layers below.
    pattern->AddAnchorPoint(95, 100, VARIANT_TRUE, VARIANT_TRUE, msNone, 0);

    for (EAnchoring anchoring : {ancIgnore, ancKeep, ancReassign})
    {
        Build(3, {{0, 1}, {0, 2}, {1, 2}});
        boxes[0]->put_AnchorPattern(pattern.Get());
        for (int index : {0, 1})
            arrows[index]->put_OrgnAnchor(0);
        options->put_ArrowAnchoring(anchoring);
        Arrange(options);

        for (int index : {0, 1})
        {
            const Point start = Points(arrows[index]).front() - Place(boxes[0]);
            // With ancIgnore both comparisons must be false: the arrow starts at neither point.
            EXPECT_EQ(start == Point(0, 0), anchoring == ancKeep) << anchoring << index;
            EXPECT_EQ(start == Point(38, 40), anchoring == ancReassign) << anchoring << index;
        }
    }
}

TEST_F(Layers, AnAttachedBoxStaysWithItsMaster)
{
    Build(3, {{0, 1}});
    Group(boxes[1])->AttachToCorner(boxes[2].Get(), 0);
    Arrange(options);
    // Box 2 has no arrow of its own and keeps its distance of 150 to the right of box 1.
    EXPECT_EQ(Places(), (Line{{0, 0}, {0, 70}, {150, 70}}));
}

TEST_F(Layers, ReportEachStepAndSweep)
{
    const auto zeroThenUpTo = [](long last) {
        // The opening report comes before that of step 0, so 0 appears twice. The last step stays
        // below the total: 13 of 17 with two layers, 7 with one.
        Reports reports{{0, 17}};
        for (long step = 0; step <= last; ++step)
            reports.emplace_back(step, 17);
        return reports;
    };

    Build(2, {{0, 1}});
    Arrange(options);
    EXPECT_EQ(TakeProgress(), zeroThenUpTo(13));

    Build(1, {});
    Arrange(options);
    EXPECT_EQ(TakeProgress(), zeroThenUpTo(7)) << "one layer has no swap passes";

    boxes[0]->put_IgnoreLayout(VARIANT_TRUE);
    Arrange(options);
    EXPECT_EQ(TakeProgress(), (Reports{{0, 17}}));
}

TEST_F(Layers, SwapPairsIterationsStaysWithinItsRange)
{
    // The range is 0 to 5, so -3 becomes 0 and 9 becomes 5. Only the first pair names its type,
    // and the braces after it take theirs from it.
    for (const auto& [given, kept] : {std::pair(-3, 0), {2, 2}, {9, 5}})
    {
        options->put_SwapPairsIterations(given);
        EXPECT_EQ(Get(options, &ILayeredLayout::get_SwapPairsIterations), kept);
    }
}
}  // namespace
