/*
 * Stores the rows, columns and cells of a table and answers where rows and columns begin, which
 * rows are hidden and which cells lie under a spanning one. Three caches serve these answers:
 * column offsets, row places and the coverage by blocks. Const queries fill them on demand, and
 * each change must drop whatever it makes stale. Insertions and resets check the new size and
 * allocate first, so that a failure does not leave rows and columns out of step. Positions and
 * counts are mostly taken as given, so callers have to limit them beforehand.
 */
#include "nodes/table_grid.h"

namespace
{
// The counts are 64 bits wide so that a sum of the present and added counts cannot overflow before
// it is tested.
void CheckSize(int64_t columnCount, int64_t rowCount)
{
    if (!TableGrid::Holds(columnCount, rowCount))
        throw ComError(E_OUTOFMEMORY);
}

std::vector<std::unique_ptr<TableRow>> MakeRows(long count, long height, long columnCount)
{
    std::vector<std::unique_ptr<TableRow>> rows(count);
    for (auto& row : rows)
        row = std::make_unique<TableRow>(height, columnCount);
    return rows;
}

// Makes room in the way that growing would, so that a later insertion cannot fail.
template <class T>
void ReserveMore(std::vector<T>& list, size_t count)
{
    // At least doubles a full list: 10 cells with no spare room and 2 to add reserve 20, so that
    // repeated small insertions do not reallocate each time.
    if (list.size() + count > list.capacity())
        list.reserve(list.size() + std::max(list.size(), count));
}
}  // namespace

// Rows are cloned, not shared, and the clones start without arrows, since those are attached to
// the source's rows. The caches are not copied but built again when first asked for.
TableGrid::TableGrid(const TableGrid& source)
    : HasSpans(source.HasSpans), columns(source.columns), headerCount(source.headerCount)
{
    for (const auto& row : source.rows)
    {
        TableRow& copy = *rows.emplace_back(std::make_unique<TableRow>(*row));
        copy.incomingArrows.clear();
        copy.outgoingArrows.clear();
    }
}

void TableGrid::InsertRows(long position, long count, long height)
{
    CheckSize(ColumnsCount(), int64_t{RowsCount()} + count);
    // The new rows are complete before the grid is touched, so a failure while making them changes
    // nothing.
    auto added = MakeRows(count, height, ColumnsCount());
    rows.insert(rows.begin() + position, std::move_iterator(added.begin()), std::move_iterator(added.end()));
    ForgetPlacesFrom(position);
    coverage.reset();
}

void TableGrid::InsertColumns(long position, long count, long width)
{
    CheckSize(int64_t{ColumnsCount()} + count, RowsCount());
    // Room is made in every row before the columns grow. After that the cells can be inserted
    // without allocating space in the rows, and each row ends up with as many cells as there are
    // columns.
    for (const auto& row : rows)
        ReserveMore(row->cells, count);
    columns.insert(columns.begin() + position, count, {width});
    for (const auto& row : rows)
        row->cells.insert(row->cells.begin() + position, count, {});
    ForgetColumnsAndSpans();
}

void TableGrid::DeleteRows(long position, long count)
{
    // The cells die last: releasing a tag can run the host's code, which must find a whole grid.
    const auto first = rows.begin() + position;
    const std::vector removed(std::make_move_iterator(first), std::make_move_iterator(first + count));
    rows.erase(first, first + count);
    // Counted in the rows moved out, as the grid's own list no longer has them.
    headerCount -= std::ranges::count_if(removed, &TableRow::IsHeader);
    ForgetPlacesFrom(position);
    coverage.reset();
}

void TableGrid::DeleteColumns(long position, long count)
{
    std::vector<CCell> removed;
    // Reserved before any row is altered, so moving the cells out cannot fail halfway for lack of
    // room. The removed cells live until the method ends, when the grid is whole again.
    removed.reserve(rows.size() * count);
    for (const auto& row : rows)
    {
        const auto first = row->cells.begin() + position;
        std::move(first, first + count, std::back_inserter(removed));
        row->cells.erase(first, first + count);
    }
    columns.erase(columns.begin() + position, columns.begin() + position + count);
    ForgetColumnsAndSpans();
}

