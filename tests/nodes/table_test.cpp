/*
 * Drives tables through their COM interface and the mouse, then checks properties, recorded events
 * and painted pixels. The fixture makes two tables at fixed places and empties the undo buffer and
 * the event log, so that a test counts just what it causes itself. Expected coordinates follow
 * from that layout, with rows of 22 below the caption. Tests that compare pictures first switch
 * off or veto whatever else would be drawn, such as borders, shadows or selection handles.
 */
#include "support/diagram.h"

namespace
{
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Of one colour, with 32 bits a pixel as a host gets it from the screen.
ComPtr<IPictureDisp> ScreenPicture(Size size, COLORREF color)
{
    // RGBQUAD holds blue first, so the parts of the COLORREF go in backwards. With 32 bits a pixel
    // the lines need no padding.
    const std::vector<RGBQUAD> pixels(size.cx * size.cy, {GetBValue(color), GetGValue(color), GetRValue(color)});
    PICTDESC description{sizeof description, PICTYPE_BITMAP};
    description.bmp.hbitmap = CreateBitmap(size.cx, size.cy, 1, 32, pixels.data());
    ComPtr<IPictureDisp> picture;
    // TRUE hands the bitmap to the picture, which deletes it with its last reference, so it is not
    // deleted here.
    ThrowIfFailed(OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, &picture));
    return picture;
}

// `table` has the default two columns of 50 and four rows of 22 under a caption of 22, so its row r is drawn from
// y = 123 + 22r. `other` stands to its right.
class Tables : public DiagramTest
{
protected:
    Tables()
    {
        // Without the grid, coordinates stay exactly as given, and without selection no handles
        // cover the pixels. Both clearing calls come last, since making the two tables leaves undo
        // steps and events of its own.
        diagram->put_AlignToGrid(VARIANT_FALSE);
        diagram->put_SelectAfterCreate(VARIANT_FALSE);
        diagram->put_UndoDepth(10);
        table = Table(100, 100, 120, 140);
        other = Table(400, 100, 120, 140);
        diagram->ClearUndoBuffer();
        events->Clear();
    }

    // Takes the place on the screen, not the row's index: the two differ once rows are scrolled
    // away or collapsed. Place 0 is 123 + 11 = 134, place 2 is 178.
    static long MiddleOfShownRow(long place) { return 134 + 22 * place; }
    static Point Start(const ComPtr<IArrowItem>& arrow) { return Points(arrow).front(); }
    // The index is -1 for an arrow that starts at the table as a whole.
    static long OriginRow(const ComPtr<IArrowItem>& arrow) { return Get(arrow, &IArrowItem::get_OrgnIndex); }

    long ArrowsFrom(long row) const
    {
        return Get(Get(table, &ITableItem::GetRowOutgoingArrows, row), &IArrows::get_count);
    }

    // (column, row), or (-1, -1).
    Point CellAt(Point point) const
    {
        return {Get(table, &ITableItem::ColumnFromPoint, point.x, point.y),
                Get(table, &ITableItem::RowFromPoint, point.x, point.y)};
    }

    // The cells' texts, with "/" after each row and "." for an empty one.
    static std::wstring Texts(const ComPtr<ITableItem>& of)
    {
        // Two columns and two rows with "a" in the first cell give "a./../", and a table without
        // rows gives an empty text.
        std::wstring texts;
        for (long row = 0; row < Get(of, &ITableItem::get_RowsCount); ++row, texts += L'/')
            for (long column = 0; column < Get(of, &ITableItem::get_ColumnsCount); ++column)
            {
                const std::wstring text = Get(of, &ITableItem::GetText, column, row);
                texts += text.empty() ? L"." : text;
            }
        return texts;
    }

    // Goes row by row through the default grid, so cell 3, "d", lands in column 1 of row 1. It
    // needs the two columns and four rows still in place.
    void Letter()
    {
        for (long cell = 0; cell < 8; ++cell)
            table->SetText(cell % 2, cell / 2, Bstr(std::wstring(1, L'a' + cell)));
    }

    // One anchor, placed in percent of its box: (100, 50) is the middle of the right edge. The box
    // is the whole row for column -1, otherwise that column's cell.
    static ComPtr<IAnchorPattern> Pattern(short x, short y, long column = -1)
    {
        auto pattern = CreateObject<IAnchorPattern>(CLSID_AnchorPattern);
        pattern->AddAnchorPoint(x, y, VARIANT_TRUE, VARIANT_TRUE, msRect, kRed);
        pattern->SetAnchorPointColumn(0, column);
        return pattern;
    }

    // Draws an arrow with the mouse from the first row of `other`.
    ComPtr<IArrowItem> DrawArrowTo(Point point)
    {
        // The log is emptied here, so a caller loses earlier events, but a creation event found
        // afterwards belongs to this drag. The result is null if the drag made no arrow.
        diagram->put_Behavior(bhTableRelations);
        events->Clear();
        Drag({450, MiddleOfShownRow(0)}, point);
        return events->Count(evArrowCreated) ? events->Last(evArrowCreated).Object<IArrowItem>() : nullptr;
    }

