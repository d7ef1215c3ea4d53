// A link end on a table or on one of its rows.
#include "links/arrow.h"
#include "model/link.h"
#include "nodes/table.h"

namespace
{
// In percent of the row's rectangle, the same scale as relativePosition.
constexpr PointF kLeftMiddle{0, 50};
constexpr PointF kRightMiddle{100, 50};
}  // namespace

CTableLink::CTableLink(CTable& table, CArrow& arrow, ArrowEnd end, long wantedRow) : CLink(&table, arrow, end)
{
    // A row that the grid lacks becomes kWholeTable, so the end then attaches to the table itself.
    row = table.Grid().HasRow(wantedRow) ? wantedRow : kWholeTable;
}

CTable* CTableLink::Table() const { return static_cast<CTable*>(node.Get()); }

// The row is looked up again on each call, because the table can lose it after the link was made.
// Null sends the callers that ask here to CLink's handling of the whole node.
CTable* CTableLink::TableOfRow() const
{
    CTable* table = Table();
    return table && table->Grid().HasRow(row) ? table : nullptr;
}

ArrowList* CTableLink::GetNodeList() const
{
    CTable* table = TableOfRow();
    return table ? &table->RowArrows(row, end) : CLink::GetNodeList();
}

bool CTableLink::DiffersFrom(const Node& other, Point point) const
{
    // Another row of the same table already counts as a different place.
    return CLink::DiffersFrom(other, point) || Table()->RowFromPoint(point) != row;
}

Point CTableLink::GetIntersection(Point p1, Point p2) const
{
    const CTable* table = TableOfRow();
    return table ? table->GetRowSidePoint(row, p1, p2) : CLink::GetIntersection(p1, p2);
}

Point CTableLink::GetNodeCenter() const
{
    const CTable* table = TableOfRow();
    return table ? table->GetRowCenter(row) : CLink::GetNodeCenter();
}

void CTableLink::SaveRelativePosition()
{
    const CTable* table = TableOfRow();
    if (!table)
        return CLink::SaveRelativePosition();
    // An end above or below the row is moved to its middle height, while x is kept. With a row
    // from 100 to 120 and an end at y 130, y comes out as 150 percent and becomes 50.
    relativePosition = PointToPercent(arrow.GetEndPoint(end), table->GetRowRect(row));
    if (relativePosition.y < 0 || relativePosition.y > 100)
        relativePosition.y = 50;
}

Point CTableLink::PointFromRelative() const
{
    if (!node)
        return endPoint;
    const Rect tableRect = node->GetBoundingRect();
    Point point = PercentToPoint(relativePosition, tableRect);
    // For a row, the arrow's anchor decides when it has a point in the row's pattern; otherwise
    // relativePosition is applied to the row's rectangle.
    if (const CTable* table = TableOfRow())
        point = GetAnchorPointByIndex(arrow.GetAnchor(end))
                    .value_or(PercentToPoint(relativePosition, table->GetRowRect(row)));

    // Rows and cells can lie beyond the edges of the table.
    return {std::min(point.x, tableRect.right), std::min(point.y, tableRect.bottom)};
}

bool CTableLink::IsUnanchored() const
{
    const CTable* table = Table();
    if (!table || table->AnchorPattern)
        return false;
    // A pattern on any row counts, not just on the linked one. The loop starts at kWholeTable, so
    // that entry is asked too.
    for (long index = kWholeTable; index < table->RowsCount(); ++index)
        if (table->GetRowAnchorPattern(index))
            return false;
    return true;
}

// A row has only two sides.
Point CTableLink::GetSidePoint(EArrowAnchor side, Rotation rotation)
{
    if (!TableOfRow())
        return CLink::GetSidePoint(side, rotation);
    // Top counts as left, and every other side as right. PointFromRelative reads the new position,
    // though an anchor of the arrow still takes precedence there.
    relativePosition = side == aaLeftCenter || side == aaTopCenter ? kLeftMiddle : kRightMiddle;
    return PointFromRelative();
}

AnchoredPoint CTableLink::GetAnchorPoint(Point point)
{
    CTable* table = Table();
    return table ? table->GetRowAnchorPoint(row, point, arrow, end) : AnchoredPoint{point};
}

std::optional<Point> CTableLink::GetAnchorPointByIndex(long index) const
{
    const CTable* table = TableOfRow();
    if (!table)
        return CLink::GetAnchorPointByIndex(index);
    const AnchorPattern* pattern = table->GetEffectiveRowAnchorPattern(row);
    const AnchorPoint* anchor = pattern ? pattern->FindPoint(index) : nullptr;
    // Empty makes PointFromRelative fall back to the relative position.
    if (!anchor)
        return {};
    return AnchorPointToDocPoint(*anchor, table->GetAnchorRect(row, *anchor));
}

void CTableLink::Transfer(RecordArchive& record)
{
    CLink::Transfer(record);
    record(row);
    if (!record.IsReading())
        return;
    // A row number that does not fit the table is dropped, as in the constructor.
    if (!TableOfRow())
        row = kWholeTable;

    // The oldest records tell only the side: -1 for the left, 1 for the right.
    if (!record.Has(27))
    {
        // Any other x is kept and put at the middle height, so 30 becomes (30, 50).
        const float x = relativePosition.x;
        relativePosition = x == -1 ? kLeftMiddle : x == 1 ? kRightMiddle : PointF{x, 50};
    }
}
