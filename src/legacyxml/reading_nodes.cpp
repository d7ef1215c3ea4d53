/*
 * Rebuilds boxes, containers and tables. A node is created at a placeholder size, registered under
 * its stored id and stacking index, given the parts peculiar to its kind and then handed to
 * ReadItem for its properties, brush and pen. Containers only note the ids of their contents,
 * which FillContainers resolves once the tables are read too. Arrows and groups later find their
 * nodes through the maps filled here.
 */
#include "legacyxml/legacy_reader.h"

#include "storage/value_codecs.h"

namespace
{
// Of a new node, until its bounding rectangle is read.
constexpr long kPlaceholderSize = 10;

// How many children come before the run of properties, without the tag and the constraints.
constexpr size_t kBoxChildren = 3;
// These counts must match the elements that precede the run. Too small a number would take a
// positional element for a property, and too large a one would skip the first properties.
constexpr size_t kContainerChildren = 4;
constexpr size_t kTableChildren = 5;
}  // namespace

void LegacyReader::Register(const SourceElement& entry, const LateBound& item, ItemsById& ids)
{
    // A repeated id or stacking index replaces the earlier entry, so later references and
    // RestoreStacking see only the last item that used it.
    ids[entry.IntAttribute(L"Id")] = item;
    zOrder[entry.IntAttribute(L"ZIndex")] = item;
}

// The run of properties is found by position, not by name. The brush and the pen override what it says.
void LegacyReader::ReadItem(const SourceElement& entry, const LateBound& item, size_t positionalChildren)
{
    // A box with both a tag and constraints has 3 + 1 + 1 children ahead, so its run starts at
    // child 5.
    ReadObjectProperties(entry, item, positionalChildren + (entry.Find(L"Tag") ? 1 : 0));
    ReadTag(entry, item);
    ReadBrush(entry, item, kItemBrush);
    ReadPen(entry, item, item.Is<IArrowItem>() ? kArrowPen : kNodePen);
}

// True when the entry has the element, whether or not it was of use.
bool LegacyReader::ReadConstraints(const SourceElement& entry, const LateBound& node)
{
    const SourceElement list = entry.Child(L"Constraints");
    if (!list || version < kFirstVersionWithConstraints)
        return false;
    if (list.HasStatedCount())
        for (const SourceElement constraint : list.Children())
            if (const auto value = constraint.FindText(L"Value"))
                node.Put(L"Constraints", constraint.IntAttribute(L"Type"), StringToLong(*value));
    // True even if the count was wrong and nothing was put: the element still takes up a place,
    // and the callers add this answer to the number of children to skip.
    return true;
}

LateBound LegacyReader::CreateBox(const SourceElement& entry)
{
    const LateBound box = types.Bind<IBoxItem>(control.Call(L"CreateBox", 0, 0, kPlaceholderSize, kPlaceholderSize));
    if (box)
        Register(entry, box, boxesById);
    return box;
}

void LegacyReader::ReadBox(const SourceElement& entry)
{
    const LateBound box = CreateBox(entry);
    if (!box)
        return;
    const std::wstring shape = entry.Text(L"Shape");
    ReadShape(shape.empty() ? L"Rectangle" : shape, box);
    const bool hasConstraints = ReadConstraints(entry, box);
    ReadItem(entry, box, kBoxChildren + hasConstraints);
}

void LegacyReader::ReadShape(std::wstring_view name, const LateBound& box)
{
    // Only RoundRectangle is tested by name. Any other name, Rectangle included, is first looked
    // up among the control's shapes, and a plain rectangle is the fallback for one that is not
    // there.
    if (EqualsIgnoringCase(name, L"RoundRectangle"))
        box.Put(L"Style", bsRoundRect);
    else if (const auto shape = ObjectOf(control.Get(L"Shapes", name)))
        box.Put(L"Shape", shape);
    else
        box.Put(L"Style", bsRect);
}

void LegacyReader::ReadContainer(const SourceElement& entry)
{
    const LateBound container = CreateBox(entry);
    if (!container)
        return;
    container.Put(L"Style", bsContainer);
    if (const auto style = entry.FindText(L"LayoutStyle"))
        container.Put(L"LayoutStyle", StringToLong(*style));

    const SourceElement contained = entry.Child(L"Contained");
    // The smaller number wins, so a wrong count does no harm to the reading: "Count" 3 with two
    // children reads two, and "Count" 2 with three children also reads two.
    const long count = std::min(contained.IntAttribute(L"Count"), contained.ChildCount());
    for (long index = 0; index < count; ++index)
        containedIds.emplace_back(container, StringToLong(contained.Children()[index].Text()));
    ReadItem(entry, container, kContainerChildren);

    // Or it would move its items from their stored places as they come in.
    SwitchWhileReading(container, L"AutoResizeContainer", false);
}

