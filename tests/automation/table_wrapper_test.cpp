/*
 * Drives the table item of a diagram through its COM interface and checks its rows, columns,
 * cells, relations, anchors, scrolling and in-place editing. Each test starts with two tables of
 * equal size in one diagram: table is the one under test, and other serves as the far end of
 * relations. Cells are addressed by column first and row second, both from 0. Results are read
 * back through Get, while calls that should be refused are made directly, so that their HRESULT
 * can be compared.
 */
#include "automation/sample_values.h"

namespace
{
// Two columns of 50 and four rows of 22, under a caption of 22.
class TableWrapper : public DiagramTest
{
protected:
    std::wstring Text(long column, long row) const { return Get(table, &ITableItem::GetText, column, row); }
    long ArrowCount() const { return Get(Get(diagram, &IDiagrex::get_Arrows), &IArrows::get_count); }

    ComPtr<ITableItem> table = Table(100, 100, 100, 110), other = Table(400, 100, 100, 110);
};

TEST_F(TableWrapper, CellsMoveWithTheirRowsAndColumns)
{
    // The marked cell starts in column 1, row 2. InsertRow(0) pushes it to row 3 and
    // InsertColumn(1) to column 2, while the row and column added at the end move nothing. Its
    // text, style, column width and row height are therefore all looked for at (2, 3), in a grid
    // grown from 2 by 4 to 4 by 6.
    table->SetText(1, 2, Bstr(L"mine"));
    table->SetTextStyle(1, 2, tsRight);
    table->SetColWidth(1, 70);
    table->SetRowHeight(2, 1);
    table->InsertRow(0);
    table->InsertColumn(1);
    table->AddRow();
    table->AddColumn();
    EXPECT_EQ(Get(table, &ITableItem::get_RowsCount), 6);
    EXPECT_EQ(Get(table, &ITableItem::get_ColumnsCount), 4);
    EXPECT_EQ(Text(2, 3), L"mine");
    EXPECT_EQ(Get(table, &ITableItem::GetTextStyle, 2, 3), tsRight);
    EXPECT_EQ(Get(table, &ITableItem::GetColWidth, 2), 70);
    EXPECT_EQ(Get(table, &ITableItem::GetRowHeight, 3), 1);

    // Cutting to four rows keeps rows 0 to 3, so the marked cell is just inside. Deleting row 1
    // takes it up to row 2, deleting column 0 takes it to column 1, and the cut to two columns
    // leaves that column as the last.
    table->put_RowsCount(4);
    table->DeleteRow(1);
    table->DeleteColumn(0);
    table->put_ColumnsCount(2);
    EXPECT_EQ(Text(1, 2), L"mine");
    table->SetColType(1, ctAutoWidth);
    EXPECT_EQ(Get(table, &ITableItem::GetColType, 1), ctAutoWidth);
}

TEST_F(TableWrapper, PositionsOutsideTheGridAreRefusedAndChangeNothing)
{
    // Cleared first, so that the mark read at the end can only come from one of the refused calls.
    diagram->put_Dirty(VARIANT_FALSE);
    // Valid columns are 0 and 1, valid rows 0 to 3. Where the position itself is valid, the value
    // is what is refused, such as a column width of 0 or a row span of 0. The anchor pattern is
    // tried at -2 because -1 is an accepted position for it.
    for (const HRESULT result :
         {table->SetText(2, 0, nullptr), table->SetTextStyle(0, -1, tsLeft), table->InsertRow(5), table->DeleteRow(4),
          table->InsertColumn(-1), table->DeleteColumn(2), table->put_RowsCount(-1), table->put_ColumnsCount(-1),
          table->SetColWidth(0, 0), table->SetRowHeight(4, 9), table->SetColType(2, ctAutoWidth),
          table->put_HeaderRow(4, VARIANT_TRUE), table->put_CellRowSpan(0, 0, 0),
          table->put_RowAnchorPattern(-2, nullptr)})
        EXPECT_EQ(result, E_INVALIDARG);
    // These members answer a position outside the grid with E_FAIL, not E_INVALIDARG, and callers
    // can tell the difference.
    for (const HRESULT result :
         {table->put_CellFillColor(2, 0, 0), table->put_CellColumnSpan(0, 4, 0), table->put_CellPicture(-1, 0, nullptr),
          table->put_CellVariantTag(0, 4, Variant()), table->LoadPicInCell(nullptr, 2, 0)})
        EXPECT_EQ(result, E_FAIL);
    // A count this large is a valid number, so it is refused for want of memory, and the four rows
    // must survive the attempt.
    EXPECT_EQ(table->put_RowsCount(INT32_MAX), E_OUTOFMEMORY);
    EXPECT_EQ(table->put_ColumnsCount(INT32_MAX), E_OUTOFMEMORY);
    EXPECT_EQ(Get(table, &ITableItem::get_RowsCount), 4);
    EXPECT_FALSE(Get(diagram, &IDiagrex::get_Dirty));
}

TEST_F(TableWrapper, WithoutRowsItFindsNothingAndSaysSo)
{
    // Without rows even row 0 lies outside the grid.
    table->put_RowsCount(0);
    // The first argument only carries a type: a null BSTR or interface pointer from which Out is
    // deduced. The remaining arguments go to the member, followed by the address of the result.
    const auto expectNothing = [&]<class Out, class... Parameters>(Out*, HRESULT (ITableItem::*member)(Parameters...),
                                                                   auto... arguments) {
        // Starts as a pointer that is not null, so that a null afterwards proves that the member
        // wrote to it. It is never dereferenced.
        auto* out = reinterpret_cast<Out*>(1);
        EXPECT_EQ((table.Get()->*member)(arguments..., &out), S_FALSE);
        EXPECT_EQ(out, nullptr);
    };
    expectNothing(BSTR{}, &ITableItem::GetText, 0, 0);
    expectNothing(std::add_pointer_t<IArrows>{}, &ITableItem::GetRowIncomingArrows, 0);
    expectNothing(std::add_pointer_t<ITables>{}, &ITableItem::GetRelatedTables, 0, rlOneToMany);
    expectNothing(std::add_pointer_t<IAnchorPattern>{}, &ITableItem::get_RowAnchorPattern, 0);
    expectNothing(std::add_pointer_t<IArrowItem>{}, &ITableItem::AddRelation, 0, rlOneToMany, other.Get(), 0);
    EXPECT_EQ(table->BreakRelation(0, rlOneToMany, other.Get()), S_FALSE);

    // Position -1 does not depend on the rows, so it takes a pattern even in a table that has
    // none.
    const auto pattern = CreateObject<IAnchorPattern>(CLSID_AnchorPattern);
    EXPECT_EQ(table->put_RowAnchorPattern(-1, pattern.Get()), S_OK);
    EXPECT_EQ(Get(table, &ITableItem::get_RowAnchorPattern, -1), pattern);
}

TEST_F(TableWrapper, CellsAreFoundByPointAndKeepTheirOwnPictureAndFont)
{
    // The caption ends at y = 122 and row 2 spans 166 to 188, so y = 175 falls in it. Column 1
    // spans x = 150 to 200.
    EXPECT_EQ(Get(table, &ITableItem::RowFromPoint, 170, 175), 2);
    EXPECT_EQ(Get(table, &ITableItem::ColumnFromPoint, 170, 175), 1);
    long row = 0;
    // A height of 110 is still in the caption. The result must be set to -1, as the 0 it starts
    // with would pass for a row.
    EXPECT_EQ(table->RowFromPoint(170, 110, &row), S_FALSE);
    EXPECT_EQ(row, -1);

    const BlueBitmapFile file(8);
    EXPECT_EQ(table->LoadPicInCell(file.Path(), 1, 2), S_OK);
    // The rectangle is cell (1, 2): its top is 100 + 22 + 2 * 22 = 166.
    EXPECT_TRUE(PointInRect(Render().BoundsOf(file.kColor).Center(), {150, 166, 200, 188}));
    // A resource that cannot be found also takes away the picture that the cell had.
    EXPECT_EQ(table->LoadPicInCellFromRes(0, Bstr(L"MISSING"), Bstr(L"PICTURE"), 1, 2), S_FALSE);
    EXPECT_FALSE(Get(table, &ITableItem::get_CellPicture, 1, 2));

    const auto font = MakeFont(diagram, L"Courier New");
    table->put_CellFont(1, 2, font.Get());
    // The cell hands out a different font object with the same properties, not the one it was
    // given.
    const auto copy = Get(table, &ITableItem::get_CellFont, 1, 2);
    EXPECT_NE(copy, font);
    EXPECT_EQ(Get(Query<IFont>(copy), &IFont::get_Name), L"Courier New");
}

TEST_F(TableWrapper, RelationsAreAddedMovedAndBroken)
{
    // With rlOneToMany the arrow runs from the other table to this one, so the last argument, 3,
    // is the row of its origin. With rlManyToOne it leaves this table.
    const auto incoming = Get(table, &ITableItem::AddRelation, 1, rlOneToMany, other.Get(), 3);
    const auto outgoing = Get(table, &ITableItem::AddRelation, 2, rlManyToOne, other.Get(), 0);
    EXPECT_EQ(Get(incoming, &IArrowItem::get_DestinationTable), table);
    EXPECT_EQ(Get(incoming, &IArrowItem::get_OrgnIndex), 3);
    EXPECT_EQ(Get(outgoing, &IArrowItem::get_OriginTable), table);

    // Moves the end at this table from row 1 to row 0. Breaking the relation there then removes
    // this arrow only and leaves the outgoing one.
    table->ChangeRelation(incoming.Get(), 0, rlOneToMany);
    EXPECT_EQ(Get(Get(table, &ITableItem::GetRowIncomingArrows, 0), &IArrows::get_Item, 0), incoming);
    table->BreakRelation(0, rlOneToMany, other.Get());
    EXPECT_EQ(ArrowCount(), 1);

    // A table of a second diagram is a valid object but cannot be related to one of this diagram.
    HostedDiagram elsewhere(Hosting::None);
    const auto stranger = elsewhere.Table(0, 0, 90, 90);
    for (const HRESULT result :
         {table->AddRelation(0, rlOneToMany, nullptr, 0, nullptr),
          table->AddRelation(4, rlOneToMany, other.Get(), 0, nullptr),
          table->AddRelation(0, ERelationship(2), other.Get(), 0, nullptr),
          table->AddRelation(0, rlOneToMany, stranger.Get(), 0, nullptr),
          table->BreakRelation(0, rlOneToMany, stranger.Get()),
          table->ChangeRelation(elsewhere.Relation(stranger, 0, stranger, 1).Get(), 0, rlOneToMany),
          table->ChangeRelation(outgoing.Get(), -2, rlManyToOne)})
        EXPECT_EQ(result, E_INVALIDARG);
    EXPECT_EQ(ArrowCount(), 1);
}

TEST_F(TableWrapper, AnAnchoredTableTakesRelationsInTheDirectionOfItsAnchors)
{
    const auto onlyIncoming = CreateObject<IAnchorPattern>(CLSID_AnchorPattern);
    onlyIncoming->AddAnchorPoint(0, 50, VARIANT_TRUE, VARIANT_FALSE, msNone, 0);
    table->put_RowAnchorPattern(-1, onlyIncoming.Get());
    const auto both = CreateObject<IAnchorPattern>(CLSID_AnchorPattern);
    both->AddAnchorPoint(0, 50, VARIANT_TRUE, VARIANT_TRUE, msNone, 0);
    other->put_RowAnchorPattern(-1, both.Get());
    // Without this, an arrow could attach where no anchor point admits it, and the direction would
    // not matter.
    diagram->put_AllowUnanchoredArrows(VARIANT_FALSE);

    // rlOneToMany arrives at the table, which its incoming anchor admits. rlManyToOne would have
    // to leave it, so no arrow is made.
    EXPECT_TRUE(Get(table, &ITableItem::AddRelation, 0, rlOneToMany, other.Get(), 0));
    EXPECT_FALSE(Get(table, &ITableItem::AddRelation, 0, rlManyToOne, other.Get(), 0));
}

TEST_F(TableWrapper, ScrollingIsAnUndoStep)
{
    diagram->put_UndoDepth(10);
    // Setting the row that is already current must not use up an undo step.
    table->put_CurrScrollRow(0);
    EXPECT_FALSE(Get(diagram, &IDiagrex::UndoPossible));
    table->put_CurrScrollRow(2);
    diagram->Undo();
    EXPECT_EQ(Get(table, &ITableItem::get_CurrScrollRow), 0);
}

TEST_F(TableWrapper, EditsACellOrElseTheCaptionInPlace)
{
    table->BeginInplaceEdit(1, 3);
    Type(L"cell");
    table->EndInplaceEdit(VARIANT_TRUE);
    EXPECT_EQ(Text(1, 3), L"cell");
    // The event reports the row as its argument 1.
    EXPECT_EQ(events->Last(evCellTextEdited).Number(1), 3);

    table->BeginInplaceEdit(0, 0);
    Type(L"dropped");
    table->EndInplaceEdit(VARIANT_FALSE);
    EXPECT_EQ(Text(0, 0), L"");

    // Emptied first, so that the caption found afterwards is exactly what was typed. The position
    // (-1, -1) stands for the caption.
    table->put_Caption(nullptr);
    table->BeginInplaceEdit(-1, -1);
    Type(L"caption");
    table->EndInplaceEdit(VARIANT_TRUE);
    EXPECT_EQ(Get(table, &ITableItem::get_Caption), L"caption");
}
}  // namespace
