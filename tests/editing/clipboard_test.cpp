/*
 * Tests copy, cut and paste, both as data in the control's own clipboard format and as the bitmap
 * and metafile offered beside it. The first fixture can read the raw bytes and put back damaged
 * ones, and pastes usually go into the same control or a second one without a host, whose contents
 * are compared as text. A fixed mix of boxes and arrows checks the drawing order while a cut runs,
 * and through undo and redo. The second fixture takes pixels at the time of the copy, changes or
 * releases the control, and compares the pictures that the clipboard then delivers.
 */
#include "platform/bstr.h"
#include "platform/gdi.h"
#include "platform/handles.h"
#include "platform/stream.h"
#include "platform/variant.h"
#include "support/bytes.h"
#include "support/description.h"

namespace
{
class Clipboard : public DiagramTest
{
protected:
    // The clipboard is shared with the whole desktop session and outlives a test, so each one
    // starts by emptying it.
    Clipboard() { Offer({}); }

    // Nothing empties the clipboard.
    void Offer(std::span<const BYTE> bytes)
    {
        ASSERT_TRUE(OpenClipboard(ContainerWindow()));
        EmptyClipboard();
        // The clipboard owns the memory once it is handed over, hence Detach.
        if (!bytes.empty())
            SetClipboardData(format, CopyToGlobalMemory(bytes).Detach());
        CloseClipboard();
    }

    // The handle stays the clipboard's property, so the bytes are copied out before it is closed
    // and nothing is freed here.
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

    // Registering a name again gives the same number, so this matches the control's format as long
    // as both use the same name.
    const UINT format = RegisterClipboardFormatW(L"CBF_DIAGREXA");
};
}  // namespace

TEST_F(Clipboard, CarriesArrowsOnlyWithBothTheirNodesAndNeedsNoWindow)
{
    const auto from = Box(0, 0, 40, 40), to = Box(100, 0, 40, 40), other = Box(200, 0, 40, 40);
    // One arrow has both its nodes in the selection. The other is selected too, but its far node
    // is not, so it must not be copied.
    const auto inside = Arrow(from, to), leaving = Arrow(to, other);
    Select({from.Get(), to.Get(), inside.Get(), leaving.Get()});
    events->Clear();
    ASSERT_EQ(diagram->CopyToClipboard(), S_OK);
    EXPECT_EQ(events->Take(), EventIds{});

    HostedDiagram target(Hosting::None);
    EXPECT_EQ(Get(target.diagram, &IDiagrex::CanPasteFromClipboard), VARIANT_TRUE);
    ASSERT_EQ(target.diagram->PasteFromClipboard(), S_OK);
    // Box 1 shows no outgoing arrow although its original has one, since the counts belong to what
    // was pasted.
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
    // Only the container is selected. The content comes along because it is inside, the label only
    // when the flag asks for subordinates.
    Select({container.Get()});

    HostedDiagram target(Hosting::None);
    diagram->put_ClipboardFlags(fCopySubordinateGroups, VARIANT_TRUE);
    diagram->CopyToClipboard();
    target.diagram->PasteFromClipboard();
    EXPECT_EQ(Elements(target.diagram, &IDiagrex::get_boxes).size(), 3u);
    EXPECT_EQ(Elements(target.diagram, &IDiagrex::get_Groups).size(), 1u);

    // With the group and label gone, the source holds just the container and its content.
    // Comparing both documents as a whole then shows that the content still travels with the flag
    // off.
    diagram->DestroyGroup(Get(container, &IBoxItem::get_SubordinateGroup).Get());
    diagram->DeleteItem(label.Get());
    diagram->put_ClipboardFlags(fCopySubordinateGroups, VARIANT_FALSE);
    diagram->CopyToClipboard();
    target.diagram->ClearAll();
    target.diagram->PasteFromClipboard();
    EXPECT_EQ(Describe(target.diagram), Describe(diagram));
}

