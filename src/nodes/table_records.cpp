// The binary record of a table, and its form in item streams and undo images.
#include "nodes/table.h"

#include "graphics/selection_marks.h"
#include "model/anchor_pattern_record.h"
#include "model/document.h"
#include "model/object_id_table.h"
#include "storage/stream_archive.h"

namespace
{
// The least that each takes in a record of any version.
constexpr size_t kRowBytes = 4;
constexpr size_t kColumnBytes = 8;
constexpr size_t kCellBytes = 8;

template <class Field>
void TransferOfCells(RecordArchive& record, long version, TableGrid& grid, Field CCell::*field)
{
    grid.ForEachCell([&](CellPosition at) { record.Since(version, grid.Cell(at).*field); });
}

// Streams go column by column, unlike the record.
template <class Visit>
void ForEachCellByColumn(TableGrid& grid, Visit visit)
{
    for (long column = 0; column < grid.ColumnsCount(); ++column)
        for (long row = 0; row < grid.RowsCount(); ++row)
            visit(grid.Cell({column, row}));
}
}  // namespace

void CTable::Transfer(RecordArchive& record)
{
    Node::Transfer(record);
    document.GetObjectIdTable().TransferId(record, *this);
    TransferGrid(record);

    record(CaptionColor, FillColor);
    if (record.IsReading())  // for records that are too old to say
    {
        CaptionFillColor = FillColor;
        EnableStyledText = false;
    }
    record(FrameColor, CaptionStyle, CaptionHeight, PenStyle, ColumnWidth, RowHeight, Caption, ToolTip, CellBorders);
    if (record.Has(4))
    {
        SetScrollable(record.Exchange(IsScrollable()));
        CurrScrollRow = record.Exchange(CurrScrollRow);
        ClampScrollRow();
        record(PicturePos);
    }
    record.Since(14, MnpHandlesMask);
    if (record.Has(15))
        SelStyle = UpgradeSelectionStyle(record.Exchange(SelStyle), record.Version());
    record.Since(16, AllowInplaceEdit);
    record.Since(17, CaptionFillColor, FeedbackColor, FeedbackPenStyle, FeedbackPenWidth);
    record.Since(18, LinkStyle);
    TransferOfCells(record, 19, grid, &CCell::FillColor);
    record.Since(22, Style, Obstacle, HyperLink);
    TransferOfCells(record, 26, grid, &CCell::TextColor);
    TransferAnchorPatterns(record);
    TransferSpansAndSections(record);
    record.Since(35, EnableStyledText);
    TransferOfCells(record, 36, grid, &CCell::ToolTip);
}

void CTable::TransferGrid(RecordArchive& record)
{
    const auto rowCount = static_cast<long>(record.Count(RowsCount(), kRowBytes));
    const auto columnCount = static_cast<long>(record.Count(ColumnsCount(), kColumnBytes));
    if (record.IsReading())
    {
        record.Require(static_cast<uint64_t>(rowCount) * columnCount * kCellBytes);
        if (!TableGrid::Holds(columnCount, rowCount))
            throw ComError(E_FAIL);
        ResetGrid(columnCount, rowCount);
    }

    for (long row = 0; row < rowCount; ++row)
        grid.SetRowHeight(row, record.Exchange(grid.Row(row).Height()));
    for (long index = 0; index < columnCount; ++index)
    {
        TableColumn column = grid.Column(index);
        record(column.Width, column.ColumnStyle);
        grid.SetColumn(index, column);
    }
    grid.ForEachCell([&](CellPosition at) {
        CCell& cell = grid.Cell(at);
        record(cell.TextStyle, cell.Text);
        record.Since(7, cell.PicturePos);
    });
}

void CTable::TransferAnchorPatterns(RecordArchive& record)
{
    if (!record.Has(27))
        return;
    TransferAnchorPattern(record, AnchorPattern);
    TransferAnchorPattern(record, RowAnchorPattern);
    for (long row = 0; row < RowsCount(); ++row)
        TransferAnchorPattern(record, grid.Row(row).AnchorPattern);
}

void CTable::TransferSpansAndSections(RecordArchive& record)
{
    if (!record.Has(28))
        return;
    record(grid.HasSpans);
    grid.ForEachCell([&](CellPosition at) {
        short columnSpan = grid.Cell(at).ColumnSpan(), rowSpan = grid.Cell(at).RowSpan();
        record(columnSpan, rowSpan);
        grid.SetSpans(at, columnSpan, rowSpan);
    });

    if (!record.Has(29))
        return;
    record(OffsetHeaderRows);
    for (long row = 0; row < RowsCount(); ++row)
    {
        grid.SetHeaderRow(row, record.Exchange(IsHeaderRow(row)));
        grid.SetRowExpanded(row, record.Exchange(IsRowExpanded(row)));
    }
}

void CTable::SaveToStream(StreamArchive& archive)
{
    Node::SaveToStream(archive);
    archive.WritePersistObject(Picture.Get());
    ForEachCellByColumn(grid, [&](const CCell& cell) {
        archive.WritePersistObject(cell.Picture.Get());
        archive.WriteVariant(cell.VariantTag);
        archive.WritePersistObject(cell.Font.Get());
    });
    archive.WritePersistObject(Font.Get());
    archive.WriteVariant(VariantTag);
}

void CTable::LoadFromStream(StreamArchive& archive)
{
    const Pin pin(*this);
    Node::LoadFromStream(archive);
    Picture = archive.ReadPictureObject();
    ForEachCellByColumn(grid, [&](CCell& cell) {
        cell.Picture = archive.ReadPictureObject();
        cell.VariantTag = archive.ReadVariant(document.ForeignClasses());
        cell.Font = archive.ReadFont();
    });
    Font = archive.ReadFontObject();
    VariantTag = archive.ReadVariant(document.ForeignClasses());
}
