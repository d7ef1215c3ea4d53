// Rebuilding all of an arrow's points from its two nodes, as if it had just been drawn between them.
#include "links/arrow.h"

#include "model/link.h"

namespace
{
// Where the lines from a point in the four directions leave a node.
struct OutlinePoints
{
    OutlinePoints(const CLink& link, Point from)
        : left(link.GetIntersection(from, from - Point(kFar, 0))),
          right(link.GetIntersection(from, from + Point(kFar, 0))),
          up(link.GetIntersection(from, from - Point(0, kFar))), down(link.GetIntersection(from, from + Point(0, kFar)))
    {}

    static constexpr long kFar = 10000;
    Point left, right, up, down;
};

// The sides that face each other for the directions of the first and the last segment.
std::pair<Point, Point> FacingSides(const OutlinePoints& from, const OutlinePoints& to, bool startsHorizontally,
                                    bool endsHorizontally)
{
    if (startsHorizontally && endsHorizontally)
        return from.right.x >= to.left.x ? std::pair(from.left, to.right) : std::pair(from.right, to.left);
    if (startsHorizontally)
        return {from.left.x <= to.right.x ? from.right : from.left, from.left.y >= to.up.y ? to.down : to.up};
    if (endsHorizontally)
        return {from.up.y <= to.down.y ? from.down : from.up, from.up.x >= to.left.x ? to.right : to.left};
    return from.down.y >= to.up.y ? std::pair(from.up, to.down) : std::pair(from.down, to.up);
}
}  // namespace

void CArrow::ResetPoints(EAnchoring anchoring)
{
    if (Reflexive && Style == asPerpendicular)
        ResetPerpendicularLoop();
    else if (Reflexive)
        LayOutSelfLoop();
    else
    {
        ResetEnds(anchoring);
        if (Style == asPerpendicular)
            ResetPerpendicular(anchoring);
        else
            SpaceInnerPoints();
    }
    OnPointsChanged();
}

void CArrow::ResetEnds(EAnchoring anchoring)
{
    const auto keptAnchor = [&](ArrowEnd end) { return anchoring == ancKeep ? FindAnchorPoint(end) : std::nullopt; };
    for (ArrowEnd end : kEnds)
        EndPoint(end) = keptAnchor(end).value_or(GetLink(end).GetNodeCenter());

    if (!EndNodesOverlap())
        for (ArrowEnd end : kEnds)
            if (!keptAnchor(end))
                ClipEnd(end, EndPoint(Opposite(end)));

    if (anchoring == ancReassign)
        for (ArrowEnd end : kEnds)
            SnapToAnchor(GetLink(end));
}

void CArrow::ResetPerpendicular(EAnchoring anchoring)
{
    const bool originSlides = anchoring == ancIgnore || !FindAnchorPoint(ArrowEnd::Origin);
    const bool destinationSlides = anchoring == ancIgnore || !FindAnchorPoint(ArrowEnd::Destination);
    if (originSlides)
        Points.front() = GetOriginLink().GetNodeCenter();
    if (destinationSlides)
        Points.back() = GetDestinationLink().GetNodeCenter();
    ChooseCascadeStart();

    if (!EndNodesOverlap())
    {
        const auto [first, last] = FacingSides({GetOriginLink(), Points.front()}, {GetDestinationLink(), Points.back()},
                                               PrpHorzFirst, IsLastSegmentHorizontal());
        if (originSlides)
            Points.front() = first;
        if (destinationSlides)
            Points.back() = last;
    }
    LayOutPerpendicular();
}

// A rectangle on top of the node, a third as wide and as high as the node is wide.
void CArrow::ResetPerpendicularLoop()
{
    if (Segments % 2 == 1)
        ResizePoints(3);

    const Node& node = GetOriginNode();
    Points.front() = node.GetTopPointAtRatio(1.0f / 3);
    Points.back() = node.GetTopPointAtRatio(2.0f / 3);
    const long top = Subtract(Points.front().y, node.GetRotatedBoundingRect().Width() / 3);
    CloseSelfLoop({Points.front().x, top}, {Points.back().x, top});
    PrpHorzFirst = false;
}
