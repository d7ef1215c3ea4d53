// Readers find the run of properties by counting the children before it, so their number and order are fixed.
#include "legacyxml/legacy_writer.h"

#include "legacyxml/property_lists.h"
#include "nodes/table_grid.h"

namespace
{
// The attributes for an end of an arrow, and the properties behind them.
constexpr struct
{
    // The type decides whether the box or the table property is read; the row is read for a table
    // only.
    std::wstring_view nodeAttribute, rowAttribute, type, box, table, row;
} kArrowEnds[] = {
    {L"From", L"RowFrom", L"OriginType", L"OriginBox", L"OriginTable", L"OrgnIndex"},
    {L"To", L"RowTo", L"DestinationType", L"DestinationBox", L"DestinationTable", L"DestIndex"},
};

// The type, the data, the four percentages and the item.
std::array<Variant, 7> GetAttachmentInfo(const LateBound& group, long index)
{
    // Callers rely on this order: WriteGroup unpacks all seven values in turn, and WriteContainer
    // takes the last one as the item.
    return group.CallForOutputs(L"GetAttachmentInfo", {VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_I4, VT_DISPATCH}, index);
}

void WriteConstraints(const TargetElement& entry, const LateBound& node)
{
    // The loop includes ncMaxHeight, so the stated count holds as long as ncMoveDirection is 0.
    const TargetElement list = entry.AddList(L"Constraints", ncMaxHeight + 1);
    for (long type = ncMoveDirection; type <= ncMaxHeight; ++type)
        list.Add(L"Constraint").With(L"Type", type).AddInteger(L"Value", node.Get(L"Constraints", type));
}
}  // namespace

// The item may have its number already, from a container that mentioned it. After two boxes with 0
// and 1, a container gets 2 and a container inside it, mentioned there first, gets 3. When the
// inner one is written, FindOrAdd gives 3 again, so both places agree.
TargetElement LegacyWriter::AddItem(const TargetElement& list, std::wstring_view name, const LateBound& item)
{
    return list.Add(name).With(L"Id", itemIds.FindOrAdd(item.Dispatch())).With(L"ZIndex", item.GetLong(L"ZIndex"));
}

// Find is enough, as WriteBrushes has set a number for each box, table and arrow before the first
// item is written.
void LegacyWriter::WriteBrushReference(const TargetElement& entry, const LateBound& item)
{
    entry.AddReference(kItemBrush.element, brushIds.Find(item.Dispatch()));
}

void LegacyWriter::WriteBox(const TargetElement& list, const LateBound& box)
{
    const TargetElement entry = AddItem(list, L"Box", box);
    entry.AddText(L"Shape", ShapeName(box));
    WriteBrushReference(entry, box);
    WritePen(entry, box, kNodePen);
    WriteTag(entry, box);
    WriteConstraints(entry, box);
    WriteObjectProperties(entry, kBoxProperties, box);
}

// The format has no styles: most are stored as the predefined shape that looks the same.
std::wstring LegacyWriter::ShapeName(const LateBound& box)
{
    switch (box.GetLong(L"Style"))
    {
    case bsRect:
    case bsPolygon: return L"Rectangle";
    case bsEllipse: return L"Ellipse";
    case bsRoundRect: return L"RoundRectangle";
    case bsRhombus: return L"Decision";
    case bsDelay: return L"Delay";
    case bsShape:
    {
        // A box can have this style without a template; it is then stored as a plain rectangle.
        const LateBound shape = types.Bind<IShapeTemplate>(box.Get(L"Shape"));
        return shape ? StringOf(shape.Get(L"ShapeId")) : L"Rectangle";
    }
    default: return L"Rect";
    }
}

void LegacyWriter::WriteContainer(const TargetElement& list, const LateBound& container)
{
    const TargetElement entry = AddItem(list, L"Container", container);
    WriteBrushReference(entry, container);
    WritePen(entry, container, kNodePen);
    WriteTag(entry, container);
    entry.AddInteger(L"LayoutStyle", container.Get(L"LayoutStyle"));

    const LateBound group = types.Bind<IGroupItem>(container.Get(L"ContainedItems"));
    const long count = group.GetLong(L"AttachmentCount");
    const TargetElement contained = entry.AddList(L"Contained", count);
    // FindOrAdd and not Find, for a contained item may come later in the document, as a container
    // further up the z-order does. Find would give kNoId for it, and the reference would be lost.
    for (long index = 0; index < count; ++index)
        contained.AddInteger(L"Object", itemIds.FindOrAdd(ObjectOf(GetAttachmentInfo(group, index).back()).Get()));
    WriteObjectProperties(entry, kContainerProperties, container);
}

void LegacyWriter::WriteTable(const TargetElement& list, const LateBound& table)
{
    const long rowCount = table.GetLong(L"RowsCount"), columnCount = table.GetLong(L"ColumnsCount");
    const TargetElement entry = AddItem(list, L"Table", table).With(L"Rows", rowCount).With(L"Columns", columnCount);

    // Cells carry no position, so it follows from their order, row by row, and the Columns
    // attribute. In a table with 2 rows and 3 columns, the cell in row 1 and column 0 is the
    // fourth, at index 1 * 3 + 0 = 3. WriteTableCell takes the column before the row, as the
    // table's own members do.
    const TargetElement cells = entry.Add(L"Data");
    for (long row = 0; row < rowCount; ++row)
        for (long column = 0; column < columnCount; ++column)
            WriteTableCell(cells.Add(L"Cell"), table, column, row);
    const TargetElement rows = entry.Add(L"Rows");
    for (long row = 0; row < rowCount; ++row)
        WriteTableRow(rows.Add(L"Row"), table, row);
    const TargetElement columns = entry.Add(L"Columns");
    for (long column = 0; column < columnCount; ++column)
    {
        const TargetElement element = columns.Add(L"Column");
        element.AddInteger(L"ColumnStyle", table.Call(L"GetColType", column));
        element.AddInteger(L"Width", table.Call(L"GetColWidth", column));
    }

    WriteBrushReference(entry, table);
    // The caption refers to no brush, but the element still counts among the children before the
    // properties.
    entry.AddReference(L"CaptionBackBrush", kNoId);
    // Only the element and the color are named. The names of the dash style and the width stay
    // empty, and WritePen leaves those two out.
    WritePen(entry, table, {kNodePen.element, kNodePen.color});
    WriteTag(entry, table);
    WriteConstraints(entry, table);
    WriteObjectProperties(entry, kTableProperties, table);
}

