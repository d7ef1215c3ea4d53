// Damaged and hostile data in every stored form. Whatever loads is painted, handled and saved.
#include "abuse/mutations.h"

#include "persistence/documents.h"
#include "persistence/handmade_document.h"
#include "platform/scope.h"
#include "platform/stream.h"
#include "support/temporary_file.h"
#include "support/type_library.h"

#include <psapi.h>

#include <cstring>

namespace
{
// Both Abuse and OverviewStreams run this many rounds per seed, so BinaryDocuments with its 50
// seeds tries up to 500 damaged documents at a scale of 1.
constexpr int kInputsPerSeed = 10;
// In bytes: 200 << 20 is 209,715,200, or 200 MiB. It limits how far one test may raise the
// process's peak, not the memory in use at one moment.
constexpr size_t kMostMemory = 200 << 20;
constexpr Size kViewSize{320, 240};
constexpr size_t kOverviewScaleOffset = 12;
constexpr size_t kBlockStart = 8, kChecksumSize = 4;  // the block's signature and size come before it

ComPtr<IStream> StreamOf(std::string_view bytes)
{
    return CreateMemoryStream({reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()});
}

std::string ContentsOf(const ComPtr<IStream>& stream)
{
    const auto bytes = StreamContents(*stream);
    return {bytes.begin(), bytes.end()};
}

// The members that take a stream as IDispatch ask it for IStream and for nothing else.
IDispatch* AsArgument(const ComPtr<IStream>& stream) { return reinterpret_cast<IDispatch*>(stream.Get()); }

// The peak working set never falls while the process lives, so a difference of two readings shows
// only growth beyond the earlier maximum. With a peak of 150 MiB at the start, a test that climbs
// to 120 MiB measures as 0.
size_t PeakMemory()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}

// Both ends are included: x runs from 5 to 320 and y from 5 to 240.
Point AnyPlace(Dice& dice) { return {dice.Between(5, kViewSize.cx), dice.Between(5, kViewSize.cy)}; }

void Draw(const ComPtr<IDiagrex>& control, HDC dc)
{
    const RECTL bounds{0, 0, kViewSize.cx, kViewSize.cy};
    EXPECT_EQ(Query<IViewObject>(control)->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr,
                                                nullptr, 0),
              S_OK);
}

// Returning false ends the enumeration at that record, and EnumEnhMetaFile then returns zero,
// which RecordsOrdinaryFigures passes on as its answer. The limits apply to both signs, because
// damaged sizes may come out negative.
int CALLBACK IsOrdinaryRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM)
{
    const auto within = [](long value, long limit) { return value >= -limit && value <= limit; };
    switch (record->iType)
    {
    case EMR_HEADER:
    {
        // The header is the first record, so a picture whose bounds reach past 3000 in any
        // direction is turned down before its other records are looked at. An edge of -3000 still
        // passes and -3001 does not.
        const RECTL& all = reinterpret_cast<const ENHMETAHEADER*>(record)->rclBounds;
        return std::ranges::all_of(std::array{all.left, all.top, all.right, all.bottom},
                                   [&](long edge) { return within(edge, 3000); });
    }
    case EMR_CREATEPEN: return within(reinterpret_cast<const EMRCREATEPEN*>(record)->lopn.lopnWidth.x, 50);
    case EMR_EXTCREATEPEN: return within(reinterpret_cast<const EMREXTCREATEPEN*>(record)->elp.elpWidth, 50);
    case EMR_EXTCREATEFONTINDIRECTW:
        // A negative lfHeight asks for a character height and a positive one for a cell height, so
        // -600 is as huge a font as 600 and must fail too.
        return within(reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record)->elfw.elfLogFont.lfHeight, 500);
    default: return true;
    }
}

