/*
 * Turns a diagram into text with a line per item. Describe goes through boxes, tables and arrows
 * in turn and files each line under its z-index in a sorted map, so the kinds mix in drawing
 * order. DescribeNode adds what boxes and tables have in common, and NameOf gives the "#index" by
 * which one line refers to another.
 */
#include "support/description.h"

#include <map>
#include <sstream>

namespace
{
// Finds the kind by asking for one interface after another, since each has its own get_ZIndex. An
// item with none of the three becomes "none".
std::string NameOf(const ComPtr<IDispatch>& item)
{
    if (const auto box = Query<IBoxItem>(item))
        return "#" + std::to_string(Get(box, &IBoxItem::get_ZIndex));
    if (const auto table = Query<ITableItem>(item))
        return "#" + std::to_string(Get(table, &ITableItem::get_ZIndex));
    if (const auto arrow = Query<IArrowItem>(item))
        return "#" + std::to_string(Get(arrow, &IArrowItem::get_ZIndex));
    return "none";
}

// One template serves boxes and tables because their getters share names. Optional parts appear
// only when they apply, as in "in 1 out 0 attached to #2".
template <class NodeItem>
void DescribeNode(std::ostream& out, const ComPtr<NodeItem>& node)
{
    out << testing::PrintToString(Bounds(node)) << " in " << Elements(node, &NodeItem::get_IncomingArrows).size()
        << " out " << Elements(node, &NodeItem::get_OutgoingArrows).size();
    if (const auto group = Get(node, &NodeItem::get_MasterGroup))
        out << " attached to " << NameOf(Get(group, &IGroupItem::get_MainObject));
    if (const auto group = Get(node, &NodeItem::get_SubordinateGroup))
        out << " masters " << Get(group, &IGroupItem::get_AttachmentCount);
    if (!Get(node, &NodeItem::get_Visible))
        out << " hidden";
}
}  // namespace

std::string Describe(const ComPtr<IDiagrex>& diagram)
{
    // Indexing creates a line on first use. Items reporting the same z-index would run together in
    // one line.
    std::map<long, std::ostringstream> lines;
    for (const auto& box : Elements(diagram, &IDiagrex::get_boxes))
        DescribeNode(lines[Get(box, &IBoxItem::get_ZIndex)]
                         << "box " << testing::PrintToString(Get(box, &IBoxItem::get_Text)) << ' ',
                     box);
    for (const auto& table : Elements(diagram, &IDiagrex::get_tables))
        DescribeNode(lines[Get(table, &ITableItem::get_ZIndex)] << "table of " << Get(table, &ITableItem::get_RowsCount)
                                                                << " rows ",
                     table);
    for (const auto& arrow : Elements(diagram, &IDiagrex::get_Arrows))
        lines[Get(arrow, &IArrowItem::get_ZIndex)]
            << "arrow " << NameOf(Get(arrow, &IArrowItem::get_Origin)) << '/' << Get(arrow, &IArrowItem::get_OrgnIndex)
            << " to " << NameOf(Get(arrow, &IArrowItem::get_Destination)) << '/'
            << Get(arrow, &IArrowItem::get_DestIndex) << ' ' << testing::PrintToString(Points(arrow));

    std::string description;
    for (const auto& [index, line] : lines)
        description += "#" + std::to_string(index) + ' ' + line.str() + '\n';
    return description;
}
