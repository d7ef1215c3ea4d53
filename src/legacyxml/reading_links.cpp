/*
 * Rebuilds the arrows and groups of a stored diagram. An arrow finds its end nodes by stored id,
 * is made by the call that suits them, reads its properties and then takes its stored points.
 * Groups find their main object and attachments through the same id maps, so nodes must be read
 * before arrows, and arrows before groups. A group without its main object and an attachment
 * without its item are left out.
 */
#include "legacyxml/legacy_reader.h"

#include "storage/value_codecs.h"

namespace
{
// How many children come before the run of properties, without the tag.
constexpr size_t kArrowChildren = 4;

// Bezier segments share their end points, so each adds three points to the first one: 7 points
// make 2 segments. A polyline with 7 points has 6.
long SegmentCountFor(long style, long pointCount)
{
    switch (style)
    {
    case asBezier: return (pointCount - 1) / 3;
    case asPolyline:
    case asPerpendicular: return pointCount - 1;
    default: return 1;
    }
}

LateBound Find(const std::map<long, LateBound>& items, long id)
{
    const auto found = items.find(id);
    return found == items.end() ? LateBound() : found->second;
}
}  // namespace

LateBound LegacyReader::FindNodeById(long id) const
{
    // Containers are registered among the boxes. Tables are consulted only when no box has the id.
    return Find(boxesById.contains(id) ? boxesById : tablesById, id);
}

LateBound LegacyReader::FindItemById(long id) const
{
    const LateBound node = FindNodeById(id);
    return node ? node : Find(arrowsById, id);
}

void LegacyReader::ReadArrow(const SourceElement& entry)
{
    const SourceElement data = entry.Child(L"Data");
    std::vector<Point> points;
    for (const SourceElement point : data.Children())
        points.emplace_back(point.IntAttribute(L"X"), point.IntAttribute(L"Y"));

    // A route would only be overwritten.
    const auto unrouted = points.empty() ? std::nullopt : SuspendRouting();
    // The routing suspension lasts until the method returns, so it also covers the properties and
    // the points.
    const LateBound arrow = types.Bind<IArrowItem>(CreateArrow(entry));
    if (!arrow)
        return;
    Register(entry, arrow, arrowsById);
    ReadItem(entry, arrow, kArrowChildren);
    if (data)
        SetControlPoints(arrow, points);
}

// An end whose node is not found is a free end.
Variant LegacyReader::CreateArrow(const SourceElement& entry)
{
    const LateBound from = FindNodeById(entry.IntAttribute(L"From")), to = FindNodeById(entry.IntAttribute(L"To"));
    if (!from.Is<ITableItem>() && !to.Is<ITableItem>())
        return control.Call(L"CreateArrow", from, to);

    const long fromRow = from ? entry.IntAttribute(L"RowFrom") : 0, toRow = to ? entry.IntAttribute(L"RowTo") : 0;
    // At least one end is a table here. A link names the table and its row first, whichever way
    // the arrow runs, and the last argument is true when it starts at the table.
    if (from.Is<IBoxItem>())
        return control.Call(L"CreateLink", to, toRow, from, false);
    if (to.Is<IBoxItem>())
        return control.Call(L"CreateLink", from, fromRow, to, true);
    // Reached with two tables, or with a table and a free end, whose row is then 0.
    return control.Call(L"CreateRelation", from, fromRow, to, toRow);
}

void LegacyReader::SetControlPoints(const LateBound& arrow, const std::vector<Point>& points)
{
    const auto count = static_cast<long>(points.size());
    // The segment count comes first because the points are then put by index.
    arrow.Put(L"Segments", SegmentCountFor(arrow.GetLong(L"Style"), count));
    for (long index = 0; index < count; ++index)
    {
        arrow.Put(L"CtrlPtX", index, points[index].x);
        arrow.Put(L"CtrlPtY", index, points[index].y);
    }
    arrow.Call(L"Update");
}

void LegacyReader::ReadGroup(const SourceElement& entry)
{
    const SourceElement mainObject = entry.Child(L"MainObject");
    const LateBound master = mainObject ? FindItemById(mainObject.IntAttribute(L"Id")) : LateBound();
    const LateBound group = master ? types.Bind<IGroupItem>(control.Call(L"CreateGroup", master)) : LateBound();
    if (!group)
        return;

    for (const auto flag : {L"Visible", L"FollowMasterRotation"})
        if (const auto text = entry.FindText(flag))
            group.Put(flag, StringToBool(*text));
    // Unlike the main lists, attachments with a wrong count do not fail the reading; they are
    // passed over and the group stays.
    if (const SourceElement list = entry.Child(L"Attachments"); list.HasStatedCount())
        for (const SourceNode& record : list.Children())
            ReadAttachment(record, group);
}

void LegacyReader::ReadAttachment(const SourceElement& record, const LateBound& group)
{
    const LateBound item = FindItemById(record.Integer(L"Object"));
    if (!item)
        return;
    const long data = record.Integer(L"Data");
    const Rect percents = record.Child(L"Percents").SideAttributes();
    // The meaning of Data follows the type: a corner, a point or a segment. A type not listed here
    // leaves the item unattached.
    switch (EnumValue(record.Text(L"Type")))
    {
    case atFixedCorner: group.Call(L"AttachToCorner", item, data); break;
    case atProportional:
        group.Call(L"AttachProportional", item, percents.left, percents.top, percents.right, percents.bottom);
        break;
    case atArrowPoint: group.Call(L"AttachToArrowPoint", item, data); break;
    case atArrowSegment: group.Call(L"AttachToArrowSegment", item, data); break;
    case atLongestHSegment: group.Call(L"AttachToLongestHSegment", item); break;
    }
}
