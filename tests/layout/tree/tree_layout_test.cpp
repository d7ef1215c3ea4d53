// The three tree layouts. Gaps are 15, nodes 30 apart and levels 40, unless a test says otherwise.
#include "layout/layout_fixture.h"

namespace
{
// Offers two ways to the same layouts: Lay passes everything as arguments of TreeLayout, while
// `options` goes through Arrange. Places expected after Arrange begin at 0, those after Lay at the
// gap of 15.
class TreeLayouts : public LayoutTest
{
protected:
    // Without a root the layout has to find one itself. `keepRoot` and `reversed` are read from
    // the fixture, so a test that changes them affects each later call until it sets them back.
    HRESULT Lay(ETreeLayoutType type, ETreeLayoutDirection direction = tldTopToBottom,
                ETreeLayoutArrows style = tlaStraight, IDispatch* root = nullptr)
    {
        return diagram->TreeLayout(root, type, direction, style, 30, 40, keepRoot, reversed, 15, 15);
    }

    // A root with two children, the first of which has one of its own.
    void BuildFamily()
    {
        // The sizes all differ, so that a mix-up of width and height, or of one box with another,
        // shows in the places.
        AddBoxes({{100, 40}, {80, 40}, {80, 20}, {60, 30}});
        Link({{0, 1}, {0, 2}, {1, 3}});
    }

    // Anchor points at the four corners, clockwise from the top left.
    static void GiveCornerAnchors(const ComPtr<IBoxItem>& box)
    {
        const auto pattern = CreateObject<IAnchorPattern>(CLSID_AnchorPattern);
        // Positions are percentages of the box. The upper right and lower left ones are 10 percent
        // in from their corners, which lets a test tell them from the exact corners.
        for (auto [x, y] : {std::pair<short, short>(0, 0), {90, 0}, {100, 100}, {10, 100}})
            pattern->AddAnchorPoint(x, y, VARIANT_TRUE, VARIANT_TRUE, msNone, 0);
        box->put_AnchorPattern(pattern.Get());
    }