// Once all containers exist, for one may hold a later one. The control refuses what would close a cycle.
void LegacyReader::FillContainers()
{
    // The lookup covers tables as well as boxes, which is why this runs after both lists and the
    // containers have been read.
    for (const auto& [container, id] : containedIds)
        FindNodeById(id).Call(L"PutInContainer", container);
}

void LegacyReader::ReadTable(const SourceElement& entry)
{
    const long rows = entry.IntAttribute(L"Rows"), columns = entry.IntAttribute(L"Columns");
    // Stays ahead of the creation of the table and of every use of rows * columns, so the stated
    // size passes through here first.
    AdmitGrid(entry, rows, columns);
    const LateBound table =
        types.Bind<ITableItem>(control.Call(L"CreateTable", 0, 0, kPlaceholderSize, kPlaceholderSize));
    if (!table)
        return;
    Register(entry, table, tablesById);
    // The grid gets its full size before anything else, because cells, rows and columns are all
    // addressed by index below.
    table.Put(L"RowsCount", rows);
    table.Put(L"ColumnsCount", columns);

    // Cells are stored row by row: with 3 columns, index 5 is column 2 of row 1. A list whose
    // length does not fit the grid is ignored as a whole, here and for the rows and columns below.
    if (const SourceElement list = entry.Child(L"Data"); list.ChildCount() == rows * columns)
        for (long index = 0; index < rows * columns; ++index)
            ReadTableCell(list.Children()[index], table, index % columns, index / columns);
    if (const SourceElement list = entry.Child(L"Rows"); list.ChildCount() == rows)
        for (long row = 0; row < rows; ++row)
            ReadTableRow(list.Children()[row], table, row);
    if (const SourceElement list = entry.Child(L"Columns"); list.ChildCount() == columns)
        for (long column = 0; column < columns; ++column)
            ReadTableColumn(list.Children()[column], table, column);

    const bool hasConstraints = ReadConstraints(entry, table);
    ReadItem(entry, table, kTableChildren + hasConstraints);
}

void LegacyReader::ReadTableCell(const SourceElement& cell, const LateBound& table, long column, long row)
{
    table.Call(L"SetText", column, row, cell.Text(L"Text"));
    table.Call(L"SetTextStyle", column, row, ReadTextFormat(cell.Child(L"TextFormat")));
    if (const auto color = cell.FindText(L"FillColor"))
        table.Put(L"CellFillColor", column, row, StringToColor(*color));
    if (const auto color = cell.FindText(L"TextColor"))
        table.Put(L"CellTextColor", column, row, StringToColor(*color));

    const auto position = cell.FindText(L"PicturePos");
    // The picture position is put in either case, with picFit when none is stored. Missing
    // colours, pictures and fonts leave the cell as the control made it.
    table.Put(L"CellPicturePos", column, row, position ? EnumValue(*position) : long{picFit});
    if (const auto picture = PictureFromText(cell.Text(L"Picture"), Encoding()))
        table.Put(L"CellPicture", column, row, picture);

    // A missing span means 1, a cell that covers only itself.
    table.Put(L"CellRowSpan", column, row, cell.Integer(L"RowSpan", 1));
    table.Put(L"CellColumnSpan", column, row, cell.Integer(L"ColumnSpan", 1));
    if (const SourceNode* font = cell.Find(L"Font"))
        table.Put(L"CellFont", column, row, ReadFont(*font));
}

void LegacyReader::ReadTableRow(const SourceElement& element, const LateBound& table, long row)
{
    if (const auto height = element.FindText(L"Height"))
        table.Call(L"SetRowHeight", row, StringToLong(*height));
    // Without a pattern behind the reference, the row keeps the one it has. The other parts of a
    // row are likewise put only when stored.
    if (const LateBound pattern = ReadPatternReference(element.Child(L"AnchorPattern")))
        table.Put(L"RowAnchorPattern", row, pattern);
    if (const auto header = element.FindText(L"Header"))
        table.Put(L"HeaderRow", row, StringToBool(*header));
    if (const auto expanded = element.FindText(L"Expanded"))
        table.Put(L"RowExpanded", row, StringToBool(*expanded));
}

void LegacyReader::ReadTableColumn(const SourceElement& element, const LateBound& table, long column)
{
    if (const auto width = element.FindText(L"Width"))
        table.Call(L"SetColWidth", column, StringToLong(*width));
    // The style is read through EnumValue, like the picture position of a cell, while the width is
    // a plain number.
    if (const auto style = element.FindText(L"ColumnStyle"))
        table.Call(L"SetColType", column, EnumValue(*style));
}
