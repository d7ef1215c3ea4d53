// A node's arrows and anchors.
#include "model/node.h"

#include "links/arrow.h"
#include "model/dummy_node.h"
#include "model/group_walk.h"
#include "model/link.h"
#include "model/settings.h"
#include "model/visitors.h"

#include <algorithm>

namespace
{
// Destination is bit 1 and Origin bit 2. CanLink, through AllowsLinks, and both setters read the
// same bits of linkFlags, which is stored whole.
constexpr uint16_t FlagOf(ArrowEnd end) { return end == ArrowEnd::Destination ? 1 : 2; }

// Touches the bit of one end only: 0xFFFF with Origin lowered becomes 0xFFFD, and the bits without
// a meaning are kept.
uint16_t WithFlag(uint16_t flags, ArrowEnd end, bool raised)
{
    return raised ? flags | FlagOf(end) : flags & ~FlagOf(end);
}
}  // namespace

// The set answers whether the arrow is new, and the list keeps the order of arrival. Both must
// change together, so add arrows here and not to the list directly.
bool ArrowSet::Add(CArrow& arrow)
{
    const bool isNew = members.insert(&arrow).second;
    if (isNew)
        list.push_back(&arrow);
    return isNew;
}

// The two arrow lists are left out on purpose: an arrow's ends stay on the source, so a copy
// starts without arrows.
Node::Node(const Node& source)
    : CChartObject(source), AnchorPattern(source.AnchorPattern), MnpHandlesMask(source.MnpHandlesMask),
      Constraints(source.Constraints), Obstacle(source.Obstacle), HyperLink(source.HyperLink),
      linkFlags(source.linkFlags)
{}

// Hands out the node's own lists first, as row kWholeTable, and then those of each row, with
// Origin before Destination. The order that GetAllLinks promises comes from here.
template <class Action>
void Node::ForEachArrowList(Action action) const
{
    for (long row = kWholeTable, rows = GetLinkRowCount(); row < rows; ++row)
        for (ArrowEnd end : {ArrowEnd::Origin, ArrowEnd::Destination})
            action(row == kWholeTable ? Arrows(end) : GetRowArrows(row, end), end, row);
}

// Arrows do not take themselves out of the lists of a deleted node, which a Pin may keep readable.
void Node::Unhook() noexcept
{
    // The walk is const and so passes const lists. The cast is allowed because Unhook runs on a
    // node that is not const.
    ForEachArrowList([](const ArrowList& arrows, ArrowEnd, long) { const_cast<ArrowList&>(arrows).clear(); });
    CChartObject::Unhook();
}

ArrowList Node::GetAllLinks() const
{
    ArrowSet all;
    ForEachArrowList([&](const ArrowList& arrows, ArrowEnd, long) {
        for (CArrow* arrow : arrows)
            all.Add(*arrow);
    });
    // A member of a local is not moved by itself on return; without the std::move the list would
    // be copied.
    return std::move(all.list);
}

// Adds to what the caller has collected already, so one set can gather the arrows of several nodes
// without duplicates.
void Node::CollectLinks(ArrowEnd wanted, ArrowSet& collected) const
{
    ForEachArrowList([&](const ArrowList& arrows, ArrowEnd end, long) {
        if (end == wanted)
            for (CArrow* arrow : arrows)
                collected.Add(*arrow);
    });
}

// Returns a snapshot of weak references. Callers can run code that deletes arrows or changes the
// lists while they loop, but must then test each reference before using it.
std::vector<Node::LinkedArrow> Node::GetLinkedArrows() const
{
    std::vector<LinkedArrow> links;
    // The count takes in arrows that are no longer alive, so it is an upper bound.
    links.reserve(GetLinkCount());
    ForEachArrowList([&](const ArrowList& arrows, ArrowEnd end, long row) {
        for (CArrow* arrow : arrows)
            if (arrow->IsAlive())
                links.push_back({arrow, end, row});
    });
    return links;
}

std::vector<Node::LinkedArrow> Node::GetLinkedArrowsRigidFirst() const
{
    auto links = GetLinkedArrows();
    // Stable, so that within the rigid and the other arrows the order of the lists remains.
    std::ranges::stable_partition(links, [](const LinkedArrow& link) { return link.arrow->Rigid; });
    return links;
}

void Node::VisitLinks(CCollectionVisitor& visitor)
{
    for (const LinkedArrow& link : GetLinkedArrows())
        if (link.arrow)
            visitor.Visit(*link.arrow);
}

