// The table's record against bytes spelt out by hand. What the node writes before it is cut off or left as zeros.
#include "model/object_id_table.h"
#include "nodes/table.h"
#include "support/bytes.h"
#include "support/real_control.h"
#include "support/shared_tables.h"
#include "support/xml_fragments.h"

#include <gtest/gtest.h>

namespace
{
// A table of one column and two rows, by the version that each piece came with.
const std::pair<long, std::string> kPieces[] = {
    {1, "01000000  02000000 01000000  0a000000 14000000  1e000000 01000000  25000000 01000000 4100"},
    {7, "02000000"},
    {1, "24000000 00000000"},
    {7, "04000000"},
    {1, "11000000 22000000 33000000 24000000 1900 01000000 32000000 16000000 01000000 4300 00000000 01000000"},
    {4, "01 01000000 03000000"},
    {14, "0f000000"},
    {15, "06000000"},
    {16, "01"},
    {17, "44000000 55000000 02000000 03000000"},
    {18, "02000000"},
    {19, "66000000 ffffffff"},
    {22, "01000000 00 01000000 4800"},
    {26, "ffffffff 77000000"},
    {27, "00 00 00 00"},
    {28, "01 0100 0200 0100 0100"},
    {29, "01 01 00 00 01"},
    {35, "01"},
    {36, "00000000 01000000 5400"},
};

// Builds records from kPieces and loads them into real tables. The control supplies the document
// that the tables need; the XML tests write and read through the XmlFragments base.
class TableRecords : public testing::Test, public XmlFragments
{
protected:
    static std::vector<BYTE> TablePart(long version)
    {
        // Pieces are joined in their listed order, which is the order of the record and not of the
        // versions. For version 1 the three pieces marked 1 end up side by side, while version 7
        // puts its two pieces between them.
        std::string digits;
        for (const auto& [since, piece] : kPieces)
            if (since <= version)
                digits += piece;
        return Hex(digits);
    }

    std::vector<BYTE> RecordOf(std::vector<BYTE> tablePart, long version)
    {
        // The length of the fields that come before the table's own depends on the version, so it
        // is measured: the qualified call reads just the Node part from the zeros, and what is
        // gone from the 1000 bytes is its size. That many zeros then go in front of the table
        // part.
        const std::vector<BYTE> zeros(1000);
        auto probe = RecordArchive::ForReading(zeros, {version});
        CTable(control.document).Node::Transfer(probe);
        tablePart.insert(tablePart.begin(), zeros.size() - probe.BytesLeft(), 0);
        return tablePart;
    }

    std::unique_ptr<CTable> Loaded(long version)
    {
        // Load returns how many bytes it used. Comparing that with the whole record catches a
        // field read too many or too few, even where the values look right.
        auto table = std::make_unique<CTable>(control.document, InitialGrid::Empty);
        const auto bytes = RecordOf(TablePart(version), version);
        EXPECT_EQ(table->Load(bytes, {version}), bytes.size()) << "version " << version;
        return table;
    }

