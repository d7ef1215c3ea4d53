// Finding an arrow's way around the nodes of the diagram.
#include "links/arrow.h"

#include "links/route_shape.h"
#include "links/router.h"
#include "model/document.h"
#include "model/item_lists.h"
#include "model/link.h"

#include <cstdlib>

namespace
{
// A polyline starts and ends on the outlines of its own nodes, so their rims must not count as being in its way.
constexpr long kOwnNodeRim = 4;

// Where a route meets a node.
struct Port
{
    Point point;
    std::optional<Side> side;
};

// One cell outside the nearest side that the orientation allows. With anchoring it is the end point itself.
Port PortOf(const CLink& link, Point endPoint, const RoutingOptions& options)
{
    if (options.Anchoring != ancIgnore)
        return {endPoint, {}};

    const auto orientation = link.end == ArrowEnd::Origin ? options.StartOrientation : options.EndOrientation;
    const auto projections = RectSideProjections(endPoint, link.GetNodeRect(Rotation::Apply));
    const auto nearest = std::ranges::min_element(projections.begin() + (orientation == soHorizontal ? 2 : 0),
                                                  projections.end() - (orientation == soVertical ? 2 : 0), {},
                                                  [&](Point p) { return PointDistance(p, endPoint); });

    const auto side = static_cast<Side>(nearest - projections.begin());
    const Point step = OutwardStep(side);
    return {*nearest + Point(step.x * options.GetCellSize(), step.y * options.GetCellSize()), side};
}

void AddToUndo(UndoAction* undo, CArrow& arrow)
{
    if (!undo)
        return;
    undo->AddItem(arrow);  // also while it is busy, which the walk would pass over
    undo->AddItemWithAttachments(arrow);
}

bool IsObstacle(const CChartObject& item)
{
    return item.IsNode() && static_cast<const Node&>(item).Obstacle && !item.hidden;
}

// What is attached to the routed arrow travels with it, and so is not in its way. Items outside the area leave the
// grid as it is.
void BuildCosts(RoutingGrid& grid, const RouteArea& area, const CArrow& routed)
{
    const std::vector<CChartObject*> nearby = routed.document.Items().ItemsMeeting(area.bounds.Inflated(1));
    for (const CChartObject* item : nearby)
        if (IsObstacle(*item) && item->GetMaster() != &routed)
            grid.AddObstacle(item->GetRotatedBoundingRect());

    for (const CChartObject* item : nearby)
        if (item != &routed && item->GetType() == ItemType::Arrow)
            if (const auto* arrow = static_cast<const CArrow*>(item); arrow->Style == asPerpendicular)
                grid.AddArrow(arrow->Points);
}

std::vector<Rect> ObstaclesNear(std::span<const Point> route, const CArrow& routed, const Node& destination)
{
    const Rect reach = PointsBoundingRect(route).Inflated(1);
    const Node& origin = routed.GetOriginNode();

    std::vector<Rect> obstacles;
    for (const CChartObject* item : routed.document.Items().ItemsMeeting(reach.Inflated(1)))
        if (IsObstacle(*item))
            if (const Rect bounds = item->GetBoundingRect(); RectsIntersect(bounds.Inflated(1), reach))
                obstacles.push_back(item == &origin || item == &destination ? bounds.Inflated(-kOwnNodeRim) : bounds);
    return obstacles;
}
}  // namespace

bool CArrow::IsRoutable(RouteWhen when) const
{
    return !Reflexive && IsNonRigidStyle() && !document.IsRoutingSuspended() &&
           (when == RouteWhen::Always || AutoRoute);
}

void CArrow::FollowNodesAndRoute(UndoAction* undo)
{
    const Pin alive(*this);
    if (IsRoutable(RouteWhen::AutoRoute))
        AddToUndo(undo, *this);
    UpdateEndsFromNodes(FollowingEnds::All);
    if (alive)  // its subordinates have moved, and that raises events
        Route();
}

bool CArrow::Route(UndoAction* undo, RouteWhen when)
{
    if (!IsRoutable(when))
        return false;
    AddToUndo(undo, *this);

    const bool reassigns = document.GetRouter().options->Anchoring == ancReassign;
    const bool found = RouteBetween(GetDestinationLink(), reassigns ? EndPlacement::Renew : EndPlacement::Keep);
    if (reassigns)
        SaveRelativePositions();
    FinishChange();
    return found;
}

// While the arrow is being drawn: to the node under the cursor, as if the button were released there.
void CArrow::RouteToCursor(Point cursor)
{
    const auto destination = NodeOrDummyAt(cursor).CreateLink(*this, cursor, ArrowEnd::Destination);
    const RoutingOptions& options = *document.GetRouter().options;
    const bool usesAnchors = options.Anchoring != ancIgnore;

    Points.back() = cursor;
    if (!usesAnchors)
    {
        ComputeEndPoints(*destination, cursor);
        if (!destination->IsSameNode(GetOriginLink()))
            Points.back() =
                destination->GetIntersection(destination->GetNodeCenter(), PortOf(*destination, cursor, options).point);
    }

    if (!RouteBetween(*destination, usesAnchors ? EndPlacement::Renew : EndPlacement::Keep))
        StraightenTo(Points.back());
    RefreshShape();
}

bool CArrow::RouteBetween(CLink& destination, EndPlacement placement)
{
    auto& [options, grid, search] = document.GetRouter();
    const RouteArea area =
        RouteArea::Around(GetOriginLink().GetNodeRect(Rotation::Apply), destination.GetNodeRect(Rotation::Apply),
                          Points.front(), Points.back(), options->GetCellSize());
    if (placement == EndPlacement::Renew)
        UpdateDynamicEndsBetween(EndAim::OtherEnd, destination);

    const Port from = PortOf(GetOriginLink(), Points.front(), *options);
    const Port to = PortOf(destination, Points.back(), *options);
    RouteEnd start{area.CellOf(from.point), from.side}, end{area.CellOf(to.point), to.side};
    if (start.cell == end.cell)
        return false;

    std::vector<Point> cells;
    if (grid.Prepare(area, *options))
    {
        BuildCosts(grid, area, *this);
        if (grid.PrepareRouteEndCells(start, end))
            cells = search.Find(grid.Costs, *options, start, end.cell);
    }
    if (cells.empty())
    {
        StraightenUnrouted();
        return false;
    }

    std::vector<Point> corners = RouteCorners(cells, area, Points.front(), Points.back(), Style);
    if (Style == asPolyline)
        CutCorners(corners, ObstaclesNear(corners, *this, destination.GetNode()));
    ApplyRoute(std::move(corners));
    return true;
}

void CArrow::ApplyRoute(std::vector<Point> corners)
{
    Points = Style == asBezier ? CurvesThroughCorners(corners) : std::move(corners);
    if (Style == asPerpendicular)
    {
        // A straight route still needs a corner, which then lies on its last point.
        if (Points.size() == 2)
            Points.push_back(Points.back());
        PrpHorzFirst = Points[1].x != Points[0].x;
    }
    Segments = CountSegments();
}

void CArrow::StraightenUnrouted()
{
    const Point last = Points.back();
    if (Style == asPerpendicular)
        PrpStartOrientation = soAuto;
    ResizePoints(Style == asPerpendicular ? std::min(LastIndex(), 3L) : 1);
    StraightenTo(last);
}
