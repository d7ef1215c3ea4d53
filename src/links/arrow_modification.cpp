// Dragging a point of an arrow, and an arrow being carried along by another item's drag.
// A sink may reshape the arrow in the middle of a drag, so the handle is checked at every step.
#include "links/arrow.h"

#include "model/document.h"
#include "model/dummy_node.h"
#include "model/events.h"
#include "model/group.h"
#include "model/interaction.h"
#include "model/link.h"
#include "model/settings.h"
#include "platform/scope.h"

#include <tuple>

namespace
{
// An inner point of a polyline is needless when its neighbours are this many times as far apart as it is off their
// line.
constexpr int64_t kFlatness = 35;
}  // namespace

// Inner points belong to no end and give an empty result, which callers use to tell the two kinds
// of handle apart.
std::optional<ArrowEnd> CArrow::EndOfHandle(long handle) const
{
    if (handle != 0 && handle != LastIndex())
        return {};
    return handle == 0 ? ArrowEnd::Origin : ArrowEnd::Destination;
}

void CArrow::StartModify(Interaction* interaction)
{
    reentered = busy;
    OnNodeStartModify(interaction);
}

void CArrow::OnNodeStartModify(Interaction* interaction)
{
    if (busy)
        return;

    const HeldBusy scope(*this);
    CChartObject::StartModify(interaction);
    // A drag can change the number of points and the cascade's direction as well as coordinates,
    // so all of these are saved together. CancelModify restores them, and AdjustBezier measures
    // from them.
    SavedShape = std::make_unique<ArrowShapeSnapshot>(Points, Style, Segments, PrpHorzFirst, OrgnAnchor, DestAnchor);
    if (SubordinateGroup)
        SubordinateGroup->StartModify(interaction);
}

void CArrow::UpdateModify(Interaction& interaction)
{
    if (busy || !IsPointHandle(interaction.handle))
        return;

    const BusyScope scope(*this);
    // ExpectedDestination comes from the latest AllowModify. Over a box or table the end follows
    // the outline; otherwise the point goes through the document's snapping.
    const bool slidesOnOutline = SnapToNodeBorder && EndOfHandle(interaction.handle) && ExpectedDestination &&
                                 ExpectedDestination->IsBoxOrTable();
    Points[interaction.handle] = slidesOnOutline ? ExpectedDestination->GetNearestOutlinePoint(interaction.currentPoint)
                                                 : document.SnapPoint(interaction.currentPoint, *this);
    AdjustAfterPointMoved(interaction);

    // Moving the point next to an end turns that end's segment, so dynamic ends have to be placed
    // anew. With only two points, handle 1 is itself an end, hence the size test.
    const bool steersAnEnd = Points.size() > 2 && (interaction.handle == 1 || interaction.handle == LastIndex() - 1);
    if (Dynamic && steersAnEnd && Style != asPerpendicular && !Reflexive)
        UpdateDynamicEndsBetween(AutoRoute ? EndAim::OtherEnd : EndAim::NextPoint, GetDestinationLink());
    FinishChange(&interaction);
}

// The rigid cases rely on there being exactly two points, where `1 - index` is the opposite end.
// The perpendicular case may add or remove a point and change the handle.
void CArrow::AdjustAfterPointMoved(Interaction& interaction)
{
    const long index = interaction.handle;
    switch (Style)
    {
    case asBezier: return AdjustBezier(interaction);
    case asPerpendicular: return AdjustPerpendicular(interaction);
    case asHRigid: Points[index].y = Points[1 - index].y; return;
    case asVRigid: Points[index].x = Points[1 - index].x; return;
    default: return;
    }
}

// Keeps the chain smooth: a control point mirrors its partner beyond the joint, and a joint carries both along.
void CArrow::AdjustBezier(const Interaction& interaction)
{
    // Joints sit at every third index: 2, 3 and 4 all give joint 3, and the partner of 2 is 2 * 3
    // - 2 = 4. Control points beside an end have no partner, so they move alone.
    const long index = interaction.handle, joint = (index + 1) / 3 * 3;
    if (EndOfHandle(joint))
        return;

    if (index != joint)
        Points[2 * joint - index] = ReflectPoint(Points[index], Points[joint]);
    else if (SavedShape && SavedShape->Points.size() == Points.size())
        for (long control : {joint - 1, joint + 1})
            Points[control] = SavedShape->Points[control] + (Points[joint] - interaction.startPoint);
}