    SharedTables tables;
    RealControl control;
};

TEST_F(TableRecords, TheCurrentVersionHoldsEveryField)
{
    // The expected numbers are those in kPieces: 14000000 is the second row's height of 20,
    // 1e000000 the column's width of 30.
    const auto table = Loaded(kFormatVersion);
    const CCell &first = *table->GetCell(0, 0), &second = *table->GetCell(0, 1);
    EXPECT_EQ(std::tuple(table->Grid().Row(1).Height(), table->Grid().Column(0).Width), std::tuple(20, 30));
    EXPECT_EQ(std::tuple(first.Text, first.TextStyle, first.FillColor, first.RowSpan()),
              std::tuple(L"A", tsCenter, 0x66u, 2));
    EXPECT_EQ(std::tuple(second.ToolTip, second.TextColor), std::tuple(L"T", 0x77u));
    EXPECT_EQ(std::tuple(table->CaptionColor, table->FillColor, table->FrameColor, table->CaptionFillColor),
              std::tuple(0x11u, 0x22u, 0x33u, 0x44u));
    EXPECT_EQ(std::tuple(table->Caption, table->HyperLink, table->ColumnWidth, table->RowHeight),
              std::tuple(L"C", L"H", 50, 22));
    EXPECT_EQ(std::tuple(table->GetCurrScrollRow(), table->GetFirstShownRow(), table->SelStyle),
              std::tuple(1, 0, sstHatchHandles3));

    control.document.GetObjectIdTable().Clear();
    // Only the tail is compared, because the Node fields in front of it are real values after a
    // save and need not be the zeros that were loaded.
    const auto saved = table->Save(), expected = TablePart(kFormatVersion);
    EXPECT_EQ(std::vector(saved.end() - expected.size(), saved.end()), expected);
}

TEST_F(TableRecords, OlderVersionsEndEarlierAndAreBroughtUpToDate)
{
    // Loaded itself checks that each of these records is read to its end.
    for (long version = 1; version < kFormatVersion; ++version)
        Loaded(version);
    // A record that ends before a field leaves its value to the loading code. Version 16 has no
    // caption fill yet, as 44000000 comes with 17, so the caption takes the table's own fill,
    // 0x22.
    EXPECT_FALSE(Loaded(3)->IsScrollable());
    EXPECT_EQ(Loaded(16)->CaptionFillColor, 0x22u);
    EXPECT_EQ(Loaded(25)->SelStyle, sstInvisibleMove);

    // The control's setting is turned on first, so that a table loaded with it off shows that the
    // old record does not take it over.
    control.com->put_EnableStyledText(VARIANT_TRUE);
    EXPECT_FALSE(Loaded(34)->EnableStyledText);
}

TEST_F(TableRecords, CountsThatTheBytesCannotHoldFailBeforeAnythingIsMade)
{
    // The pairs are a negative count, a count near the top of the range, and 1000 by 1000. The
    // last has two modest counts whose product, a million cells, cannot fit in 20,000 bytes.
    for (const char* counts : {"ffffffff 01000000", "01000000 ffffff7f", "e8030000 e8030000"})
    {
        auto part = Hex(std::string("01000000") + counts);
        part.resize(20000);
        CTable table(control.document, InitialGrid::Empty);
        // The grid is still empty after the failure, so the counts were refused before any row was
        // added.
        EXPECT_EQ(Guard([&] { table.Load(RecordOf(part, kFormatVersion)); }), E_FAIL) << counts;
        EXPECT_EQ(table.RowsCount(), 0) << counts;
    }
}

TEST_F(TableRecords, TheElementHoldsItsValuesInOrderAndReadsBackTheSame)
{
    const auto markup = Written([&](const ElementWriter& xml) { Loaded(kFormatVersion)->SaveToXml(xml); });
    std::wstring names;
    // The walk starts at HandlesStyle and so passes over the elements before it. Each name gets a
    // space after it, hence the one at the end of the expected text.
    for (auto child = FindChildElement(Parse(markup), L"HandlesStyle"); child; child = FindNextSibling(child))
        names += GetNodeName(child) + L' ';
    EXPECT_EQ(names,
              L"HandlesStyle Cells Rows Columns Caption CaptionColor CaptionHeight CaptionFormat CaptionBackBrush "
              L"EnableStyledText ConnectionStyle ImageAlign Style CustomDraw CellFrameStyle CellCustomDraw "
              L"TextColor RowHeight ColumnWidth CurrentScrollRow Scrollable OffsetHeaderRows ");

    // The copy starts with the default grid, which the element has to replace. Equal markup from
    // both tables then shows that nothing was lost on the way.
    CTable copy(control.document);
    copy.LoadFromXml(Read(markup));
    brushes.clear();
    EXPECT_EQ(Written([&](const ElementWriter& xml) { copy.SaveToXml(xml); }), markup);
}

TEST_F(TableRecords, AnElementMayLackCellsAndNameARowThatIsNotThere)
{
    // Lengths in the element are multiplied by this: a height of 5.5 becomes 22 and a width of 10
    // becomes 40.
    unitScale = 4;
    CTable table(control.document);
    table.LoadFromXml(Read(L"<Cells><Cell><Text>A</Text></Cell></Cells><CurrentScrollRow>7</CurrentScrollRow>"
                           L"<Rows><Row><Height>5.5</Height><Header>True</Header></Row><Row/></Rows>"
                           L"<Columns><Column><Width>10</Width></Column></Columns>"));
    // The second row has no Cell element, so its cell keeps the default style. Scroll row 7 is
    // brought back to 1, the last of two rows, and a header without an expanded state counts as
    // collapsed.
    EXPECT_EQ(std::tuple(table.GetCell(0, 0)->Text, table.GetCell(0, 1)->TextStyle), std::tuple(L"A", tsLeft));
    EXPECT_EQ(std::tuple(table.GetCurrScrollRow(), table.IsRowExpanded(0)), std::tuple(1, false));
    EXPECT_EQ(table.GetCellBounds(0, 0).Height(), 22) << "a missing span counts as 1";
    EXPECT_EQ(table.Grid().Column(0).Width, 40);
}
}  // namespace
