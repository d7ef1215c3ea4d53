// How an arrow gets its link ends, where on the nodes its end points go, and how they follow.
#include "links/arrow.h"

#include "links/router.h"
#include "model/document.h"
#include "model/link.h"

namespace
{
// A pair of side points that are not at the same place in their lists counts as this many times as far apart.
constexpr int64_t kUnlikeSidesPenalty = 3;

// Left, right, top and bottom, as far as the orientation allows.
std::vector<Point> SidePointsOf(const CLink& link, Point from, EPrpStartOrientation orientation)
{
    const Rect node = link.GetNodeRect(Rotation::Ignore);
    const Point sideways(Scale(node.Width(), 2), 0), upright(0, Scale(node.Height(), 2));

    std::vector<Point> points;
    if (orientation != soVertical)
        points = {link.GetIntersection(from, from - sideways), link.GetIntersection(from, from + sideways)};
    if (orientation != soHorizontal)
        points.insert(points.end(),
                      {link.GetIntersection(from, from - upright), link.GetIntersection(from, from + upright)});
    return points;
}
}  // namespace

Node& CArrow::GetNode(ArrowEnd end) const { return GetLink(end).GetNode(); }

bool CArrow::BothNodesSelected() const { return GetOriginNode().IsSelected() && GetDestinationNode().IsSelected(); }

long CArrow::GetEndIndex(ArrowEnd end) const
{
    return GetNode(end).GetType() == ItemType::Table ? GetLink(end).row : GetAnchor(end);
}

std::optional<Point> CArrow::FindAnchorPoint(ArrowEnd end) const
{
    return GetLink(end).GetAnchorPointByIndex(GetAnchor(end));
}

bool CArrow::EndNodesOverlap() const { return NodesOverlap(GetOriginLink(), GetDestinationLink()); }

void CArrow::ClipEnd(ArrowEnd end, Point toward)
{
    EndPoint(end) = GetLink(end).GetIntersection(EndPoint(end), toward);
}

void CArrow::SnapToAnchor(CLink& link)
{
    const AnchoredPoint anchored = link.GetAnchorPoint(EndPoint(link.end));
    EndPoint(link.end) = anchored.point;
    Anchor(link.end) = anchored.anchor;
}

void CArrow::SaveRelativePositions()
{
    for (ArrowEnd end : kEnds)
        GetLink(end).SaveRelativePosition();
}

// The former link takes itself off its node as it dies.
void CArrow::ReplaceLink(std::unique_ptr<CLink> link)
{
    const auto index = static_cast<size_t>(link->end);
    links[index] = std::move(link);
}

void CArrow::AttachLink(std::unique_ptr<CLink> link)
{
    const ArrowEnd end = link->end;
    ReplaceLink(std::move(link));
    GetLink(end).AddToNode();
    Reflexive = GetOriginLink().IsSameNode(GetDestinationLink());
}

// A free end is renewed in place: every arrow that is loaded comes with free ends, and thousands of them would each
// take two links for nothing.
void CArrow::ReleaseLinks()
{
    for (ArrowEnd end : kEnds)
        if (auto* free = dynamic_cast<DummyLink*>(links[static_cast<size_t>(end)].get()))
            free->Renew(EndPoint(end));
        else
            ReplaceLink(std::make_unique<DummyLink>(*this, end, EndPoint(end)));
    Reflexive = false;
}

void CArrow::SetLinks(std::unique_ptr<CLink> origin, std::unique_ptr<CLink> destination)
{
    AttachLink(std::move(origin));
    AttachLink(std::move(destination));

    const Point target = GetDestinationLink().GetNodeCenter();
    Points.front() = GetOriginLink().GetNodeCenter();
    Points.back() = ConstrainToStyle(target);
    if (!EndNodesOverlap())
    {
        ClipEnd(ArrowEnd::Origin, target);
        ClipEnd(ArrowEnd::Destination, Points.front());
    }
    for (ArrowEnd end : kEnds)
        SnapToAnchor(GetLink(end));

    Reshape();
    LabelCenter = firstCorner;
    Route();
}

// The shape of an arrow whose ends have just been placed.
void CArrow::Reshape()
{
    if (Reflexive)
        MakeSelfLoop();
    else
        StraightenTo(Points.back());
    OnPointsChanged();
}