void Node::VisitHierarchy(CCollectionVisitor& visitor)
{
    // The closure shares the pin, so that the node stays readable for as long as the step is kept.
    const auto pin = std::make_shared<Pin>(*this);
    CChartObject::VisitHierarchy(visitor);
    GroupWalk::Run([this, pin, &visitor] {
        // Turns the visit of an arrow into a walk of its own hierarchy, with the caller's visitor.
        CMethodCallVisitor descend([&](CChartObject& arrow) { arrow.VisitHierarchy(visitor); });
        VisitLinks(descend);
    });
}

long Node::GetLinkCount() const
{
    long count = 0;
    ForEachArrowList([&](const ArrowList& arrows, ArrowEnd, long) { count += static_cast<long>(arrows.size()); });
    return count;
}

bool Node::IsLinkedTo(const Node& destination) const
{
    // Only outgoing lists are searched, so the answer has a direction: an arrow from A to B links
    // A to B, not B to A.
    const auto endsThere = [&](const CArrow* arrow) { return &arrow->GetNode(ArrowEnd::Destination) == &destination; };
    bool found = false;
    ForEachArrowList([&](const ArrowList& arrows, ArrowEnd end, long) {
        found = found || (end == ArrowEnd::Origin && std::ranges::any_of(arrows, endsThere));
    });
    return found;
}

bool Node::AllowsLinks(ArrowEnd end) const { return linkFlags & FlagOf(end); }
void Node::SetAllowIncomingLinks(bool allow) { linkFlags = WithFlag(linkFlags, ArrowEnd::Destination, allow); }
void Node::SetAllowOutgoingLinks(bool allow) { linkFlags = WithFlag(linkFlags, ArrowEnd::Origin, allow); }

bool Node::CanLink(ArrowEnd end, LinkFlags flags) const
{
    if (flags == LinkFlags::Consult && !AllowsLinks(end))
        return false;
    // With unanchored arrows disallowed, a node without a pattern, or whose pattern has no point
    // for this end, refuses the link even under Ignore.
    return GetSettings().AllowUnanchoredArrows || (AnchorPattern && AnchorPattern->HasPointFor(end));
}

AnchoredPoint Node::GetAnchorPoint(Point point, const CArrow& arrow, ArrowEnd end)
{
    return SnapToAnchorPoint(point, arrow, end);
}

// The search runs in the frame of the unrotated rectangle: the point is turned back about the
// centre, compared with the anchors there, and the result is turned forward again.
AnchoredPoint Node::SnapToAnchorPoint(Point point, const CArrow&, ArrowEnd end)
{
    if (!AnchorPattern)
        return {point};

    const float angle = GetRotationAngle();
    const Point upright = RotatePoint(point, GetCenter(), -angle);
    const Rect rect = GetBoundingRect();
    // Also the reach of the snapping: on a node of 100 by 40, an anchor 200 or more away is not
    // taken. Of two equally near anchors the first wins.
    float nearest = 2.0f * std::max(rect.Width(), rect.Height());
    // If no anchor qualifies, this stays the result: the given point, with kNoAnchor.
    AnchoredPoint best{upright};
    for (long index = 0; const AnchorPoint* anchor = AnchorPattern->FindPoint(index); ++index)
    {
        const Point place = AnchorPointToDocPoint(*anchor, rect);
        if (const float distance = LineAngle(upright, place).length; anchor->Allows(end) && distance < nearest)
        {
            nearest = distance;
            best = {place, index};
        }
    }
    return {RotatePoint(best.point, GetCenter(), angle), best.anchor};
}

void Node::DrawAnchorPoints(Tessel::Canvas& canvas)
{
    // The host that draws a custom mark may change or delete both.
    const Pin pin(*this);
    const auto pattern = AnchorPattern;
    const long count = pattern ? static_cast<long>(pattern->points.size()) : 0;
    // The pin is tested before each mark, and the rectangle and angle are read anew, since drawing
    // the previous mark may have changed them.
    for (long index = 0; index < count && pin; ++index)
        DrawAnchorMark(canvas, *this, *pattern, index, GetBoundingRect(), GetRotationAngle());
}

std::unique_ptr<CLink> DummyNode::CreateLink(CArrow& arrow, Point point, ArrowEnd end)
{
    return std::make_unique<DummyLink>(arrow, end, point);
}
