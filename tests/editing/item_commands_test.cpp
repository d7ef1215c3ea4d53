/*
 * Runs the commands that create, delete, reorder and reroute items, and compares result codes,
 * event order and the resulting diagram with exact expectations. Each test starts from a fresh
 * fixture and builds its own items. It empties the event record with Clear or Take where the setup
 * would otherwise show up in a comparison, and Take with a list keeps to the events named in it.
 * Describe puts a diagram into text, so one comparison also shows that nothing else is left in it.
 */
#include "support/description.h"

using ItemCommands = DiagramTest;

TEST_F(ItemCommands, CreatingSelectsThenReportsThenRecords)
{
    diagram->put_UndoDepth(5);
    diagram->put_SelectAfterCreate(VARIANT_TRUE);
    Arrow(nullptr, nullptr);
    events->Clear();

    // A negative width is turned round: 50 - 40 gives the left edge 10, and 50 becomes the right
    // one.
    EXPECT_EQ(Bounds(Box(50, 60, -40, 20)), (Rect{10, 60, 50, 80}));
    EXPECT_EQ(events->Take(),
              (EventIds{evArrowSelectionLost, evBoxSelected, evSelectionChanged, evDocModified, evUndoActionRecorded}));

    diagram->put_SelectAfterCreate(VARIANT_FALSE);
    // A null out pointer does not stop the creation: S_FALSE says that the table exists but was
    // not handed out. The decoration line answers E_POINTER, yet it is counted among the elements
    // as well.
    EXPECT_EQ(diagram->CreateTable(0, 0, 90, 90, nullptr), S_FALSE);
    EXPECT_EQ(events->Take(), (EventIds{evDocModified, evUndoActionRecorded}));
    EXPECT_EQ(diagram->CreateDecorationLine(0, 0, 9, 9, nullptr), E_POINTER);
    EXPECT_EQ(Elements(diagram, &IDiagrex::get_Decorations).size(), 1u);
}

TEST_F(ItemCommands, AnArrowWithoutBoxesHasTwoFreeEnds)
{
    const auto points = Points(Arrow(nullptr, nullptr));
    EXPECT_EQ(points.front(), Point(0, 0));
    EXPECT_EQ(points.back(), Point(100, 100));
}

TEST_F(ItemCommands, ArrowCommandsCheckAnchorsBeforeRows)
{
    const auto table = Table(10, 10, 100, 120);
    const auto box = Box(200, 10, 40, 40);
    table->put_RowsCount(3);
    // The table has rows 0 to 2. Row 3 fails with E_INVALIDARG where free ends are allowed and
    // with E_FAIL where they are not, so the anchor check comes first. Of the negative rows, a
    // relation accepts -1 and -2, a link just -1.
    const struct
    {
        VARIANT_BOOL unanchored;
        long row;
        HRESULT relation, link;
    } cases[] = {
        {VARIANT_TRUE, 2, S_FALSE, S_FALSE},
        {VARIANT_TRUE, -1, S_FALSE, S_FALSE},
        {VARIANT_TRUE, -2, S_FALSE, E_INVALIDARG},
        {VARIANT_TRUE, 3, E_INVALIDARG, E_INVALIDARG},
        {VARIANT_TRUE, -3, E_INVALIDARG, E_INVALIDARG},
        {VARIANT_FALSE, 3, E_FAIL, E_FAIL},
        {VARIANT_FALSE, -1, S_FALSE, E_FAIL},
    };
    for (const auto& [unanchored, row, relation, link] : cases)
    {
        diagram->put_AllowUnanchoredArrows(unanchored);
        EXPECT_EQ(diagram->CreateRelation(table.Get(), row, nullptr, 99, nullptr), relation) << row;
        EXPECT_EQ(diagram->CreateLink(table.Get(), row, box.Get(), VARIANT_FALSE, nullptr), link) << row;
    }
    // S_FALSE stands for an arrow made without being handed out, and the cases have it six times:
    // 2 + 2 + 1 in the first three and 1 in the last.
    EXPECT_EQ(Elements(diagram, &IDiagrex::get_Arrows).size(), 6u);
}

TEST_F(ItemCommands, AnAnchoredArrowEndsOnItsAnchorPoints)
{
    const auto from = Box(0, 0, 40, 40), to = Box(100, 100, 40, 40);
    const auto pattern = CreateObject<IAnchorPattern>(CLSID_AnchorPattern);
    // The point is given in percent of the box, so (0, 100) on a box of 40 by 40 is its lower left
    // corner, {0, 40}.
    pattern->AddAnchorPoint(0, 100, VARIANT_TRUE, VARIANT_TRUE, msNone, 0);
    from->put_AnchorPattern(pattern.Get());

    const auto arrow = Get(diagram, &IDiagrex::CreateAnchoredArrow, from.Get(), 0, to.Get(), 4);
    EXPECT_EQ(Points(arrow).front(), Point(0, 40));
    EXPECT_EQ(Get(arrow, &IArrowItem::get_DestAnchor), -1);
}

TEST_F(ItemCommands, RefuseTheItemsOfAnotherControl)
{
    HostedDiagram other(Hosting::None);
    const auto foreign = other.Box(0, 0, 10, 10), own = Box(0, 0, 10, 10);
    const auto foreignGroup = Get(other.diagram, &IDiagrex::CreateGroup, foreign.Get());

    EXPECT_EQ(diagram->DeleteItem(foreign.Get()), S_FALSE);
    EXPECT_EQ(diagram->CreateArrow(own.Get(), foreign.Get(), nullptr), E_INVALIDARG);
    EXPECT_EQ(Get(diagram, &IDiagrex::CreateGroup, foreign.Get()).Get(), nullptr);
    EXPECT_EQ(diagram->DestroyGroup(foreignGroup.Get()), S_FALSE);
    EXPECT_EQ(Describe(other.diagram), "#0 box L\"\" {0, 0, 10, 10} in 0 out 0 masters 0\n");
}

