// Changing the rows and columns of a table, and sizing it to its content.
#include "nodes/table.h"

#include "geometry/units.h"
#include "graphics/text_measurer.h"
#include "links/arrow.h"
#include "model/document.h"
#include "model/settings.h"

// Makes a change that moves the rows from `firstRow` on, and lets their arrows follow.
template <class Change>
void CTable::ChangeRows(long firstRow, Change change)
{
    // The first shown row is read before the change, because the change can alter the scroll row,
    // the row count or which rows are hidden.
    const long firstShown = GetFirstShownRow();
    change();
    ClampScrollRow();
    // While the first shown row stays the same, rows above `firstRow` keep their places and only
    // the later ones need an update. Once it differs, the rows on view have all shifted, so the
    // update starts from row 0.
    UpdateRowArrows(GetFirstShownRow() == firstShown ? firstRow : 0);
}

// An empty table gets an upper limit of 0 rather than -1, since std::clamp needs limits that are
// in order.
void CTable::ClampScrollRow() { CurrScrollRow = std::clamp(CurrScrollRow, 0L, std::max(RowsCount() - 1, 0L)); }

// In the four changes of the grid, a sink may have made the table smaller by the time the edit is cancelled or the
// arrows are deleted.

void CTable::InsertRows(long position, long count)
{
    const Pin pin(*this);
    document.CancelInplaceEdit(*this);
    // Limited only after the edit is cancelled, so that it fits the rows present by then. A
    // position past the end appends.
    position = std::min(position, RowsCount());
    ChangeRows(position, [&] {
        grid.InsertRows(position, count, RowHeight);
        // With `linkedRowsEnd` at 5, inserting 2 rows at 3 moves it to 7, while inserting them at
        // 5 leaves it at 5.
        if (position < linkedRowsEnd)
            linkedRowsEnd += count;
        RenumberRowLinks(position);
    });
}

void CTable::DeleteRows(long position, long count)
{
    const Pin pin(*this);
    if (UndoAction* undo = GetOpenUndoAction())
        undo->clearsHistory = true;
    // An entry can turn null while the loop runs, as deleting one arrow may have further effects,
    // so each is tested just before use.
    for (const auto& arrow : GetArrowsOfRows(position, position + count))
        if (arrow)
            document.DeleteItem(*arrow, DeleteUndo::None);
    document.CancelInplaceEdit(*this);

    position = std::min(position, RowsCount());
    // Depends on the limited position: with 10 rows, a request for 5 rows from row 8 becomes 2.
    count = std::min(count, RowsCount() - position);
    // Done while the rows still exist under their old numbers; the change below removes them and
    // renumbers the rest.
    MoveRowLinksToTable(position, position + count);
    ChangeRows(position, [&] {
        // The lower limit covers a deletion that reaches past the linked rows: with
        // `linkedRowsEnd` at 5, deleting 4 rows from row 3 gives 3, not 1.
        if (position < linkedRowsEnd)
            linkedRowsEnd = std::max(position, linkedRowsEnd - count);
        grid.DeleteRows(position, count);
        RenumberRowLinks(position);
    });
}

void CTable::InsertColumns(long position, long count)
{
    const Pin pin(*this);
    document.CancelInplaceEdit(*this);
    grid.InsertColumns(std::min(position, ColumnsCount()), count, ColumnWidth);
}

void CTable::DeleteColumns(long position, long count)
{
    const Pin pin(*this);
    document.CancelInplaceEdit(*this);
    position = std::min(position, ColumnsCount());
    grid.DeleteColumns(position, std::min(count, ColumnsCount() - position));
}

// Grows and shrinks at the end of the table. An equal count does nothing, so it does not even
// cancel an edit in progress.
void CTable::SetRowsCount(long count)
{
    if (count > RowsCount())
        InsertRows(RowsCount(), count - RowsCount());
    else if (count < RowsCount())
        DeleteRows(count, RowsCount() - count);
}

void CTable::SetColumnsCount(long count)
{
    if (count > ColumnsCount())
        InsertColumns(ColumnsCount(), count - ColumnsCount());
    else if (count < ColumnsCount())
        DeleteColumns(count, ColumnsCount() - count);
}

// The grid keeps the row objects that fit the new count, along with their arrow lists, so only
// links from `rowCount` on are moved, and that before the grid drops those rows.
void CTable::ResetGrid(long columnCount, long rowCount)
{
    document.CancelInplaceEdit(*this);
    MoveRowLinksToTable(rowCount, RowsCount());
    linkedRowsEnd = std::min(linkedRowsEnd, rowCount);
    grid.Reset(columnCount, rowCount, ColumnWidth, RowHeight);
    ClampScrollRow();
}

void CTable::SetColumnWidth(long column, long width)
{
    grid.SetColumn(column, {width, grid.Column(column).ColumnStyle});
}

// Setting the type a column already has returns early and leaves the widths as they are. A real
// change shares out the table's width again, which must follow the new type being stored.
void CTable::SetColumnType(long column, EColumnType type)
{
    if (type == grid.Column(column).ColumnStyle)
        return;
    grid.SetColumn(column, {grid.Column(column).Width, type});
    grid.DistributeColumnWidths(GetWidth());
}

// The grid stores both spans together, so the row span is read back from the cell and passed on
// unchanged.
void CTable::SetColumnSpan(long column, long row, short span)
{
    grid.SetSpans({column, row}, span, grid.Cell({column, row}).RowSpan());
}

