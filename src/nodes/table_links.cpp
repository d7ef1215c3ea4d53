// The arrows of a table's rows: where they may attach, how they follow their rows, and relations between tables.
#include "nodes/table.h"

#include "links/arrow.h"
#include "model/document.h"
#include "model/link.h"
#include "model/settings.h"

namespace
{
constexpr ArrowEnd kIncomingThenOutgoing[] = {ArrowEnd::Destination, ArrowEnd::Origin};

// The end of the arrow that lies on the table that is asked.
std::optional<ArrowEnd> NearEnd(ERelationship relationship)
{
    switch (relationship)
    {
    case rlOneToMany: return ArrowEnd::Destination;
    case rlManyToOne: return ArrowEnd::Origin;
    default: return {};
    }
}
}  // namespace

ArrowList& CTable::RowArrows(long row, ArrowEnd end)
{
    linkedRowsEnd = std::max(linkedRowsEnd, row + 1);
    return grid.Row(row).Arrows(end);
}

std::vector<WeakRef<CArrow>> CTable::GetArrowsOfRows(long firstRow, long endRow) const
{
    std::vector<WeakRef<CArrow>> arrows;
    for (long row = firstRow; row < std::min(endRow, linkedRowsEnd); ++row)
        for (const ArrowEnd end : kIncomingThenOutgoing)
            arrows.insert(arrows.end(), GetRowArrows(row, end).begin(), GetRowArrows(row, end).end());
    return arrows;
}

void CTable::UpdateRowArrows(long firstRow)
{
    const Pin pin(*this);
    for (const auto& arrow : GetArrowsOfRows(firstRow, RowsCount()))
        if (arrow)
            arrow->FollowNodesAndRoute(GetOpenUndoAction());
}

void CTable::RenumberRowLinks(long firstRow)
{
    for (long row = firstRow; row < linkedRowsEnd; ++row)
        for (const ArrowEnd end : kIncomingThenOutgoing)
            for (CArrow* arrow : GetRowArrows(row, end))
                arrow->GetLink(end).row = row;
}

void CTable::MoveRowLinksToTable(long firstRow, long endRow)
{
    for (long row = firstRow; row < std::min(endRow, linkedRowsEnd); ++row)
        for (const ArrowEnd end : kIncomingThenOutgoing)
            for (CArrow* arrow : ArrowList(GetRowArrows(row, end)))
            {
                CLink& link = arrow->GetLink(end);
                link.RemoveFromNode();
                link.row = kWholeTable;
                link.AddToNode();
            }
}

AnchorPattern* CTable::GetRowAnchorPattern(long row) const
{
    if (row == kWholeTable)
        return RowAnchorPattern.Get();
    return grid.HasRow(row) ? grid.Row(row).AnchorPattern.Get() : nullptr;
}

void CTable::SetRowAnchorPattern(long row, ComPtr<::AnchorPattern> pattern)
{
    (row == kWholeTable ? RowAnchorPattern : grid.Row(row).AnchorPattern) = std::move(pattern);
}

AnchorPattern* CTable::GetEffectiveRowAnchorPattern(long row) const
{
    ::AnchorPattern* own = GetRowAnchorPattern(row);
    return own ? own : RowAnchorPattern.Get();
}

Rect CTable::GetAnchorRect(long row, const AnchorPoint& anchor) const
{
    return grid.HasColumn(anchor.column) && grid.HasRow(row) ? GetCellBounds(anchor.column, row) : GetRowRect(row);
}

std::unique_ptr<CLink> CTable::CreateLink(CArrow& arrow, Point point, ArrowEnd end)
{
    return CreateTableLink(arrow, end, RowFromPoint(point));
}

std::unique_ptr<CLink> CTable::CreateTableLink(CArrow& arrow, ArrowEnd end, long row)
{
    return std::make_unique<CTableLink>(*this, arrow, end, row);
}

bool CTable::CanLink(ArrowEnd end, LinkFlags flags) const
{
    if (flags == LinkFlags::Consult && !AllowsLinks(end))
        return false;
    const bool linksToRows = LinkStyle == tlsRows || LinkStyle == tlsBoth;
    if (linksToRows && RowsCount() > 0 && (GetSettings().AllowUnanchoredArrows || RowPatternsAllow(end)))
        return true;
    return LinkStyle != tlsRows && Node::CanLink(end, flags);
}

