/*
 * Drives the diagram control as an OLE drop target and as a surface on which boxes are dragged
 * over each other. In the drop tests a DraggedData object is filled through its Offer methods,
 * then handed to the control by DropAt, which returns the effects answered to enter, over and
 * drop. The tests compare these effects with the events the host received and with the state of
 * the diagram. Formats offered earlier stay in the data object, so a later drop in the same test
 * carries them too. The container tests use simulated mouse drags instead and need no data object.
 */
#include "editing/dragged_data.h"
#include "support/description.h"

#include <shlobj.h>

namespace
{
// The fixture is itself the host of the target diagram, so DropAt can pass `*this` and give points
// in the diagram's own coordinates.
class Dropping : public DiagramTest
{
protected:
    using DiagramTest::DiagramTest;

    std::array<DWORD, 3> DropAt(Point point) { return data->DropOn(*this, point); }

    // One effect each for enter, over and drop: 1 is DROPEFFECT_COPY and 0 is DROPEFFECT_NONE. The
    // source permits copy and move, so kTaken also states that copy is the one chosen.
    static constexpr std::array<DWORD, 3> kTaken{1, 1, 1}, kRefused{0, 0, 0};
    const ComPtr<DraggedData> data = MakeCom<DraggedData>();
};

class DroppingWindowless : public Dropping
{
protected:
    DroppingWindowless() : Dropping(Hosting::Windowless) {}
};

class MovingOverNodes : public DiagramTest
{
protected:
    // The member initialisers have already created both boxes when this body runs. The final Clear
    // therefore drops the events of their creation as well as those of the click, and a test sees
    // just what its own drag raises.
    MovingOverNodes()
    {
        diagram->put_Behavior(bhModify);
        diagram->put_AlignToGrid(VARIANT_FALSE);
        container->put_Style(bsContainer);
        Click({40, 40});
        events->Clear();
    }

    bool IsContained() const { return Get(box, &IBoxItem::get_MasterGroup).Get() != nullptr; }

    // The container covers {200, 200, 320, 240} with its centre at {260, 220}, where the tests
    // drop. The box covers {20, 20, 60, 60}, so {40, 40} grabs it by its centre.
    const ComPtr<IBoxItem> container = Box(200, 200, 120, 40), box = Box(20, 20, 40, 40);
};
}  // namespace

TEST_F(Dropping, TheBackgroundTakesAPictureButNoText)
{
    data->OfferText();
    EXPECT_EQ(DropAt({50, 50}), kRefused);
    data->OfferPicture();
    EXPECT_EQ(DropAt({50, 50}), kTaken);
    EXPECT_TRUE(Get(diagram, &IDiagrex::get_Picture));
    // The events were not cleared between the two drops, so a single entry also shows that the
    // refused text raised nothing.
    EXPECT_EQ(events->Take(), EventIds{evDropAccepted});
}

TEST_F(Dropping, ABoxTakesPictureAndTextInOneStep)
{
    const auto box = Box(20, 20, 60, 60);
    diagram->put_UndoDepth(5);
    data->OfferText();
    data->OfferPicture();
    events->Clear();

    EXPECT_EQ(DropAt({50, 50}), kTaken);
    // The box reports each of the two formats, but a single undo action covers both. That is why
    // one Undo below must take back the text and the picture together.
    EXPECT_EQ(events->Take(),
              (EventIds{evDropAcceptedByBox, evDropAcceptedByBox, evDocModified, evUndoActionRecorded}));
    EXPECT_EQ(Get(box, &IBoxItem::get_Text), L"dropped");
    EXPECT_TRUE(Get(box, &IBoxItem::get_Picture));
    diagram->Undo();
    EXPECT_EQ(Get(box, &IBoxItem::get_Text), L"");
    EXPECT_FALSE(Get(box, &IBoxItem::get_Picture));
}

TEST_F(Dropping, ATableTakesTextIntoTheCellOrTheCaptionUnderThePoint)
{
    // With a caption and rows of 20 each, the caption spans y 0 to 20, row 0 spans 20 to 40 and
    // row 1 spans 40 to 60. So y 50 falls in row 1 and y 10 in the caption.
    diagram->put_TableCaptionHeight(20);
    diagram->put_TableRowHeight(20);
    diagram->put_TableColumnsCount(1);
    const auto table = Table(0, 0, 200, 200);
    data->OfferText();

    DropAt({10, 50});
    EXPECT_EQ(Get(table, &ITableItem::GetText, 0, 1), L"dropped");
    EXPECT_EQ(events->Last(evDropAcceptedByTableCell).Number(2), 1);
    DropAt({10, 10});
    EXPECT_EQ(Get(table, &ITableItem::get_Caption), L"dropped");
    EXPECT_EQ(events->Count(evDropAcceptedByTable), 1);
}