// Paints into a metafile, which takes figures of any size. Only ordinary ones are also made into pixels: Wine works
// through the whole of a figure, however little of it shows, and takes minutes over a huge one.
bool RecordsOrdinaryFigures(const ComPtr<IDiagrex>& control)
{
    // With no file name the metafile stays in memory, and with no reference device it takes its
    // resolution from the display.
    const HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    Draw(control, dc);
    // Closing ends the recording and makes dc unusable. The handle it returns has to be deleted
    // separately, which the scope exit does after the enumeration.
    const HENHMETAFILE recording = CloseEnhMetaFile(dc);
    const ScopeExit discard([&] { DeleteEnhMetaFile(recording); });
    return EnumEnhMetaFile(nullptr, recording, IsOrdinaryRecord, nullptr, nullptr);
}

// With ordinary arguments: it is the item that is strange. A member that it lacks is passed over.
void Edit(IDispatch& item, Dice& dice)
{
    // Rows that give only a name and a count are methods whose arguments go up to 2. The property
    // rows must state DISPATCH_PROPERTYPUT, since the kind is passed straight to CallByName.
    static constexpr struct
    {
        const char* name;
        size_t argumentCount;
        long largest = 2;
        WORD kind = DISPATCH_METHOD;
    } kEdits[] = {{"SetRect", 4, 300},
                  {"MoveTo", 2, 300},
                  {"FitSizeToText", 0},
                  {"FitSizeToPicture", 0},
                  {"Collapse", 0},
                  {"Expand", 0},
                  {"RemoveFromContainer", 0},
                  {"ResizeToFitChildren", 0},
                  {"ResizeToFitText", 1},
                  {"InsertRow", 1},
                  {"DeleteRow", 1},
                  {"DeleteColumn", 1},
                  {"Update", 0},
                  {"ZBottom", 0},
                  {"Style", 1, 4, DISPATCH_PROPERTYPUT},
                  {"Segments", 1, 4, DISPATCH_PROPERTYPUT},
                  {"Selected", 1, 2, DISPATCH_PROPERTYPUT}};
    const auto& edit = dice.OneOf(kEdits);
    std::vector<Variant> arguments(edit.argumentCount);
    // Each argument is drawn on its own from 0 to largest inclusive. SetRect may thus get 250, 10,
    // 40, 0, with nothing putting the four numbers in order.
    std::ranges::generate(arguments, [&] { return Variant(dice.Between(0, edit.largest)); });
    // Traced before the call, so that the last line of output names the member if the call never
    // returns.
    Trace(std::string("touch ") + edit.name);
    Guard([&] { CallByName(&item, edit.name, edit.kind, std::move(arguments)); });
}

// Keeps the checksum right, or no damage to the block would get in.
void MutateDocument(std::string& document, Dice& dice)
{
    // The stored size counts its own four bytes as well as the block. A size of 104 means a block
    // of 100 bytes at offsets 8 to 107, a checksum at 108 to 111 and the archive part from 112 on.
    // The document must be well formed at this point, which holds because each call seals its
    // result again.
    uint32_t blockSize = 0;
    std::memcpy(&blockSize, &document[kBlockStart - sizeof blockSize], sizeof blockSize);
    std::string block = document.substr(kBlockStart, blockSize - sizeof blockSize);
    std::string archivePart = document.substr(kBlockStart + block.size() + kChecksumSize);
    // One mutation in a hundred changes just the first byte, with 0 and 44 lying one step outside
    // the versions that BinaryDocuments asks OldDocument for. Of the others, one in eight damages
    // the archive part and the rest damage the block.
    if (dice.OneIn(100) && !block.empty())
        block[0] = static_cast<char>(dice.Between(0, 44));  // the version
    else
        MutateBytes(dice.OneIn(8) ? archivePart : block, dice);
    // Mutation may have changed the block's length, so the size is worked out afresh, its own four
    // bytes included, and put in front before sealing. A block that grew from 100 to 103 bytes is
    // stored with a size of 107.
    blockSize = static_cast<uint32_t>(sizeof blockSize + block.size());
    block.insert(0, reinterpret_cast<const char*>(&blockSize), sizeof blockSize);
    document = HandmadeDocument::Sealed(block) + archivePart;
}