void CArrow::SetOriginLink(std::unique_ptr<CLink> link)
{
    AttachLink(std::move(link));
    Points.front() = GetOriginLink().GetNodeCenter();
    Points.back() = secondCorner;
    Reshape();
}

void CArrow::SetDestinationLink(std::unique_ptr<CLink> link)
{
    AttachLink(std::move(link));
    Points.back() = GetDestinationLink().GetNodeCenter();
    Reshape();
}

void CArrow::SetOrigin(Node& node) { MoveEndToNode(ArrowEnd::Origin, node); }
void CArrow::SetDestination(Node& node) { MoveEndToNode(ArrowEnd::Destination, node); }

void CArrow::MoveEndToNode(ArrowEnd end, Node& node)
{
    const Pin alive(*this);
    AttachLink(node.CreateLink(*this, node.GetCenter(), end));
    EndPoint(end) = GetLink(end).GetNodeCenter();

    // The other end is placed anew too: a destination when it has no anchor, but an origin when it has one.
    const bool placesOrigin = end == ArrowEnd::Origin || FindAnchorPoint(ArrowEnd::Origin);
    const bool placesDestination = end == ArrowEnd::Destination || !FindAnchorPoint(ArrowEnd::Destination);
    const bool clips = !EndNodesOverlap();
    if (placesOrigin && clips)
        ClipEnd(ArrowEnd::Origin, Points.back());
    if (placesDestination && clips)
        ClipEnd(ArrowEnd::Destination, Points.front());
    if (placesOrigin)
        SnapToAnchor(GetOriginLink());
    if (placesDestination)
        SnapToAnchor(GetDestinationLink());

    Reshape();
    if (Dynamic && !Reflexive)
        UpdateEndsFromNodes(FollowingEnds::OnlyModifying);
    Update(FollowingEnds::OnlyModifying);
    Route();
}

void CArrow::SetAnchor(ArrowEnd end, long index)
{
    if (index == Anchor(end))
        return;

    const Pin alive(*this);
    document.InvalidateDocRect(GetRepaintRect(Dependants::Include));
    Anchor(end) = index;
    if (const auto point = FindAnchorPoint(end))
    {
        EndPoint(end) = *point;
        FixPerpendicular();
        Update(FollowingEnds::OnlyModifying);
    }
    else
        Anchor(end) = kNoAnchor;
    document.InvalidateDocRect(GetRepaintRect(Dependants::Include));
}

// The end points of an arrow that the mouse draws to `pending`. An anchored origin is aimed at by way of the first
// corner, which is still where the button went down.
void CArrow::ComputeEndPoints(const CLink& destination, Point pending)
{
    const CLink& origin = GetOriginLink();
    const bool isRigid = !IsNonRigidStyle();
    const bool originSlides = isRigid || origin.IsUnanchored();
    const bool destinationSlides = isRigid || destination.IsUnanchored();

    if (!isRigid && originSlides)
        Points.front() = origin.GetNodeCenter();
    Points.back() = !isRigid && destinationSlides ? destination.GetNodeCenter() : pending;

    if (!origin.IsSameNode(destination) && !NodesOverlap(origin, destination))
    {
        if (originSlides)
            firstCorner = Points.front() = origin.GetIntersection(Points.front(), Points.back());
        if (destinationSlides)
            Points.back() = destination.GetIntersection(Points.back(), firstCorner);
    }
    else if (!isRigid && AutoRoute && !Dynamic && OrgnAnchor == kNoAnchor && DestAnchor == kNoAnchor)
        ChooseSidePoints(destination);
}

// Moves the ends of a routed arrow between overlapping nodes to the nearest two sides that leave room for a route.
void CArrow::ChooseSidePoints(const CLink& destination)
{
    const CLink& origin = GetOriginLink();
    const RoutingOptions& options = *document.GetRouter().options;
    const auto starts = SidePointsOf(origin, Points.front(), options.StartOrientation);
    const auto ends = SidePointsOf(destination, Points.back(), options.EndOrientation);
    const bool isLoop = origin.IsSameNode(destination);

    Points.front() = starts.front();
    Points.back() = ends.front();
    int64_t best = INT64_MAX;
    for (size_t i = 0; i < starts.size(); ++i)
        for (size_t j = 0; j < ends.size(); ++j)
        {
            const long distance = PointDistance(starts[i], ends[j]);
            const int64_t score = distance * (i == j ? 1 : kUnlikeSidesPenalty);
            if (distance < 2 * options.GetCellSize() || score >= best)
                continue;
            if (!isLoop && (destination.NodeContainsPoint(starts[i]) || origin.NodeContainsPoint(ends[j])))
                continue;

            best = score;
            Points.front() = starts[i];
            Points.back() = ends[j];
        }
}

