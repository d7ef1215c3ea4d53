// The element of a table in the native XML document.
#include "nodes/table.h"

#include "model/xml_record.h"
#include "platform/error.h"

namespace
{
// Cells may be left out, but a short list of rows and columns must not ask for millions of them.
constexpr size_t kMissingCellsPerLine = 64;

}  // namespace

void CTable::TransferXml(XmlRecord& xml)
{
    Node::TransferXml(xml);
    const ElementWriter* out = xml.Writer();
    xml.Enum(L"HandlesStyle", SelStyle);
    // The text formats of the cells and the caption depend on it, though it comes after them.
    if (const ElementReader* in = xml.Reader())
        EnableStyledText = in->ReadBool(L"EnableStyledText");
    TransferGridXml(xml);
    xml.String(L"Caption", Caption);
    xml.Color(L"CaptionColor", CaptionColor);
    xml.Length(L"CaptionHeight", CaptionHeight);
    xml.TextFormat(L"CaptionFormat", CaptionStyle, EnableStyledText);
    xml.ColorBrush(L"CaptionBackBrush", CaptionFillColor);
    xml.Bool(L"EnableStyledText", EnableStyledText);
    xml.AnchorPattern(L"RowAnchorPattern", RowAnchorPattern);
    xml.Enum(L"ConnectionStyle", LinkStyle);
    xml.Image(L"Image", Picture);
    xml.Enum(L"ImageAlign", PicturePos);
    xml.Enum(L"Style", Style);
    if (out)
        out->WriteInt(L"CustomDraw", 0);  // the real one came earlier, and readers take the first
    xml.Enum(L"CellFrameStyle", CellBorders);
    if (out)
    {
        out->WriteInt(L"CellCustomDraw", 0);
        out->WriteColor(L"TextColor", CaptionColor);
    }
    xml.Length(L"RowHeight", RowHeight);
    xml.Length(L"ColumnWidth", ColumnWidth);
    xml.Int(L"CurrentScrollRow", CurrScrollRow);
    if (xml.IsReading())
        ClampScrollRow();
    bool scrollable = IsScrollable();
    xml.Bool(L"Scrollable", scrollable);
    if (xml.IsReading())
        SetScrollable(scrollable);
    xml.Bool(L"OffsetHeaderRows", OffsetHeaderRows);
}

// The lists of cells, rows and columns. A reader checks their counts before it makes the grid.
void CTable::TransferGridXml(XmlRecord& xml)
{
    const ElementWriter* out = xml.Writer();
    if (!out)
        return LoadGridXml(*xml.Reader());

    const ElementWriter cells = out->Add(L"Cells");
    grid.ForEachCell([&](CellPosition at) {
        XmlRecord cell(cells.Add(L"Cell"));
        TransferCellXml(cell, at);
    });
    const ElementWriter rows = out->Add(L"Rows");
    for (long index = 0; index < RowsCount(); ++index)
    {
        XmlRecord row(rows.Add(L"Row"));
        TransferRowXml(row, index);
    }
    const ElementWriter columns = out->Add(L"Columns");
    for (long index = 0; index < ColumnsCount(); ++index)
    {
        XmlRecord column(columns.Add(L"Column"));
        TransferColumnXml(column, index);
    }
}

void CTable::LoadGridXml(const ElementReader& xml)
{
    const auto rows = xml.Child(L"Rows").Children(L"Row");
    const auto columns = xml.Child(L"Columns").Children(L"Column");
    auto cells = xml.Child(L"Cells").Children(L"Cell");
    if (rows.size() * columns.size() > cells.size() + kMissingCellsPerLine * (rows.size() + columns.size()) ||
        !TableGrid::Holds(static_cast<int64_t>(columns.size()), static_cast<int64_t>(rows.size())))
        throw ComError(E_FAIL);
    ResetGrid(static_cast<long>(columns.size()), static_cast<long>(rows.size()));

    for (long index = 0; const ElementReader& element : rows)
    {
        XmlRecord row(element);
        TransferRowXml(row, index++);
    }
    for (long index = 0; const ElementReader& element : columns)
    {
        XmlRecord column(element);
        TransferColumnXml(column, index++);
    }

    // Each reader is moved out, so that its map of children does not outlive its cell.
    auto next = cells.begin();
    grid.ForEachCell([&](CellPosition at) {
        if (next == cells.end())
            return;
        XmlRecord cell(ElementReader(std::move(*next++)));
        TransferCellXml(cell, at);
    });
}

void CTable::TransferRowXml(XmlRecord& xml, long index)
{
    ComPtr<::AnchorPattern> pattern = GetRowAnchorPattern(index);
    long height = grid.Row(index).Height();
    bool header = IsHeaderRow(index), expanded = IsRowExpanded(index);
    xml.AnchorPattern(L"AnchorPattern", pattern);
    xml.Length(L"Height", height);
    xml.Bool(L"Header", header);
    xml.Bool(L"Expanded", expanded);
    if (!xml.IsReading())
        return;
    SetRowAnchorPattern(index, std::move(pattern));
    grid.SetRowHeight(index, height);
    grid.SetHeaderRow(index, header);
    grid.SetRowExpanded(index, expanded);
}

void CTable::TransferColumnXml(XmlRecord& xml, long index)
{
    TableColumn column = grid.Column(index);
    xml.Length(L"Width", column.Width);
    xml.Enum(L"ColumnStyle", column.ColumnStyle);
    if (xml.IsReading())
        grid.SetColumn(index, column);
}

void CTable::TransferCellXml(XmlRecord& xml, CellPosition at)
{
    CCell& cell = grid.Cell(at);
    xml.String(L"Text", cell.Text);
    xml.String(L"ToolTip", cell.ToolTip);
    xml.Font(L"Font", cell.Font);
    xml.TextFormat(L"TextFormat", cell.TextStyle, EnableStyledText);
    xml.Color(L"TextColor", cell.TextColor);
    xml.ColorBrush(L"Brush", cell.FillColor);
    xml.Image(L"Image", cell.Picture);
    xml.Enum(L"ImageAlign", cell.PicturePos);
    long columnSpan = cell.ColumnSpan(), rowSpan = cell.RowSpan();
    xml.Int(L"ColumnSpan", columnSpan);
    xml.Int(L"RowSpan", rowSpan);
    if (xml.IsReading())
        grid.SetSpans(at, static_cast<short>(columnSpan), static_cast<short>(rowSpan));
    xml.Variant(L"Tag", cell.VariantTag);
}