// Builds a small document of two boxes joined by an arrow. From version 2 on it also has a table
// and a group.
std::string OldDocument(long version)
{
    HandmadeDocument document(version);
    document.boxes = {{1, 0, {20, 20, 90, 70}}, {2, 1, {200, 40, 280, 90}}};
    document.arrows = {{3, 2, 1, 2, {{90, 45}, {140, 50}, {200, 65}}}};
    if (version > 1)
    {
        document.tables = {{4, 3}};
        document.groups = {{1, {2, 4}}};
    }
    document.zOrderCount = 4;
    return document.Bytes();
}

class AbuseOfDocuments : public DiagramTest
{
protected:
    AbuseOfDocuments() : DiagramTest(Hosting::None)
    {
        BuildSampleDiagram(*this);
        AddRarerItems();
        diagram->put_UndoDepth(5);
        diagram->put_ZoomFactor(50);
        // Taken last, so that the stored bytes include the rarer items. The tests go back to these
        // bytes at the start of a seed, and Use measures the size of later documents against them.
        sample = SaveBytes(diagram);
    }

    // Runs after every test of the fixture, so the limit covers all the seeds of that test
    // together. A longer round gets no larger allowance.
    ~AbuseOfDocuments() override { EXPECT_LT(PeakMemory() - peakAtStart, kMostMemory); }

    // Adds features that have loading and drawing code of their own: a shape with fitted text,
    // styled text, anchor patterns, a hosted control, a routed arrow and a group hanging on an
    // arrow's segment. An item kind added here reaches every format the fixture tests, since all
    // of them start from this diagram.
    void AddRarerItems()
    {
        const auto fitted = Box(380, 330, 110, 80), styled = Box(520, 350, 90, 60), hosting = Box(20, 400, 50, 30);
        fitted->put_shape(Get(diagram, &IDiagrex::get_Shapes, Variant(L"Cylinder")).Get());
        fitted->put_TextStyle(tsFitPolyCenter);
        fitted->put_Text(Bstr(L"fitted into a shape"));
        fitted->put_Expandable(VARIANT_TRUE);
        styled->put_Style(bsRoundRect);
        styled->put_EnableStyledText(VARIANT_TRUE);
        styled->put_Text(Bstr(L"<b>bold</b> x<sup>2</sup>"));
        styled->put_AnchorPattern(Get(diagram, &IDiagrex::get_AnchorPatterns, Bstr(L"Decision1In3Out")).Get());
        hosting->put_Style(bsAxControl);
        hosting->put_AxControlId(Bstr(L"Korvane.Diagrexon"));

        const auto routed = Arrow(fitted, hosting);
        routed->put_Style(asPerpendicular);
        routed->put_AutoRoute(VARIANT_TRUE);
        Arrow(fitted, styled)->put_IntermArrowHead(ahTriangle);
        Get(diagram, &IDiagrex::CreateGroup, routed.Get())->AttachToArrowSegment(Box(200, 390, 30, 14).Get(), 0);
        diagram->put_ArrowCrossings(acArcs);
    }

    // Damage piles up: the next input is made from the last one that was accepted.
    template <class Mutate, class Load>
    void Abuse(std::string input, Dice& dice, Mutate mutate, Load load)
    {
        for (int round = 0; round < kInputsPerSeed; ++round)
        {
            // The damage goes into a copy. If the load refuses it, input is unchanged and the next
            // round starts again from the last accepted data, so one fatal mutation does not spoil
            // the remaining rounds.
            std::string damaged = input;
            for (long count = dice.Between(1, 6); count > 0; --count)
                mutate(damaged, dice);
            Trace("input " + std::to_string(round));
            // Any result but S_OK counts as a refusal, other success codes included, and the
            // diagram is then neither painted nor edited.
            if (load(damaged) == S_OK)
            {
                input = std::move(damaged);
                Use(dice);
            }
            // Cleared after refused inputs too, so that recorded events, and whatever their
            // arguments hold on to, do not pile up over the rounds.
            events->Clear();
        }
    }

