// Where the caption, the rows and the cells of a table lie, and what lies under a point.
#include "nodes/table.h"

#include "geometry/units.h"
#include "model/document.h"
#include "model/events.h"
#include "model/settings.h"
#include "nodes/table_scroller.h"

#include <ranges>

// If the scroll row lies in a collapsed section, its header is the answer. An empty table gives 0,
// which HeightBefore accepts without touching any row.
long CTable::GetFirstShownRow() const { return grid.HasRow(CurrScrollRow) ? grid.ShownRow(CurrScrollRow) : 0; }

float CTable::GetHeaderIndent() const
{
    return OffsetHeaderRows && grid.HasHeaderRows() ? RowExpanderSize(GetSettings().MeasureUnit) : 0;
}

// Rows and columns are drawn one unit further down and right than the point tests take them to be.
long CTable::GetBodyTop() const { return Add(GetBoundingRect().top, CaptionHeight + 1); }

// Above the body for a row that is scrolled away.
long CTable::GetRowTop(long row) const
{
    // With a body top of 121, rows 18 high and row 2 shown first, row 4 starts at 121 + 72 - 36 =
    // 157. Passing RowsCount() gives the end of the last row.
    return Saturate(GetBodyTop() + grid.HeightBefore(row) - grid.HeightBefore(GetFirstShownRow()));
}

// Also takes ColumnsCount(), which gives the right edge of the last column; GetCellRects relies on
// this for blocks that end there.
long CTable::GetColumnLeft(long column) const
{
    return Saturate(grid.WidthBefore(column) + GetBoundingRect().left + 1 + Truncate(GetHeaderIndent()));
}

Rect CTable::GetCaptionRect() const
{
    const Rect table = GetBoundingRect();
    return {table.left, table.top, table.right, Add(table.top, CaptionHeight)};
}

Rect CTable::GetCaptionTextRect() const
{
    const long pen = GetFrameThickness();
    Rect rect = GetCaptionRect();
    // The bottom is moved down by the frame first, so that the shrinking below, which takes off
    // the frame on each side, leaves just the two-pixel gap there.
    rect.bottom = Add(rect.bottom, pen);
    rect = rect.Inflated(-Truncate(pen + TwoPixelsInUnits(GetSettings().MeasureUnit)));
    if (IsScrollable())
        rect.right = Truncate(rect.right - double{CScroller::ButtonWidth(document)});
    return rect;
}

Rect CTable::GetRowRect(long row) const
{
    const Rect table = GetBoundingRect();
    // This test must come before ShownRow, which would read past the end of the rows. A missing
    // row stands for the whole table.
    if (RowsCount() == 0 || row >= RowsCount())
        return table;
    // A row that is scrolled away stands at the caption, so whatever is attached to it still has a
    // place on the table.
    if (row < GetFirstShownRow())
        return GetCaptionRect();
    // A row hidden in a collapsed section takes the rectangle of its header.
    const long shown = grid.ShownRow(row);
    const long top = GetRowTop(shown);
    return {table.left, top, table.right, Add(top, grid.Row(shown).Height())};
}

Point CTable::GetRowCenter(long row) const
{
    const Point center = GetRowRect(row).Center();
    // A row that lies below the visible part of the table is held one unit above the bottom edge.
    return {center.x, std::min(center.y, Subtract(GetBoundingRect().bottom, 1))};
}

// Picks the left side when `p1` lies to the right of `p2`, otherwise the right side, also when
// both have the same x.
Point CTable::GetRowSidePoint(long row, Point p1, Point p2) const
{
    const Rect table = GetBoundingRect();
    return {p1.x > p2.x ? table.left : table.right, GetRowCenter(row).y};
}

// Gives two rectangles that differ only at the right: the first is fitted to the table's edge,
// where the last column is stretched or cut to reach it, and the second keeps the full column
// widths.
CTable::CellRects CTable::GetCellRects(CellPosition at) const
{
    const long tableRight = GetBoundingRect().right;
    const CellPosition end = grid.BlockEnd(at);
    const long left = GetColumnLeft(at.column);
    const long right = GetColumnLeft(end.column);
    const bool isLast = end.column == ColumnsCount();

    if (!grid.Cell(at).IsSpanning())
    {
        const Rect row = GetRowRect(at.row);
        return {{left, row.top, isLast ? tableRight : std::min(right, tableRight), row.bottom},
                {left, row.top, right, row.bottom}};
    }
    const long firstRow = grid.ShownRow(at.row);
    const long top = GetRowTop(firstRow);
    // The block keeps its number of rows, counted from the shown row: a block of 2 rows at a shown
    // row 3 ends at the top of row 5. As the shown row is never below `at.row`, the index stays
    // within RowsCount().
    const long bottom = GetRowTop(firstRow + end.row - at.row);
    return {{left, top, isLast || right > tableRight ? Add(tableRight, 1) : right, bottom}, {left, top, right, bottom}};
}

Rect CTable::GetCellBounds(long column, long row) const
{
    return grid.HasColumn(column) && grid.HasRow(row) ? GetCellRects({column, row}).bounds : Rect();
}

Rect CTable::GetCellRect(long column, long row) const
{
    Rect body = GetBoundingRect();
    body.top = GetBodyTop();
    // Cuts off what is scrolled under the caption. A plain cell of a scrolled-away row has the
    // caption's top and bottom, which end one unit above the body, so nothing of it remains.
    return IntersectRects(GetCellBounds(column, row), body);
}

