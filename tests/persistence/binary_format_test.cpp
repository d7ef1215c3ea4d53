// The bytes of the binary document, against documents that the control did not write.
#include "persistence/documents.h"
#include "persistence/handmade_document.h"
#include "support/type_library.h"

#include <cstring>
#include <random>

namespace
{
using BinaryFormat = DiagramTest;

// Two boxes with an arrow, and from version 2 a table with an arrow from its last row, and a group.
HandmadeDocument SmallDocument(long version)
{
    // The boxes have ids 1 and 2 at drawing positions 2 and 0, and the arrow has id 3 at position
    // 1, going from box 1 to box 2.
    HandmadeDocument document(version);
    document.boxes = {{1, 2, {20, 20, 80, 60}}, {2, 0, {200, 20, 260, 60}}};
    document.arrows = {{3, 1, 1, 2, {{80, 40}, {200, 40}}}};
    if (version >= 2)
    {
        // Arrow 4 leaves row 2 of table 5 for box 2. With the table at position 3, this arrow at 4
        // and the line at 5, positions 0 to 5 are each taken once, which is why zOrderCount is 6.
        // Tests that remove or add items have to adjust these numbers.
        document.arrows.push_back({4, 4, 5, 2, {{120, 272}, {200, 40}}, 2});
        document.tables = {{5, 3}};
        document.groups = {{1, {5}}};
        document.lineZIndex = 5;
        document.zOrderCount = 6;
    }
    return document;
}

long Number(const ComPtr<IDispatch>& object, const std::string& property)
{
    Variant value;
    ThrowIfFailed(CallByName(object.Get(), property, DISPATCH_PROPERTYGET, {}, &value));
    // VARIANT_TRUE is -1, so a boolean is turned into 0 or 1 to compare with the document's value.
    // A value that cannot become a number gives -1, which looks the same as a real -1.
    return value.vt == VT_BOOL ? value.boolVal != 0 : ChangeType(value, VT_I4).value_or(Variant(-1)).lVal;
}

std::vector<long> BoxZIndexes(const ComPtr<IDiagrex>& diagram)
{
    std::vector<long> indexes;
    for (const auto& box : Elements(diagram, &IDiagrex::get_boxes))
        indexes.push_back(Get(box, &IBoxItem::get_ZIndex));
    return indexes;
}

TEST_F(BinaryFormat, EachVersionSetsTheSettingsItHasAndLeavesTheOthers)
{
    for (long version = 1; version <= 43; ++version)
    {
        const HandmadeDocument document = SmallDocument(version);
        std::map<std::string, long> expected;
        // Blocks and settings without a name cannot be read back through a property. For a setting
        // newer than the version, the value is read from the diagram before the load, as the load
        // must leave it alone.
        for (const auto& [since, width, name, value] : document.settings)
            if (width != HandmadeSetting::Block && !name.empty())
                expected[name] = version >= since ? value : Number(diagram, name);
        // In version 5 the arrows take over the fill color of the boxes.
        if (version == 5)
            expected["ArrowFillColor"] = expected["BoxFillColor"];

        ASSERT_EQ(LoadBytes(diagram, document.Bytes()), S_OK) << version;
        for (const auto& [name, value] : expected)
            EXPECT_EQ(Number(diagram, name), value) << name << " in version " << version;
    }
}

TEST_F(BinaryFormat, EachVersionGivesItsItemsWithTheirPicturesAndTags)
{
    for (long version = 1; version <= 43; ++version)
    {
        SCOPED_TRACE(version);
        ASSERT_EQ(LoadBytes(diagram, SmallDocument(version).Bytes()), S_OK);
        const auto first = BoxAt(diagram, 0), second = BoxAt(diagram, 1);
        const auto arrow = ArrowAt(diagram, 0);
        // Gives 0 for what the version does not have yet, which is also what Number returns for an
        // empty tag.
        const auto from = [&](long since, long value) { return version >= since ? value : 0; };

        // In version 1 the stored positions 2 and 0 have no effect: the boxes come first in their
        // own order, and the arrow follows at 2.
        EXPECT_EQ(BoxZIndexes(diagram), (version == 1 ? std::vector{0L, 1L} : std::vector{2L, 0L}));
        EXPECT_EQ(Number(arrow, "ZIndex"), version == 1 ? 2 : 1);
        EXPECT_TRUE(Same(Get(diagram, &IDiagrex::get_ActiveBox), first));
        EXPECT_EQ(Elements(diagram, &IDiagrex::get_SelectedBoxes).size(), 1u);
        EXPECT_EQ(Get(second, &IBoxItem::get_ToolTip), L"box tip");
        EXPECT_TRUE(Get(first, &IBoxItem::get_Picture));
        EXPECT_TRUE(Same(Get(first, &IBoxItem::get_Picture), Get(second, &IBoxItem::get_Picture)));
        EXPECT_EQ(Number(second, "VariantTag"), from(19, 11));
        EXPECT_EQ(Number(arrow, "VariantTag"), from(19, 20));
        EXPECT_EQ(Number(diagram, "VariantTag"), from(33, 50));
        EXPECT_EQ(Elements(diagram, &IDiagrex::get_Decorations).size(), from(39, 1));

        // The box moves down by 100. The arrow's start follows from (80, 40) to (80, 140) and its
        // end stays at the second box, which shows that the loaded link works.
        first->MoveTo(20, 120);
        EXPECT_EQ(Points(arrow), (std::vector<Point>{{80, 140}, {200, 40}}));
        if (version == 1)
            continue;
        const auto table = Elements(diagram, &IDiagrex::get_tables).at(0);
        // The table hangs on the first box through the group, so it has moved down by 100 as well.
        EXPECT_EQ(Bounds(table), Rect(20, 300, 120, 390));
        EXPECT_EQ(Get(table, &ITableItem::GetText, 1, 0), L"b0");
        EXPECT_EQ(Get(table, &ITableItem::get_CellVariantTag, 1, 0).lVal, from(19, 33));
        EXPECT_EQ(Number(ArrowAt(diagram, 1), "OrgnIndex"), 2);
    }
}

TEST_F(BinaryFormat, TheControlWritesTheBlockThatItRead)
{
    HandmadeDocument document = SmallDocument(43);
    document.arrows.clear();  // their bounds are worked out anew
    // Without the arrows, the table takes id 3 and position 1, so that ids and positions have no
    // gaps. The group and the count must follow, or the saved block would differ from the one
    // read.
    document.tables[0] = {3, 1};
    document.groups[0].attached = {3};
    document.lineZIndex = -1;
    document.zOrderCount = 3;
    ASSERT_EQ(LoadBytes(diagram, document.Bytes()), S_OK);
    const std::string expected = HandmadeDocument::Sealed(document.Block()), saved = SaveBytes(diagram);
    // The offset of the first difference equals the full size only if the sealed block is a prefix
    // of what was saved. A failure prints that offset, and the archive part behind the block is
    // not compared.
    EXPECT_EQ(std::ranges::mismatch(expected, saved).in1 - expected.begin(), std::ssize(expected));
}

TEST_F(BinaryFormat, ANewControlHasAKnownSize)
{
    const auto bare = CreateObject<IDiagrex>(CLSID_Diagrex);
    const std::string bytes = SaveBytes(bare);
    // The size 0x238 is 568 and the version 0x2B is 43, both with the low byte first. The length
    // 12 is given because the literal contains zero bytes.
    EXPECT_EQ(bytes.substr(0, 12), std::string("DgR*\x38\x02\0\0\x2B\0\0\0", 12));
    // The 580 bytes are 4 of signature, 568 of block including its own size field, 4 of checksum
    // and 4 of archive part.
    EXPECT_EQ(bytes.size(), 580u);
    EXPECT_EQ(Get(Query<IPersistStreamInit>(bare), &IPersistStreamInit::GetSizeMax).QuadPart, 580u);
}

TEST_F(BinaryFormat, OlderDocumentsAreInPixelsAndNumberTheirSelectionStylesOtherwise)
{
    // Version 25 turns the stored styles 5 and 6 into 8 and 11, while version 26 keeps them as
    // they are.
    for (const auto& [version, boxStyle, tableStyle] : {std::array{25, 8, 11}, {26, 5, 6}})
    {
        HandmadeDocument document(version);
        document["BoxSelStyle"] = 5;
        document["TableSelStyle"] = 6;
        // Set to another unit first, so that uPixel can only come from the load.
        diagram->put_MeasureUnit(uDocument);
        ASSERT_EQ(LoadBytes(diagram, document.Bytes()), S_OK);
        EXPECT_EQ(Number(diagram, "BoxSelStyle"), boxStyle);
        EXPECT_EQ(Number(diagram, "TableSelStyle"), tableStyle);
        EXPECT_EQ(Number(diagram, "MeasureUnit"), uPixel);
    }
}

TEST_F(BinaryFormat, TheDrawingOrderIsRepaired)
{
    const struct
    {
        long count;
        // The first box to claim a position inside the count keeps it. The others are placed from
        // the last to the first, each in the lowest gap or else on top, and then the numbers are
        // closed up. With {3, 3, 3, 0} the third box takes 1 and the second takes 2. With INT_MAX
        // the third box takes 0, and the positions 0, 5 and INT_MAX - 1 become 0, 1 and 2.
        std::vector<long> stored, repaired;
    } cases[] = {
        {3, {1, 1, 2}, {1, 0, 2}},        // a collision fills the gap
        {4, {3, 3, 3, 0}, {3, 2, 1, 0}},  // the last collision first
        {1, {0, 0, 0}, {0, 2, 1}},        // no gap: on top
        {9, {8, 2, 5}, {2, 0, 1}},        // gaps close
        {3, {-1, 1, 77}, {2, 1, 0}},      // outside the list
        {INT_MAX, {INT_MAX - 1, 5, 5}, {2, 1, 0}},
    };
    for (const auto& [count, stored, repaired] : cases)
    {
        HandmadeDocument document(43);
        document.zOrderCount = count;
        for (long id = 1; const long zIndex : stored)
            document.boxes.push_back({id++, zIndex, {0, 0, 20, 20}});
        ASSERT_EQ(LoadBytes(diagram, document.Bytes()), S_OK);
        EXPECT_EQ(BoxZIndexes(diagram), repaired);
    }
}

TEST_F(BinaryFormat, ReferencesToNothingOrToTheWrongKindAreDropped)
{
    HandmadeDocument document = SmallDocument(43);
    // No item has the id 77.
    document.activeId = 77;
    // Id 4 exists but is an arrow, and an arrow cannot start at another arrow.
    document.arrows[0].origin = 4;
    document.arrows[0].destination = 77;
    // The table's rows run from 0 to 2, so 3 is just past the end and the arrow is left without a
    // row, shown as -1.
    document.arrows[1].originRow = 3;
    // The first group has a missing main item. The second lists its own main item, box 2 twice, an
    // arrow and a missing id. The third uses main item 1 again. One group with one attachment is
    // left.
    document.groups = {{77, {1}}, {1, {1, 2, 2, 3, 77}}, {1, {5}}};
    ASSERT_EQ(LoadBytes(diagram, document.Bytes()), S_OK);

    EXPECT_FALSE(Get(diagram, &IDiagrex::get_ActiveBox));
    EXPECT_FALSE(Get(ArrowAt(diagram, 0), &IArrowItem::get_Origin));
    EXPECT_FALSE(Get(ArrowAt(diagram, 0), &IArrowItem::get_Destination));
    // An arrow that loses both its ends keeps its stored points.
    EXPECT_EQ(Points(ArrowAt(diagram, 0)), (std::vector<Point>{{80, 40}, {200, 40}}));
    EXPECT_EQ(Number(ArrowAt(diagram, 1), "OrgnIndex"), -1);
    const auto groups = Elements(diagram, &IDiagrex::get_Groups);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(Number(groups[0], "AttachmentCount"), 1);
}

TEST_F(BinaryFormat, SettingsComeBackWithinTheirLimits)
{
    // Each case gives the stored and the loaded value. Some go to the nearest limit, as 300
    // becomes 255, but an ArrowHead of 99 falls back to 0.
    const std::tuple<const char*, long, long> cases[] = {{"GridSize", 0, 4},   {"ZoomFactor", 0, 100},
                                                         {"UndoDepth", -5, 0}, {"ArrowSegments", -1, 1},
                                                         {"ArrowHead", 99, 0}, {"ShadowColorAlpha", 300, 255}};
    HandmadeDocument document = SmallDocument(43);
    for (const auto& [name, stored, loaded] : cases)
        document[name] = stored;
    document["ShowGrid"] = true;
    document.boxes[0].shape = L"Unknown";
    // The unknown shape raises the event during the load, so the handler paints in the middle of
    // it, while the document turns the grid on with a stored GridSize of 0.
    events->On(evShapeNotDefined, [&](const Event&) { Render(); });
    ASSERT_EQ(LoadBytes(diagram, document.Bytes()), S_OK);
    for (const auto& [name, stored, loaded] : cases)
        EXPECT_EQ(Number(diagram, name), loaded) << name;
}

TEST_F(BinaryFormat, TheHostMayDefineAnUnknownShapeWhenAsked)
{
    const auto defaultShape = [&] {
        return Get(Get(diagram, &IDiagrex::get_DefaultShape), &IShapeTemplate::get_ShapeId);
    };
    HandmadeDocument document = SmallDocument(43);
    document.defaultShape = L"DefinedLate";
    ASSERT_EQ(LoadBytes(diagram, document.Bytes()), S_OK);
    // Without a handler the host is asked once, and then the rectangle stands in for the shape.
    EXPECT_EQ(events->Count(evShapeNotDefined), 1);
    EXPECT_EQ(defaultShape(), L"Rectangle");

    // The event carries the id of the wanted shape. Completing a triangle under that id inside the
    // handler is enough, as the load looks for the shape again after the event.
    events->On(evShapeNotDefined, [](const Event& event) {
        const auto shape = CreateObject<IShapeTemplate>(CLSID_ShapeTemplate);
        for (const auto& [x, y] : {std::pair{0, 0}, {100, 0}, {50, 100}})
            shape->AddOutlineStraight(x, y);
        shape->CompleteDefinition(Bstr(event.Text(0)));
    });
    ASSERT_EQ(LoadBytes(diagram, document.Bytes()), S_OK);
    EXPECT_EQ(defaultShape(), L"DefinedLate");
}

TEST_F(BinaryFormat, ASinkOfAnUnknownShapeCannotDisturbTheLoad)
{
    HandmadeDocument document = SmallDocument(43);
    // An unknown shape makes the load raise its event partway, so the sink runs while the items
    // are still being read.
    document.boxes[1].shape = L"Unknown";
    document["ScrollX"] = document["ScrollY"] = 0;
    Box(0, 0, 50, 50)->put_FillColor(RGB(0, 200, 0));
    ExpectLoadIsUndisturbed(*this, evShapeNotDefined, [&] {
        const HRESULT result = LoadBytes(diagram, document.Bytes());
        BoxAt(diagram, 1)->put_Picture(nullptr);
        BoxAt(diagram, 1)->put_FillColorAlpha(255);
        return result;
    });
    EXPECT_TRUE(Same(Get(ArrowAt(diagram, 0), &IArrowItem::get_Origin), BoxAt(diagram, 0)));
}

// Nothing of a document that fails to load takes the place of the diagram, however far the reading came.
TEST_F(BinaryFormat, DamageFailsAndLeavesTheDiagramAsItWas)
{
    const HandmadeDocument good = SmallDocument(43);
    // Sealed puts the signature before the block and the checksum after it, and the archive part
    // follows. The block begins with its own size, so the version is at offset 4 of the block but
    // at offset 8 of the whole document.
    const std::string block = good.Block(), sealed = HandmadeDocument::Sealed(block), bytes = good.Bytes();
    const auto with = [](std::string text, size_t offset, uint32_t value) {
        return text.replace(offset, 4, reinterpret_cast<const char*>(&value), 4);
    };
    // Computes the checksum anew, so that the damage gets past that check and reaches the one the
    // case is about.
    const auto resealed = [&](const std::string& other) {
        return HandmadeDocument::Sealed(other) + good.ArchivePart();
    };
    const auto withFontKind = [&](char kind) { return sealed + good.ArchivePart().replace(1, 1, 1, kind); };
    HandmadeDocument hugeTable = good;
    hugeTable.tables[0].rowCount = INT_MAX;
    std::string highChecksum = bytes;
    // The last sealed byte is the top byte of the checksum, which a comparison of the lower bits
    // alone would miss.
    highChecksum[sealed.size() - 1] = 1;

    // In the short block the size is lowered along with the cut byte, so that size and checksum
    // agree and only reading past the end can fail. The tiny size of 3 is less than the size field
    // itself takes.
    const std::pair<const char*, std::string> cases[] = {
        {"nothing", ""},
        {"wrong signature", "DgR+" + bytes.substr(4)},
        {"no size", "DgR*\1"},
        {"tiny size", with(bytes, 4, 3)},
        {"huge size", with(bytes, 4, 0xFFFFFFF0)},
        {"changed byte", with(bytes, 30, 12345)},
        {"high checksum bits", highChecksum},
        {"later version", resealed(with(block, 4, 44))},
        {"version 0", resealed(with(block, 4, 0))},
        {"huge box count", resealed(with(block, 114, 0x7FFFFFFF))},
        {"huge table", hugeTable.Bytes()},
        {"short block", resealed(with(block.substr(0, block.size() - 1), 0, block.size() - 1))},
        {"no archive part", sealed},
        {"font of kind 2", withFontKind(2)},
        {"font of kind 3", withFontKind(3)},
        {"cut tag", bytes.substr(0, bytes.size() - 1)},
    };
    for (const auto& [name, damaged] : cases)
        for (const bool dirty : {false, true})
        {
            SCOPED_TRACE(name);
            diagram->ClearAll();
            // Unusual values, so that a load which reset the settings before failing would show up
            // in the comparison.
            diagram->put_BackColor(0x123456);
            diagram->put_UndoDepth(1234);
            diagram->put_ScrollX(30);
            const auto first = Box(0, 0, 20, 20), second = Box(40, 0, 20, 20);
            // The checks below rely on this making the first box the active one while both boxes
            // are selected.
            diagram->AddToSelection(first.Get());
            const auto font = Get(diagram, &IDiagrex::get_Font);
            diagram->put_Dirty(ToVariantBool(dirty));
            const PropertyTexts before = AllProperties(diagram);

            EXPECT_EQ(LoadBytes(diagram, damaged), E_FAIL);
            EXPECT_EQ(Differences(before, AllProperties(diagram)), "");
            EXPECT_TRUE(Same(Get(diagram, &IDiagrex::get_Font), font));
            EXPECT_EQ(Get(diagram, &IDiagrex::get_ScrollX), 30);
            EXPECT_TRUE(Same(Get(diagram, &IDiagrex::get_ActiveBox), first));
            EXPECT_EQ(Elements(diagram, &IDiagrex::get_SelectedBoxes).size(), 2u);
            // A failing load has to end the loading state too.
            EXPECT_FALSE(Get(diagram, &IDiagrex::get_NowLoading));
            // The wrappers still reach their boxes, and the steps that made them can still be undone.
            EXPECT_EQ(second->MoveTo(45, 5), S_OK);
            EXPECT_EQ(Bounds(second), (Rect{45, 5, 65, 25}));
            while (Get(diagram, &IDiagrex::UndoPossible))
                diagram->Undo();
            EXPECT_TRUE(Elements(diagram, &IDiagrex::get_boxes).empty());
        }
}

// The document keeps the width; only the pen that paints it is narrower (see the engines' tests).
TEST_F(BinaryFormat, AnAbsurdPenWidthIsKeptAndStillPainted)
{
    Box(20, 20, 40, 20)->put_PenWidth(0x800001);
    ASSERT_EQ(LoadBytes(diagram, SaveBytes(diagram)), S_OK);
    const auto boxes = Elements(diagram, &IDiagrex::get_boxes);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Get(boxes[0], &IBoxItem::get_PenWidth), 0x800001);
    const Pixels painted = Render();
    // The empty diagram is painted for comparison, so any difference comes from the box with the
    // huge pen.
    diagram->ClearAll();
    EXPECT_NE(painted.DifferenceFrom(Render()), Rect());
}