    void Use(Dice& dice)
    {
        Trace("paint");
        // Recording comes first and happens for every accepted input, so the drawing code always
        // runs once. The dearer pixel and window steps are sampled, and are skipped when the
        // record holds something huge.
        if (RecordsOrdinaryFigures(diagram))
        {
            if (dice.OneIn(8))
                PaintPixels(geClassic);
            if (dice.OneIn(12))
                PaintPixels(geGdiPlus);
            if (dice.OneIn(50))
                DragInAWindow(dice);
        }
        Touch(dice);
        Trace("save");
        // Saved after Touch, so these bytes describe the damaged document with the edits made to
        // it, not the input as it was loaded.
        const std::string saved = SaveBytes(diagram);
        if (dice.OneIn(8))
        {
            // Whatever state the control has accepted and saved, it must be able to read back. The
            // checks after this then run on the reloaded document.
            EXPECT_EQ(LoadBytes(diagram, saved), S_OK);
        }
        // The older XML may ask for a table of millions of empty cells.
        if (saved.size() > 4 * sample.size())
            return;
        if (dice.OneIn(100))
        {
            EXPECT_EQ(diagram->SaveToXml(TemporaryFile(L"damaged.out")), S_OK);
        }
        if (dice.OneIn(100))
            OlderXml();
    }

    void PaintPixels(EGraphicsEngine engine) const
    {
        Trace("pixels " + std::to_string(engine));
        const auto graphics = Get(diagram, &IDiagrex::get_Graphics);
        // The engine has to be chosen before drawing and set back to classic afterwards, or the
        // next metafile recording would run under the other engine. A failed expectation in Draw
        // does not leave the function, so the reset still happens.
        graphics->StartUp(engine);
        Pixels(kViewSize, [&](HDC dc) { Draw(diagram, dc); });
        graphics->StartUp(geClassic);
    }

    void DragInAWindow(Dice& dice) const
    {
        Trace("drag");
        HostedDiagram shown;
        // The mouse works on a copy in a diagram of its own, so dragging cannot change the one
        // that Touch and the save go on to use.
        LoadBytes(shown.diagram, SaveBytes(diagram));
        for (int count = 0; count < 3; ++count)
        {
            const Point from = AnyPlace(dice);
            // The click and the drag start at the same point, so an item selected by the click is
            // the one the drag takes hold of.
            shown.Click(from);
            shown.Drag(from, AnyPlace(dice));
        }
    }

    void Touch(Dice& dice)
    {
        // The best route between nodes that lie far apart takes its time, and that is no hang.
        Get(diagram, &IDiagrex::get_RoutingOptions)->put_DontOptimizeLongRoutes(VARIANT_TRUE);
        // The list is made once and holds references, so an item deleted by one edit can still be
        // picked by a later one, and must stand that. The diagram is added at the end, which also
        // keeps the list from being empty: OneOf would divide by zero on an empty one.
        auto items = Items();
        items.push_back(diagram);
        for (int count = 0; count < 10; ++count)
            Edit(*dice.OneOf(items).Get(), dice);

        const ComPtr<IDispatch>& item = dice.OneOf(items);
        const Point place = AnyPlace(dice);
        // The counts may come from the damaged document. Case 4 makes a table only if the larger
        // one is below 100, which keeps it to at most 99 by 99, or 9,801 cells.
        const long gridSize =
            std::max(Get(diagram, &IDiagrex::get_TableRowsCount), Get(diagram, &IDiagrex::get_TableColumnsCount));
        ComPtr<IArrowItem> arrow;
        ComPtr<ITableItem> table;
        // Rolls 0 to 5. The 5 has no case of its own and goes to Describe, which reads the
        // diagram.
        const size_t act = dice.Below(6);
        Trace("touch " + std::to_string(act));
        switch (act)
        {
        case 0: diagram->DeleteItem(item.Get()); break;
        case 1: diagram->LoadFromStream(AsArgument(StreamOf(AllItemsAsStream()))); break;
        // The picked item need not be a box. The query then yields null, and the arrow is asked
        // for with one end missing.
        case 2: diagram->CreateArrow(Box(place.x, place.y, 40, 40).Get(), Query<IBoxItem>(item).Get(), &arrow); break;
        case 3: Get(diagram, &IDiagrex::ObjectFromPoint, place.x, place.y, VARIANT_FALSE, VARIANT_FALSE); break;
        case 4:
            if (gridSize < 100)
                diagram->CreateTable(place.x, place.y, 80, 80, &table);
            break;
        default: Describe(diagram);
        }
        if (dice.OneIn(3))
            diagram->Undo();
    }