bool CArrow::AllowModify(Point point, Interaction& interaction)
{
    const Pin alive(*this);
    if (!SnapToNodeBorder)
        point = ConstrainToStyle(document.SnapPoint(point, *this));
    // Looked up at the constrained point unless ends snap to borders, when the raw cursor decides.
    // UpdateModify and PlaceDroppedPoint read the result later.
    if (EndOfHandle(interaction.handle))
        ExpectedDestination = document.GetNodeAt(point);

    const long handle = interaction.handle;  // a sink that deletes the arrow also ends the interaction
    const bool confirmed = document.Events().FireItemModifying(*this, point, handle);
    if (!alive || !IsPointHandle(handle))
        return false;

    if (const auto end = EndOfHandle(handle))
    {
        // The two ends may not coincide.
        if (point == EndPoint(Opposite(*end)))
            return false;
        if (!ExpectedDestination)
            return confirmed && GetSettings().AllowUnconnectedArrows;
        if (!AllowsEndOn(*end, *ExpectedDestination))
            return false;
    }
    else if (Style == asPerpendicular && !KeepsEndsOnNodes(handle))
        return false;
    return confirmed && !GetSettings().IsOutsideDocument(GetBoundingRect());
}

bool CArrow::AllowsEndOn(ArrowEnd end, Node& target)
{
    if (target.IsLockedOrHidden() || !target.CanLink(end, LinkFlags::Consult))
        return false;

    // The sink may delete the arrow or the target, or change either. Both are therefore checked
    // for life before MayEndOn looks at them, and the rules are tested after the event as well as
    // before it.
    const Pin targetAlive(target);
    const bool granted = document.Events().FireRequestAttachArrow(*this, end == ArrowEnd::Origin, &target);
    if (!granted || !IsAlive() || !targetAlive || !MayEndOn(end, target))
        return false;

    document.SetItemUnderMouse(&target);
    return true;
}

void CArrow::CompleteModify(Interaction& interaction)
{
    if (busy)
        return;

    const Pin alive(*this);
    // Runs on each way out from here, so no later drag starts with this one's target.
    const ScopeExit forgetDestination([&] { ExpectedDestination = {}; });
    // Drop's busy scope has ended by the time it returns, so the events below go out after the
    // arrow's own changes are done. A drop that made a loop too short for its style fires none of
    // them.
    const DropResult drop = Drop(interaction);
    if (!alive || drop.madeLoop)
        return;

    DiagramEvents& events = document.Events();
    if (drop.relinked == ArrowEnd::Origin)
        events.ArrowOrgChanged(*this, drop.formerNode.Get());
    else if (drop.relinked == ArrowEnd::Destination)
        events.ArrowDestChanged(*this, drop.formerNode.Get());
    // Checked again because a sink of the events above may have deleted the arrow.
    if (alive)
        events.FireObjectModified(*this, drop.handle);
}

// All that a release does to the arrow, short of telling the host.
CArrow::DropResult CArrow::Drop(Interaction& interaction)
{
    const BusyScope scope(*this);
    CChartObject::CompleteModify(interaction);

    // This must come before the snapshot is dropped, as AdjustBezier reads it to carry the control
    // points along with a joint.
    Node* target = IsPointHandle(interaction.handle) ? PlaceDroppedPoint(interaction) : nullptr;
    SavedShape.reset();

    // Read only now, since placing the point can renumber it: splitting the last segment of a
    // four-point perpendicular arrow turns handle 2 into 3.
    DropResult drop{.handle = interaction.handle};
    const auto end = EndOfHandle(drop.handle);
    if (end)
    {
        // Taken before RelinkEnd replaces the link, because the host is told which node the end
        // has left.
        drop.formerNode = GetNode(*end);
        if (RelinkEnd(*end, target ? *target : NodeOrDummyAt(EndPoint(*end))))
            drop.relinked = end;
    }
    else if (IsPointHandle(drop.handle) && GetSettings().ArrowsSplittable)
        RemoveNeedlessPoints(drop.handle);

    drop.madeLoop = Reflexive && IsTooShortForLoop();
    if (drop.madeLoop)
        Reshape();
    else
        FinishChange();
    if (end)
        RerouteIfNeeded();
    if (SubordinateGroup)
        SubordinateGroup->EndModify();
    return drop;
}

