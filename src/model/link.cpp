// Link ends in general: on a box, or free.
#include "model/link.h"

#include "links/arrow.h"
#include "model/document.h"
#include "model/dummy_node.h"
#include "nodes/box.h"

#include <algorithm>

// The node is held by a weak reference that is tested at each use, so these methods take their
// free-end branch as soon as it ends. The result is a real object even then; ask IsFree to tell
// the cases apart.
Node& CLink::GetNode() const { return node ? *node : arrow.document.GetDummyNode(); }

bool CLink::DiffersFrom(const Node& other, Point) const { return node != &other; }

ArrowList* CLink::GetNodeList() const { return node ? &node->Arrows(end) : nullptr; }

void CLink::AddToNode()
{
    // Taking the arrow out first keeps it from being entered twice. A repeated call moves it to
    // the end of the list.
    RemoveFromNode();
    if (ArrowList* list = GetNodeList())
    {
        list->push_back(&arrow);
        listed = true;
    }
}

// The derived destructors call this themselves, because GetNodeList is virtual and inside ~CLink
// would no longer reach the override of CTableLink.
void CLink::RemoveFromNode() noexcept
{
    // The flag is cleared before the list is looked up, so a second call stops here, as does one
    // whose node has gone.
    ArrowList* list = std::exchange(listed, false) ? GetNodeList() : nullptr;
    if (!list)
        return;
    if (const auto found = std::ranges::find(*list, &arrow); found != list->end())
        list->erase(found);
}

Point CLink::GetIntersection(Point p1, Point p2) const { return node ? node->GetOutlineIntersection(p1, p2) : p1; }

Point CLink::GetNodeCenter() const { return node ? node->GetCenter() : endPoint; }

Rect CLink::GetNodeRect(Rotation rotation) const
{
    if (!node)
        return RectFromPoints(endPoint, endPoint);
    return rotation == Rotation::Apply ? node->GetRotatedBoundingRect() : node->GetBoundingRect();
}

bool CLink::NodeContainsPoint(Point point) const { return !node || node->HitTest(point); }

void CLink::SaveRelativePosition()
{
    // PointFromRelative reads back whichever of the two is set here. Call this before the node
    // changes, since the position is measured against the node as it is now.
    if (node)
        relativePosition = node->GetRelativePosition(arrow.GetEndPoint(end));
    else
        endPoint = arrow.GetEndPoint(end);
}

Point CLink::PointFromRelative() const { return node ? node->PointFromRelative(relativePosition) : endPoint; }

Point CLink::GetSidePoint(EArrowAnchor side, Rotation rotation)
{
    return node ? node->GetSidePoint(side, rotation) : endPoint;
}

AnchoredPoint CLink::GetAnchorPoint(Point point)
{
    return node ? node->GetAnchorPoint(point, arrow, end) : AnchoredPoint{point};
}

std::optional<Point> CLink::GetAnchorPointByIndex(long index) const
{
    // A free end, a node without a pattern and an index the pattern lacks all end up as null.
    const AnchorPoint* anchor = node && node->AnchorPattern ? node->AnchorPattern->FindPoint(index) : nullptr;
    if (!anchor)
        return {};
    // The anchor is placed on the unrotated rectangle and then turned about the node's center.
    return RotatePoint(AnchorPointToDocPoint(*anchor, node->GetBoundingRect()), node->GetCenter(),
                       node->GetRotationAngle());
}

// The stored end flag is not read: which end this is follows from its place in the arrow's record.
void CLink::Transfer(RecordArchive& record)
{
    record(endPoint);
    // The braces make a temporary copy of the flag, so reading fills the copy and leaves the
    // constant member alone. The older form below has the position first, as a Point, and the flag
    // behind it.
    if (record.Has(34))
        record(ArrowEnd{end}, relativePosition);
    else
    {
        relativePosition = ToFloat(record.Exchange(Point()));
        record.Skip(sizeof end);
    }
}

CBoxLink::CBoxLink(CBox& box, CArrow& arrow, ArrowEnd end) : CLink(&box, arrow, end) {}

bool CBoxLink::IsUnanchored() const
{
    const auto* box = static_cast<const CBox*>(node.Get());
    if (!box)
        return false;
    // The rule for incoming arrows governs a destination end, the one for outgoing arrows an
    // origin end. A pattern rule on a box without a pattern has no anchors to offer, so it counts
    // as unanchored.
    const EArrowAnchor rule = end == ArrowEnd::Destination ? box->IncmAnchor : box->OutgAnchor;
    return rule == aaNoAnchor || (rule == aaPattern && !box->AnchorPattern);
}

namespace
{
// A rectangle that surely holds the node's region. A shape may overhang its box, and only its library knows how far a
// library's shape does.
Rect ReachOf(const Node& node)
{
    constexpr long kRoundingMargin = 2;
    const EBoxStyle style = node.GetType() == ItemType::Box ? static_cast<const CBox&>(node).Style : bsRect;
    // With the widest possible rectangle the quick test in NodesOverlap does not rule the node
    // out, and the regions decide.
    if (style == bsLibShape)
        return {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};

    const Rect bounds = node.GetRotatedBoundingRect().Inflated(kRoundingMargin);
    return style == bsShape ? UnionRects(bounds, PointsBoundingRect(node.GetOutlinePoints()).Inflated(kRoundingMargin))
                            : bounds;
}
}  // namespace

bool NodesOverlap(const CLink& a, const CLink& b)
{
    // Regions are dear, and most nodes lie well apart.
    if (a.IsFree() || b.IsFree() || !RectsIntersect(ReachOf(a.GetNode()), ReachOf(b.GetNode())))
        return false;
    const GdiObject<HRGN> first = a.GetNode().GetRegion(), second = b.GetNode().GetRegion();
    // A node that yields no region counts as not overlapping. The intersection overwrites the
    // first region, which is not needed afterwards.
    return first && second && CombineRgn(first, first, second, RGN_AND) != NULLREGION;
}