TEST_F(BinaryFormat, WhateverLoadsFromAMutatedDocumentCanBePaintedAndSaved)
{
    BuildSampleDiagram(*this);
    const std::string bytes = SaveBytes(diagram);
    uint32_t blockSize = 0;
    std::memcpy(&blockSize, &bytes[4], sizeof blockSize);

    // The fixed seed gives the same changes in each run, so a failure can be repeated from the
    // round it prints.
    std::mt19937 random(1);
    for (int round = 0; round < 100; ++round)
    {
        // Each round starts from the good bytes, so the changes do not add up. They begin at
        // offset 8, which keeps the signature and the size that the split below depends on.
        std::string mutated = bytes;
        for (int change = 0; change < 3; ++change)
            mutated[8 + random() % (bytes.size() - 8)] = "\x00\x01\x7F\x80\xFF"[random() % 5];
        // The block starts at offset 4 and the archive part at 8 + blockSize, behind the old
        // checksum, which is replaced. The result is not checked: a refused document leaves the
        // previous diagram, which must also paint, save and load again.
        LoadBytes(diagram, HandmadeDocument::Sealed(mutated.substr(4, blockSize)) + mutated.substr(8 + blockSize));
        Render();
        ASSERT_EQ(LoadBytes(diagram, SaveBytes(diagram)), S_OK) << round;
    }
}
}  // namespace