    ComPtr<ITableItem> table, other;
};

TEST_F(Tables, CellsKeepTheirPlacesWhenRowsAndColumnsComeAndGo)
{
    Letter();
    table->InsertColumn(1);
    table->InsertRow(1);
    // The new column stands between the two old ones and the new row below the first, so old texts
    // move but stay together.
    EXPECT_EQ(Texts(table), L"a.b/.../c.d/e.f/g.h/");
    table->DeleteColumn(0);
    table->DeleteRow(2);
    table->put_RowsCount(3);
    // Without column 0 the rows are ".b", "..", ".d", ".f" and ".h". Deleting row 2 takes "d", and
    // cutting to three rows takes "h".
    EXPECT_EQ(Texts(table), L".b/../.f/");

    // Sizes that cannot be had must fail before anything is changed, which the same texts
    // afterwards show.
    EXPECT_EQ(table->put_RowsCount(LONG_MAX), E_OUTOFMEMORY);
    EXPECT_EQ(table->put_ColumnsCount(2000000), E_OUTOFMEMORY);
    EXPECT_EQ(Texts(table), L".b/../.f/");

    // A negative default counts as no rows, so the new table has no text to list.
    diagram->put_TableRowsCount(-3);
    EXPECT_EQ(Texts(Table(0, 0, 50, 50)), L"");
}

TEST_F(Tables, ArrowsStayWithTheirRowsAndGoWithThem)
{
    const auto doomed = Relation(table, 1, other, 0), kept = Relation(table, 2, other, 0);
    // This arrow both leaves and enters row 1, so deleting the row meets it twice but must report
    // it once.
    Relation(table, 1, table, 1);
    EXPECT_EQ(Start(kept), Point(220, MiddleOfShownRow(2)));

    table->InsertRow(0);
    EXPECT_EQ(OriginRow(kept), 3);
    EXPECT_EQ(Start(kept), Point(220, MiddleOfShownRow(3)));

    // Rows and their arrows have to outlive the columns, so the count drops to 0 before the row
    // goes.
    table->put_ColumnsCount(0);
    // Row 2 is the former row 1, pushed down by the insertion. It takes the doomed arrow and the
    // one to itself along, and the kept arrow's row moves up from 3 to 2.
    table->DeleteRow(2);
    EXPECT_EQ(events->Count(evArrowDeleted), 2);
    EXPECT_EQ(OriginRow(kept), 2);

    // Row 0 grows from 22 to 32, the caption from 22 to 27 and the table moves down by 100; the
    // arrow's start has to add up all three.
    table->SetRowHeight(0, 32);
    table->put_CaptionHeight(27);
    table->MoveTo(100, 200);
    EXPECT_EQ(Start(kept), Point(220, MiddleOfShownRow(2) + 10 + 5 + 100));

    diagram->DeleteItem(table.Get());
    EXPECT_EQ(Get(Get(other, &ITableItem::GetRowIncomingArrows, 0), &IArrows::get_count), 0);
}

TEST_F(Tables, ASinkMayChangeOrDeleteTheTableWhileARowGoes)
{
    Relation(table, 3, other, 0);
    // The sink cuts the table to one row while DeleteRow is still at work on row 3. Once the event
    // returns, that row no longer exists and must not be removed a second time.
    events->On(evArrowDeleted, [&](const Event&) { table->put_RowsCount(1); });
    EXPECT_EQ(table->DeleteRow(3), S_OK);
    EXPECT_EQ(Get(table, &ITableItem::get_RowsCount), 1);

    // With two arrows on the row, the first deletion already takes the whole table away while the
    // second arrow is pending. The object itself lives on through the reference held in `table`,
    // and its deletion is reported once.
    Relation(table, 0, other, 0);
    Relation(table, 0, other, 1);
    events->On(evArrowDeleted, [&](const Event&) { diagram->DeleteItem(table.Get()); });
    table->DeleteRow(0);
    EXPECT_EQ(events->Count(evTableDeleted), 1);
}

TEST_F(Tables, AutoWidthColumnsShareWhatTheFixedOnesLeave)
{
    const auto width = [&](long column) { return Get(table, &ITableItem::GetColWidth, column); };
    table->AddColumn();
    table->SetColWidth(1, 30);
    table->SetColType(0, ctAutoWidth);
    table->SetColType(2, ctAutoWidth);
    table->SetSize(100, 140);
    // The frame takes 2 of the 100 and the fixed column 30; the remaining 68 are halved.
    EXPECT_EQ(std::tuple(width(0), width(1), width(2)), std::tuple(34, 30, 34));

    diagram->AddToSelection(table.Get());
    // Dragging the corner by 60 makes the width 160, so each automatic column gets (160 - 2 - 30)
    // / 2 = 64 while the button is still down. The right click then takes the drag back.
    BeginDrag({200, 240}, {260, 240});
    EXPECT_EQ(width(0), 64);
    Click({260, 240}, 0, Button::Right);
    EXPECT_EQ(width(0), 34);

    // The fixed column alone is wider than the table, so nothing is left to share and the width
    // stops at 1.
    table->SetSize(20, 140);
    EXPECT_EQ(width(0), 1);
}

