#include "platform/handles.h"
#include "platform/stream.h"
#include "support/bytes.h"
#include "support/description.h"

namespace
{
class Clipboard : public DiagramTest
{
protected:
    Clipboard() { Offer({}); }

    // Nothing empties the clipboard.
    void Offer(std::span<const BYTE> bytes)
    {
        ASSERT_TRUE(OpenClipboard(ContainerWindow()));
        EmptyClipboard();
        if (!bytes.empty())
            SetClipboardData(format, CopyToGlobalMemory(bytes).Detach());
        CloseClipboard();
    }

    std::vector<BYTE> Offered()
    {
        OpenClipboard(ContainerWindow());
        std::vector<BYTE> bytes;
        std::ranges::copy(LockedMemory(GetClipboardData(format)).Bytes(), std::back_inserter(bytes));
        CloseClipboard();
        return bytes;
    }

    void Select(std::initializer_list<IDispatch*> items)
    {
        diagram->ClearSelection();
        for (IDispatch* item : items)
            diagram->AddToSelection(item);
    }

    const UINT format = RegisterClipboardFormatW(L"CBF_DIAGREXA");
};
}  // namespace

TEST_F(Clipboard, CarriesArrowsOnlyWithBothTheirNodesAndNeedsNoWindow)
{
    const auto from = Box(0, 0, 40, 40), to = Box(100, 0, 40, 40), other = Box(200, 0, 40, 40);
    const auto inside = Arrow(from, to), leaving = Arrow(to, other);
    Select({from.Get(), to.Get(), inside.Get(), leaving.Get()});
    events->Clear();
    ASSERT_EQ(diagram->CopyToClipboard(), S_OK);
    EXPECT_EQ(events->Take(), EventIds{});

    HostedDiagram target(Hosting::None);
    EXPECT_EQ(Get(target.diagram, &IDiagrex::CanPasteFromClipboard), VARIANT_TRUE);
    ASSERT_EQ(target.diagram->PasteFromClipboard(), S_OK);
    EXPECT_EQ(Describe(target.diagram), "#0 box L\"\" {0, 0, 40, 40} in 0 out 1\n"
                                        "#1 box L\"\" {100, 0, 140, 40} in 1 out 0\n"
                                        "#2 arrow #0/-1 to #1/-1 " +
                                            testing::PrintToString(Points(inside)) + "\n");
    EXPECT_EQ(target.diagram->CopyToClipboard(), S_OK);
}

TEST_F(Clipboard, TakesContentsAlwaysAndSubordinatesOnRequest)
{
    const auto container = Box(100, 100, 80, 20), content = Box(0, 0, 40, 40), label = Box(300, 0, 40, 20);
    content->PutInContainer(container.Get());
    Get(diagram, &IDiagrex::CreateGroup, container.Get())->AttachToCorner(label.Get(), 0);
    Select({container.Get()});

    HostedDiagram target(Hosting::None);
    diagram->put_ClipboardFlags(fCopySubordinateGroups, VARIANT_TRUE);
    diagram->CopyToClipboard();
    target.diagram->PasteFromClipboard();
    EXPECT_EQ(Elements(target.diagram, &IDiagrex::get_boxes).size(), 3u);
    EXPECT_EQ(Elements(target.diagram, &IDiagrex::get_Groups).size(), 1u);

    diagram->DestroyGroup(Get(container, &IBoxItem::get_SubordinateGroup).Get());
    diagram->DeleteItem(label.Get());
    diagram->put_ClipboardFlags(fCopySubordinateGroups, VARIANT_FALSE);
    diagram->CopyToClipboard();
    target.diagram->ClearAll();
    target.diagram->PasteFromClipboard();
    EXPECT_EQ(Describe(target.diagram), Describe(diagram));
}

TEST_F(Clipboard, PastingSelectsTheCopiesIfAsked)
{
    const auto original = Box(0, 0, 40, 40);
    Select({original.Get()});
    diagram->CopyToClipboard();
    for (const VARIANT_BOOL select : {VARIANT_FALSE, VARIANT_TRUE})
    {
        diagram->put_SelectAfterPaste(select);
        diagram->PasteFromClipboard();
        EXPECT_TRUE(Same(Get(diagram, &IDiagrex::get_ActiveBox),
                         select ? Elements(diagram, &IDiagrex::get_boxes).back() : original));
    }
}