// Keeps the row objects that fit the new count, with their arrow lists, but gives them new cells
// and default state. Going from 5 rows to 3 keeps rows 0 to 2 and drops the last two.
void TableGrid::Reset(long columnCount, long rowCount, long width, long height)
{
    CheckSize(columnCount, rowCount);
    auto fresh = MakeRows(rowCount, height, columnCount);
    columns = std::vector<TableColumn>(columnCount, {width});
    for (long index = 0; index < std::min(rowCount, RowsCount()); ++index)
    {
        TableRow& kept = Row(index);
        kept.cells.swap(fresh[index]->cells);
        kept.height = height;
        kept.header = false;
        kept.expanded = true;
        fresh[index].swap(rows[index]);
    }
    // From here `fresh` holds the surplus rows and the old cells, which die on return, after the
    // counters and caches are reset.
    rows.swap(fresh);
    headerCount = 0;
    HasSpans = false;
    ForgetPlacesFrom(0);
    ForgetColumnsAndSpans();
}

void TableGrid::SetColumn(long column, TableColumn value)
{
    columns[column] = value;
    columnOffsets.clear();
}

// With a table width of 302, one fixed column of 100 and two automatic ones, 200 is spare and each
// automatic column gets 100. A remainder of the division is not handed out, and a share below 1
// becomes 1.
void TableGrid::DistributeColumnWidths(long tableWidth)
{
    constexpr long kFrameWidths = 2;
    int64_t spare = int64_t{tableWidth} - kFrameWidths;
    long sharers = 0;
    for (const TableColumn& column : columns)
        if (column.ColumnStyle == ctFixedWidth)
            spare -= column.Width;
        else
            ++sharers;

    for (long column = 0; column < ColumnsCount(); ++column)
        if (columns[column].ColumnStyle == ctAutoWidth)
            SetColumn(column, {std::max(Saturate(spare / sharers), 1L), ctAutoWidth});
}

int64_t TableGrid::WidthBefore(long column) const
{
    // Extends the running sums only as far as asked: widths 50 and 70 give 0, 50 and 120. The
    // index may equal ColumnsCount(), which yields the total width.
    for (size_t next = columnOffsets.size(); next <= static_cast<size_t>(column); ++next)
        columnOffsets.push_back(next == 0 ? 0 : columnOffsets.back() + columns[next - 1].Width);
    return columnOffsets[column];
}

void TableGrid::SetRowHeight(long row, long height)
{
    Row(row).height = height;
    ForgetPlacesFrom(row);
}

void TableGrid::SetHeaderRow(long row, bool header)
{
    // The difference of the new and old flags is 1, 0 or -1, so setting the same value twice does
    // not count a header twice.
    headerCount += header - std::exchange(Row(row).header, header);
    ForgetPlacesFrom(row);
}

void TableGrid::SetRowExpanded(long row, bool expanded)
{
    Row(row).expanded = expanded;
    ForgetPlacesFrom(row);
}

// A hidden row adds nothing. With rows 20 high and row 1 a collapsed header over rows 2 and 3, the
// heights before rows 1 to 4 are 20, 40, 40 and 40.
int64_t TableGrid::HeightBefore(long row) const
{
    if (row == 0)
        return 0;
    const long above = row - 1;
    const long height = IsRowHidden(above) ? 0 : Row(above).height;
    return PlaceOf(above).heightAbove + height;
}

// The header of a header row is the row itself, so a collapsed header maps to itself, and rows
// above the first header map to themselves.
long TableGrid::ShownRow(long row) const
{
    const long header = PlaceOf(row).header;
    return header != kNoRow && !Row(header).expanded ? header : row;
}

// `step` gives the direction, 1 down or -1 up, and must not be 0, or a hidden row would keep the
// loop going.
long TableGrid::NextShownRow(long row, int step) const
{
    for (long next = row + step; HasRow(next); next += step)
        if (!IsRowHidden(next))
            return next;
    return kNoRow;
}