TEST_F(Tables, PointsFindCellsThroughScrollingSectionsAndSpans)
{
    // Cells are found from y = 122, straight below the caption, and from x = 100. Row 3 covers 188
    // to 209, so 210 is already outside. The columns end at 200, but the last is stretched to 220.
    EXPECT_EQ(CellAt({100, 121}), Point(-1, -1));
    EXPECT_EQ(CellAt({149, 122}), Point(0, 0));
    EXPECT_EQ(CellAt({150, 144}), Point(1, 1)) << "a cell begins where the one before it ends";
    EXPECT_EQ(CellAt({219, 209}), Point(1, 3)) << "the last column reaches the right edge";
    EXPECT_EQ(CellAt({219, 210}), Point(-1, -1));

    // A span of 9 from row 2 runs past the last row and is cut there. With two columns it covers
    // cell (1, 3), until that cell gets a span of its own.
    table->put_CellRowSpan(0, 2, 9);
    table->put_CellColumnSpan(0, 2, 2);
    EXPECT_EQ(CellAt({219, 209}), Point(0, 2));
    table->put_CellRowSpan(1, 3, 2);
    EXPECT_EQ(CellAt({219, 209}), Point(1, 3)) << "a cell with a span of its own is not covered";

    // From here on row 1 is the first shown, so a point's row is no longer its place on the
    // screen.
    table->put_CurrScrollRow(1);
    EXPECT_EQ(CellAt({149, 122}), Point(0, 1));

    // Collapsing row 0 hides row 1, the current scroll row, and leaves rows 0, 2 and 3 to be
    // shown. Offset headers move the cells right by 12, so column 0 runs from 112 to 161 and 111
    // hits nothing.
    table->put_HeaderRow(0, VARIANT_TRUE);
    table->put_HeaderRow(2, VARIANT_TRUE);
    table->put_RowExpanded(0, VARIANT_FALSE);
    table->put_OffsetHeaderRows(VARIANT_TRUE);
    EXPECT_EQ(CellAt({161, 122}), Point(0, 0)) << "the header stands in for the hidden current row";
    EXPECT_EQ(CellAt({111, 122}), Point(-1, -1));
    EXPECT_EQ(CellAt({112, 144}), Point(0, 2));
}

TEST_F(Tables, ASectionButtonCollapsesItsRowsInOneUndoStepAndExpandsThemAgain)
{
    // One arrow starts in the section that will collapse, the other in the section after it.
    const auto inside = Relation(table, 1, other, 0), below = Relation(table, 3, other, 0);
    table->put_HeaderRow(0, VARIANT_TRUE);
    table->put_HeaderRow(2, VARIANT_TRUE);
    // The focus frame and the selection would change pixels too, so both are kept out of the
    // pictures compared below.
    diagram->put_ShowFocusFrame(VARIANT_FALSE);
    events->Veto(evRequestSelectTable);
    const Pixels expanded = Screenshot();
    events->Clear();

    Click({110, MiddleOfShownRow(0)});
    EXPECT_EQ(events->Count(evTableSectionCollapsed), 0) << "just right of the button";
    Click({109, MiddleOfShownRow(0) + 3});
    EXPECT_EQ(events->Last(evTableSectionCollapsed).Number(1), 0);
    EXPECT_EQ(events->Count(evUndoActionRecorded), 1);
    // An arrow of a hidden row meets the table at its section's header. Rows 0, 2 and 3 stay
    // visible, so row 3 moves up to place 2.
    EXPECT_EQ(Start(inside).y, MiddleOfShownRow(0));
    EXPECT_EQ(Start(below).y, MiddleOfShownRow(2));
    const Pixels collapsed = Screenshot();
    // Repainting the whole window must give the same picture, otherwise the click left a stale
    // part behind.
    InvalidateRect(InputWindow(), nullptr, FALSE);
    EXPECT_EQ(Screenshot().DifferenceFrom(collapsed), Rect()) << "the click repainted all that changed";

    // The new row joins the collapsed section and is hidden, so nothing below it moves.
    table->InsertRow(1);
    EXPECT_EQ(Start(below).y, MiddleOfShownRow(2));
    table->DeleteRow(1);
    // Without its second header the first section reaches to the end of the table and hides row 3
    // as well, which sends that arrow to the first row.
    table->put_HeaderRow(2, VARIANT_FALSE);
    EXPECT_EQ(Start(below).y, MiddleOfShownRow(0));
    table->put_HeaderRow(2, VARIANT_TRUE);

    // A single undo has to return to the look before the click, although the table was changed
    // from code in between.
    diagram->Undo();
    EXPECT_EQ(Screenshot().DifferenceFrom(expanded), Rect());

    // The first click collapses the section again. Its event is cleared, so that what follows is
    // the second click's alone.
    Click({109, MiddleOfShownRow(0) + 3});
    events->Clear();
    Click({109, MiddleOfShownRow(0) + 3});
    EXPECT_EQ(events->Last(evTableSectionExpanded).Number(1), 0);
    EXPECT_EQ(events->Count(evTableSectionCollapsed), 0);
}