void CArrow::UpdateDynamicEnds(EndAim aim)
{
    UpdateDynamicEndsBetween(aim, GetDestinationLink());
    FinishChange();
}

void CArrow::UpdateDynamicEndsBetween(EndAim aim, CLink& destination)
{
    CLink& origin = GetOriginLink();
    Points.front() = origin.GetNodeCenter();
    Points.back() = ConstrainToStyle(destination.GetNodeCenter());

    if (!NodesOverlap(origin, destination))
    {
        FixPerpendicular();
        const auto target = [&](ArrowEnd end) {
            return aim == EndAim::OtherEnd ? EndPoint(Opposite(end)) : NextPoint(end);
        };
        Points.front() = origin.GetIntersection(Points.front(), target(ArrowEnd::Origin));
        Points.back() = destination.GetIntersection(Points.back(), target(ArrowEnd::Destination));
    }
    else if (aim == EndAim::OtherEnd && IsNonRigidStyle())
        ChooseSidePoints(destination);

    SnapToAnchor(origin);
    SnapToAnchor(destination);
    FixPerpendicular();
}

void CArrow::UpdateEndsFromNodes(FollowingEnds ends)
{
    if (Reflexive)
        FollowNodeAsLoop(ends);
    else if (Dynamic)  // the inner points of a routed arrow have yet to follow, so its ends cannot go by them
        UpdateDynamicEndsBetween(AutoRoute ? EndAim::OtherEnd : EndAim::NextPoint, GetDestinationLink());
    else
        FollowNodes(ends);
    FinishChange();
}

// A free end always counts as following, so that a rigid style stays level.
void CArrow::FollowNodes(FollowingEnds ends)
{
    for (ArrowEnd end : kEnds)
    {
        const CLink& link = GetLink(end);
        if (ends == FollowingEnds::OnlyModifying && !link.IsFree() && !link.GetNode().modifying)
            continue;

        const Point point = link.PointFromRelative();
        EndPoint(end) = end == ArrowEnd::Origin ? point : ConstrainToStyle(point);
        if (Style == asPerpendicular)
            AlignNextPoint(end);
    }
}

// The loop moves with its first point. When the node's size has changed, the last point moves by another amount.
void CArrow::FollowNodeAsLoop(FollowingEnds ends)
{
    if (ends == FollowingEnds::OnlyModifying && !GetOriginNode().modifying)
        return;

    const Point offset = GetOriginLink().PointFromRelative() - Points.front();
    for (Point& point : Points)
        point += offset;

    Point& beforeLast = NextPoint(ArrowEnd::Destination);
    const Point last = ConstrainToStyle(GetDestinationLink().PointFromRelative());
    if (Style == asPerpendicular && beforeLast.x == Points.back().x)
        beforeLast.x = last.x;
    else if (Style == asPerpendicular)
        beforeLast.y = last.y;
    Points.back() = last;
    if (LastIndex() == 2)  // its only corner must line up with both ends
        FixPerpendicular();
}

void CArrow::UpdateEndPoint(ArrowEnd end, EndSnap snap)
{
    const Point center = GetLink(end).GetNodeCenter();
    EndPoint(end) = end == ArrowEnd::Origin ? center : ConstrainToStyle(center);
    if (!EndNodesOverlap())
    {
        FixPerpendicular();
        ClipEnd(end, NextPoint(end));
    }
    if (snap == EndSnap::ToAnchor)
        SnapToAnchor(GetLink(end));
    FixPerpendicular();
    OnPointsChanged();
}

void CArrow::SetEndPointsAtAnchors(EArrowAnchor originSide, EArrowAnchor destinationSide)
{
    Points.front() = GetOriginLink().GetSidePoint(originSide, Rotation::Ignore);
    Points.back() = GetDestinationLink().GetSidePoint(destinationSide, Rotation::Ignore);
    FixPerpendicular();
    OnPointsChanged();
}
