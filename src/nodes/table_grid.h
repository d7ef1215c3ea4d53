// The rows, columns and cells of a table, and where they lie relative to each other. It knows nothing of the diagram.
//
// A header row's section reaches to the next header row, and its rows are hidden while the header is collapsed. A
// position is a sum over the rows or columns before it; the sums are kept, so asking costs constant time.
#pragma once

#include "geometry/matrix.h"
#include "graphics/pictures.h"
#include "model/anchor_pattern.h"
#include "model/inplace_editable.h"
#include "model/item_ref.h"
#include "model/item_types.h"
#include "nodes/fitted_text.h"
#include "platform/variant.h"

#include <algorithm>
#include <optional>

inline constexpr long kNoRow = -1;

// Assign the public members freely: nothing that is derived from them can go stale.
class CCell final : public InplaceEditable
{
public:
    static constexpr OLE_COLOR kTableColor = 0xFFFFFFFF;

    // A stored span may be below 1, and then counts as 1.
    short ColumnSpan() const { return columnSpan; }
    short RowSpan() const { return rowSpan; }
    bool IsSpanning() const { return columnSpan > 1 || rowSpan > 1; }

    std::wstring GetEditText() const override { return Text; }
    void SetEditText(std::wstring_view text) override { Text = text; }
    EditKind GetEditKind() const override { return EditKind::TableCell; }

    std::wstring Text;
    std::wstring ToolTip;    // empty stands for the table's
    ComPtr<IFontDisp> Font;  // null stands for the table's
    OwnedPicture Picture;
    Variant VariantTag;
    ETextStyle TextStyle = tsLeft;
    EPicturePos PicturePos = picTopLeft;
    OLE_COLOR FillColor = kTableColor;
    OLE_COLOR TextColor = kTableColor;  // the table's is its CaptionColor
    FittedText fittedText;

private:
    friend class TableGrid;

    short columnSpan = 1;
    short rowSpan = 1;
};

// A row keeps its address for as long as it exists, whatever is inserted or deleted around it.
class TableRow final : public Trackable
{
public:
    TableRow(long height, long columns) : height(height), cells(columns) {}

    long Height() const { return height; }
    bool IsHeader() const { return header; }
    bool IsExpanded() const { return expanded; }

    // Only the link ends change these lists.
    ArrowList& Arrows(ArrowEnd end) { return end == ArrowEnd::Origin ? outgoingArrows : incomingArrows; }
    const ArrowList& Arrows(ArrowEnd end) const { return end == ArrowEnd::Origin ? outgoingArrows : incomingArrows; }

    ComPtr<::AnchorPattern> AnchorPattern;

private:
    friend class TableGrid;

    long height;
    bool header = false;
    bool expanded = true;
    std::vector<CCell> cells;
    ArrowList incomingArrows;
    ArrowList outgoingArrows;
};

struct TableColumn
{
    long Width = 0;
    EColumnType ColumnStyle = ctFixedWidth;
};

// Unless a function says otherwise, the rows and columns that it is given must exist.
class TableGrid
{
public:
    // What both XML forms save and load with the process below a gigabyte, texts in every cell and all; a table that a
    // reader could take in has a few thousand.
    static constexpr int64_t kMaxCells = 1 << 20;
    // Rows without columns, and columns without rows, take memory too. Making a grid that is too large throws
    // E_OUTOFMEMORY.
    static bool Holds(int64_t columnCount, int64_t rowCount)
    {
        return std::max<int64_t>(columnCount, 1) * std::max<int64_t>(rowCount, 1) <= kMaxCells;
    }

    TableGrid() = default;
    TableGrid(const TableGrid& source);  // without the arrows

    long RowsCount() const { return static_cast<long>(rows.size()); }
    long ColumnsCount() const { return static_cast<long>(columns.size()); }
    bool HasRow(long row) const { return row >= 0 && row < RowsCount(); }
    bool HasColumn(long column) const { return column >= 0 && column < ColumnsCount(); }
    bool HasCells() const { return !rows.empty() && !columns.empty(); }

    TableRow& Row(long row) { return *rows[row]; }
    const TableRow& Row(long row) const { return *rows[row]; }
    const TableColumn& Column(long column) const { return columns[column]; }
    CCell& Cell(CellPosition at) { return rows[at.row]->cells[at.column]; }
    const CCell& Cell(CellPosition at) const { return rows[at.row]->cells[at.column]; }

    // Calls visit(CellPosition), row by row.
    template <class Visit>
    void ForEachCell(Visit visit) const
    {
        for (long row = 0; row < RowsCount(); ++row)
            for (long column = 0; column < ColumnsCount(); ++column)
                visit(CellPosition{column, row});
    }

    // A grid that would be too large, or that does not fit in memory, throws and stays as it was.
    void InsertRows(long position, long count, long height);
    void InsertColumns(long position, long count, long width);
    void DeleteRows(long position, long count);
    void DeleteColumns(long position, long count);

    // Makes every row, column and cell as new. The rows that were there before keep their arrows and anchor patterns.
    void Reset(long columnCount, long rowCount, long width, long height);

    // Columns
    void SetColumn(long column, TableColumn value);
    // Gives the auto-width columns what the others leave of a table of that width.
    void DistributeColumnWidths(long tableWidth);
    // The widths of the columns before this one, which may also be ColumnsCount.
    int64_t WidthBefore(long column) const;

    // Rows and sections
    void SetRowHeight(long row, long height);
    void SetHeaderRow(long row, bool header);
    void SetRowExpanded(long row, bool expanded);
    bool HasHeaderRows() const { return headerCount > 0; }
    // The heights of the rows before this one, which may also be RowsCount, without the hidden ones.
    int64_t HeightBefore(long row) const;
    // The row, or its section's header in place of a hidden one.
    long ShownRow(long row) const;
    bool IsRowHidden(long row) const { return ShownRow(row) != row; }
    // The nearest row above (step -1) or below (step 1) that is not hidden, or kNoRow.
    long NextShownRow(long row, int step) const;

    // Spans. They may reach past the grid.
    void SetSpans(CellPosition at, short columnSpan, short rowSpan);
    // The first position past the cell's block in each direction, within the grid.
    CellPosition BlockEnd(CellPosition at) const;
    // Whether it lies in another cell's block. A cell with a span of its own is never covered.
    bool IsCovered(CellPosition at) const;
    // The cell that covers this one, or else this one.
    CellPosition CoveringCell(CellPosition at) const;
    long MaxRowSpan() const;

    // Once set it stays, and it is stored; while it is clear, no cell spans.
    bool HasSpans = false;

private:
    struct RowPlace
    {
        int64_t heightAbove;
        long header;  // of its section, or kNoRow
    };

    struct Coverage
    {
        Tessel::Matrix<bool> covered;
        long maxRowSpan = 1;
    };

    const RowPlace& PlaceOf(long row) const;
    const Coverage& GetCoverage() const;
    void ForgetPlacesFrom(long row);
    void ForgetColumnsAndSpans();

    std::vector<std::unique_ptr<TableRow>> rows;
    std::vector<TableColumn> columns;
    long headerCount = 0;

    // Made on demand. The first two are known only as far as they have been asked for.
    mutable std::vector<RowPlace> rowPlaces;
    mutable std::vector<int64_t> columnOffsets;
    mutable std::optional<Coverage> coverage;
};