// Answers the node on which an end was dropped, if any.
Node* CArrow::PlaceDroppedPoint(Interaction& interaction)
{
    const bool isOnOutline = SnapToNodeBorder && ExpectedDestination;
    const Point cursor = interaction.currentPoint;
    AnchoredPoint drop{ConstrainToStyle(isOnOutline ? cursor : document.SnapPoint(cursor, *this))};

    const auto end = EndOfHandle(interaction.handle);
    Node* target = end ? document.GetNodeAt(drop.point) : nullptr;
    // The outline comes first and the anchor second, so an anchor point, where one is used,
    // overrides the nearest outline point. `target` is set only for an end, which makes `*end`
    // valid here.
    if (target && SnapToNodeBorder)
        drop.point = target->GetNearestOutlinePoint(drop.point);
    if (target && GetSettings().SnapToAnchor == saOnCreateOrModify)
        drop = target->GetAnchorPoint(drop.point, *this, *end);
    if (end)
        Anchor(*end) = drop.anchor;

    Points[interaction.handle] = drop.point;
    AdjustAfterPointMoved(interaction);
    return target;
}

// True when the end is on another node, or another row, than before.
bool CArrow::RelinkEnd(ArrowEnd end, Node& node)
{
    const bool differs = GetLink(end).DiffersFrom(node, EndPoint(end));
    if (differs)
        AttachLink(node.CreateLink(*this, EndPoint(end), end));
    // Needed even when the link is kept, as the end may have moved along the same node.
    GetLink(end).SaveRelativePosition();
    return differs;
}

void CArrow::RemoveNeedlessPoints(long index)
{
    if (Style == asPerpendicular)
        return MergeSegmentsAt(index);

    // `index` must be an inner point, which Drop ensures. With neighbours 700 apart, a point 19
    // off their line goes (35 * 19 = 665), while one 20 off stays (700 is not less than 700).
    const std::array neighbours{Points[index - 1], Points[index + 1]};
    if (Style == asPolyline &&
        kFlatness * DistanceToPolyline(Points[index], neighbours) < PointDistance(neighbours[0], neighbours[1]))
        RemovePoints(index, 1);
}

// One segment goes with each point, which holds for polylines and perpendicular arrows but not for
// Bezier chains. The group is told last, so that attachments can be renumbered against the
// shortened list.
void CArrow::RemovePoints(long index, long count)
{
    Points.erase(Points.begin() + index, Points.begin() + index + count);
    Segments -= count;
    if (SubordinateGroup)
        SubordinateGroup->UpdateArrowAttachmentIndices(CGroup::Points::Removed, index, count);
}

bool CArrow::IsTooShortForLoop() const
{
    // A loop needs at least two polyline segments or three perpendicular ones; the rigid styles
    // cannot form one at all.
    return !IsNonRigidStyle() || (Style == asPolyline && Segments == 1) || (Style == asPerpendicular && Segments == 2);
}

void CArrow::RerouteIfNeeded()
{
    if (AutoRoute && document.NeedsRerouting(*this))
        Route();
}

void CArrow::CancelModify(Interaction* interaction)
{
    // Forgotten even when the arrow is busy and the rest is skipped.
    ExpectedDestination = {};
    if (busy)
        return;

    const BusyScope scope(*this);
    CChartObject::CancelModify(interaction);
    // Moving the snapshot out also clears the member. Without one, the points stay as they are,
    // but the refresh below still runs.
    if (const auto saved = std::move(SavedShape))
        std::tie(Points, Style, Segments, PrpHorzFirst, OrgnAnchor, DestAnchor) = std::tie(
            saved->Points, saved->Style, saved->Segments, saved->PrpHorzFirst, saved->OrgnAnchor, saved->DestAnchor);
    SyncCornerPoints();
    RefreshShape();
    if (SubordinateGroup)
        SubordinateGroup->CancelModify(interaction);
}

void CArrow::MoveBy(Point offset, FollowingEnds)
{
    if (busy)
        return;

    const HeldBusy scope(*this);  // until its labels have followed
    OffsetPoints(offset);
}

void CArrow::EndModify()
{
    if (busy)
        return;

    const HeldBusy scope(*this);
    CChartObject::EndModify();
    SavedShape.reset();
    // Unlike a drop, being carried along relinks no end and removes no needless points; only the
    // route and the crossings are brought up to date.
    RerouteIfNeeded();
    InvalidateCrossings();
    if (SubordinateGroup)
        SubordinateGroup->EndModify();
    // Handed to the scope instead of being fired here; kNoHandle tells the host that no single
    // point was dragged.
    scope.Then([this] { document.Events().FireObjectModified(*this, kNoHandle); });
}