TEST_F(Dropping, ItemsArriveCentredOnThePointAndEachMovesOnce)
{
    HostedDiagram source(Hosting::None);
    const auto master = source.Box(0, 0, 40, 40), label = source.Box(160, 60, 40, 40);
    const auto arrow = source.Arrow(master, label);
    // The label hangs on the master's corner and would follow when the master moves. Shifting it
    // once more by itself would put it at double the offset, which the bounds below would reveal.
    Get(source.diagram, &IDiagrex::CreateGroup, master.Get())->AttachToCorner(label.Get(), 0);
    source.diagram->put_ClipboardFlags(fCopySubordinateGroups, VARIANT_TRUE);
    // The master alone is selected, yet the label and the arrow are expected to arrive with it.
    source.diagram->AddToSelection(master.Get());
    data->OfferSelectionOf(source);
    diagram->put_UndoDepth(5);

    EXPECT_EQ(DropAt({300, 200}), kTaken);
    const auto boxes = Elements(diagram, &IDiagrex::get_SelectedBoxes);
    ASSERT_EQ(boxes.size(), 2u);
    // Each item that joins the selection says so, in the order in which they came.
    EXPECT_EQ(events->ZIndices(evSelObjAdded), (std::vector<long>{0, 1, 2}));
    EXPECT_EQ(events->Take({evSelObjAdded, evSelObjRemoved, evBoxSelected, evSelectionChanged, evDropAccepted}),
              (EventIds{evSelObjAdded, evSelObjAdded, evSelObjAdded, evDropAccepted}));
    // The two source boxes together span {0, 0, 200, 100}, whose centre is {100, 50}. Dropping at
    // {300, 200} gives an offset of {200, 150}, so the label goes from {160, 60} to {360, 210}.
    EXPECT_EQ(Bounds(boxes[0]), (Rect{200, 150, 240, 190}));
    EXPECT_EQ(Bounds(boxes[1]), (Rect{360, 210, 400, 250}));
    EXPECT_EQ(Points(Elements(diagram, &IDiagrex::get_Arrows).at(0)).back(), Points(arrow).back() + Point(200, 150));

    const std::string dropped = Describe(diagram);
    diagram->Undo();
    EXPECT_EQ(Describe(diagram), "");
    diagram->Redo();
    EXPECT_EQ(Describe(diagram), dropped);
    EXPECT_EQ(DropAt({220, 170}), kRefused) << "a node takes no items";

    // The selection is the sole format offered in this test, so the first entry is the item
    // stream. Cut to 40 bytes it must fail at the drop without leaving half-read items behind; the
    // answers to enter and over are left open.
    data->formats.begin()->second.resize(40);
    EXPECT_EQ(DropAt({20, 20}).back(), 0u);
    EXPECT_EQ(Describe(diagram), dropped);
}

TEST_F(Dropping, AContainerArrivesWithItsContentsInPlace)
{
    HostedDiagram source(Hosting::None);
    const auto container = source.Box(0, 0, 80, 20), content = source.Box(0, 0, 40, 40);
    content->PutInContainer(container.Get());
    source.diagram->ClearSelection();
    source.diagram->AddToSelection(container.Get());
    data->OfferSelectionOf(source);

    EXPECT_EQ(DropAt({300, 200}), kTaken);
    const auto boxes = Elements(diagram, &IDiagrex::get_boxes);
    // The offset comes from the container's bounds, not from the union with its taller content:
    // {300, 200} minus {40, 10} is {260, 190}. The union would have its centre at {40, 20} and
    // give {260, 180}.
    const Point offset = Point(300, 200) - Bounds(container).Center();
    EXPECT_EQ(Bounds(boxes.at(0)), Bounds(container) + offset);
    EXPECT_EQ(Bounds(boxes.at(1)), Bounds(content) + offset);
    // Moving the container back to the origin must carry the content along, otherwise the two
    // descriptions would differ. This shows that the containment itself arrived, not just the
    // positions.
    boxes[0]->MoveTo(0, 0);
    EXPECT_EQ(Describe(diagram), Describe(source.diagram));
}

