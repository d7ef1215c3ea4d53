// The element of a table in the native XML document.
#include "nodes/table.h"

#include "model/xml_element.h"
#include "platform/error.h"

namespace
{
// Cells may be left out, but a short list of rows and columns must not ask for millions of them.
constexpr size_t kMissingCellsPerLine = 64;

void SaveCell(const ElementWriter& xml, const CCell& cell)
{
    xml.WriteString(L"Text", cell.Text);
    xml.WriteString(L"ToolTip", cell.ToolTip);
    xml.WriteFont(L"Font", cell.Font.Get());
    xml.WriteTextFormat(L"TextFormat", cell.TextStyle);
    xml.WriteColor(L"TextColor", cell.TextColor);
    xml.WriteColorAsBrushRef(L"Brush", cell.FillColor);
    xml.WriteImageRef(L"Image", cell.Picture.Get());
    xml.WriteInt(L"ImageAlign", cell.PicturePos);
    xml.WriteInt(L"ColumnSpan", cell.ColumnSpan());
    xml.WriteInt(L"RowSpan", cell.RowSpan());
    xml.WriteVariant(L"Tag", cell.VariantTag);
}

void LoadCell(const ElementReader& xml, TableGrid& grid, CellPosition at, bool styledText)
{
    CCell& cell = grid.Cell(at);
    cell.Text = xml.ReadString(L"Text");
    cell.ToolTip = xml.ReadString(L"ToolTip");
    cell.Font = xml.ReadFont(L"Font");
    cell.TextStyle = xml.ReadTextFormat(L"TextFormat", styledText);
    cell.TextColor = xml.ReadColor(L"TextColor");
    xml.ReadBrushRef(L"Brush", cell.FillColor);
    cell.Picture = xml.ReadImageRef(L"Image");
    cell.PicturePos = xml.ReadEnum<EPicturePos>(L"ImageAlign");
    grid.SetSpans(at, xml.ReadShort(L"ColumnSpan"), xml.ReadShort(L"RowSpan"));
    cell.VariantTag = xml.ReadVariant(L"Tag");
}
}  // namespace

void CTable::SaveToXml(const ElementWriter& xml)
{
    Node::SaveToXml(xml);
    xml.WriteInt(L"HandlesStyle", SelStyle);
    SaveGridToXml(xml);
    xml.WriteString(L"Caption", Caption);
    xml.WriteColor(L"CaptionColor", CaptionColor);
    xml.WriteFloat(L"CaptionHeight", CaptionHeight);
    xml.WriteTextFormat(L"CaptionFormat", CaptionStyle);
    xml.WriteColorAsBrushRef(L"CaptionBackBrush", CaptionFillColor);
    xml.WriteBool(L"EnableStyledText", EnableStyledText);
    xml.WriteAnchorPattern(L"RowAnchorPattern", RowAnchorPattern.Get());
    xml.WriteInt(L"ConnectionStyle", LinkStyle);
    xml.WriteImageRef(L"Image", Picture.Get());
    xml.WriteInt(L"ImageAlign", PicturePos);
    xml.WriteInt(L"Style", Style);
    xml.WriteInt(L"CustomDraw", 0);  // the real one came earlier, and readers take the first
    xml.WriteInt(L"CellFrameStyle", CellBorders);
    xml.WriteInt(L"CellCustomDraw", 0);
    xml.WriteColor(L"TextColor", CaptionColor);
    xml.WriteFloat(L"RowHeight", RowHeight);
    xml.WriteFloat(L"ColumnWidth", ColumnWidth);
    xml.WriteInt(L"CurrentScrollRow", CurrScrollRow);
    xml.WriteBool(L"Scrollable", IsScrollable());
    xml.WriteBool(L"OffsetHeaderRows", OffsetHeaderRows);
}