TEST_F(ItemCommands, DeletingANodeTakesItsArrowsFirst)
{
    const EventIds deletions{evBoxDeleted, evTableDeleted, evArrowDeleted};
    const auto stays = Box(200, 200, 40, 40);
    for (const VARIANT_BOOL quiet : {VARIANT_FALSE, VARIANT_TRUE})
    {
        diagram->put_EventFlags(fNoArrowEventsWhenBoxDeleted, quiet);
        const auto box = Box(0, 0, 40, 40);
        const auto table = Table(100, 0, 80, 80);
        Arrow(box, stays);
        // An arrow from the box to itself hangs on it twice but must be reported once, so two
        // arrows give two events.
        Arrow(box, box);
        Relation(table, 0, nullptr, 0);

        EXPECT_EQ(diagram->DeleteItem(box.Get()), S_OK);
        EXPECT_EQ(events->Take(deletions),
                  quiet ? EventIds{evBoxDeleted} : (EventIds{evArrowDeleted, evArrowDeleted, evBoxDeleted}));
        EXPECT_EQ(diagram->DeleteItem(table.Get()), S_OK);
        EXPECT_EQ(events->Take(deletions), (EventIds{evArrowDeleted, evTableDeleted}));
        EXPECT_EQ(diagram->DeleteItem(box.Get()), S_FALSE);
    }
    EXPECT_EQ(Describe(diagram), "#0 box L\"\" {200, 200, 240, 240} in 0 out 0\n");
}

TEST_F(ItemCommands, ASinkOfArrowDeletedCanStillAskForTheNodes)
{
    const auto from = Box(0, 0, 40, 40), to = Box(100, 0, 40, 40);
    Arrow(from, to);
    bool sawOrigin = false;
    events->On(evArrowDeleted, [&](const Event& event) {
        sawOrigin = Same(Get(event.Object<IArrowItem>(), &IArrowItem::get_Origin), from);
    });
    diagram->DeleteItem(from.Get());
    EXPECT_TRUE(sawOrigin);
}

TEST_F(ItemCommands, ClearAllIsSilentAndFinal)
{
    // Without recording, UndoPossible would be false anyway and prove nothing about ClearAll.
    diagram->put_UndoDepth(5);
    const auto box = Box(0, 0, 40, 40);
    Arrow(box, Box(100, 0, 40, 40));
    Get(diagram, &IDiagrex::CreateGroup, box.Get());
    events->Clear();

    diagram->ClearAll();
    EXPECT_EQ(events->Take(), EventIds{});
    EXPECT_EQ(Describe(diagram), "");
    EXPECT_TRUE(Elements(diagram, &IDiagrex::get_Groups).empty());
    EXPECT_FALSE(Get(diagram, &IDiagrex::UndoPossible));
}

TEST_F(ItemCommands, TheDrawingOrderStaysNumberedFromZero)
{
    std::vector<ComPtr<IBoxItem>> boxes;
    for (int count = 0; count < 4; ++count)
        boxes.push_back(Box(0, 0, 10, 10));
    // The position in the string is the order of creation, the digit is the drawing index: after
    // ZTop on the first box, 0123 turns into 3012, because the others move down by one.
    const auto order = [&] {
        std::string indexes;
        for (const auto& box : boxes)
            indexes += std::to_string(Get(box, &IBoxItem::get_ZIndex));
        return indexes;
    };

    boxes[0]->ZTop();
    EXPECT_EQ(order(), "3012");
    boxes[3]->ZBottom();
    EXPECT_EQ(order(), "3120");
    boxes[1]->ZLevelUp();
    EXPECT_EQ(order(), "3210");

    // Raising the top box changes nothing, and with four boxes the highest index is 3, so 4 is
    // refused.
    boxes[0]->ZLevelUp();
    EXPECT_EQ(boxes[3]->put_ZIndex(4), E_INVALIDARG);
    EXPECT_EQ(order(), "3210");

    boxes[1]->ZLevelDown();
    boxes[3]->ZLevelDown();
    EXPECT_EQ(order(), "3120");
}

TEST_F(ItemCommands, AMovedObstacleReroutesArrowsAndUndoPutsThemBack)
{
    diagram->put_AlignToGrid(VARIANT_FALSE);
    diagram->put_Behavior(bhModify);
    diagram->put_RerouteArrows(raWhenIntersectNode);
    const auto arrow = Arrow(Box(20, 200, 40, 40), Box(400, 200, 40, 40));
    arrow->put_AutoRoute(VARIANT_TRUE);
    const auto obstacle = Box(200, 20, 60, 60);
    const auto straight = Points(arrow);
    diagram->put_UndoDepth(5);

    Click({230, 50});
    Drag({230, 50}, {230, 220});
    // The drag adds 170 to the box's top of 20, which puts it between the two joined boxes and
    // across the straight path.
    ASSERT_EQ(Bounds(obstacle), (Rect{200, 190, 260, 250}));
    EXPECT_FALSE(Get(arrow, &IArrowItem::IntersectsNode, obstacle.Get()));
    diagram->Undo();
    EXPECT_EQ(Points(arrow), straight);
}