TEST_F(Tables, TheScrollerStepsOverHiddenRowsAndStopsAtTheEnds)
{
    // Both points lie at the right end of the caption, one in each scroll button.
    constexpr Point kUp{215, 105}, kDown{215, 116};
    const auto current = [&] { return Get(table, &ITableItem::get_CurrScrollRow); };
    const auto arrow = Relation(table, 0, other, 0);
    table->put_Scrollable(VARIANT_TRUE);
    table->put_HeaderRow(0, VARIANT_TRUE);
    table->put_HeaderRow(3, VARIANT_TRUE);
    table->put_RowExpanded(0, VARIANT_FALSE);
    events->Veto(evRequestSelectTable);
    events->Clear();

    // Up does nothing at the first row. Down goes from 0 straight to 3, as rows 1 and 2 are
    // collapsed, and the next click finds no further row. So three clicks leave one undo step.
    Click(kUp);
    Click(kDown);
    Click(kDown);
    EXPECT_EQ(current(), 3);
    EXPECT_EQ(events->Count(evUndoActionRecorded), 1);
    // The middle of the caption is 100 + 22 / 2 = 111.
    EXPECT_EQ(Start(arrow).y, 111) << "a row that is scrolled away meets its arrows at the caption";

    diagram->Undo();
    EXPECT_EQ(current(), 0);
    // Row 4 is one past the end. Once the table is cut to two rows, the scroll row has to come
    // back to the last one, 1.
    table->put_CurrScrollRow(3);
    table->put_CurrScrollRow(4);
    table->put_RowsCount(2);
    EXPECT_EQ(current(), 1);
}

TEST_F(Tables, LinkStyleDecidesBetweenARowAndTheWholeTable)
{
    constexpr Point kCaption{160, 110}, kThirdRow{160, 178};
    // A row of -1 stands for the whole table. With tlsRows the caption gives row 0, as an arrow
    // must then end at some row.
    const std::tuple<ETableLinkStyle, Point, long> cases[] = {{tlsRows, kThirdRow, 2},
                                                              {tlsRows, kCaption, 0},
                                                              {tlsBoth, kThirdRow, 2},
                                                              {tlsBoth, kCaption, -1},
                                                              {tlsTable, kThirdRow, -1}};
    for (const auto& [style, point, row] : cases)
    {
        table->put_LinkStyle(style);
        const auto arrow = DrawArrowTo(point);
        EXPECT_EQ(Get(arrow, &IArrowItem::get_DestIndex), row) << style << " at y " << point.y;
        // Each case starts with a table that no earlier arrow touches.
        diagram->DeleteItem(arrow.Get());
    }

    // With row links alone and no rows there is nothing to link to, so no arrow is made.
    table->put_LinkStyle(tlsRows);
    table->put_RowsCount(0);
    EXPECT_FALSE(DrawArrowTo(kCaption));
}

TEST_F(Tables, EndsSnapToTheAnchorsOfTheirRowOrElseOfTheNearest)
{
    // Only row 3 has anchors, so an arrow dropped on row 1 goes there, and its row index has to
    // follow.
    table->put_RowAnchorPattern(3, Pattern(100, 50).Get());
    auto arrow = DrawArrowTo({160, MiddleOfShownRow(1)});
    EXPECT_EQ(Points(arrow).back(), Point(220, MiddleOfShownRow(3)));
    EXPECT_EQ(Get(arrow, &IArrowItem::get_DestIndex), 3);

    // Index -1 sets a pattern for the table's rows that row 1, which has none of its own, uses.
    // The anchor sits at the left edge of column 1, at 101 + 50 = 151, although the drop was in
    // column 0.
    table->put_RowAnchorPattern(-1, Pattern(0, 50, 1).Get());
    arrow = DrawArrowTo({110, MiddleOfShownRow(1)});
    EXPECT_EQ(Points(arrow).back(), Point(151, MiddleOfShownRow(1))) << "in the cell of the point's column";

    // There is no column 7, so the anchor falls back on the left edge of the whole row, x = 100.
    table->put_RowAnchorPattern(-1, Pattern(0, 50, 7).Get());
    arrow = DrawArrowTo({110, MiddleOfShownRow(2)});
    EXPECT_EQ(Points(arrow).back(), Point(100, MiddleOfShownRow(2))) << "in the row, for want of that column";
}