void CTable::LoadFromXml(const ElementReader& xml)
{
    Node::LoadFromXml(xml);
    SelStyle = xml.ReadEnum<ESelStyle>(L"HandlesStyle");
    EnableStyledText = xml.ReadBool(L"EnableStyledText");
    LoadGridFromXml(xml);
    Caption = xml.ReadString(L"Caption");
    CaptionColor = xml.ReadColor(L"CaptionColor");
    CaptionHeight = xml.ReadShortLength(L"CaptionHeight");
    CaptionStyle = xml.ReadTextFormat(L"CaptionFormat", EnableStyledText);
    xml.ReadBrushRef(L"CaptionBackBrush", CaptionFillColor);
    RowAnchorPattern = xml.ReadAnchorPattern(L"RowAnchorPattern");
    LinkStyle = xml.ReadEnum<ETableLinkStyle>(L"ConnectionStyle");
    Picture = xml.ReadImageRef(L"Image");
    PicturePos = xml.ReadEnum<EPicturePos>(L"ImageAlign");
    Style = xml.ReadEnum<ETableStyle>(L"Style");
    CellBorders = xml.ReadEnum<ECellBorders>(L"CellFrameStyle");
    RowHeight = xml.ReadLength(L"RowHeight");
    ColumnWidth = xml.ReadLength(L"ColumnWidth");
    CurrScrollRow = xml.ReadInt(L"CurrentScrollRow");
    ClampScrollRow();
    SetScrollable(xml.ReadBool(L"Scrollable"));
    OffsetHeaderRows = xml.ReadBool(L"OffsetHeaderRows");
}

void CTable::SaveGridToXml(const ElementWriter& xml) const
{
    const ElementWriter cells = xml.Add(L"Cells");
    grid.ForEachCell([&](CellPosition at) { SaveCell(cells.Add(L"Cell"), grid.Cell(at)); });

    const ElementWriter rows = xml.Add(L"Rows");
    for (long index = 0; index < RowsCount(); ++index)
    {
        const ElementWriter row = rows.Add(L"Row");
        row.WriteAnchorPattern(L"AnchorPattern", GetRowAnchorPattern(index));
        row.WriteFloat(L"Height", grid.Row(index).Height());
        row.WriteBool(L"Header", IsHeaderRow(index));
        row.WriteBool(L"Expanded", IsRowExpanded(index));
    }

    const ElementWriter columns = xml.Add(L"Columns");
    for (long index = 0; index < ColumnsCount(); ++index)
    {
        const ElementWriter column = columns.Add(L"Column");
        column.WriteFloat(L"Width", grid.Column(index).Width);
        column.WriteInt(L"ColumnStyle", grid.Column(index).ColumnStyle);
    }
}

void CTable::LoadGridFromXml(const ElementReader& xml)
{
    const auto rows = xml.Child(L"Rows").Children(L"Row");
    const auto columns = xml.Child(L"Columns").Children(L"Column");
    auto cells = xml.Child(L"Cells").Children(L"Cell");
    if (rows.size() * columns.size() > cells.size() + kMissingCellsPerLine * (rows.size() + columns.size()))
        throw ComError(E_FAIL);
    ResetGrid(static_cast<long>(columns.size()), static_cast<long>(rows.size()));

    for (long index = 0; const ElementReader& row : rows)
    {
        SetRowAnchorPattern(index, row.ReadAnchorPattern(L"AnchorPattern"));
        grid.SetRowHeight(index, row.ReadLength(L"Height"));
        grid.SetHeaderRow(index, row.ReadBool(L"Header"));
        grid.SetRowExpanded(index++, row.ReadBool(L"Expanded"));
    }
    for (long index = 0; const ElementReader& column : columns)
        grid.SetColumn(index++, {column.ReadLength(L"Width"), column.ReadEnum<EColumnType>(L"ColumnStyle")});

    // Each reader is moved out, so that its map of children does not outlive its cell.
    auto next = cells.begin();
    grid.ForEachCell([&](CellPosition at) {
        if (next != cells.end())
            LoadCell(ElementReader(std::move(*next++)), grid, at, EnableStyledText);
    });
}
