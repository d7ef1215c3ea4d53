// Drawing a new arrow with the mouse. Until it is complete its nodes do not list it, and its destination is free.
#include "links/arrow.h"

#include "links/router.h"
#include "model/document.h"
#include "model/dummy_node.h"
#include "model/events.h"
#include "model/interaction.h"
#include "model/link.h"
#include "model/settings.h"

Node& CArrow::NodeOrDummyAt(Point point) const
{
    Node* node = document.GetNodeAt(point);
    return node ? *node : document.GetDummyNode();
}

bool CArrow::IsRoutedWhileCreating() const
{
    // CompleteCreate asks this again, so an arrow that was routed to the cursor during the drag
    // keeps that route, and any other is laid out by EndDrawingAt.
    return AutoRoute && IsNonRigidStyle() && (document.GetRouter().options->TriggerRerouting & raWhileCreating);
}

// The control's rules against loops and against a second arrow between the same nodes.
bool CArrow::MayEndOn(ArrowEnd end, const Node& target) const
{
    const Node& other = GetNode(Opposite(end));
    if (!GetSettings().AllowRefLinks && &target == &other)
        return false;
    // An end that stays on its present node is no repetition, since the link found there may be
    // the arrow's own. For either end the question is put from the origin's node to the
    // destination's.
    return GetSettings().AllowLinksRepeat || &target == &GetNode(end) ||
           !(end == ArrowEnd::Origin ? target.IsLinkedTo(other) : other.IsLinkedTo(target));
}

void CArrow::StartCreate(Interaction& interaction)
{
    CChartObject::StartCreate(interaction);

    Node& node = StartNode ? *StartNode : document.GetDummyNode();
    const auto [point, anchor] = node.GetAnchorPoint(interaction.startPoint, *this, ArrowEnd::Origin);
    OrgnAnchor = anchor;
    if (const AnchorPoint* rules = node.AnchorPattern ? node.AnchorPattern->FindPoint(anchor) : nullptr;
        rules && rules->changesArrowStyle)
    {
        // The style must be set before the points are resized, because it decides their number: 3
        // segments take 4 points as a polyline, but 10 as a Bezier arrow, which has 3 more points
        // for each curve.
        Style = rules->arrowStyle;
        ResizePoints(rules->segmentCount);
    }

    // ReplaceLink, unlike AttachLink, does not add the link to the node; CompleteCreate does that.
    ReplaceLink(node.CreateLink(*this, point, ArrowEnd::Origin));
    std::ranges::fill(Points, point);
    // With all points in one place there is no direction to fit a head to, so both shapes start
    // empty.
    HeadArrowShape = BaseArrowShape = {};
    LabelCenter = point;
}

void CArrow::UpdateCreate(Interaction& interaction)
{
    CChartObject::UpdateCreate(interaction);
    if (IsRoutedWhileCreating())
        RouteToCursor(interaction.currentPoint);
    else
        StraightenTo(interaction.currentPoint);
}

bool CArrow::AllowCreate(Point point)
{
    // Cleared first, so that a refused point does not leave the node of an earlier mouse position
    // behind.
    ExpectedDestination = {};
    if (point == firstCorner)
        return false;

    // A rigid style may end away from the cursor, so the node is looked for where the arrow will
    // end. CompleteCreate constrains the point in the same way.
    Node* node = document.GetNodeAt(ConstrainToStyle(point));
    if (!node)
    {
        ExpectedDestination = document.GetDummyNode();
        return GetSettings().AllowUnconnectedArrows;
    }
    if (node->IsLockedOrHidden() || !node->CanLink(ArrowEnd::Destination, LinkFlags::Consult))
        return false;

    // Set before the remaining rules, so a node that these refuse is still known as the expected
    // one, while a locked or hidden node is not.
    ExpectedDestination = node;
    if (!MayEndOn(ArrowEnd::Destination, *node) || GetSettings().IsOutsideDocument(GetBoundingRect()))
        return false;

    document.SetItemUnderMouse(node);
    return true;
}

void CArrow::CompleteCreate(Interaction& interaction)
{
    const Pin alive(*this);
    CChartObject::CompleteCreate(interaction);

    const Point point = ConstrainToStyle(interaction.currentPoint);
    GetOriginLink().AddToNode();
    if (IsRoutedWhileCreating())
    {
        AttachLink(NodeOrDummyAt(point).CreateLink(*this, point, ArrowEnd::Destination));
        OnPointsChanged();
    }
    else
        EndDrawingAt(point);
    LabelCenter = firstCorner;

    document.RegisterItem(*this);
    InvalidateCrossings();
    document.Events().FireItemCreated(*this);
    ExpectedDestination = {};
}

void CArrow::EndDrawingAt(Point point)
{
    Node& node = NodeOrDummyAt(point);
    // A rigid style takes no anchor point here, as moving its end there could take it off its
    // fixed direction.
    if (IsNonRigidStyle())
    {
        const AnchoredPoint anchored = node.GetAnchorPoint(point, *this, ArrowEnd::Destination);
        point = anchored.point;
        DestAnchor = anchored.anchor;
    }

    AttachLink(node.CreateLink(*this, point, ArrowEnd::Destination));
    // The order matters: the end points are placed first, Reshape then lays the inner points out
    // between them, and Route comes last because it may replace them all.
    ComputeEndPoints(GetDestinationLink(), point);
    if (Style == asPerpendicular && Dynamic && !Reflexive)
        UpdateEndsFromNodes(FollowingEnds::OnlyModifying);
    Reshape();
    Route();
}