TEST_F(Dropping, AHostThatIsAskedCanRefuseAtEveryStage)
{
    const auto box = Box(20, 20, 60, 60);
    diagram->put_DragDropMode(drRequestAccept);
    events->Veto(evRequestDropInBox);
    data->OfferText();
    EXPECT_EQ(DropAt({50, 50}), kRefused);
    // Enter, over and drop each ask the host again, so a veto is counted three times.
    EXPECT_EQ(events->Count(evRequestDropInBox), 3);
    EXPECT_EQ(Get(box, &IBoxItem::get_Text), L"");

    events->Veto(evRequestDrop);
    data->OfferPicture();
    EXPECT_EQ(DropAt({300, 300}), kRefused);
    // The text is still on offer here, but over the background the host is asked about the
    // picture.
    EXPECT_EQ(events->Last(evRequestDrop).Number(0), dtPicture);
    EXPECT_FALSE(Get(diagram, &IDiagrex::get_Picture));
}

// No format is offered here: in these modes the host gets its events even for an empty data
// object, and the effect it answers goes back to the source unchanged.
TEST_F(Dropping, AHostInChargeGetsTheEventOfThePlaceAndSetsTheEffect)
{
    Box(0, 0, 60, 60);
    Table(100, 0, 60, 60);
    const struct
    {
        EDragDropMode mode;
        Point point;
        EventId over, drop;
    } cases[] = {
        {drProgrControl, {30, 30}, evDragOverBox, evDropInBox},
        {drProgrControl, {130, 30}, evDragOverTable, evDropInTable},
        {drProgrControl, {230, 30}, evDragOverDoc, evDropInDoc},
        {drProgrControlVB, {30, 30}, evDragOverBoxVB, evDropInBoxVB},
        {drProgrControlVB, {130, 30}, evDragOverTableVB, evDropInTableVB},
        {drProgrControlVB, {230, 30}, evDragOverDocVB, evDropInDocVB},
    };
    events->OnEvery([](const Event& event) { event.Answer(DROPEFFECT_MOVE); });
    for (const auto& [mode, point, over, drop] : cases)
    {
        diagram->put_DragDropMode(mode);
        events->Clear();
        EXPECT_EQ(DropAt(point), (std::array<DWORD, 3>{2, 2, 2}));
        // Entering raises the same event as moving over, hence `over` twice before `drop`.
        EXPECT_EQ(events->Take(), (EventIds{over, over, drop}));
    }
}

TEST_F(Dropping, AScriptHostReadsTheDataAndCreatesTheItemsItself)
{
    const struct
    {
        // The names start directly after the header, at the offset given by its first field, and
        // are wide characters. Each name ends in a null and a further null closes the list.
        DROPFILES header{sizeof header, {}, FALSE, TRUE};
        wchar_t names[18] = L"C:\\a.txt\0C:\\b.x\0";
    } files;
    data->Offer(CF_HDROP, files);
    data->OfferText();
    HostedDiagram source(Hosting::None);
    source.diagram->AddToSelection(source.Box(0, 0, 40, 40).Get());
    data->OfferSelectionOf(source);

    diagram->put_DragDropMode(drProgrControlVB);
    // The items can be created while the drop event is being handled. They are centred on the
    // point passed here, {100, 100}, and not on the drop point {10, 10}; the same call after the
    // drop fails.
    events->On(evDropInDocVB, [&](const Event&) { EXPECT_EQ(diagram->CreateObjsFromDragData(100, 100), S_OK); });
    DropAt({10, 10});
    EXPECT_EQ(Describe(diagram), "#0 box L\"\" {80, 80, 120, 120} in 0 out 0\n");
    EXPECT_EQ(diagram->CreateObjsFromDragData(100, 100), E_FAIL);

    const auto dragged = events->Last(evDropInDocVB).Object<IVBDataObject>();
    EXPECT_TRUE(Get(dragged, &IVBDataObject::get_HoldsChartData));
    EXPECT_FALSE(Get(dragged, &IVBDataObject::GetFormat, CF_DIB));
    // The source offers Unicode text alone, yet a script that asks for CF_TEXT still receives it
    // as a string.
    EXPECT_EQ(View(Get(dragged, &IVBDataObject::GetData, CF_TEXT).bstrVal), L"dropped");
    EXPECT_TRUE(Get(dragged, &IVBDataObject::GetData, 131).IsEmpty());
    EXPECT_EQ(Get(dragged, &IVBDataObject::get_FileCount), 2);
    EXPECT_EQ(Get(dragged, &IVBDataObject::get_Files, 1), L"C:\\b.x");
    EXPECT_EQ(Get(dragged, &IVBDataObject::get_Files, -1), L"");
}