long CTable::FindRowAt(long y) const
{
    const int64_t depth = int64_t{y} - GetCaptionRect().bottom;
    if (depth < 0)
        return kNoRow;

    // A hidden row has no height, so it is never the first that ends below the point.
    const int64_t place = grid.HeightBefore(GetFirstShownRow()) + depth;
    const auto rows = std::views::iota(GetFirstShownRow(), RowsCount());
    // A binary search, which works because the heights add up from row to row. With rows 18 high,
    // row 2 first and a depth of 20, the place is 56: row 2 ends at 54 and row 3 at 72, so row 3
    // is found.
    const auto found =
        std::ranges::partition_point(rows, [&](long row) { return grid.HeightBefore(row + 1) <= place; });
    return found == rows.end() ? kNoRow : *found;
}

// Only y decides the row. When no row lies there, a table that links both ways answers with
// itself, and one that links by rows falls back to row 0.
long CTable::RowFromPoint(Point point) const
{
    if (LinkStyle == tlsTable || RowsCount() == 0)
        return kWholeTable;
    if (LinkStyle == tlsBoth && AnchorPattern && tableSnapPoint == point)
        return kWholeTable;
    if (const long row = FindRowAt(point.y); row != kNoRow)
        return row;
    return LinkStyle == tlsBoth ? kWholeTable : 0;
}

std::optional<CellPosition> CTable::CellFromPoint(Point point) const
{
    const long row = FindRowAt(point.y);
    if (row == kNoRow)
        return {};
    const Rect table = GetBoundingRect();
    const int64_t start = Add(table.left, Truncate(GetHeaderIndent()));
    for (long column = 0; column < ColumnsCount(); ++column)
    {
        // The last column runs to the table's right edge whatever its width: with a start of 10,
        // two columns of 50 and an edge at 200, x = 150 is still in the second.
        const int64_t right = column + 1 == ColumnsCount() ? table.right : start + grid.WidthBefore(column + 1);
        if (start + grid.WidthBefore(column) <= point.x && point.x < right)
            return grid.CoveringCell({column, row});
    }
    return {};
}

long CTable::FindSectionButtonAt(Point point) const
{
    if (!grid.HasHeaderRows())
        return kNoRow;
    constexpr float kButtonPixels = 9;
    const EUnit unit = GetSettings().MeasureUnit;
    const double size = kButtonPixels * UnitsPerPixel(unit);
    // The range is half open: with a size of 9 and a center of 20 it runs from 15 up to but not
    // including 24, nine values.
    const auto isWithin = [&](long value, long center) {
        const long start = Truncate(center - size / 2);
        return start <= value && value < Truncate(start + size);
    };

    const Rect table = GetBoundingRect();
    if (!isWithin(point.x, Middle(table.left, Add(table.left, Truncate(RowExpanderSize(unit))))))
        return kNoRow;
    // Only shown rows are visited, and the loop ends at the first one that starts at or below the
    // table's bottom. Header rows exist here, so the starting row is valid.
    for (long row = GetFirstShownRow(); row != kNoRow; row = grid.NextShownRow(row, 1))
    {
        const Rect rect = GetRowRect(row);
        if (rect.top >= table.bottom)
            break;
        if (IsHeaderRow(row) && isWithin(point.y, rect.Center().y))
            return row;
    }
    return kNoRow;
}

void CTable::Invalidate() const { document.InvalidateDocRect(GetRepaintRect(Dependants::Include)); }

Rect CTable::GetRepaintRect(Dependants dependants) const
{
    const Rect rect = Node::GetRepaintRect(dependants);
    // With this style the caption text has a rectangle of its own that can reach outside the box,
    // so it is added.
    return CaptionStyle == tsBelow ? UnionRects(rect, GetIconTextRect()) : rect;
}

long CTable::GetCornerSize() const { return Truncate(RoundRectRadius(GetSettings().MeasureUnit)); }

GdiObject<HRGN> CTable::CreateOutlineRegion(const Rect& rect, long corner) const
{
    if (Style == tsRect)
        return GdiObject<HRGN>(CreateRectRgnIndirect(&rect));
    // Other styles give an empty handle, which callers must be ready for.
    if (Style != tsRoundRect)
        return {};
    return GdiObject<HRGN>(
        CreateRoundRectRgn(rect.left, rect.top, Add(rect.right, 1), Add(rect.bottom, 1), corner, corner));
}

Point CTable::GetOutlineIntersection(Point p1, Point p2) const
{
    const Rect table = GetBoundingRect();
    // With both points inside, the segment never crosses the outline, so the center serves as the
    // end point.
    return PointInRect(p1, table) && PointInRect(p2, table) ? GetCenter() : SegmentRectIntersection(table, p1, p2);
}

std::optional<long> CTable::HitTestHandles(Point point)
{
    if (SelStyle == sstCustom)
    {
        const long handle = document.Events().HitTestSelHandles(*this, point);
        return handle == kNoHandle ? std::nullopt : std::optional(handle);
    }
    // A point on an interactor yields no handle, so the two never compete for the same point.
    if (InteractorHitTest(point))
        return {};
    return HitTestSelectionHandles(point, GetBoundingRect(), 0, GetHandlesMask(), CaptionHeight, SelStyle,
                                   GetSettings().SelHandleSize, GetSettings().MeasureUnit);
}