TEST_F(Tables, RelationsAreListedChangedAndBrokenOneAtATime)
{
    // Counts one entry for each relation, not for each table: two arrows from the same table give
    // 2.
    const auto related = [&] {
        return Get(Get(other, &ITableItem::GetRelatedTables, 0, rlOneToMany), &ITables::get_count);
    };
    Relation(table, 1, other, 0);
    const auto second = Relation(table, 2, other, 0);
    EXPECT_EQ(related(), 2);

    events->Clear();
    // Both arrows fit the request, but a single call breaks the first and leaves the other.
    other->BreakRelation(0, rlOneToMany, table.Get());
    EXPECT_EQ(std::tuple(ArrowsFrom(1), ArrowsFrom(2), related()), std::tuple(0, 1, 1));
    EXPECT_EQ(events->Count(evUndoActionRecorded), 1);
    diagram->Undo();
    EXPECT_EQ(ArrowsFrom(1), 1);

    // The arrow moves from row 2 to row 3 and stays the same object, so `second` can still be
    // asked after the undo.
    table->ChangeRelation(second.Get(), 3, rlManyToOne);
    EXPECT_EQ(std::tuple(ArrowsFrom(2), ArrowsFrom(3), Start(second).y), std::tuple(0, 1, MiddleOfShownRow(3)));
    diagram->Undo();
    EXPECT_EQ(std::tuple(ArrowsFrom(2), ArrowsFrom(3), Start(second).y), std::tuple(1, 0, MiddleOfShownRow(2)));
}

TEST_F(Tables, UndoingAnEditKeepsTheArrowsAndPatternsOfTheRows)
{
    const auto pattern = Pattern(0, 0);
    const auto arrow = Relation(table, 2, other, 0);
    // Text, pattern and arrow all belong to rows, but only the text was edited. Undo must restore
    // it without replacing the pattern object or cutting the arrow loose.
    table->put_RowAnchorPattern(1, pattern.Get());
    table->put_AllowInplaceEdit(VARIANT_TRUE);
    table->BeginInplaceEdit(1, 0);
    Type(L"x");
    table->EndInplaceEdit(VARIANT_TRUE);
    EXPECT_EQ(Texts(table), L".x/../../../");

    diagram->Undo();
    EXPECT_EQ(Texts(table), L"../../../../");
    EXPECT_TRUE(Same(Get(table, &ITableItem::get_RowAnchorPattern, 1), pattern));
    // An arrow that was still drawn but no longer attached would stay behind here.
    table->MoveTo(100, 200);
    EXPECT_EQ(Start(arrow).y, MiddleOfShownRow(2) + 100);
}

TEST_F(Tables, AnArrowOfARowThatUndoTakesAwayMovesToTheTable)
{
    // The arrow is attached to row 4, which exists only inside this undo record. Taking the row
    // back leaves the arrow alive, so it is moved to the table as a whole and its row becomes -1.
    table->BeginUndoRecord();
    table->AddRow();
    const auto arrow = Relation(table, 4, other, 0);
    table->EndUndoRecord();
    diagram->Undo();
    EXPECT_EQ(Get(table, &ITableItem::get_RowsCount), 4);
    EXPECT_EQ(OriginRow(arrow), -1);
    EXPECT_EQ(Get(Get(table, &ITableItem::get_OutgoingArrows), &IArrows::get_count), 1);
}

TEST_F(Tables, AChangeOfTheGridCancelsTheEditOfACell)
{
    table->BeginInplaceEdit(1, 3);
    Type(L"x");
    // The edited cell moves to column 0. Writing the text to its old position would hit the wrong
    // place, so the edit is dropped and the later request to keep it writes nothing.
    table->DeleteColumn(0);
    table->EndInplaceEdit(VARIANT_TRUE);
    EXPECT_EQ(Texts(table), L"././././");
}