    std::vector<ComPtr<IDispatch>> Items() const
    {
        std::vector<ComPtr<IDispatch>> items;
        // Takes the getter as a parameter because each collection has its own type; copying turns
        // the elements into plain IDispatch references in one list.
        const auto add = [&](auto getter) { std::ranges::copy(Elements(diagram, getter), std::back_inserter(items)); };
        add(&IDiagrex::get_boxes);
        add(&IDiagrex::get_tables);
        add(&IDiagrex::get_Arrows);
        add(&IDiagrex::get_Decorations);
        return items;
    }

    void SelectAll() const
    {
        for (const auto& item : Items())
            diagram->AddToSelection(item.Get());
    }

    // Selects everything before saving and leaves it selected, so a caller that cares about the
    // selection has to reset it.
    std::string AllItemsAsStream() const
    {
        SelectAll();
        const auto stream = CreateMemoryStream();
        // Throws where the tests would note a failure, because there are no bytes to return
        // without a successful save.
        ThrowIfFailed(diagram->SaveToStream(AsArgument(stream)));
        return ContentsOf(stream);
    }

    std::string OlderXml() const
    {
        const TemporaryFile written(L"damaged.out");
        const auto writer = CreateObject<IXMLWriter>(CLSID_XMLWriter);
        writer->put_Document(diagram.Get());
        writer->Write(written);
        // Read while the temporary file still exists; its object goes out of scope on return.
        return written.Read();
    }

    void AbuseXml(const std::string& markup)
    {
        const TemporaryFile file(L"damaged.xml");
        ForEachSeed(4, [&](Dice& dice) {
            // Starts each seed from the same diagram, so a failing seed can be run alone. A failed
            // assertion leaves only this lambda; ForEachSeed then sees the failure and stops.
            ASSERT_EQ(LoadBytes(diagram, sample), S_OK);
            // Abuse calls this one to six times per input, so a damaged file has had 4 to 24
            // changes.
            const auto mutateOften = [](std::string& text, Dice& dice) {
                for (int count = 0; count < 4; ++count)
                    MutateXml(text, dice);
            };
            Abuse(markup, dice, mutateOften, [&](const std::string& damaged) {
                file.Write(damaged);
                return diagram->LoadFromXml(file);
            });
        });
    }

    // Read before the constructor's body runs, so building and saving the sample counts towards
    // the growth too.
    const size_t peakAtStart = PeakMemory();
    std::string sample;
};
}  // namespace

TEST_F(AbuseOfDocuments, BinaryDocuments)
{
    ForEachSeed(50, [&](Dice& dice) {
        ASSERT_EQ(LoadBytes(diagram, sample), S_OK);
        Abuse(dice.OneIn(5) ? OldDocument(dice.Between(1, 43)) : sample, dice, MutateDocument,
              [&](const std::string& damaged) { return LoadBytes(diagram, damaged); });
    });
}

TEST_F(AbuseOfDocuments, ItemStreams)
{
    diagram->put_ClipboardFlags(fCopySubordinateGroups, VARIANT_TRUE);
    const std::string items = AllItemsAsStream();
    ForEachSeed(20, [&](Dice& dice) {
        Abuse(items, dice, MutateBytes, [&](const std::string& damaged) {
            // The diagram must be empty before each load, or the check below could not tell items
            // left by a failed load from those of an earlier round.
            diagram->ClearAll();
            const HRESULT result = diagram->LoadFromStream(AsArgument(StreamOf(damaged)));
            EXPECT_TRUE(result == S_OK || Items().empty());
            return result;
        });
    });
}