TEST_F(Dropping, AnAcceptingNodeIsHighlightedUntilTheDragLeaves)
{
    Box(20, 20, 60, 60);
    diagram->put_FeedbackOnDragOver(VARIANT_TRUE);
    diagram->put_FeedbackColor(RGB(255, 0, 255));
    const auto box = Box(120, 20, 60, 60);
    data->OfferText();
    const auto target = Query<IDropTarget>(diagram);
    DWORD effect = DROPEFFECT_COPY;

    target->DragEnter(data.Get(), 0, {ToScreen({150, 50}).x, ToScreen({150, 50}).y}, &effect);
    EXPECT_GT(Screenshot().Count(RGB(255, 0, 255)), 200);
    target->DragLeave();
    EXPECT_EQ(Screenshot().Count(RGB(255, 0, 255)), 0);
    // With no new DragEnter after the leave, moving over the same box must answer no effect.
    target->DragOver(0, {ToScreen({150, 50}).x, ToScreen({150, 50}).y}, &effect);
    EXPECT_EQ(effect, 0u);
}

TEST_F(Dropping, ARegistrationDoesNotOutliveTheWindow)
{
    EXPECT_EQ(diagram->RegisterDragDrop(), S_OK);
    // Registering twice succeeds but does not count: one revoke ends it and the next finds nothing
    // registered.
    EXPECT_EQ(diagram->RegisterDragDrop(), S_OK);
    EXPECT_EQ(diagram->RevokeDragDrop(), S_OK);
    EXPECT_EQ(diagram->RevokeDragDrop(), DRAGDROP_E_NOTREGISTERED);
    diagram->RegisterDragDrop();
    // The diagram is released while still registered. OLE holds a reference to a registered drop
    // target, so the module could not unload if the registration stayed.
    ReleaseDiagram();
    EXPECT_EQ(CanUnload(), S_OK);
}

TEST_F(DroppingWindowless, TakesNothingOutsideItsRectangle)
{
    data->OfferPicture();
    EXPECT_EQ(DropAt({-5, 50}), kRefused);
    EXPECT_EQ(DropAt({5, 50}), kTaken);
}

TEST_F(MovingOverNodes, ABoxEntersAContainerAndLeavesIt)
{
    const EventIds kinds{evObjAddToContainer, evObjRemoveFromContainer, evObjectDroppedInBox};
    diagram->put_UndoDepth(9);
    const std::string apart = Describe(diagram);
    Drag({40, 40}, {260, 220});
    EXPECT_TRUE(IsContained());
    EXPECT_EQ(events->Take(kinds), (EventIds{evObjAddToContainer, evObjectDroppedInBox}));
    const std::string together = Describe(diagram);

    Drag(Bounds(box).Center(), {500, 60});
    EXPECT_FALSE(IsContained());
    EXPECT_EQ(events->Take(kinds), EventIds{evObjRemoveFromContainer});

    // Each drag records two undo actions, so two Undo calls go back one drag: first to the box in
    // its container, then to both boxes apart.
    for (const std::string& earlier : {together, apart})
    {
        diagram->Undo();
        diagram->Undo();
        EXPECT_EQ(Describe(diagram), earlier);
    }
}

TEST_F(MovingOverNodes, ABoxThatMayNotBeContainedIsOnlyReported)
{
    box->put_AllowContainment(VARIANT_FALSE);
    Drag({40, 40}, {260, 220});
    EXPECT_FALSE(IsContained());
    EXPECT_EQ(events->Last(evObjectDroppedInBox).Number(0), dtBox);
}

TEST_F(MovingOverNodes, AVetoRefusesThePlaceAndLeavesNoHighlight)
{
    container->put_FeedbackColor(RGB(255, 0, 255));
    diagram->put_FeedbackOnDragOver(VARIANT_TRUE);
    diagram->put_DragDropMode(drRequestAccept);
    events->Veto(evRequestDropInBox);
    Drag({40, 40}, {260, 220});
    // The refused box returns to where the drag began instead of staying on top of the container.
    EXPECT_EQ(Bounds(box), (Rect{20, 20, 60, 60}));
    EXPECT_EQ(Screenshot().Count(RGB(255, 0, 255)), 0);
}