TEST_F(Clipboard, CutAsksFirstAndIsOneStep)
{
    const auto kept = Box(0, 0, 40, 40), cut = Box(100, 0, 40, 40), outside = Box(200, 0, 40, 40);
    Arrow(cut, outside);
    const auto arrow = Arrow(kept, cut);
    Select({arrow.Get(), cut.Get(), kept.Get()});
    const std::string before = Describe(diagram);
    diagram->put_UndoDepth(5);
    events->On(evRequestDeleteBox, [&](const Event& event) { event.Answer(!Same(event.Object(), kept)); });
    events->Clear();

    EXPECT_EQ(diagram->CutToClipboard(), S_OK);
    EXPECT_EQ(
        events->Take({evRequestDeleteBox, evRequestDeleteArrow, evBoxDeleted, evUndoActionRecorded}),
        (EventIds{evRequestDeleteBox, evRequestDeleteBox, evRequestDeleteArrow, evBoxDeleted, evUndoActionRecorded}));
    EXPECT_TRUE(Get(kept, &IBoxItem::get_Selected));
    diagram->Undo();
    EXPECT_EQ(Describe(diagram), before);
}

TEST_F(Clipboard, AnEmptySelectionIsFiveZeroCounts)
{
    EXPECT_EQ(diagram->PasteFromClipboard(), S_FALSE);
    diagram->CopyToClipboard();
    EXPECT_EQ(Offered(), std::vector<BYTE>(20));
    EXPECT_EQ(diagram->PasteFromClipboard(), S_OK);
    EXPECT_EQ(events->Take(), EventIds{evDocModified});
}

TEST_F(Clipboard, DamagedDataAddsAndRecordsNothing)
{
    const auto from = Box(0, 0, 40, 40), to = Box(100, 0, 40, 40);
    const auto arrow = Arrow(from, to);
    Select({from.Get(), to.Get(), arrow.Get()});
    diagram->CopyToClipboard();
    const std::vector<BYTE> whole = Offered();
    const std::string before = Describe(diagram);
    diagram->put_UndoDepth(5);

    for (size_t length = 1; length < whole.size(); length += 37)
    {
        Offer(std::span(whole).first(length));
        EXPECT_EQ(diagram->PasteFromClipboard(), E_FAIL) << length;
    }
    Offer(std::vector<BYTE>(64, 0xFF));
    EXPECT_EQ(diagram->PasteFromClipboard(), E_FAIL);
    EXPECT_EQ(Describe(diagram), before);
    EXPECT_FALSE(Get(diagram, &IDiagrex::UndoPossible));
}

TEST_F(Clipboard, ASinkCannotUndoWhileThePastedItemsAreBeingRead)
{
    const auto from = Box(0, 0, 40, 40), to = Box(100, 0, 40, 40);
    to->put_shape(Get(diagram, &IDiagrex::get_Shapes, Variant(L"Ellipse")).Get());
    const auto arrow = Arrow(from, to);
    Select({from.Get(), to.Get(), arrow.Get()});
    diagram->CopyToClipboard();
    std::vector<BYTE> bytes = Offered();
    const auto shapeId = std::ranges::search(bytes, std::string_view("E\0l\0l\0i\0p", 9));
    ASSERT_FALSE(shapeId.empty());
    shapeId.front() = 'X';
    Offer(bytes);

    diagram->put_UndoDepth(5);
    diagram->DeleteItem(Box(200, 0, 40, 40).Get());
    events->On(evShapeNotDefined, [&](const Event&) { EXPECT_EQ(diagram->Undo(), E_FAIL); });
    EXPECT_EQ(diagram->PasteFromClipboard(), S_OK);
    EXPECT_EQ(events->Last(evShapeNotDefined).Text(0), L"Xllipse");
    EXPECT_EQ(Elements(diagram, &IDiagrex::get_boxes).size(), 4u);
}

