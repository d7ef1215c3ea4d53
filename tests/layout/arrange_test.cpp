// What ArrangeDiagram does around any engine, shown with the tree layout.
#include "layout/layout_fixture.h"
#include "persistence/documents.h"

namespace
{
class Arranging : public LayoutTest
{
protected:
    // Only boxes 0 and 3 are linked, so they form the first component, and boxes 1 and 2 are
    // components of their own.
    void BuildThreeComponents()
    {
        AddBoxes({{100, 40}, {50, 60}, {80, 20}, {100, 40}});
        Link({{0, 3}});
    }

    const ComPtr<ITreeLayout> options = CreateObject<ITreeLayout>(CLSID_TreeLayout);
};

TEST_F(Arranging, ComponentsGoSideBySideBelowOneAnotherOrPacked)
{
    // The bin is 177 wide. Beside the first component 75 are left, which take the second; the third goes below.
    const std::pair<int, Line> cases[] = {{mgpHorizontal, {{0, 0}, {105, 0}, {160, 0}, {0, 80}}},
                                          {mgpVertical, {{0, 0}, {0, 125}, {0, 190}, {0, 80}}},
                                          {mgpMinimalArea, {{7, 7}, {109, 7}, {7, 129}, {7, 87}}},
                                          {3, {{0, 0}, {0, 0}, {0, 0}, {0, 80}}}};
    BuildThreeComponents();
    // Each case starts from the result of the one before, so the places must not depend on where
    // the boxes were. Components lie 5 apart in a row or column: 100 + 5 = 105, then 105 + 50 + 5
    // = 160. The plain number 3 leaves every component at the origin, one over another.
    for (const auto& [placement, places] : cases)
    {
        options->put_MultipleGraphsPlacement(EMultipleGraphsPlacement(placement));
        EXPECT_EQ(Arrange(options), S_OK);
        EXPECT_EQ(Places(), places) << placement;
    }
}

TEST_F(Arranging, TheRootOnlyChoosesTheComponentAndKeepRootPosLeavesItWhereItIs)
{
    BuildThreeComponents();
    Line places = Places();
    HostedDiagram other(Hosting::None);
    const auto stranger = other.Box(0, 0, 40, 40);
    // Neither an arrow nor a box of another diagram belongs to a component here. The call still
    // succeeds but moves nothing.
    for (IDispatch* root : std::initializer_list<IDispatch*>{arrows[0].Get(), stranger.Get()})
    {
        options->put_Root(root);
        EXPECT_EQ(Arrange(options), S_OK);
        EXPECT_EQ(Places(), places) << "it is in no component";
    }

    options->put_Root(boxes[3].Get());
    options->put_KeepRootPos(VARIANT_TRUE);
    Arrange(options);
    // Box 3 is named as root, yet box 0, where the arrow starts, stays on top and keeps its place.
    // The other two components are not touched.
    places[3] = places[0] + Point(0, 80);
    EXPECT_EQ(Places(), places);

    options->put_KeepRootPos(VARIANT_FALSE);
    Arrange(options);
    places[0] = {0, 0}, places[3] = {0, 80};
    EXPECT_EQ(Places(), places);

    // An object that is no item counts as no root, so all components are arranged again and box 1
    // returns to its place in the row.
    options->put_Root(other.diagram.Get());
    Arrange(options);
    EXPECT_EQ(Place(boxes[1]), Point(105, 0)) << "what is no item is no root";
}

TEST_F(Arranging, BendsLoopsAndAllThatIsAttachedMoveWithTheComponentExactlyOnce)
{
    // Made before their masters, so they come first in the list of boxes.
    const auto inner = Box(310, 410, 5, 5), outer = Box(305, 405, 20, 20), label = Box(400, 410, 10, 10);
    AddSquares(3);
    Link({{0, 1}, {0, 2}, {2, 2}});
    outer->put_AllowContainment(VARIANT_TRUE);
    inner->PutInContainer(outer.Get());
    // Taken before any layout, since these distances to the master must survive it. A box moved
    // both by itself and through its master would end up too far away.
    const Point outerPlace = Place(outer) - Place(boxes[0]), innerPlace = Place(inner) - Place(boxes[0]);
    Group(boxes[0])->AttachToCorner(outer.Get(), 0);
    Group(arrows[0])->AttachToArrowPoint(label.Get(), 0);
    options->put_ArrowStyle(tlaPerpendicular3);

    // The first run leaves the root in place and fixes the shape of the loop and the label's
    // place. The second should only shift them.
    options->put_KeepRootPos(VARIANT_TRUE);
    Arrange(options);
    const Line loop = Points(arrows[2]);
    // Box 1 is the leftmost of the tree and the root, at 400, the topmost, so this shift brings
    // the component to the origin.
    const Point labelPlace = Place(label), offset = -Point(Place(boxes[1]).x, 400);

    options->put_KeepRootPos(VARIANT_FALSE);
    Arrange(options);
    EXPECT_EQ(Places(), (Line{{35, 0}, {0, 80}, {70, 80}}));
    // The arrow leaves the root at its bottom centre, 35 + 20 = 55, turns halfway down the gap
    // from 40 to 80, and enters box 1 at 20.
    EXPECT_EQ(Points(arrows[0]), (Line{{55, 40}, {55, 60}, {20, 60}, {20, 80}}));
    EXPECT_EQ(Points(arrows[2])[1], loop[1] + offset);
    EXPECT_EQ((Line{Place(outer), Place(inner), Place(label)}),
              (Line{outerPlace + Point(35, 0), innerPlace + Point(35, 0), labelPlace + offset}));
}

TEST_F(Arranging, ArrowPointsCountInTheBoundsAndIgnoredNodesComeAlong)
{
    AddSquares(3);
    const auto arrow = BentArrow(boxes[0], boxes[1], {{-85, 700}});
    // The ignored box is not placed in the tree, but it shares the component's shift of (85, -15),
    // from (450, 400) to (535, 385). The next component starts 5 further on, at 540.
    boxes[1]->put_IgnoreLayout(VARIANT_TRUE);
    Arrange(options);
    // The root goes to (15, 15), and then all by (85, -15). The arrow reaches to the left edge of the ignored box.
    EXPECT_EQ(Places(), (Line{{100, 0}, {535, 385}, {540, 0}}));
    EXPECT_EQ(Points(arrow)[1], Point(0, 685));
}

TEST_F(Arranging, RigidArrowsPullNothingMeanwhileButDoAfterwards)
{
    AddSquares(2);
    // If this arrow pulled during the layout, moving box 0 would drag box 1 off the place it is
    // given.
    RigidArrow(boxes[0], boxes[1]);
    Arrange(options);
    EXPECT_EQ(Places(), (Line{{0, 0}, {0, 80}}));
    boxes[0]->MoveTo(100, 100);
    EXPECT_EQ(Place(boxes[1]), Point(100, 180));
}

TEST_F(Arranging, ALayoutIsOneStepToUndoModifiesTheDocumentAndMayEnlargeIt)
{
    BuildThreeComponents();
    const Line places = Places(), points = Points(arrows[0]);
    diagram->put_UndoDepth(5);
    diagram->put_AutoSizeDoc(VARIANT_TRUE);
    diagram->put_Dirty(VARIANT_FALSE);

    // Neither a null pointer nor the diagram itself is a layout. Both must fail before anything
    // changes, which the Dirty flag shows.
    EXPECT_EQ(diagram->ArrangeDiagram(nullptr), E_FAIL);
    EXPECT_EQ(diagram->ArrangeDiagram(diagram.Get()), E_FAIL);
    EXPECT_FALSE(Get(diagram, &IDiagrex::get_Dirty));

    // Far enough to outgrow the document: box 3 comes to 40 + 2000 = 2040 and ends at 2080.
    options->put_LevelSpacing(2000);
    options->put_ArrowStyle(tlaRounded);
    Arrange(options);
    EXPECT_TRUE(Get(diagram, &IDiagrex::get_Dirty));
    EXPECT_GE(Get(diagram, &IDiagrex::get_DocBottom), 2080);
    // Moving boxes, rerouting arrows and enlarging the document must together make one undo step.
    EXPECT_EQ(events->Count(evUndoActionRecorded), 1);

    diagram->Undo();
    EXPECT_EQ(Places(), places);
    EXPECT_EQ(Points(arrows[0]), points);
    diagram->Redo();
    EXPECT_EQ(Place(boxes[3]), Point(0, 2040));
}

TEST_F(Arranging, ASinkCannotStartAnotherLayout)
{
    BuildThreeComponents();
    events->On(evLayoutProgress, [&](const Event&) {
        // The handler runs inside the outer call. Both ways in are refused, with different codes,
        // and the outer run still finishes.
        EXPECT_EQ(Arrange(options), E_FAIL);
        EXPECT_EQ(diagram->TreeLayout(nullptr, tltRadial, tldTopToBottom, tlaStraight, 1, 1, 0, 0, 0, 0), S_FALSE);
    });
    EXPECT_EQ(Arrange(options), S_OK);
    EXPECT_EQ(Place(boxes[3]), Point(0, 80));
}

// A load routes no arrow until it ends, and a layout in between must not end that early.
TEST_F(Arranging, ALayoutThatASinkRunsDuringALoadLeavesRoutingSuspended)
{
    BuildThreeComponents();
    std::vector<bool> routed;
    // The arrow is fetched from the diagram each time, because the load makes new items and the
    // fixture's list still holds the old ones.
    const auto probe = [&] { routed.push_back(Get(ArrowAt(diagram, 0), &IArrowItem::Route) != VARIANT_FALSE); };
    events->On(evDocBoundsChanged, [&](const Event&) {
        probe();
        EXPECT_EQ(Arrange(options), S_OK);
        probe();
    });
    EXPECT_EQ(LoadBytes(diagram, SaveBytes(diagram)), S_OK);
    // Two entries mean the event came once. Routing was off before the nested layout and still off
    // after it.
    EXPECT_EQ(routed, (std::vector{false, false}));
    probe();
    EXPECT_TRUE(routed.back());
}

TEST_F(Arranging, ASinkThatTakesItemsAwayEndsTheRunAndLeavesTheControlSound)
{
    // Saved while the diagram is still empty, so that loading it later removes everything.
    const Bstr emptyDocument(Get(diagram, &IDiagrex::SaveToString, VARIANT_FALSE));
    const std::function<void()> removals[] = {[&] { diagram->DeleteItem(boxes[3].Get()); }, [&] { diagram->Undo(); },
                                              [&] { diagram->ClearAll(); },
                                              [&] { diagram->LoadFromString(emptyDocument); }};
    for (const auto& remove : removals)
    {
        Clear();
        diagram->put_UndoDepth(20);
        BuildThreeComponents();
        // Drops the events recorded while building, so that the count below is of this run only.
        events->Clear();
        events->On(evLayoutProgress, [&](const Event&) { remove(); });
        EXPECT_EQ(Arrange(options), S_FALSE);
        EXPECT_EQ(events->Count(evLayoutProgress), 1);
        // An undo step may remain only where boxes do.
        EXPECT_EQ(Get(diagram, &IDiagrex::UndoPossible) != 0, BoxCount() > 0);
        diagram->Undo();

        // New items show that nothing stays suspended after the broken run: the arrow routes, and
        // the rigid one pulls its target down by the same 100.
        const auto from = Square(0, 500), to = Square(300, 500);
        EXPECT_TRUE(Get(Arrow(from, to), &IArrowItem::Route));
        RigidArrow(from, to);
        from->MoveTo(0, 600);
        EXPECT_EQ(Place(to), Point(300, 600));
    }

    // The sink calls ReleaseDiagram while ArrangeDiagram is still running, and the run is expected
    // to end normally.
    events->On(evLayoutProgress, [&](const Event&) { ReleaseDiagram(); });
    EXPECT_EQ(diagram.Get()->ArrangeDiagram(options.Get()), S_OK);
}

TEST_F(Arranging, AnItemThatASinkMakesMayJoinTheTreeAndGoAgain)
{
    AddSquares(1);
    options->put_Symmetric(VARIANT_TRUE);
    int reports = 0;
    events->On(evLayoutProgress, [&](const Event&) {
        // The first report adds two children to the lone box, so the tree to arrange is larger
        // than at the start. The third removes one of them again, and the run must end with
        // S_FALSE.
        if (++reports == 1)
        {
            AddSquares(2);
            Link({{0, 1}, {0, 2}});
        }
        else if (reports == 3)  // the second pass has built its tree
            diagram->DeleteItem(boxes[2].Get());
    });
    EXPECT_EQ(Arrange(options), S_FALSE);
}
}  // namespace