// The copies join the selection without Selected or SelectionChanged, but each that joins a selection of several says
// so, before the paste reports the change of the document.
TEST_F(Clipboard, PastingSelectsTheCopiesIfAskedAndNamesEachThatJoins)
{
    const auto original = Box(0, 0, 40, 40);
    Select({Box(100, 0, 40, 40).Get(), original.Get()});
    diagram->CopyToClipboard();
    const EventIds selectionEvents{evSelObjAdded,      evSelObjRemoved,    evBoxSelected,
                                   evBoxSelectionLost, evSelectionChanged, evDocModified};
    for (const VARIANT_BOOL select : {VARIANT_FALSE, VARIANT_TRUE})
    {
        diagram->put_SelectAfterPaste(select);
        events->Clear();
        diagram->PasteFromClipboard();
        // Two in both rounds, for different reasons: first the originals stay selected, then the
        // two copies take their place.
        EXPECT_EQ(Elements(diagram, &IDiagrex::get_SelectedBoxes).size(), 2u);
        // the first copy that the second paste made
        EXPECT_TRUE(Same(Get(diagram, &IDiagrex::get_ActiveBox),
                         select ? Elements(diagram, &IDiagrex::get_boxes).at(4) : original));
        // The originals are 0 and 1 and the first paste made 2 and 3, so the second makes 4 and 5.
        EXPECT_EQ(events->ZIndices(evSelObjAdded), select ? (std::vector<long>{4, 5}) : std::vector<long>());
        EXPECT_EQ(events->Take(selectionEvents),
                  select ? (EventIds{evSelObjAdded, evSelObjAdded, evDocModified}) : EventIds{evDocModified});
    }

    // One copy alone is only the active item.
    Select({original.Get()});
    diagram->CopyToClipboard();
    events->Clear();
    diagram->PasteFromClipboard();
    EXPECT_TRUE(Same(Get(diagram, &IDiagrex::get_ActiveBox), Elements(diagram, &IDiagrex::get_boxes).at(6)));
    EXPECT_EQ(events->Take(selectionEvents), EventIds{evDocModified});
}

TEST_F(Clipboard, CutAsksFirstAndIsOneStep)
{
    const auto kept = Box(0, 0, 40, 40), cut = Box(100, 0, 40, 40), outside = Box(200, 0, 40, 40);
    // This arrow is not selected, but it hangs on the box that is cut. It goes along without a
    // question of its own, which is why only one request for an arrow is expected below.
    Arrow(cut, outside);
    const auto arrow = Arrow(kept, cut);
    Select({arrow.Get(), cut.Get(), kept.Get()});
    const std::string before = Describe(diagram);
    diagram->put_UndoDepth(5);
    // The host refuses to have one of the boxes deleted. That box must survive the cut and stay
    // selected.
    events->On(evRequestDeleteBox, [&](const Event& event) { event.Answer(!Same(event.Object(), kept)); });
    events->Clear();

    EXPECT_EQ(diagram->CutToClipboard(), S_OK);
    // All questions come before the first deletion, and the whole cut is recorded as one action,
    // so a single Undo brings everything back.
    EXPECT_EQ(
        events->Take({evRequestDeleteBox, evRequestDeleteArrow, evBoxDeleted, evUndoActionRecorded}),
        (EventIds{evRequestDeleteBox, evRequestDeleteBox, evRequestDeleteArrow, evBoxDeleted, evUndoActionRecorded}));
    EXPECT_TRUE(Get(kept, &IBoxItem::get_Selected));
    diagram->Undo();
    EXPECT_EQ(Describe(diagram), before);
}

TEST_F(Clipboard, AnEmptySelectionIsFiveZeroCounts)
{
    // S_FALSE means that there is nothing to paste. After the copy there is: five 32-bit zeros, 20
    // bytes, which paste without error and still report a change of the document.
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
    // Undo is switched on only now, so nothing that was built before is on record. At the default
    // depth of 0 the last check would prove nothing.
    diagram->put_UndoDepth(5);

    // The odd step makes the cuts fall at different places within 4-byte fields: 1, 38, 75 and 112
    // leave remainders of 1, 2, 3 and 0.
    for (size_t length = 1; length < whole.size(); length += 37)
    {
        Offer(std::span(whole).first(length));
        EXPECT_EQ(diagram->PasteFromClipboard(), E_FAIL) << length;
    }
    // Counts read from these bytes are -1 or huge, and must be refused before anything is added.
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
    // Looks for the start of the shape's name in UTF-16. The length of 9 has to be given, because
    // the text contains zero bytes and would otherwise end after the first letter.
    const auto shapeId = std::ranges::search(bytes, std::string_view("E\0l\0l\0i\0p", 9));
    ASSERT_FALSE(shapeId.empty());
    // Only the low byte of the first letter changes, so the data stays well formed but names a
    // shape that the control does not have. That raises an event in the middle of the paste.
    shapeId.front() = 'X';
    Offer(bytes);

    diagram->put_UndoDepth(5);
    // Leaves something on record. With an empty history, Undo would fail for that reason alone and
    // the sink would show nothing.
    diagram->DeleteItem(Box(200, 0, 40, 40).Get());
    events->On(evShapeNotDefined, [&](const Event&) { EXPECT_EQ(diagram->Undo(), E_FAIL); });
    EXPECT_EQ(diagram->PasteFromClipboard(), S_OK);
    EXPECT_EQ(events->Last(evShapeNotDefined).Text(0), L"Xllipse");
    // The two originals and their two copies. The box that was deleted before the paste has not
    // come back.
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
    // Three little-endian numbers of 4 bytes: nodes 1 and 2, then 2 points. Byte 4 is the low byte
    // of the second node, so writing 4 there makes the arrow end at the fourth item.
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
    // Stream and clipboard carry the same bytes, with no header of their own.
    EXPECT_EQ(StreamContents(*stream), Offered());

    // Saving leaves the position behind the data, so loading has to start from the beginning
    // again.
    SeekStream(*stream, 0);
    EXPECT_EQ(diagram->LoadFromStream(argument), S_OK);
    EXPECT_EQ(Elements(diagram, &IDiagrex::get_boxes).size(), 2u);
    // A real IDispatch that offers no stream must be refused and not used as one.
    EXPECT_EQ(diagram->LoadFromStream(diagram.Get()), E_INVALIDARG);
}