TEST_F(Tables, ACloneAndAnUndoneDeletionLookLikeTheOriginal)
{
    // Sets as many features as possible away from their defaults, so that one forgotten by the
    // copy or by the undo shows up as a different pixel.
    diagram->put_ShowShadows(VARIANT_FALSE);
    Letter();
    table->put_Caption(Bstr(L"<b>Bold</b> caption"));
    table->put_CaptionStyle(tsFitPolyCenter);
    table->put_EnableStyledText(VARIANT_TRUE);
    table->put_CaptionFillColor(kBlue);
    table->put_Style(tsRoundRect);
    table->put_Scrollable(VARIANT_TRUE);
    table->put_CellFillColor(0, 3, kRed);
    table->put_CellTextColor(1, 1, kBlue);
    table->put_CellColumnSpan(0, 3, 2);
    table->put_CellVariantTag(1, 2, Variant(7));
    table->put_HeaderRow(1, VARIANT_TRUE);
    table->put_HeaderRow(3, VARIANT_TRUE);
    table->put_RowExpanded(1, VARIANT_FALSE);
    table->put_OffsetHeaderRows(VARIANT_TRUE);
    table->put_CurrScrollRow(1);
    const Pixels original = Render();

    const auto clone = Get(table, &ITableItem::Clone);
    // The clone stands exactly where the original does, so only one of them may be visible in each
    // picture.
    clone->put_Visible(VARIANT_FALSE);
    diagram->DeleteItem(table.Get());
    clone->put_Visible(VARIANT_TRUE);
    EXPECT_EQ(Render().DifferenceFrom(original), Rect());
    // The tag is never drawn, so the pictures say nothing about it.
    EXPECT_EQ(Get(clone, &ITableItem::get_CellVariantTag, 1, 2).lVal, 7);

    clone->put_Visible(VARIANT_FALSE);
    diagram->Undo();
    EXPECT_EQ(Render().DifferenceFrom(original), Rect());
}

TEST_F(Tables, OnlyWholeRowsAreDrawnAndSpansAreCutAtTheCaption)
{
    // Without borders the fill reaches the cell's edges: 101 + 50 = 151 across and 123 + 3 * 22 =
    // 189 down.
    table->put_CellBorders(cbNone);
    table->put_CellFillColor(0, 0, kRed);
    table->put_CellRowSpan(0, 0, 3);
    table->put_CellFillColor(0, 1, kBlue);
    EXPECT_EQ(Render().BoundsOf(kRed), Rect(101, 123, 151, 189));
    EXPECT_EQ(Render().Count(kBlue), 0) << "a covered cell";

    // Two of the three spanned rows are scrolled away, which leaves one row's height, 123 to 145.
    table->put_CurrScrollRow(2);
    EXPECT_EQ(Render().BoundsOf(kRed), Rect(101, 123, 151, 145));

    // Row 3 is now second from the top and ends 22 + 2 * 22 = 66 below the table's top. One unit
    // less height and the row no longer fits whole, so it is left out.
    table->put_CellFillColor(1, 3, kBlue);
    table->SetSize(120, 66);
    EXPECT_GT(Render().Count(kBlue), 0);
    table->SetSize(120, 65);
    EXPECT_EQ(Render().Count(kBlue), 0);
}

TEST_F(Tables, TheCaptionStaysInsideRoundCornersAtAnyZoom)
{
    table->put_Style(tsRoundRect);
    table->put_CaptionFillColor(kRed);
    table->MoveTo(0, 0);
    // At ten times the size, the first 10 by 10 pixels are one unit of the corner, so a caption
    // that ignored the rounding would show there.
    diagram->put_ZoomFactor(1000);
    const Pixels pixels = Render();
    EXPECT_EQ(pixels.Count(kRed, {0, 0, 10, 10}), 0);
    EXPECT_EQ(pixels.At({50, 50}), kRed);
}

TEST_F(Tables, ACellIsMeasuredAndDrawnInItsOwnFont)
{
    // A currency value counts in ten-thousandths, so 300000 is a font of 30 points.
    FONTDESC description{sizeof description, const_cast<LPOLESTR>(L"Arial"), {.int64 = 300000}, FW_BOLD};
    ComPtr<IFontDisp> font;
    ThrowIfFailed(OleCreateFontIndirect(&description, IID_IFontDisp, &font));
    for (const long row : {0, 1})
        table->SetText(0, row, Bstr(L"H"));
    table->put_CellTextColor(0, 0, kRed);
    table->put_CellTextColor(0, 1, kBlue);
    table->put_CellFont(0, 1, font.Get());
    // The cells have to fit their text first, or the large letter would be cut to its row's height
    // and measure too small.
    table->ResizeToFitText(VARIANT_FALSE);
    const Pixels pixels = Render();
    EXPECT_LT(pixels.BoundsOf(kRed).Height(), 15);
    EXPECT_GT(pixels.BoundsOf(kBlue).Height(), 25);
}

TEST_F(Tables, CustomHandlesAreDrawnAndFoundByTheHost)
{
    table->put_SelStyle(sstCustom);
    diagram->AddToSelection(table.Get());
    Render();
    EXPECT_TRUE(Same(events->Last(evDrawSelHandles).Object(1), table));

    // The host claims the handle wherever the mouse goes down. The press in the middle of the
    // table therefore pulls its lower right corner instead of moving it.
    constexpr long kBottomRightHandle = 2;
    events->On(evHitTestSelHandles, [](const Event& event) { event.Answer(kBottomRightHandle); });
    Drag({150, 150}, {300, 300});
    EXPECT_EQ(Bounds(table), Rect(100, 100, 300, 300));
}

