/*
 * Checks that collapsing a box hides what hangs from it by arrows, that expanding shows it again,
 * and that the small button beside the box does the same by mouse. The tests share a chain of
 * three boxes and two arrows, whose visibility is read back as a five-letter string. The first
 * tests call the box directly; the later ones click the button, measure its place and hit area in
 * pixels, and look at the undo steps and events that a click leaves behind.
 */
#include "nodes/boxes.h"

namespace
{
// A chain of three boxes.
class Expansion : public BoxTest
{
protected:
    Expansion() { root->put_Expandable(VARIANT_TRUE); }

    // A letter for each item that shows, in the order of the chain.
    std::string Shown()
    {
        const auto box = [](const auto& item) { return Get(item, &IBoxItem::get_Visible) ? 'B' : '.'; };
        const auto arrow = [](const auto& item) { return Get(item, &IArrowItem::get_Visible) ? '-' : '.'; };
        // In "B-B.." the first two boxes and the arrow between them show, while the second arrow
        // and the last box are hidden.
        return {box(root), arrow(toChild), box(child), arrow(toLeaf), box(leaf)};
    }

    const ComPtr<IBoxItem> root = Box(100, 100, 60, 40), child = Box(300, 300, 60, 40), leaf = Box(500, 300, 60, 40);
    // Members are made in the order of their declaration, so the boxes must stand above the arrows
    // that join them.
    const ComPtr<IArrowItem> toChild = Arrow(root, child), toLeaf = Arrow(child, leaf);
};

TEST_F(Expansion, CollapsingHidesEverythingBelowAndExpandingShowsOneLevelOrAll)
{
    diagram->AddToSelection(leaf.Get());
    root->Collapse();
    EXPECT_EQ(Shown(), "B....");
    // A box that gets hidden must also leave the selection, or commands on the selection would act
    // on something the user cannot see.
    EXPECT_FALSE(Get(leaf, &IBoxItem::get_Selected));
    root->Expand();
    EXPECT_EQ(Shown(), "B-B..");
    // The collapse closed the child as well, so opening the root shows the child but not what lies
    // below it.
    EXPECT_FALSE(Get(child, &IBoxItem::get_Expanded));

    diagram->put_RecursiveExpand(VARIANT_TRUE);
    root->Collapse();
    root->Expand();
    EXPECT_EQ(Shown(), "B-B-B");
}

TEST_F(Expansion, ItCanFollowIncomingArrows)
{
    diagram->put_ExpandOnIncoming(VARIANT_TRUE);
    // With incoming arrows followed, the walk from the middle box goes up to the root and leaves
    // the leaf alone.
    child->Collapse();
    EXPECT_EQ(Shown(), "..B-B");
}

TEST_F(Expansion, TheBoxThatCollapsesACycleAndTablesStayVisible)
{
    // The arrow back makes the root its own descendant; the walk must end there and may not hide
    // the box it started from.
    const auto back = Arrow(leaf, root);
    const auto table = Table(100, 300, 80, 80);
    const auto toTable = Get(diagram, &IDiagrex::CreateLink, table.Get(), 0, child.Get(), VARIANT_FALSE);
    root->Collapse();
    EXPECT_EQ(Shown(), "B....");
    EXPECT_FALSE(Get(back, &IArrowItem::get_Visible));
    // The arrow goes because the child at its end is hidden, though the table at its start stays.
    EXPECT_FALSE(Get(toTable, &IArrowItem::get_Visible));
    EXPECT_TRUE(Get(table, &ITableItem::get_Visible));
}

TEST_F(Expansion, AVeryLongChainNeedsNoDeepStack)
{
    diagram->put_RecursiveExpand(VARIANT_TRUE);
    diagram->put_NowLoading(VARIANT_TRUE);
    auto last = leaf;
    for (long i = 0; i < 15000; ++i)
    {
        const auto next = Box(100 * (i % 2), 400, 20, 20);
        // The exchange returns the old end of the chain and makes the new box the end, so each
        // arrow leads from one box to the next. A walk that called itself per box would be 15000
        // calls deep.
        Arrow(std::exchange(last, next), next);
    }
    root->Collapse();
    EXPECT_FALSE(Get(last, &IBoxItem::get_Visible));
    root->Expand();
    EXPECT_TRUE(Get(last, &IBoxItem::get_Visible));
}

TEST_F(Expansion, TheButtonWorksInEachPositionAndShowsItsState)
{
    // The root covers (100, 100) to (160, 140), and the button is 10 wide and stands 2 off: 160 +
    // 2 = 162 on the right, 100 - 2 - 10 = 88 on the left, 120 - 5 = 115 when centred. The unknown
    // position 99 falls back to the outer right.
    const std::pair<EExpandBtnPos, Point> cases[] = {
        {ebpOuterRight, {162, 115}},    {ebpOuterLowerRight, {162, 130}}, {ebpOuterUpperRight, {162, 100}},
        {ebpOuterBottom, {125, 142}},   {ebpOuterLeft, {88, 115}},        {ebpOuterLowerLeft, {88, 130}},
        {ebpOuterUpperLeft, {88, 100}}, {ebpOuterTop, {125, 88}},         {static_cast<EExpandBtnPos>(99), {162, 115}}};
    for (const auto& [position, corner] : cases)
    {
        SCOPED_TRACE(position);
        diagram->put_ExpandBtnPos(position);
        // This point lies above the middle of the sign: it is bare while the sign is a minus and
        // inked once collapsing has turned it into a plus.
        const Point upperStroke = corner + Point(4, 2);
        EXPECT_EQ(Render().At(upperStroke), kPaper);
        events->Clear();
        // The two clicks go to opposite corners, a pixel before the button and at its far end, so
        // both ends of the hit area are tried.
        Click(corner - Point(1, 1));
        EXPECT_EQ(Shown(), "B....");
        EXPECT_NE(Render().At(upperStroke), kPaper);
        Click(corner + Point(10, 10));
        EXPECT_EQ(events->Take({evBoxCollapsed, evBoxExpanded}), (EventIds{evBoxCollapsed, evBoxExpanded}));
    }
}

// At 1/300 inch a pixel is 3.125 units: the 31-unit button at (506, 335) beside a box (300, 300)-(500, 400) is hit
// from (502, 331) to (540, 369), each edge a pixel out and truncated on its own.
TEST_F(Expansion, TheButtonsHitAreaReachesAPixelBeyondItInAnyUnit)
{
    diagram->put_MeasureUnit(uDocument);
    const auto box = Box(300, 300, 200, 100);
    box->put_Expandable(VARIANT_TRUE);
    const auto boxAt = [&](long x, long y) { return Same(Get(diagram, &IDiagrex::GetBoxWithInteractorAt, x, y), box); };
    // The far corner comes from 506 + 31 + 3.125 = 540.125 and 335 + 31 + 3.125 = 369.125, cut to
    // 540 and 369; one unit more in either direction misses.
    EXPECT_TRUE(boxAt(502, 331));
    EXPECT_TRUE(boxAt(540, 369));
    EXPECT_FALSE(boxAt(541, 350));
    EXPECT_FALSE(boxAt(520, 370));
    EXPECT_FALSE(boxAt(501, 350));
}

TEST_F(Expansion, TheHostsPicturesGiveTheButtonItsLookAndSize)
{
    const auto images = Get(diagram, &IDiagrex::get_ButtonImages);
    images->put_Expand(PlainPicture({20, 20}, RGB(255, 0, 0)).Get());
    images->put_Collapse(PlainPicture({20, 20}, RGB(0, 0, 255)).Get());
    // An open box shows the picture for collapsing. At 20 by 20 it is centred on the side, so its
    // top is 120 - 10 = 110.
    EXPECT_EQ(Render().BoundsOf(RGB(0, 0, 255)), Rect(162, 110, 182, 130));
    // The click at x 180 would miss the 10 wide standard button, so it lands only if the hit area
    // has taken the size of the picture.
    Click({180, 112});
    EXPECT_EQ(Render().BoundsOf(RGB(255, 0, 0)), Rect(162, 110, 182, 130));
}

TEST_F(Expansion, AClickIsOneUndoStepEvenIfTheSinkRemovesTheButton)
{
    diagram->put_UndoDepth(10);
    // The sink takes the button away while the click is still being handled; the collapse must
    // nevertheless be complete and one undo must restore all of it.
    events->On(evUndoActionRecorded, [&](const Event&) { root->put_Expandable(VARIANT_FALSE); });
    MouseDown({166, 120});
    EXPECT_EQ(events->Count(evBoxCollapsed), 1);
    diagram->Undo();
    EXPECT_EQ(Shown(), "B-B-B");
    EXPECT_TRUE(Get(child, &IBoxItem::get_Expanded));
}

TEST_F(Expansion, AHostThatDoesTheExpandingGetsOnlyTheStateAndTheEvent)
{
    diagram->put_UndoDepth(10);
    diagram->put_EventFlags(fOverrideTreeExpanding, VARIANT_TRUE);
    MouseDown({166, 120});
    EXPECT_FALSE(Get(root, &IBoxItem::get_Expanded));
    EXPECT_EQ(Shown(), "B-B-B");
    // Of the two events asked for only the collapse may have come: nothing was hidden, so no undo
    // step is recorded.
    EXPECT_EQ(events->Take({evBoxCollapsed, evUndoActionRecorded}), EventIds{evBoxCollapsed});
}
}  // namespace