namespace
{
// Boxes 0 to 3, then the arrow 0-1, the arrow 2-3, box 4 and the arrow 1-4: the drawing order is the order of creation.
struct Mixed
{
    // A template, so that the fixture and Unheard can both build the scene. A host only needs Box
    // and Arrow.
    template <class Host>
    explicit Mixed(Host& host)
        : boxes{host.Box(0, 0, 40, 40), host.Box(100, 0, 40, 40), host.Box(200, 0, 40, 40), host.Box(300, 0, 40, 40)},
          arrow01(host.Arrow(boxes[0], boxes[1])), arrow23(host.Arrow(boxes[2], boxes[3])),
          box4(host.Box(100, 100, 40, 40)), arrow14(host.Arrow(boxes[1], box4))
    {}

    // Items arrive as plain IDispatch, so the box interface is tried first and whatever lacks it
    // is taken for an arrow.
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
        // The arrows 2-3 and 1-4 are not selected, but each loses a node and has to go too. Boxes
        // 0, 1 and 3 remain.
        for (IDispatch* item : std::initializer_list<IDispatch*>{boxes[2].Get(), arrow01.Get(), box4.Get()})
            diagram.AddToSelection(item);
    }

    // Members are initialised in the order of their declaration, and initialising them creates the
    // items. The order here is therefore the drawing order: boxes 0 to 3, arrow01 at 4, arrow23 at
    // 5, box4 at 6 and arrow14 at 7. Moving a member would change the numbers that the tests
    // expect.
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
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that gives one back.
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
    // Set after the scene was built, so the cut is the first step on record.
    diagram->put_UndoDepth(5);
    const std::string before = Describe(diagram);
    items.SelectVictims(*diagram);
    ASSERT_EQ(diagram->CutToClipboard(), S_OK);
    const std::string left = "#0 box L\"\" {0, 0, 40, 40} in 0 out 0\n"
                             "#1 box L\"\" {100, 0, 140, 40} in 0 out 0\n"
                             "#2 box L\"\" {300, 0, 340, 40} in 0 out 0\n";
    EXPECT_EQ(Describe(diagram), left);
    // The second round starts from what Redo left, so a place in the drawing order that was not
    // restored exactly would show up there at the latest.
    for (int round = 0; round < 2; ++round)
    {
        ASSERT_EQ(diagram->Undo(), S_OK);
        EXPECT_EQ(Describe(diagram), before);
        ASSERT_EQ(diagram->Redo(), S_OK);
        EXPECT_EQ(Describe(diagram), left);
    }
    ComPtr<IBoxItem> added;
    ASSERT_EQ(diagram->CreateBox(0, 200, 40, 40, &added), S_OK);
    // Three boxes are left at 0 to 2. A new one at 3 shows that no gap stayed behind.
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
        // The deleted item must still answer for its place during the event, so it is read here
        // and not after the cut.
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
    // No item has the index -1, so a sink that never ran would show in the check.
    long box4AfterDeletion = -1;
    events->On(evBoxDeleted, [&](const Event& event) {
        // Deleting box 3 below raises this event again from inside the handler. The test for box 2
        // ends that inner call, and the later ones for the rest of the cut.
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

namespace
{
constexpr COLORREF kRed = RGB(255, 0, 0), kSky = RGB(200, 220, 255);
// The red box starts at (120, 70) and the document at (100, 50), which gives (20, 20). With 40 by
// 20 units it ends at (60, 40).
constexpr Rect kRedAtCopy{20, 20, 60, 40};  // in the pixels of the export area
constexpr Size kExportSize{200, 100};

Pixels PixelsOf(HBITMAP bitmap)
{
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    // A bitmap can be selected into only one device context at a time. The selection is declared
    // after its context and so is undone before the context is deleted.
    return Pixels({info.bmWidth, info.bmHeight}, [&](HDC dc) {
        const OwnedDC source(CreateCompatibleDC(dc));
        const SelectedObject selected(source, bitmap);
        BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
    });
}

// Away from the handles that a selected box may show.
void ExpectRedBoxAt(const Pixels& pixels, const Rect& expected)
{
    // A quarter of the way in: for the box at the copy this is the pixel (30, 25).
    EXPECT_EQ(pixels.At({expected.left + expected.Width() / 4, expected.top + expected.Height() / 4}), kRed);
    // All red in the picture has to lie within 2 pixels of the expected box, so a second red box,
    // or one that has moved, fails.
    EXPECT_EQ(pixels.Count(kRed, expected.Inflated(2)), pixels.Count(kRed));
}

// What a program that pastes the pictures gets.
class ClipboardPictures : public DiagramTest
{
protected:
    ClipboardPictures() { Empty(); }

    void Empty() const
    {
        ASSERT_TRUE(OpenClipboard(ContainerWindow()));
        EmptyClipboard();
        CloseClipboard();
    }

    // A red box, another with text, and an arrow between them, in a document from (100, 50) to (300, 150).
    void BuildScene()
    {
        diagram->SetDocSize(100, 50, 300, 150);
        diagram->put_BackColor(kSky);
        const auto other = Box(200, 60, 60, 30);
        other->put_Text(Bstr(L"other"));
        // The colours apply to boxes created from now on, so the other box, made earlier, keeps
        // the default and red occurs in one place only.
        diagram->put_BoxFillColor(kRed);
        diagram->put_BoxFrameColor(kRed);
        red = Box(120, 70, 40, 20);
        Arrow(red, other);
        diagram->AddToSelection(red.Get());
        diagram->AddToSelection(other.Get());
    }

    Pixels ExportBitmap() const
    {
        // CreateBitmap returns the handle as a number and leaves it to the caller, so the wrapper
        // deletes it.
        const GdiObject<HBITMAP> bitmap(reinterpret_cast<HBITMAP>(Get(diagram, &IDiagrex::CreateBitmap)));
        return PixelsOf(bitmap);
    }

    // A copy, then changes that must not show in its pictures.
    void CopyAndChange()
    {
        ASSERT_EQ(diagram->CopyToClipboard(), S_OK);
        // The move, the pasted copies and the black background would each show if the pictures
        // were drawn from the live document.
        red->MoveTo(220, 110);
        ASSERT_EQ(diagram->PasteFromClipboard(), S_OK);
        diagram->put_BackColor(RGB(0, 0, 0));
    }

    // Null when the clipboard offers no such picture or its owner made none.
    std::optional<Pixels> Picture(UINT format) const
    {
        std::optional<Pixels> pixels;
        if (!OpenClipboard(ContainerWindow()))
            return pixels;
        // If the owner only promised the format, this call is what makes it draw. The handle
        // remains the clipboard's, so its pixels are taken before the clipboard is closed.
        if (const HANDLE data = GetClipboardData(format); data && format == CF_BITMAP)
            pixels = PixelsOf(static_cast<HBITMAP>(data));
        else if (data)
        {
            // The metafile is stretched to the size of the document in pixels, whatever scale the
            // export used.
            const Rect frame{0, 0, kExportSize.cx, kExportSize.cy};
            pixels = Pixels(kExportSize, [&](HDC dc) { PlayEnhMetaFile(dc, static_cast<HENHMETAFILE>(data), &frame); });
        }
        CloseClipboard();
        return pixels;
    }

    void ExpectCopyTimePictures(const Pixels& atCopy) const
    {
        const auto bitmap = Picture(CF_BITMAP), metafile = Picture(CF_ENHMETAFILE);
        ASSERT_TRUE(bitmap && metafile);
        // The bitmap has to equal the export pixel for pixel. The metafile is checked only for its
        // red box and a corner of the background.
        EXPECT_EQ(bitmap->DifferenceFrom(atCopy), Rect{});
        ExpectRedBoxAt(*metafile, kRedAtCopy);
        EXPECT_EQ(metafile->At({2, 2}), kSky);
    }

    const UINT format = RegisterClipboardFormatW(L"CBF_DIAGREXA");
    ComPtr<IBoxItem> red;
};

// The host's object in a tag, which counts how often it is saved.
class TagObject : public ComObject<IPersistStream>
{
public:
    STDMETHODIMP GetClassID(CLSID* clsid) override { return *clsid = kClass, S_OK; }
    STDMETHODIMP IsDirty() override { return S_OK; }
    STDMETHODIMP Load(IStream*) override { return S_OK; }
    // Counts and then yields S_OK through the comma operator. Nothing is written to the stream.
    STDMETHODIMP Save(IStream*, BOOL) override { return ++saves, S_OK; }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }

    static constexpr CLSID kClass = {0x6A2D4C11, 0x52B0, 0x4E8F, {0x8C, 0x31, 0x0D, 0x5E, 0x72, 0x19, 0xA4, 0x03}};
    int saves = 0;
};
}  // namespace

TEST_F(ClipboardPictures, ShowTheExportAreaAsItWasAtTheCopyWithEitherEngine)
{
    // At a scale of 200 the red box doubles from (20, 20, 60, 40) to (40, 40, 120, 80) in the
    // bitmap. The metafile is played at a fixed size and keeps the first rectangle in both cases.
    const struct
    {
        EGraphicsEngine engine;
        VARIANT_BOOL antiAliasing;
        long scale;
        VARIANT_BOOL handles;
        Rect redInBitmap;
    } cases[] = {{geClassic, VARIANT_TRUE, 100, VARIANT_TRUE, kRedAtCopy},
                 {geGdiPlus, VARIANT_FALSE, 200, VARIANT_FALSE, {40, 40, 120, 80}}};
    for (const auto& sample : cases)
    {
        Recreate();
        BuildScene();
        UseEngine(sample.engine);
        Get(diagram, &IDiagrex::get_Graphics)->put_AntiAliasing(sample.antiAliasing);
        const auto options = Get(diagram, &IDiagrex::get_ImageExportOptions);
        options->put_ScaleFactor(sample.scale);
        options->put_EnableSelHandles(sample.handles);
        // Taken with the same options just before the copy, as the reference for what the
        // clipboard delivers later.
        const Pixels atCopy = ExportBitmap();
        ExpectRedBoxAt(atCopy, sample.redInBitmap);
        CopyAndChange();
        ExpectCopyTimePictures(atCopy);
    }
}

// The flags that tune drawing are not part of the document that the pictures are drawn from.
TEST_F(ClipboardPictures, FadeBoxDecorationsAsTheControlDidAtTheCopy)
{
    BuildScene();
    UseEngine(geGdiPlus);
    red->put_shape(Get(diagram, &IDiagrex::get_Shapes, Variant(L"BpmnEndTerminate")).Get());
    // 102 of 255 is the 0.4 used in the calculation below.
    red->put_FillColorAlpha(102);
    diagram->put_RenderFlags(fTransparentBoxDecorations, VARIANT_TRUE);
    // A shadow would shine through the translucent box and change the colours worked out by hand.
    Get(diagram, &IDiagrex::get_ImageExportOptions)->put_EnableShadows(VARIANT_FALSE);
    const Pixels atCopy = ExportBitmap();
    // By hand, at 0.4: the body is red over the sky, (222, 132, 153), and its black spot 0.6 of that.
    EXPECT_TRUE(IsNearColor(atCopy.At(kRedAtCopy.Center()), RGB(133, 79, 92)));

    CopyAndChange();
    // Turned off again before the picture is fetched, so the picture has to remember the flag as
    // it was at the copy.
    diagram->put_RenderFlags(fTransparentBoxDecorations, VARIANT_FALSE);
    const auto bitmap = Picture(CF_BITMAP);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->DifferenceFrom(atCopy), Rect{});
}

TEST_F(ClipboardPictures, OutliveTheWindowAndTheControlThatCopied)
{
    BuildScene();
    const Pixels atCopy = ExportBitmap();
    CopyAndChange();
    Query<IOleInPlaceObject>(diagram)->InPlaceDeactivate();
    red->MoveTo(0, 0);
    // The test's own reference to an item has to go as well, so that nothing here keeps the
    // control alive.
    red.Reset();
    ReleaseDiagram();
    ExpectCopyTimePictures(atCopy);
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
}

TEST_F(ClipboardPictures, AreDrawnByEveryKindOfHost)
{
    for (const Hosting hosting : {Hosting::Windowless, Hosting::None})
    {
        Recreate(hosting);
        BuildScene();
        const Pixels atCopy = ExportBitmap();
        CopyAndChange();
        ExpectCopyTimePictures(atCopy);
        red.Reset();
        // Checked once while the control lives and once after it is gone, since the pictures may
        // come about differently in the two cases.
        ReleaseDiagram();
        ExpectCopyTimePictures(atCopy);
    }
}

TEST_F(ClipboardPictures, AreOfferedAsTheFlagsSay)
{
    BuildScene();
    for (const bool bitmap : {false, true})
        for (const bool metafile : {false, true})
        {
            diagram->put_ClipboardFlags(fCopyAsBitmap, bitmap ? VARIANT_TRUE : VARIANT_FALSE);
            diagram->put_ClipboardFlags(fCopyAsEnhancedMetafile, metafile ? VARIANT_TRUE : VARIANT_FALSE);
            ASSERT_EQ(diagram->CopyToClipboard(), S_OK);
            // Two separate questions: whether the format is announced, and below, whether fetching
            // it really yields a picture. The control's own format is there with any combination
            // of flags.
            EXPECT_EQ(IsClipboardFormatAvailable(CF_BITMAP) != FALSE, bitmap) << bitmap << metafile;
            EXPECT_EQ(IsClipboardFormatAvailable(CF_ENHMETAFILE) != FALSE, metafile) << bitmap << metafile;
            EXPECT_EQ(Picture(CF_BITMAP).has_value(), bitmap) << bitmap << metafile;
            EXPECT_EQ(Picture(CF_ENHMETAFILE).has_value(), metafile) << bitmap << metafile;
            EXPECT_TRUE(IsClipboardFormatAvailable(format));
        }
}

TEST_F(ClipboardPictures, AreForgottenWhenAnotherProgramFillsTheClipboard)
{
    BuildScene();
    ASSERT_EQ(diagram->CopyToClipboard(), S_OK);
    Empty();
    red.Reset();
    // The control no longer owns the clipboard when it goes, and must not put its pictures back.
    ReleaseDiagram();
    EXPECT_EQ(CountClipboardFormats(), 0);
}

TEST_F(ClipboardPictures, ThatTheHostHelpsToDrawAreDrawnDuringTheCopy)
{
    BuildScene();
    // The host draws part of this box itself through an event, so the pictures cannot wait until
    // someone asks for them. Fetching them later raises no such event.
    red->put_CustomDraw(cdAdditional);
    events->Clear();
    ASSERT_EQ(diagram->CopyToClipboard(), S_OK);
    EXPECT_EQ(events->Count(evCustomDraw), 2);  // once in each picture
    events->Clear();
    ASSERT_TRUE(Picture(CF_BITMAP) && Picture(CF_ENHMETAFILE));
    EXPECT_EQ(events->Count(evCustomDraw), 0);
}

TEST_F(ClipboardPictures, ThatCannotBeMadeAreWithdrawnWhenTheControlGoes)
{
    diagram->SetDocSize(0, 0, 100000, 100000);  // far too large for a bitmap
    Box(10, 10, 40, 20);
    ASSERT_EQ(diagram->CopyToClipboard(), S_OK);
    // While the control lives, the bitmap may still be promised. Once it goes, nobody could keep
    // that promise, so the format has to disappear while the other two stay.
    ReleaseDiagram();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_ENHMETAFILE));
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
}

TEST_F(ClipboardPictures, AreDrawnAtOnceRatherThanSaveTheHostsObjectsAgain)
{
    BuildScene();
    const auto object = MakeCom<TagObject>();
    ASSERT_EQ(red->put_VariantTag(Variant(object->ControllingUnknown())), S_OK);
    ASSERT_EQ(diagram->CopyToClipboard(), S_OK);
    // Drawing later from a saved copy of the document would call Save a second time and make this
    // 2.
    EXPECT_EQ(object->saves, 1);  // with the copied items
    const auto bitmap = Picture(CF_BITMAP);
    ASSERT_TRUE(bitmap);
    ExpectRedBoxAt(*bitmap, kRedAtCopy);
}