void CTable::SetRowSpan(long column, long row, short span)
{
    grid.SetSpans({column, row}, grid.Cell({column, row}).ColumnSpan(), span);
}

void CTable::SetCaptionHeight(short height)
{
    ChangeRows(0, [&] { CaptionHeight = height; });
}

void CTable::SetRowHeight(long row, long height)
{
    ChangeRows(row, [&] { grid.SetRowHeight(row, height); });
}

// Making a row a header, or an ordinary row again, changes the section that the rows below belong
// to, so they may appear or vanish.
void CTable::SetHeaderRow(long row, bool header)
{
    ChangeRows(row, [&] { grid.SetHeaderRow(row, header); });
}

// Changes the state without an undo record and ignores a row that does not exist; SetRowExpanded
// adds the record and the modified mark.
void CTable::ApplyRowExpanded(long row, bool expanded)
{
    if (grid.HasRow(row))
        ChangeRows(row, [&] { grid.SetRowExpanded(row, expanded); });
}

void CTable::SetRowExpanded(long row, bool expanded)
{
    const Pin pin(*this);
    UndoRecord undo = document.UndoRecorder().BeginRowExpand(*this, row);
    ApplyRowExpanded(row, expanded);
    document.SetModified();
    undo.Commit();
}

// A row inside a collapsed section is stored as given; GetFirstShownRow turns it into the
// section's header when places are worked out.
void CTable::SetCurrScrollRow(long row)
{
    if (grid.HasRow(row))
        ChangeRows(0, [&] { CurrScrollRow = row; });
}

Size CTable::MeasureCaption(TextMeasurer& measurer) const
{
    constexpr float kScrollerMillimeters = 3;
    constexpr float kMarginPixels = 4;
    const EUnit unit = GetSettings().MeasureUnit;
    const Size text = measurer.MeasureStringSize(Caption);
    const float scroller = IsScrollable() ? kScrollerMillimeters * UnitsPerMillimeter(unit) : 0;
    // Applied to both width and height: with one unit per pixel and a frame of 1, it is 2 + 4 = 6.
    const float margin = 2.0f * GetFrameThickness() + kMarginPixels * UnitsPerPixel(unit);
    return {Truncate(text.cx + scroller + margin), Truncate(text.cy + margin)};
}

// Takes each column's width and each row's height from the largest padded text measured in it,
// then sets the bounds from the sums. The top left corner stays where it is.
void CTable::ResizeToFitText(CaptionFit caption)
{
    if (!grid.HasCells())
        return;
    // Called before the bounds change, so that the area the table covers now is repainted as well.
    Invalidate();

    constexpr float kPaddingMillimeters = 2.5f;
    const EUnit unit = GetSettings().MeasureUnit;
    const float padding = kPaddingMillimeters * UnitsPerMillimeter(unit) + PenWidth;
    TextMeasurer measurer = document.CreateTextMeasurer(Font.Get());
    std::vector<long> widths(ColumnsCount()), heights(RowsCount());
    grid.ForEachCell([&](CellPosition at) {
        const CCell& cell = grid.Cell(at);
        const Size text = cell.Font
                              ? document.CreateTextMeasurer(cell.Font.Get()).MeasureTextInRect(cell.Text, DT_WORDBREAK)
                              : measurer.MeasureTextInRect(cell.Text, DT_WORDBREAK);
        widths[at.column] = std::max(widths[at.column], Truncate(text.cx + padding));
        heights[at.row] = std::max(heights[at.row], Truncate(text.cy + padding));
    });

    // Hidden rows count too, so the table is large enough when their sections are expanded.
    long height = 0;
    for (long row = 0; row < RowsCount(); ++row)
    {
        // Goes straight to the grid, as ChangeRows would update the arrows once for every row.
        grid.SetRowHeight(row, heights[row]);
        height = Add(height, heights[row]);
    }
    for (long column = 0; column < ColumnsCount(); ++column)
        SetColumnWidth(column, widths[column]);
    long width = Saturate(grid.WidthBefore(ColumnsCount()) + Truncate(GetHeaderIndent()));
    if (caption == CaptionFit::Include)
    {
        const Size needed = MeasureCaption(measurer);
        // The caption height is a short, so a larger measured height is cut to SHRT_MAX before the
        // cast.
        CaptionHeight = static_cast<short>(std::min<long>(needed.cy, SHRT_MAX));
        width = std::max(width, needed.cx);
    }
    // The sum starts from a double, which keeps large heights from overflowing integer arithmetic
    // before the final conversion.
    height = Truncate(double{UnitsPerPixel(unit)} + CaptionHeight + GetFrameThickness() + height);
    bounds = RectFromXYWH(bounds.left, bounds.top, width, height);
    NoteBoundsChange();
    FollowBounds(GetOpenUndoAction());
}

// A picture size of zero leaves the table's bounds untouched.
void CTable::FitSizeToPicture()
{
    const Size pixels = PicturePixelSize(Picture.Get());
    if (pixels == Size())
        return;
    const Size size = ConvertSizeToDoc(pixels);
    bounds = RectFromXYWH(bounds.left, bounds.top, size.cx, size.cy);
    NoteBoundsChange();
    OnBoundsChanged();
    FollowBounds(GetOpenUndoAction());
}