    const ComPtr<ITreeLayout> options = CreateObject<ITreeLayout>(CLSID_TreeLayout);
    VARIANT_BOOL keepRoot = VARIANT_FALSE, reversed = VARIANT_FALSE;
};

TEST_F(TreeLayouts, TheOptionsHoldTheirRootAndKeepAnyValue)
{
    EXPECT_EQ(Get(options, &ITreeLayout::get_borderGap), 15);
    EXPECT_EQ(options->get_Root(nullptr), E_POINTER);
    EXPECT_TRUE(Query<IObjectSafety>(options));
    options->put_Symmetric(5);
    // The value comes back as 5 and is not turned into VARIANT_TRUE.
    EXPECT_EQ(Get(options, &ITreeLayout::get_Symmetric), 5);

    AddSquares(1);
    options->put_Root(boxes[0].Get());
    ReleaseDiagram();
    // The options own a reference to the root, which therefore outlives the diagram.
    EXPECT_TRUE(Same(Get(options, &ITreeLayout::get_Root), boxes[0]));
}

TEST_F(TreeLayouts, EachTypePlacesAFamilyInEachDirection)
{
    // The circles have radii of 72.5 and 138.75.
    const struct
    {
        ETreeLayoutType type;
        int direction;
        // In the first case box 1 begins at 15 + 100 + 30 = 145 and 15 + 40 + 40 = 95. Its child,
        // box 3, comes next at 145 + 80 + 30 = 255, one level down at 175. Box 2 has to clear that
        // whole branch, so it begins at 255 + 60 + 30 = 345. With the unknown direction 7 the
        // border layout puts all boxes at one point, while the centralized one falls back to top
        // to bottom.
        Line places;
    } cases[] = {
        {tltBorderAligned, tldTopToBottom, {{15, 15}, {145, 95}, {345, 95}, {255, 175}}},
        {tltBorderAligned, tldBottomToTop, {{15, 945}, {145, 865}, {345, 885}, {255, 795}}},
        {tltBorderAligned, tldLeftToRight, {{15, 15}, {155, 85}, {155, 215}, {275, 155}}},
        {tltBorderAligned, tldRightToLeft, {{885, 15}, {765, 85}, {765, 215}, {665, 155}}},
        {tltBorderAligned, 7, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {tltCentralized, tldTopToBottom, {{50, 15}, {5, 95}, {115, 95}, {15, 175}}},
        {tltCentralized, tldBottomToTop, {{50, 165}, {5, 85}, {115, 105}, {15, 15}}},
        {tltCentralized, tldLeftToRight, {{15, 35}, {155, 10}, {155, 80}, {275, 15}}},
        {tltCentralized, tldRightToLeft, {{235, 35}, {115, 10}, {115, 80}, {15, 15}}},
        {tltCentralized, 7, {{50, 15}, {5, 95}, {115, 95}, {15, 175}}},
        {tltRadial, tldTopToBottom, {{15, 87}, {15, 159}, {15, 15}, {15, 225}}},
        {tltRadial, tldBottomToTop, {{15, 153}, {15, 81}, {15, 225}, {15, 15}}},
        {tltRadial, tldLeftToRight, {{153, 15}, {81, 15}, {225, 15}, {15, 15}}},
        {tltRadial, tldRightToLeft, {{87, 15}, {159, 15}, {15, 15}, {225, 15}}},
    };
    BuildFamily();
    for (const auto& [type, direction, places] : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << type << ", direction " << direction);
        // Has to be reset, because the second half of the previous case has set it.
        keepRoot = VARIANT_FALSE;
        EXPECT_EQ(Lay(type, ETreeLayoutDirection(direction)), S_OK);
        EXPECT_EQ(Places(), places);
        if (type == tltBorderAligned && direction == 7)
            continue;

        keepRoot = VARIANT_TRUE;
        // The root is moved away from where the layout would put it, so staying there cannot be a
        // coincidence. The other boxes must keep their places relative to it.
        boxes[0]->MoveTo(500, 600);
        Lay(type, ETreeLayoutDirection(direction));
        EXPECT_EQ(Place(boxes[0]), Point(500, 600));
        EXPECT_EQ(Place(boxes[3]), Point(500, 600) + places[3] - places[0]);
    }
}

TEST_F(TreeLayouts, CentralizedSubtreesKeepApartAtEveryDepthAlsoAcrossALeaf)
{
    AddBoxes({{40, 40}, {40, 40}, {40, 40}, {40, 40}, {300, 40}, {300, 40}, {40, 40}, {40, 40}});
    Link({{0, 1}, {0, 2}, {0, 3}, {1, 4}, {3, 5}, {4, 6}, {5, 7}});
    Lay(tltCentralized);
    // Boxes 4 and 5 are 300 wide and stand centred under boxes 1 and 3. They must be 30 apart, at
    // -115 to 185 and from 215, which pushes box 3 out to 345. Box 2 is a leaf between them and
    // stays beside box 1. The root is centred over its outer children, at (35 + 365) / 2 = 200.
    EXPECT_EQ(Places(),
              (Line{{180, 15}, {15, 95}, {85, 95}, {345, 95}, {-115, 175}, {215, 175}, {15, 255}, {345, 255}}));
    // One unit for each of the four levels, and the closing event.
    EXPECT_EQ(TakeProgress(), (Reports{{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}));
}

TEST_F(TreeLayouts, ARadialWedgeEndsAtItsNeighboursOrWhereTheNextCircleIsOutOfSight)
{
    // Radii of 60 and 120, so 60 degrees are visible to either side. Box 1 lies at 0 degrees and box 2 at 90, so the
    // wedge of box 1 is -60 to 45, and its children lie at -33.75 and 18.75.
    AddSquares(8);
    Link({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 5}, {1, 6}, {2, 7}});
    keepRoot = VARIANT_TRUE;
    boxes[0]->MoveTo(0, 0);
    Lay(tltRadial, tldRightToLeft, tlaRounded);
    // The wedge of 105 degrees is halved for the two children, each in the middle of its 52.5
    // degrees. At -33.75 degrees on the circle of 120 that gives 99.8 to the right and 66.7 down,
    // cut to (99, 66).
    EXPECT_EQ(Places(), (Line{{0, 0}, {60, 0}, {0, -60}, {-60, 0}, {0, 60}, {99, 66}, {113, -38}, {0, -120}}));
    // Rounded arrows were asked for, but the radial layout leaves a straight one between the
    // facing sides.
    EXPECT_EQ(Points(arrows[0]), (Line{{40, 20}, {60, 20}}));
    EXPECT_EQ(TakeProgress(), (Reports{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
}

TEST_F(TreeLayouts, ArrowsTakeTheShapeAskedForFromEitherEnd)
{
    const struct
    {
        ETreeLayoutType type;
        ETreeLayoutDirection direction;
        ETreeLayoutArrows shape;
        EArrowStyle style;
        // The points of the arrow from the root to its second child, which lies to the side of the
        // root, so that bends have to show.
        Line points;
    } cases[] = {
        {tltBorderAligned, tldTopToBottom, tlaStraight, asPolyline, {{55, 35}, {175, 95}}},
        {tltBorderAligned, tldTopToBottom, tlaPerpendicular2, asPerpendicular, {{55, 35}, {175, 35}, {175, 95}}},
        {tltBorderAligned, tldLeftToRight, tlaPerpendicular2, asPerpendicular, {{35, 55}, {35, 175}, {95, 175}}},
        {tltBorderAligned, tldTopToBottom, tlaRounded, asBezier, {{55, 35}, {175, 35}, {175, 35}, {175, 95}}},
        {tltBorderAligned,
         tldLeftToRight,
         tlaPerpendicular3,
         asPerpendicular,
         {{55, 35}, {75, 35}, {75, 175}, {95, 175}}},
        {tltCentralized, tldRightToLeft, tlaStraight, asPolyline, {{95, 70}, {55, 105}}},
        {tltCentralized,
         tldBottomToTop,
         tlaPerpendicular3,
         asPerpendicular,
         {{70, 95}, {70, 75}, {105, 75}, {105, 55}}},
        {tltCentralized, tldTopToBottom, tlaRounded, asBezier, {{70, 55}, {70, 95}, {105, 55}, {105, 95}}},
        {tltCentralized, tldLeftToRight, tlaRounded, asBezier, {{55, 70}, {95, 70}, {55, 105}, {95, 105}}},
    };
    for (const bool upwards : {false, true})
    {
        Clear();
        AddSquares(3);
        // Upwards the arrows run from the children to the root, and `reversed` has to say so for
        // the same tree to be found.
        upwards ? Link({{1, 0}, {2, 0}}) : Link({{0, 1}, {0, 2}});
        reversed = ToVariantBool(upwards);
        // The cases share one diagram, so each also has to do away with the shape that the
        // previous one left.
        for (const auto& [type, direction, shape, style, points] : cases)
        {
            SCOPED_TRACE(testing::Message() << upwards << ": " << type << ", " << direction << ", " << shape);
            Lay(type, direction, shape);
            EXPECT_EQ(Get(arrows[1], &IArrowItem::get_Style), style);
            // The boxes lie the same both ways. Only the direction of the arrow differs, so its
            // points come in the opposite order.
            EXPECT_EQ(Points(arrows[1]), upwards ? Line(points.rbegin(), points.rend()) : points);
            if (style == asPerpendicular)
            {
                const Line line = Points(arrows[1]);
                // The stored orientation has to agree with the first segment as drawn, also when
                // the arrow starts at the child: equal heights mean that it is horizontal.
                EXPECT_EQ(Get(arrows[1], &IArrowItem::get_PrpStartOrientation),
                          line[0].y == line[1].y ? soHorizontal : soVertical);
            }
        }
    }
}

TEST_F(TreeLayouts, AnArrowThatKeepsItsStyleIsStraightened)
{
    AddSquares(2);
    const auto arrow = BentArrow(boxes[0], boxes[1], {{900, 900}});
    Lay(tltCentralized, tldTopToBottom, tlaDontChangeStyle);
    // The arrow keeps its three points, but the bend moves from far away to halfway between the
    // ends, (55 + 95) / 2 = 75.
    EXPECT_EQ(Points(arrow), (Line{{35, 55}, {35, 75}, {35, 95}}));
}

TEST_F(TreeLayouts, AnchorsAreIgnoredKeptOrChosenAnew)
{
    // The order matters. Keeping comes after ignoring, which shows that the anchors themselves
    // survived, and reassigning comes last because it replaces them.
    const std::pair<EAnchoring, Line> cases[] = {
        {ancIgnore, {{20, 40}, {20, 80}}}, {ancKeep, {{0, 0}, {40, 120}}}, {ancReassign, {{4, 40}, {36, 80}}}};
    AddSquares(2);
    std::ranges::for_each(boxes, GiveCornerAnchors);
    const auto arrow = Get(diagram, &IDiagrex::CreateAnchoredArrow, boxes[0].Get(), 0, boxes[1].Get(), 2);
    for (const auto& [anchoring, points] : cases)
    {
        options->put_ArrowAnchoring(anchoring);
        Arrange(options);
        // The second box lies 80 below the first. Ignored, the arrow joins the middles of the
        // facing sides. Kept, it runs from the upper left corner of one to the lower right corner
        // of the other, at 80 + 40 = 120. Chosen anew, it takes anchor 3 at 10 percent of the
        // lower side and anchor 1 at 90 percent of the upper side, hence 4 and 36.
        EXPECT_EQ(Points(arrow), points) << anchoring;
    }
    EXPECT_EQ(Get(arrow, &IArrowItem::get_OrgnAnchor), 3);
    EXPECT_EQ(Get(arrow, &IArrowItem::get_DestAnchor), 1);
}

TEST_F(TreeLayouts, ARadialArrowThatLosesItsBendsStillEndsOnItsChild)
{
    AddSquares(2);
    const auto arrow = BentArrow(boxes[0], boxes[1], {{900, 900}});
    options->put_type(tltRadial);
    options->put_ArrowAnchoring(ancKeep);
    Arrange(options);
    // Unlike the centralized layout above, the radial one takes the bend out altogether, so the
    // end has to be fitted to the child again.
    EXPECT_EQ(Points(arrow).size(), 2u);
    EXPECT_TRUE(Touches(arrow, boxes[1]));
}

TEST_F(TreeLayouts, TheTreeIsWhatADepthFirstWalkReachesAndOnlyItsArrowsAreShaped)
{
    AddSquares(7);
    // The walk goes from 0 to 1 by arrow 1 and on to 2 by arrow 3. Box 2 is then already in the
    // tree, so arrow 2 from the root to it is no tree arrow, nor are the loop and the way back.
    Link({{2, 2}, {0, 1}, {0, 2}, {1, 2}, {2, 0}, {0, 3}, {3, 4}, {0, 5}, {0, 6}});
    Arrow(boxes[1], nullptr);
    boxes[3]->put_Visible(VARIANT_FALSE);
    boxes[5]->put_IgnoreLayout(VARIANT_TRUE);
    arrows[8]->put_IgnoreLayout(VARIANT_TRUE);
    Line places = Places();

    Lay(tltCentralized, tldTopToBottom, tlaPerpendicular3, boxes[0].Get());
    // Only the first three boxes move. Box 4 can be reached only through the invisible box 3, box
    // 5 is ignored, and so is the arrow to box 6.
    std::ranges::copy(Line{{15, 15}, {15, 95}, {15, 175}}, places.begin());
    EXPECT_EQ(Places(), places);
    for (const int shaped : {1, 3})
        EXPECT_EQ(Get(arrows[shaped], &IArrowItem::get_Style), asPerpendicular);
    for (const int other : {0, 2, 4})
        EXPECT_NE(Get(arrows[other], &IArrowItem::get_Style), asPerpendicular);
}

TEST_F(TreeLayouts, ATableIsARootWhenNoBoxIsAndARotatedBoxTakesTheRoomOfItsOutline)
{
    // The child is created first, so the root is not simply the first table: it is the one to
    // which nothing leads.
    const auto child = Table(600, 0, 100, 100), root = Table(300, 300, 100, 100);
    const auto box = Box(0, 0, 100, 20);
    box->put_Style(bsShape);
    box->put_RotationAngle(90);
    Get(diagram, &IDiagrex::CreateLink, root.Get(), 1, box.Get(), VARIANT_TRUE);
    Relation(root, 0, child, 1);
    Lay(tltBorderAligned);
    EXPECT_EQ(Place(root), Point(15, 15));
    // The child is on row 0 and comes before the box on row 1, although the link to the box was
    // made first. It begins at 15 + 100 + 30 = 145 and 15 + 100 + 40 = 155.
    EXPECT_EQ(Place(child), Point(145, 155));
    // Turned by 90 degrees the outline is 20 wide and 100 high. It begins at 145 + 100 + 30 = 275,
    // so its centre is at 275 + 10 and 155 + 50. One unit is allowed for rounding.
    EXPECT_LE(PointDistance(Bounds(box).Center(), {285, 205}), 1);
}

TEST_F(TreeLayouts, ASymmetricTreeGrowsEveryOtherBranchTheOtherWay)
{
    AddSquares(6);
    Link({{0, 1}, {0, 2}, {0, 3}, {0, 4}, {2, 5}});
    options->put_Symmetric(VARIANT_TRUE);
    Arrange(options);
    // Children 1 and 3 go below the root, 2 and 4 above it, and box 5 continues upwards from its
    // parent.
    EXPECT_EQ(Places(), (Line{{35, 160}, {0, 240}, {0, 80}, {70, 240}, {70, 80}, {0, 0}}));
    // The two halves are laid out one after the other and each reports its own levels, the root
    // included: two below and three above.
    EXPECT_EQ(TakeProgress(), (Reports{{0, 2}, {1, 2}, {2, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}}));

    options->put_type(tltBorderAligned);
    options->put_Direction(tldLeftToRight);
    Arrange(options);
    EXPECT_EQ(Places(), (Line{{160, 0}, {240, 70}, {80, 70}, {240, 140}, {80, 210}, {0, 140}}));
}

TEST_F(TreeLayouts, AKeptGroupIsOneNodeWhicheverMemberTheArrowsTouch)
{
    AddSquares(5);  // 2 lies 150 to the right of 1, and 3 as far again
    Group(boxes[1])->AttachToCorner(boxes[2].Get(), 0);
    Group(boxes[2])->AttachToCorner(boxes[3].Get(), 0);
    Link({{0, 2}, {1, 2}, {3, 4}});
    options->put_KeepGroupLayout(VARIANT_TRUE);
    // Boxes 1, 2 and 3 form one node, 340 wide. The root and box 4 are centred on it at 170,
    // although their arrows touch boxes 2 and 3, and the arrow from 1 to 2 stays inside the node
    // and adds no level.
    const Line places{{150, 0}, {0, 80}, {150, 80}, {300, 80}, {150, 160}};
    Arrange(options);
    EXPECT_EQ(Places(), places);

    // Box 1 now hangs from box 3, which hangs from 2, which hangs from 1. Collecting the members
    // must still come to an end and give the same node.
    Group(boxes[3])->AttachToCorner(boxes[1].Get(), 0);
    Arrange(options);
    EXPECT_EQ(Places(), places) << "a cycle of groups";
}

TEST_F(TreeLayouts, AKeptContainerIsOneNodeWithItsContents)
{
    AddSquares(3);
    const auto inner = Box(465, 415, 10, 10);
    boxes[1]->put_AllowContainment(VARIANT_TRUE);
    inner->PutInContainer(boxes[1].Get());
    const Rect container = Bounds(boxes[1]);  // it has fitted itself to its contents
    const Point within = Place(inner) - container.TopLeft();
    Link({{0, 1}});
    // One arrow enters the container's content and another leaves it. Both must count as arrows of
    // the container, or box 2 would not be its child.
    Arrow(boxes[0], inner);
    Arrow(inner, boxes[2]);
    options->put_KeepGroupLayout(VARIANT_TRUE);
    options->put_type(tltBorderAligned);
    Arrange(options);
    // The container begins at 40 + 30 = 70 and 40 + 40 = 80. Box 2 follows 30 beyond its right
    // edge and 40 below its lower one, hence the sums with its width and height.
    EXPECT_EQ(Places(), (Line{{0, 0}, {70, 80}, {100 + container.Width(), 120 + container.Height()}}));
    EXPECT_EQ(Place(inner), Place(boxes[1]) + within);
}

TEST_F(TreeLayouts, ARefusedRequestChangesNothing)
{
    EXPECT_EQ(Lay(tltRadial), S_OK) << "an empty diagram";
    AddSquares(2);
    diagram->put_ArrowStyle(asHRigid);
    Link({{0, 1}, {1, 0}});
    const Line places = Places();
    // Cleared after the setup, so that a refused request that touched the diagram would show.
    diagram->put_Dirty(VARIANT_FALSE);

    HostedDiagram other(Hosting::None);
    EXPECT_EQ(Lay(tltRadial), S_FALSE) << "every box has a parent";
    // The root is valid here; what is refused is the combination of the centralized layout with
    // this arrow shape.
    EXPECT_EQ(Lay(tltCentralized, tldTopToBottom, tlaPerpendicular2, boxes[0].Get()), S_FALSE);
    EXPECT_EQ(Lay(tltRadial, tldTopToBottom, tlaStraight, arrows[0].Get()), S_FALSE);
    EXPECT_EQ(Lay(tltRadial, tldTopToBottom, tlaStraight, other.Box(0, 0, 40, 40).Get()), S_FALSE);
    EXPECT_EQ(Get(arrows[1], &IArrowItem::get_Style), asHRigid);
    EXPECT_FALSE(Get(diagram, &IDiagrex::get_Dirty));

    // The root has to be given, since the two boxes point at each other and none could be found.
    EXPECT_EQ(Lay(ETreeLayoutType(3), tldTopToBottom, tlaStraight, boxes[0].Get()), S_OK);
    EXPECT_EQ(Get(arrows[1], &IArrowItem::get_Style), asPolyline) << "an unknown type still loosens rigid arrows";
    EXPECT_EQ(Places(), places);
}

TEST_F(TreeLayouts, TheBorderLayoutReportsInAboutAHundredSteps)
{
    AddSquares(250);
    for (int child = 1; child < 250; ++child)
        Link({{0, child}});
    Lay(tltBorderAligned);

    Reports expected{{0, 126}};
    // The 250 boxes make 125 units, one to every two boxes. The first event comes twice, and the
    // count goes from 124 straight to the total.
    for (long unit = 0; unit < 125; ++unit)
        expected.emplace_back(unit, 126);
    expected.emplace_back(126, 126);
    EXPECT_EQ(TakeProgress(), expected);
}

TEST_F(TreeLayouts, NeitherExtremeSettingsNorALongChainDoHarm)
{
    BuildFamily();
    for (const ETreeLayoutType type : {tltBorderAligned, tltCentralized, tltRadial})
        for (const long value : {INT32_MIN, -50, INT32_MAX})
            EXPECT_EQ(diagram->TreeLayout(nullptr, type, tldRightToLeft, tlaRounded, value, value, 0, 0, value, value),
                      S_OK);

    Recreate(Hosting::None);
    diagram->put_SelectAfterCreate(VARIANT_FALSE);
    // These boxes belong to the diagram that Recreate has replaced, so they must go before the
    // chain is numbered from 0.
    boxes.clear();
    AddSquares(20000);
    for (int child = 1; child < 20000; ++child)
        Arrow(boxes[child - 1], boxes[child]);
    // Each level adds 40 + 40 downwards. The border layout also steps 40 + 30 to the side, and the
    // radial one goes straight down with circles 60 apart.
    for (const auto& [type, last] : {std::pair(tltBorderAligned, Point(19999 * 70, 19999 * 80)),
                                     {tltCentralized, {0, 19999 * 80}},
                                     {tltRadial, {0, 19999 * 60}}})
    {
        options->put_type(type);
        EXPECT_EQ(Arrange(options), S_OK);
        EXPECT_EQ(Place(boxes.back()), last);
    }
}
}  // namespace