TEST_F(Clipboard, AnArrowWhoseEndDoesNotFitItsNodeAddsNothing)
{
    const auto from = Box(0, 0, 40, 40), to = Box(100, 0, 40, 40);
    Select({from.Get(), to.Get(), Arrow(from, to).Get(), Table(0, 100, 80, 80).Get()});
    diagram->CopyToClipboard();
    const std::string before = Describe(diagram);

    // The arrow's two nodes and its count of points. Item 4 is the table, and the end has no row.
    std::vector<BYTE> bytes = Offered();
    const auto nodes = std::ranges::search(bytes, Hex("01000000 02000000 02000000"));
    ASSERT_FALSE(nodes.empty());
    nodes[4] = 4;
    Offer(bytes);
    EXPECT_EQ(diagram->PasteFromClipboard(), E_FAIL);
    EXPECT_EQ(Describe(diagram), before);
}

TEST_F(Clipboard, AHostsStreamCarriesTheSameItems)
{
    Select({Box(0, 0, 40, 40).Get()});
    const auto stream = CreateMemoryStream();
    // The library declares the argument as IDispatch, but it is only ever asked for IStream.
    auto* argument = reinterpret_cast<IDispatch*>(stream.Get());
    ASSERT_EQ(diagram->SaveToStream(argument), S_OK);
    diagram->CopyToClipboard();
    EXPECT_EQ(StreamContents(*stream), Offered());

    SeekStream(*stream, 0);
    EXPECT_EQ(diagram->LoadFromStream(argument), S_OK);
    EXPECT_EQ(Elements(diagram, &IDiagrex::get_boxes).size(), 2u);
    EXPECT_EQ(diagram->LoadFromStream(diagram.Get()), E_INVALIDARG);
}

namespace
{
// Boxes 0 to 3, then the arrow 0-1, the arrow 2-3, box 4 and the arrow 1-4: the drawing order is the order of creation.
struct Mixed
{
    template <class Host>
    explicit Mixed(Host& host)
        : boxes{host.Box(0, 0, 40, 40), host.Box(100, 0, 40, 40), host.Box(200, 0, 40, 40), host.Box(300, 0, 40, 40)},
          arrow01(host.Arrow(boxes[0], boxes[1])), arrow23(host.Arrow(boxes[2], boxes[3])),
          box4(host.Box(100, 100, 40, 40)), arrow14(host.Arrow(boxes[1], box4))
    {}

    static long ZIndexOf(IDispatch* item)
    {
        if (const auto box = Query<IBoxItem>(item))
            return Get(box, &IBoxItem::get_ZIndex);
        return Get(Query<IArrowItem>(item), &IArrowItem::get_ZIndex);
    }

    // Box 2 goes with the arrow 2-3, box 4 with the arrow 1-4.
    void SelectVictims(IDiagrex& diagram) const
    {
        diagram.ClearSelection();
        for (IDispatch* item : std::initializer_list<IDispatch*>{boxes[2].Get(), arrow01.Get(), box4.Get()})
            diagram.AddToSelection(item);
    }

    ComPtr<IBoxItem> boxes[4];
    ComPtr<IArrowItem> arrow01, arrow23;
    ComPtr<IBoxItem> box4;
    ComPtr<IArrowItem> arrow14;
};

// A control that no sink listens to, which deletes without settling its lists for anybody in between.
struct Unheard
{
    ComPtr<IBoxItem> Box(long x, long y, long width, long height)
    {
        ComPtr<IBoxItem> box;
        EXPECT_EQ(diagram->CreateBox(x, y, width, height, &box), S_OK);
        return box;
    }
    ComPtr<IArrowItem> Arrow(const ComPtr<IBoxItem>& from, const ComPtr<IBoxItem>& to)
    {
        ComPtr<IArrowItem> arrow;
        EXPECT_EQ(diagram->CreateArrow(from.Get(), to.Get(), &arrow), S_OK);
        return arrow;
    }