void LegacyWriter::WriteTableCell(const TargetElement& cell, const LateBound& table, long column, long row)
{
    // A cell with the value kTableColor has no color of its own, and its element is left out. The
    // cast is there because LongOf gives a signed number while OLE_COLOR is unsigned.
    const auto writeOwnColor = [&](std::wstring_view name, std::wstring_view property) {
        if (const Variant color = table.Get(property, column, row);
            static_cast<OLE_COLOR>(LongOf(color)) != CCell::kTableColor)
            cell.AddColor(name, color);
    };

    cell.AddReference(L"Brush", kNoId);
    cell.AddText(L"Text", StringOf(table.Call(L"GetText", column, row)));
    WriteTextFormat(cell, L"TextFormat", LongOf(table.Call(L"GetTextStyle", column, row)));
    cell.AddInteger(L"PicturePos", table.Get(L"CellPicturePos", column, row));
    if (const auto picture = ObjectOf(table.Get(L"CellPicture", column, row)))
        cell.AddText(L"Picture", PictureToText(picture.Get(), ByteEncoding::Base64));
    writeOwnColor(L"TextColor", L"CellTextColor");
    writeOwnColor(L"FillColor", L"CellFillColor");
    cell.AddInteger(L"RowSpan", table.Get(L"CellRowSpan", column, row));
    cell.AddInteger(L"ColumnSpan", table.Get(L"CellColumnSpan", column, row));
    // The element is added even without a font; WriteFont then leaves it empty.
    WriteFont(cell.Add(L"Font"), Query<IFont>(ObjectOf(table.Get(L"CellFont", column, row))));
}

void LegacyWriter::WriteTableRow(const TargetElement& element, const LateBound& table, long row)
{
    element.AddInteger(L"Height", table.Call(L"GetRowHeight", row));
    // The patterns of single rows were numbered through PatternsInUse. A row without a pattern
    // still gets its reference, with kNoId.
    element.AddReference(L"AnchorPattern", anchorPatternIds.Find(ObjectOf(table.Get(L"RowAnchorPattern", row)).Get()));
    element.AddBool(L"Header", table.Get(L"HeaderRow", row));
    element.AddBool(L"Expanded", table.Get(L"RowExpanded", row));
}

void LegacyWriter::WriteArrow(const TargetElement& list, const LateBound& arrow)
{
    const TargetElement entry = AddItem(list, L"Arrow", arrow);
    for (const auto& end : kArrowEnds)
    {
        // An end that is not on a box is read as one on a table. For a box the row attribute is
        // still written, as kNoId, so both attributes are present at either end.
        const bool onBox = arrow.GetLong(end.type) == aiBox;
        entry.With(end.nodeAttribute, itemIds.Find(ObjectOf(arrow.Get(onBox ? end.box : end.table)).Get()));
        entry.With(end.rowAttribute, onBox ? kNoId : arrow.GetLong(end.row));
    }

    const TargetElement points = entry.Add(L"Data");
    for (long index = 0, count = arrow.GetLong(L"CtrlPtCount"); index < count; ++index)
        points.Add(L"Point").With(L"X", arrow.GetLong(L"CtrlPtX", index)).With(L"Y", arrow.GetLong(L"CtrlPtY", index));

    WriteBrushReference(entry, arrow);
    WritePen(entry, arrow, {kArrowPen.element, kArrowPen.color});
    // Left empty, but it keeps its place in the count of children before the properties.
    entry.Add(L"HeadPen");
    WriteTag(entry, arrow);
    WriteObjectProperties(entry, kArrowProperties, arrow);
}

void LegacyWriter::WriteGroup(const TargetElement& list, const LateBound& group)
{
    // Groups have no Id or ZIndex, so they do not go through AddItem and take no number from
    // itemIds.
    const TargetElement entry = list.Add(L"Group");
    entry.AddReference(L"MainObject", itemIds.Find(ObjectOf(group.Get(L"MainObject")).Get()));
    entry.AddBool(L"Visible", group.Get(L"Visible"));
    entry.AddBool(L"AutoDeleteItems", false);
    entry.AddBool(L"Expandable", false);
    entry.AddBool(L"FollowMasterRotation", group.Get(L"FollowMasterRotation"));

    const long count = group.GetLong(L"AttachmentCount");
    const TargetElement attachments = entry.AddList(L"Attachments", count);
    for (long index = 0; index < count; ++index)
    {
        // The names follow the order of the outputs, not that of the elements below, where Type
        // comes last.
        const auto [type, data, left, top, right, bottom, item] = GetAttachmentInfo(group, index);
        const TargetElement record = attachments.Add(L"Attachment");
        record.AddInteger(L"Data", data);
        record.AddInteger(L"Object", itemIds.Find(ObjectOf(item).Get()));
        record.AddSides(L"Percents", left, top, right, bottom);
        record.AddInteger(L"Type", type);
    }
}