TEST_F(Tables, PicturesAreClippedToTheirCellsSizeTheTableAndSurviveUndo)
{
    table->put_CellBorders(cbNone);
    // The picture is larger than its cell of 50 by 22, so red may fill the cell and go no further.
    // The table's own picture, 150 by 96, sets the new size and shows beyond the cells.
    table->put_CellPicture(0, 1, ScreenPicture({80, 80}, kRed).Get());
    table->put_Picture(ScreenPicture({150, 96}, kBlue).Get());
    table->FitSizeToPicture();
    EXPECT_EQ(Bounds(table), Rect(100, 100, 250, 196));
    const Pixels drawn = Render();
    EXPECT_EQ(drawn.BoundsOf(kRed), Rect(101, 145, 151, 167));
    EXPECT_EQ(drawn.At({240, 190}), kBlue);

    diagram->DeleteItem(table.Get());
    diagram->Undo();
    EXPECT_EQ(Render().DifferenceFrom(drawn), Rect());
}

TEST_F(Tables, ACaptionBelowIsRepaintedWithTheTable)
{
    table->put_Caption(Bstr(L"HHH"));
    table->put_CaptionColor(kRed);
    // The caption is drawn under the table's bottom edge at 240, outside its rectangle. Hiding the
    // table must clear that part of the window as well.
    table->put_CaptionStyle(tsBelow);
    EXPECT_GT(Screenshot().BoundsOf(kRed).top, 240);
    table->put_Visible(VARIANT_FALSE);
    EXPECT_EQ(Screenshot().Count(kRed), 0);
}

TEST_F(Tables, AHostsScrollPictureSetsTheWidthOfTheButtons)
{
    Get(diagram, &IDiagrex::get_ButtonImages)->put_Scroll(ScreenPicture({30, 10}, kRed).Get());
    table->put_Scrollable(VARIANT_TRUE);
    const Pixels drawn = Render();
    EXPECT_EQ(drawn.BoundsOf(kRed).Width(), 29) << "the frame covers the last column";
    EXPECT_EQ(drawn.At({195, 103}), RGB(100, 100, 100));
    EXPECT_EQ(drawn.At({195, 119}), RGB(200, 200, 200));
    // The buttons are as wide as the picture, so they begin at 220 - 30 = 190 and this click near
    // the left end still scrolls.
    Click({191, 116});
    EXPECT_EQ(Get(table, &ITableItem::get_CurrScrollRow), 1);
}

TEST_F(Tables, ALongTableShowsTheRowsThatReachIntoTheView)
{
    table->put_CellBorders(cbNone);
    table->put_RowsCount(2000);
    table->SetSize(120, 44100);
    // The view begins at the top of row 1000. The red cell starts ten rows above it and spans rows
    // 990 to 1009, so it must be drawn although its own first row is out of sight.
    table->put_CellRowSpan(0, 990, 20);
    table->put_CellFillColor(0, 990, kRed);
    table->put_CellFillColor(1, 1010, kBlue);
    diagram->SetDocSize(0, 0, 1000, 45000);
    diagram->put_ZoomFactor(200);
    diagram->ScrollTo(0, 123 + 22 * 1000);
    for (const EGraphicsEngine engine : {geClassic, geGdiPlus})
    {
        UseEngine(engine);
        const Pixels view = Screenshot();
        // At double size pixel 10 is 5 units down, in row 1000, and pixel 450 is 225 units down,
        // in row 1010.
        EXPECT_EQ(view.At({250, 10}), kRed) << engine;
        EXPECT_EQ(view.At({350, 450}), kBlue) << engine;
    }
}

TEST_F(Tables, FittedTextFollowsTheWidthOfItsCell)
{
    table->SetRowHeight(0, 90);
    table->SetTextStyle(0, 0, tsFitPolyTop);
    table->SetText(0, 0, Bstr(L"Hill Hill Hill"));
    table->put_CellTextColor(0, 0, kRed);
    const Rect narrow = Render().BoundsOf(kRed);
    // More width lets more words stand on a line, so the text gets wider and needs fewer lines.
    table->SetColWidth(0, 110);
    const Rect wide = Render().BoundsOf(kRed);
    EXPECT_GT(wide.Width(), narrow.Width());
    EXPECT_LT(wide.Height(), narrow.Height());
    // A header row adds a section button, so its drawing is part of the leak count too.
    table->put_HeaderRow(1, VARIANT_TRUE);
    EXPECT_EQ(LeakedGdiObjects([&] { Render(); }), 0);
}

TEST_F(Tables, TheHostDrawsWhatCustomDrawLeavesToIt)
{
    // The second argument tells the shadow from the table.
    const auto passes = [&](ECustomDraw mode) {
        // The point lies below the last row, which ends at 211, and still inside the table. It has
        // the table's fill colour only if the control drew the table itself.
        table->put_CustomDraw(mode);
        events->Clear();
        const bool drawn = Render().At({110, 230}) == Get(table, &ITableItem::get_FillColor);
        std::string asked = drawn ? "drawn" : "blank";
        for (const Event& event : events->All())
            if (event.id == evDrawTable)
                asked += event.Number(2) ? " shadow" : " table";
        return asked;
    };
    EXPECT_EQ(passes(cdAdditional), "drawn table");
    EXPECT_EQ(passes(cdShadowOnly), "drawn shadow");
    EXPECT_EQ(passes(cdFull), "blank shadow table");
}