TEST_F(AbuseOfDocuments, Strings)
{
    const std::wstring base64 = Get(diagram, &IDiagrex::SaveToString, VARIANT_FALSE);
    std::string hex;
    // Two digits per byte, high half first: 0x3F gives 63 / 16 = 3 and 63 % 16 = 15, written as
    // 3f.
    for (const BYTE byte : sample)
        hex += {"0123456789abcdef"[byte / 16], "0123456789abcdef"[byte % 16]};

    // Only the archive part, at the end, is free of the checksum.
    const auto mutateText = [](std::string& text, Dice& dice) {
        constexpr const char* kPieces[] = {"=", "==\n", " ", "\r\n", "A", "f", "0", "/", "\xFF", "ffff", "////"};
        // Usually picks a place in the last eighth. In a text of 8,000 characters the roll is 0 to
        // 1,000 and the place 7,000 to 8,000, where 8,000 appends. One time in eight the whole
        // text is open. The added 1 keeps Below from dividing by zero on short or empty texts.
        const size_t at = text.size() - dice.Below(1 + text.size() / (dice.OneIn(8) ? 1 : 8));
        const std::string_view piece = dice.OneOf(kPieces);
        // Mostly overwrites as many characters as the piece has, so the length stays the same. One
        // time in six it removes a random stretch instead; replace cuts a count that runs past the
        // end.
        text.replace(at, dice.OneIn(6) ? dice.Below(text.size() + 1) : piece.size(), piece);
    };
    ForEachSeed(10, [&](Dice& dice) {
        ASSERT_EQ(LoadBytes(diagram, sample), S_OK);
        Abuse(dice.OneIn(2) ? hex : std::string(base64.begin(), base64.end()), dice, mutateText,
              [&](const std::string& damaged) {
                  return diagram->LoadFromString(Bstr(std::wstring(damaged.begin(), damaged.end())));
              });
    });
}

TEST_F(AbuseOfDocuments, NativeXml)
{
    const TemporaryFile file(L"sample.xml");
    SelectAll();  // XML stores the selection
    ASSERT_EQ(diagram->SaveToXml(file), S_OK);
    AbuseXml(file.Read());
}

TEST_F(AbuseOfDocuments, OlderXml) { AbuseXml(OlderXml()); }

TEST_F(AbuseOfDocuments, OverviewStreams)
{
    const auto overview = CreateObject<IOverview>(CLSID_Overview);
    const auto persist = Query<IPersistStreamInit>(overview);
    Embed(diagram.Get());
    Container pane({800, 100});
    pane.Embed(overview.Get());
    pane.Resize({120, 90});
    overview->put_Document(diagram.Get());
    const auto saved = CreateMemoryStream();
    ASSERT_EQ(persist->Save(saved.Get(), TRUE), S_OK);

    ForEachSeed(10, [&](Dice& dice) {
        for (int round = 0; round < kInputsPerSeed; ++round)
        {
            // Each round starts again from the bytes first saved, so here damage does not pile up
            // as it does in Abuse.
            std::string damaged = ContentsOf(saved);
            MutateBytes(damaged, dice);
            Trace("input " + std::to_string(round));
            if (persist->Load(StreamOf(damaged).Get()) != S_OK)
                continue;
            const auto again = CreateMemoryStream();
            EXPECT_EQ(persist->Save(again.Get(), TRUE), S_OK);

            // The Overview draws nothing into a metafile, and a stored scale can make huge figures of any diagram.
            SeekStream(*again, kOverviewScaleOffset);
            // The scale is read from what the overview has just saved, not from the damaged input,
            // so the test sees the value the overview really took on. A scale of exactly 1000 is
            // still painted.
            if (ReadValue<float>(*again) > 1000)
                continue;
            Trace("paint");
            pane.Render();
            if (dice.OneIn(20))
                pane.Drag({20, 20}, {60, 50});
        }
        events->Clear();
    });
}