const TableGrid::RowPlace& TableGrid::PlaceOf(long row) const
{
    // HeightBefore calls back into this method for the row above. Filling from the first missing
    // row downwards means that place is already there, so the calls do not nest row by row.
    for (long next = static_cast<long>(rowPlaces.size()); next <= row; ++next)
    {
        const long headerAbove = next == 0 ? kNoRow : rowPlaces.back().header;
        rowPlaces.push_back({HeightBefore(next), Row(next).header ? next : headerAbove});
    }
    return rowPlaces[row];
}

// The minimum keeps the resize from growing the list. Places above `row` stay valid, as a place
// depends only on the rows above it and its own header flag.
void TableGrid::ForgetPlacesFrom(long row) { rowPlaces.resize(std::min<size_t>(rowPlaces.size(), row)); }

void TableGrid::ForgetColumnsAndSpans()
{
    columnOffsets.clear();
    coverage.reset();
}

void TableGrid::SetSpans(CellPosition at, short columnSpan, short rowSpan)
{
    CCell& cell = Cell(at);
    cell.columnSpan = columnSpan;
    cell.rowSpan = rowSpan;
    // Only ever switched on here: removing the last span leaves it set, which costs a coverage
    // pass but not a wrong answer. Reset switches it off.
    HasSpans |= cell.IsSpanning();
    coverage.reset();
}

// The end is exclusive and cut at the grid's edge: a column span of 4 at column 3 of 5 ends at 5.
// Spans below 1 count as 1.
CellPosition TableGrid::BlockEnd(CellPosition at) const
{
    const CCell& cell = Cell(at);
    return {std::min(at.column + std::max<long>(cell.columnSpan, 1), ColumnsCount()),
            std::min(at.row + std::max<long>(cell.rowSpan, 1), RowsCount())};
}

bool TableGrid::IsCovered(CellPosition at) const { return HasSpans && GetCoverage().covered(at.column, at.row); }

long TableGrid::MaxRowSpan() const { return HasSpans ? GetCoverage().maxRowSpan : 1; }

CellPosition TableGrid::CoveringCell(CellPosition at) const
{
    if (!IsCovered(at))
        return at;
    // Searches up and to the left, since a block begins at its top left cell. Where blocks
    // overlap, the one that begins in the nearest row wins, then the nearest column.
    for (long row = at.row; row >= 0; --row)
        for (long column = at.column; column >= 0; --column)
        {
            const CellPosition candidate{column, row};
            const CellPosition end = BlockEnd(candidate);
            if (candidate != at && end.column > at.column && end.row > at.row)
                return candidate;
        }
    return at;
}

const TableGrid::Coverage& TableGrid::GetCoverage() const
{
    if (coverage)
        return *coverage;

    // Marking every cell of every block would take the square of the grid when the blocks are large. Instead each block
    // notes where it begins and ends, and running sums give the number of blocks over a cell.
    Coverage made{{ColumnsCount(), RowsCount()}};
    // One larger each way, because a block that reaches the edge notes its end at ColumnsCount()
    // or RowsCount().
    Tessel::Matrix<long> changes(ColumnsCount() + 1, RowsCount() + 1);
    std::vector<long> changeInColumn(ColumnsCount());
    long blocks = 0;
    ForEachCell([&](CellPosition at) {
        const CCell& cell = Cell(at);
        if (cell.IsSpanning())
        {
            const CellPosition end = BlockEnd(at);
            // For a block of 2 by 2 at the origin, this adds 1 at (0,0) and (2,2) and takes 1 at
            // (2,0) and (0,2). In row 1 the column sums are then 1, 0, -1 and the running count 1,
            // 1, 0.
            ++changes(at.column, at.row);
            --changes(end.column, at.row);
            --changes(at.column, end.row);
            ++changes(end.column, end.row);
            made.maxRowSpan = std::max(made.maxRowSpan, end.row - at.row);
        }
        // Relies on the cells being visited row by row from the left: column sums carry down, and
        // `blocks` starts afresh in each row. A block's marks lie at or after its first cell, so
        // none is missed.
        changeInColumn[at.column] += changes(at.column, at.row);
        blocks = (at.column == 0 ? 0 : blocks) + changeInColumn[at.column];
        // A spanning cell does not count as covered, even inside another block.
        made.covered(at.column, at.row) = blocks > 0 && !cell.IsSpanning();
    });
    return coverage.emplace(std::move(made));
}