TEST_F(Tables, ResizingToTheTextFitsEachColumnAndRowToItsLargestCell)
{
    // Measures in the diagram's font, which the cells use here, so the expected sizes do not
    // depend on the machine's fonts.
    const auto measure = [&](const wchar_t* text) {
        Size size;
        diagram->MeasureString(Bstr(text), Get(diagram, &IDiagrex::get_Font).Get(), &size.cx, &size.cy);
        return size;
    };
    const auto width = [&](long column) { return Get(table, &ITableItem::GetColWidth, column); };
    const auto height = [&](long row) { return Get(table, &ITableItem::GetRowHeight, row); };
    table->put_RowsCount(2);
    table->put_PenWidth(2);
    table->SetText(0, 0, Bstr(L"i"));
    table->SetText(0, 1, Bstr(L"The widest text"));
    table->SetText(1, 0, Bstr(L"two\r\nlines"));
    table->put_Caption(Bstr(L"A caption that is wider than all of the columns"));

    // TRUE leaves the caption out, so the columns alone set the width even though the caption is
    // longer.
    table->ResizeToFitText(VARIANT_TRUE);
    EXPECT_EQ(width(0), measure(L"The widest text").cx + 11);
    // Row 0 has a cell of two lines and row 1 has one line. The margins cancel out, and one line's
    // height remains.
    EXPECT_EQ(height(0) - height(1), measure(L"i").cy);
    EXPECT_EQ(Bounds(table), RectFromXYWH(100, 100, width(0) + width(1), 3 + 22 + height(0) + height(1)));

    table->put_HeaderRow(0, VARIANT_TRUE);
    table->put_OffsetHeaderRows(VARIANT_TRUE);
    table->ResizeToFitText(VARIANT_TRUE);
    EXPECT_EQ(Bounds(table).Width(), 12 + width(0) + width(1));

    // FALSE lets the caption count, and it now sets both the width and its own height.
    table->ResizeToFitText(VARIANT_FALSE);
    const Size caption = measure(L"A caption that is wider than all of the columns");
    EXPECT_EQ(Bounds(table).Width(), caption.cx + 8);
    EXPECT_EQ(Get(table, &ITableItem::get_CaptionHeight), caption.cy + 8);
}

TEST_F(Tables, AreDrawnAndDraggedByTheCaptionWithTheMouse)
{
    diagram->put_Behavior(bhCreateTable);
    // Dragged from the lower right to the upper left; the rectangle must come out with its corners
    // in order.
    Drag({380, 400}, {260, 300});
    const auto drawn = events->Last(evTableCreated).Object<ITableItem>();
    EXPECT_EQ(Bounds(drawn), Rect(260, 300, 380, 400));

    const auto arrow = Relation(table, 1, other, 0);
    diagram->put_Behavior(bhModify);
    diagram->AddToSelection(table.Get());
    // The press is in the caption, so the table moves by (10, 50) with its size unchanged and
    // takes the arrow along.
    Drag({160, 112}, {170, 162});
    EXPECT_EQ(Bounds(table), Rect(110, 150, 230, 290));
    EXPECT_EQ(Start(arrow), Point(230, MiddleOfShownRow(1) + 50));
    EXPECT_TRUE(Same(events->Last(evObjectModified).Object(), table));
}

TEST_F(Tables, SurviveExtremeMeasures)
{
    Letter();
    Relation(table, 3, other, 0);
    table->put_Scrollable(VARIANT_TRUE);
    table->put_HeaderRow(1, VARIANT_TRUE);
    table->put_CellRowSpan(0, 0, SHRT_MAX);
    table->SetTextStyle(1, 0, tsFitPolyCenter);
    // Sums of these measures pass the range of a long. Drawing, finding a cell and fitting must
    // still return; the caption's height is a short, hence its own limits.
    for (const long extreme : {LONG_MAX, LONG_MIN})
    {
        table->SetRowHeight(0, LONG_MAX);
        table->SetColWidth(0, LONG_MAX);
        table->put_PenWidth(extreme);
        table->put_CaptionHeight(extreme < 0 ? SHRT_MIN : SHRT_MAX);
        table->SetRect(100, 100, extreme, extreme);
        Render();
        EXPECT_EQ(CellAt({LONG_MAX, LONG_MIN}), Point(-1, -1));
        // Fitting also brings the rows and columns back from their extremes before the next round
        // sets them again.
        EXPECT_EQ(table->ResizeToFitText(VARIANT_FALSE), S_OK);
        Render();
    }
}
}  // namespace