    const ComPtr<IDiagrex> diagram = CreateObject<IDiagrex>(CLSID_Diagrex);
};

void ExpectCutUndoneAndRedone(const ComPtr<IDiagrex>& diagram, const Mixed& items)
{
    diagram->put_UndoDepth(5);
    const std::string before = Describe(diagram);
    items.SelectVictims(*diagram);
    ASSERT_EQ(diagram->CutToClipboard(), S_OK);
    const std::string left = "#0 box L\"\" {0, 0, 40, 40} in 0 out 0\n"
                             "#1 box L\"\" {100, 0, 140, 40} in 0 out 0\n"
                             "#2 box L\"\" {300, 0, 340, 40} in 0 out 0\n";
    EXPECT_EQ(Describe(diagram), left);
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_EQ(diagram->Undo(), S_OK);
        EXPECT_EQ(Describe(diagram), before);
        ASSERT_EQ(diagram->Redo(), S_OK);
        EXPECT_EQ(Describe(diagram), left);
    }
    ComPtr<IBoxItem> added;
    ASSERT_EQ(diagram->CreateBox(0, 200, 40, 40, &added), S_OK);
    EXPECT_EQ(Get(added, &IBoxItem::get_ZIndex), 3);
}
}  // namespace

TEST_F(Clipboard, CuttingAMixedSelectionClosesTheDrawingOrderAndUndoOpensItAgain)
{
    const Mixed heard(*this);
    ExpectCutUndoneAndRedone(diagram, heard);

    Unheard bare;
    const Mixed unheard(bare);
    ExpectCutUndoneAndRedone(bare.diagram, unheard);
}

TEST_F(Clipboard, SinksOfACutSeeEveryPlaceAsIfEachItemLeftAlone)
{
    const Mixed items(*this);
    items.SelectVictims(*diagram);
    std::vector<std::pair<long, long>> seen;  // the deleted item's ZIndex, box 3's
    const auto note = [&](const Event& event) {
        seen.emplace_back(Mixed::ZIndexOf(event.Object().Get()), Get(items.boxes[3], &IBoxItem::get_ZIndex));
    };
    events->On(evArrowDeleted, note);
    events->On(evBoxDeleted, note);

    ASSERT_EQ(diagram->CutToClipboard(), S_OK);
    // The arrow 2-3, box 2, the arrow 0-1, the arrow 1-4, box 4, each counted among what is left.
    EXPECT_EQ(seen, (std::vector<std::pair<long, long>>{{4, 2}, {2, 2}, {3, 2}, {3, 2}, {3, 2}}));
}

TEST_F(Clipboard, ASinkMayDeleteAndCreateWhileACutRuns)
{
    const Mixed items(*this);
    items.SelectVictims(*diagram);
    ComPtr<IBoxItem> added;
    long box4AfterDeletion = -1;
    events->On(evBoxDeleted, [&](const Event& event) {
        if (!Same(event.Object(), items.boxes[2]))
            return;
        EXPECT_EQ(diagram->DeleteItem(items.boxes[3].Get()), S_OK);
        box4AfterDeletion = Get(items.box4, &IBoxItem::get_ZIndex);
        added = Box(400, 0, 40, 40);
    });

    ASSERT_EQ(diagram->CutToClipboard(), S_OK);
    // Left when box 2 goes: boxes 0, 1 and 3, the arrow 0-1, box 4 and the arrow 1-4. Box 3 goes, the new box comes
    // on top, and the cut takes the arrow 0-1, box 4 and the arrow 1-4 from below it.
    EXPECT_EQ(box4AfterDeletion, 3);
    ASSERT_TRUE(added);
    EXPECT_EQ(Get(items.boxes[0], &IBoxItem::get_ZIndex), 0);
    EXPECT_EQ(Get(items.boxes[1], &IBoxItem::get_ZIndex), 1);
    EXPECT_EQ(Get(added, &IBoxItem::get_ZIndex), 2);
    EXPECT_EQ(Elements(diagram, &IDiagrex::get_boxes).size(), 3u);
    EXPECT_EQ(Elements(diagram, &IDiagrex::get_Arrows).size(), 0u);
}