bool CTable::RowPatternsAllow(ArrowEnd end) const
{
    for (long row = kWholeTable; row < RowsCount(); ++row)
        if (const auto* pattern = GetRowAnchorPattern(row); pattern && pattern->HasPointFor(end))
            return true;
    return false;
}

std::optional<AnchoredPoint> CTable::FindNearestRowAnchor(long firstRow, long endRow, Point point, ArrowEnd end) const
{
    std::optional<AnchoredPoint> nearest;
    double least = HUGE_VAL;
    for (long row = firstRow; row < endRow; ++row)
    {
        const auto* pattern = GetEffectiveRowAnchorPattern(row);
        for (long index = 0; pattern && index < std::ssize(pattern->points); ++index)
        {
            const AnchorPoint& anchor = pattern->points[index];
            const Point place = AnchorPointToDocPoint(anchor, GetAnchorRect(row, anchor));
            const Point offset = place - point;
            if (const double distance = std::hypot(offset.x, offset.y); anchor.Allows(end) && distance < least)
            {
                least = distance;
                nearest = {place, index};
            }
        }
    }
    return nearest;
}

AnchoredPoint CTable::SnapToTable(Point point, const CArrow& arrow, ArrowEnd end)
{
    const Pin pin(*this);
    const AnchoredPoint snapped = Node::SnapToAnchorPoint(point, arrow, end);
    tableSnapPoint = snapped.point;
    return snapped;
}

AnchoredPoint CTable::SnapToAnchorPoint(Point point, const CArrow& arrow, ArrowEnd end)
{
    tableSnapPoint.reset();
    const long row = RowFromPoint(point);
    if (row == kWholeTable)
        return SnapToTable(point, arrow, end);
    if (const auto inRow = FindNearestRowAnchor(row, row + 1, point, end))
        return *inRow;
    if (AnchorPattern && LinkStyle != tlsRows)
        return SnapToTable(point, arrow, end);
    return FindNearestRowAnchor(0, RowsCount(), point, end).value_or(AnchoredPoint{point});
}

AnchoredPoint CTable::GetRowAnchorPoint(long row, Point point, const CArrow& arrow, ArrowEnd end)
{
    tableSnapPoint.reset();
    if (row == kWholeTable)
        return Node::SnapToAnchorPoint(point, arrow, end);
    return FindNearestRowAnchor(row, row + 1, point, end).value_or(AnchoredPoint{point});
}

void CTable::ChangeRelation(CArrow& arrow, long row, ERelationship relationship)
{
    const Pin pin(*this), arrowPin(arrow);
    UndoRecord undo = document.UndoRecorder().BeginModify();
    undo.AddItemWithAttachments(arrow);
    document.InvalidateDocRect(arrow.GetRepaintRect(Dependants::Include));

    if (const auto end = NearEnd(relationship); end == ArrowEnd::Origin)
        arrow.SetOriginLink(CreateTableLink(arrow, *end, row));
    else if (end)
        arrow.SetDestinationLink(CreateTableLink(arrow, *end, row));
    arrow.UpdateDynamicEnds(arrow.AutoRoute ? EndAim::OtherEnd : EndAim::NextPoint);
    arrow.Update();

    document.InvalidateDocRect(arrow.GetRepaintRect(Dependants::Include));
    document.SetModified();
    undo.Commit();
}

void CTable::BreakRelation(long row, ERelationship relationship, const CTable& other)
{
    const auto end = NearEnd(relationship);
    if (!end)
        return;
    const ArrowList& arrows = row == kWholeTable ? Arrows(*end) : GetRowArrows(row, *end);
    const auto found =
        std::ranges::find(arrows, &other, [&](CArrow* arrow) { return &arrow->GetNode(Opposite(*end)); });
    if (found != arrows.end())
        document.DeleteItem(**found, DeleteUndo::Record);
}

std::vector<CTable*> CTable::GetRelatedTables(long row, ERelationship relationship) const
{
    std::vector<CTable*> tables;
    if (const auto end = NearEnd(relationship))
        for (const CArrow* arrow : GetRowArrows(row, *end))
            if (Node& node = arrow->GetNode(Opposite(*end)); node.GetType() == ItemType::Table)
                tables.push_back(static_cast<CTable*>(&node));
    return tables;
}
