// How a node is drawn, moved and resized, and how its arrows, groups and rigidly tied nodes follow.
#include "geometry/units.h"
#include "links/arrow.h"
#include "model/change_propagator.h"
#include "model/document.h"
#include "model/events.h"
#include "model/group.h"
#include "model/interaction.h"
#include "model/node.h"
#include "model/settings.h"
#include "model/visitors.h"

namespace
{
// The edges that a resize handle drags, on each axis; null for none.
struct DraggedEdges
{
    // Pointers to members let one routine drag any edge on either axis.
    long RECT::*x;
    long RECT::*y;
};

// Indexed by the handle number, so the order matters: the corners clockwise from the top left,
// then top, right, bottom and left.
constexpr DraggedEdges kEdgesOfHandle[] = {
    {&RECT::left, &RECT::top}, {&RECT::right, &RECT::top}, {&RECT::right, &RECT::bottom}, {&RECT::left, &RECT::bottom},
    {nullptr, &RECT::top},     {&RECT::right, nullptr},    {nullptr, &RECT::bottom},      {&RECT::left, nullptr},
};

// Drags `edge`, which is `low` or `high`, to a place within the size limits. Past its opposite edge the limits hold on
// that other side.
void DragEdge(long& edge, long place, long& low, long& high, short minimum, short maximum)
{
    // The edge is a reference to low or high itself, so the size computed next already includes
    // the new place.
    edge = place;
    // In 64 bits, as the distance between two distant edges can exceed a long.
    const int64_t signedSize = int64_t{high} - low;
    int64_t size = std::abs(signedSize);
    if (minimum > 0)
        size = std::max<int64_t>(size, minimum);
    // Applied after the minimum, so the maximum wins if the two contradict each other.
    if (maximum > 0)
        size = std::min<int64_t>(size, maximum);
    if (signedSize < 0)
        size = -size;
    // The address tells which edge moves; the other one is the fixed base. With low 0 and a
    // minimum of 20, dragging high to -5 gives a size of -5, then -20, and high ends at -20.
    edge = &edge == &low ? Saturate(high - size) : Saturate(low + size);
}

// A resized rectangle turns about a new centre. This shifts it so that the undragged part of the figure stays put.
Rect Recentred(const Rect& resized, const Rect& before, float angle)
{
    const auto middle = [](PointF a, PointF b) { return PointF{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}; };
    const PointF oldCenter = middle(ToFloat(before.TopLeft()), ToFloat(before.BottomRight()));
    // These are the places where the two corners appear on the page while the figure still turns
    // about the old centre. Their middle is the new centre, and turning them back about it gives
    // the upright rectangle.
    const PointF first = RotatePointF(ToFloat(resized.TopLeft()), oldCenter, angle);
    const PointF second = RotatePointF(ToFloat(resized.BottomRight()), oldCenter, angle);

    const PointF newCenter = middle(first, second);
    const PointF topLeft = RotatePointF(first, newCenter, -angle);
    // Take (0, 0) to (100, 100) at 90 degrees, with the right edge dragged to 200. The size stays
    // 200 by 100, but the centre moves from (50, 50) vertically by 50, not sideways to (100, 50).
    const PointF bottomRight = RotatePointF(second, newCenter, -angle);
    // Rounds to the nearest unit with halves going down: 2.5 becomes 2, 2.6 becomes 3 and -2.5
    // becomes -3.
    const auto halvesDown = [](float value) { return Truncate(std::ceil(value - 0.5f)); };
    return {halvesDown(topLeft.x), halvesDown(topLeft.y), halvesDown(bottomRight.x), halvesDown(bottomRight.y)};
}

// Expects a normalised rectangle: a flipped one has a negative extent and would fail the minimum.
bool IsAcceptable(const Rect& normalized, const Settings& settings)
{
    const float minimum = MinimumExtent(settings.MeasureUnit);
    return normalized.Width() >= minimum && normalized.Height() >= minimum && !settings.IsOutsideDocument(normalized);
}
}  // namespace

bool Node::IsHandleEnabled(long handle) const
{
    // The range is tested before the mask is asked. The :: is needed, as the plain name would find
    // this method.
    return handle >= 0 && handle < kHandleCount && ::IsHandleEnabled(MnpHandlesMask, handle);
}

std::optional<EMouseCursor> Node::GetAllowedCursor() const { return created ? std::nullopt : std::optional(mcPointer); }

void Node::StartCreate(Interaction& interaction)
{
    CChartObject::StartCreate(interaction);
    // Both corners start at the same snapped point; UpdateCreate then moves only the second.
    firstCorner = secondCorner = document.SnapPoint(firstCorner, *this);
    UpdateBounds();
}

void Node::UpdateCreate(Interaction& interaction)
{
    CChartObject::UpdateCreate(interaction);
    secondCorner = document.SnapPoint(secondCorner, *this);
    UpdateBounds();
}

void Node::CompleteCreate(Interaction& interaction)
{
    CChartObject::CompleteCreate(interaction);
    secondCorner = document.SnapPoint(secondCorner, *this);
    UpdateBounds();
}

bool Node::AllowCreate(Point point)
{
    // Judges the rectangle that the point would give, without storing it.
    return IsAcceptable(RectFromPoints(firstCorner, document.SnapPoint(point, *this)), GetSettings());
}

Rect Node::GetModifiedRect(const Interaction& interaction)
{
    if (interaction.handle == kMoveHandle)
        return GetMovedRect(interaction);
    // Handles below kMoveHandle resize. Any other handle leaves the bounds as they are.
    return interaction.handle >= 0 && interaction.handle < kMoveHandle ? GetResizedRect(interaction) : bounds;
}

Rect Node::GetMovedRect(const Interaction& interaction)
{
    const Point start = savedBounds.TopLeft();
    // Measured from the saved bounds and the start of the drag, so that snapping does not add up
    // over the steps. The corner is what snaps: from (10, 10), a drag by (7, 3) on a grid of 10
    // leads to (20, 10), an offset of (10, 0).
    const Point offset = document.SnapPoint(start + (interaction.currentPoint - interaction.startPoint), *this) - start;
    // Constrained after snapping, so that the grid cannot shift the node along a locked axis.
    return savedBounds + Constrain(offset);
}

Rect Node::GetResizedRect(const Interaction& interaction)
{
    const float angle = GetRotationAngle();
    const Point point = angle == 0 ? document.SnapPoint(interaction.currentPoint, *this) : interaction.currentPoint;
    const DraggedEdges edges = kEdgesOfHandle[interaction.handle];
    // Starts from the present bounds, which may be flipped by an earlier step. Only the dragged
    // edges are replaced; the opposite ones stay.
    Rect rect = bounds;
    if (edges.x)
        DragEdge(rect.*edges.x, point.x, rect.left, rect.right, Constraints[ncMinWidth], Constraints[ncMaxWidth]);
    if (edges.y)
        DragEdge(rect.*edges.y, point.y, rect.top, rect.bottom, Constraints[ncMinHeight], Constraints[ncMaxHeight]);
    return angle == 0 ? rect : Recentred(rect, bounds, angle);
}

// Any value other than the two directions leaves both axes free.
Point Node::Constrain(Point offset) const
{
    const short direction = Constraints[ncMoveDirection];
    return {direction == kMoveVertically ? 0 : offset.x, direction == kMoveHorizontally ? 0 : offset.y};
}

// Every arrow once. An arrow that follows moves its own subordinates, and that can raise events.
template <class Action>
void Node::ForEachFollowingArrow(Action action)
{
    const Pin pin(*this);
    // A reflexive arrow is listed at both of its ends, and only its Origin entry counts here. The
    // pin and the weak reference are tested each time, as the action before may have deleted the
    // node or the arrow.
    for (const LinkedArrow& link : GetLinkedArrows())
        if (pin && link.arrow && (link.end == ArrowEnd::Origin || !link.arrow->Reflexive))
        {
            // Keeps the arrow readable until the action returns, even if an event deletes it
            // meanwhile.
            const Pin arrowPin(*link.arrow);
            action(*link.arrow, link.row);
        }
}

bool Node::MovesWithSubordinates(const CArrow& arrow) const
{
    return SubordinateGroup && SubordinateGroup->MovesArrow(arrow);
}

void Node::UpdateLinkEnds(FollowingEnds ends)
{
    ForEachFollowingArrow([&](CArrow& arrow, long) { arrow.UpdateEndsFromNodes(ends); });
}

void Node::UpdateLinkEnds(UndoAction* undo, GroupArrows groupArrows)
{
    ForEachFollowingArrow([&](CArrow& arrow, long row) {
        // The group carries these arrows along itself, so they must not follow the node as well.
        if (groupArrows == GroupArrows::Skip && MovesWithSubordinates(arrow))
            return;
        if (row == kWholeTable)
            arrow.FollowNodesAndRoute(undo);
        else
            arrow.UpdateEndsFromNodes(FollowingEnds::All);
    });
}

void Node::StartModify(Interaction* interaction)
{
    CChartObject::StartModify(interaction);
    // The references are tested because one arrow's step may delete another arrow.
    for (const LinkedArrow& link : GetLinkedArrows())
        if (link.arrow)
            link.arrow->OnNodeStartModify(interaction);
}

void Node::UpdateModify(Interaction& interaction)
{
    // The bounds come first: the arrows read their new ends from the node.
    bounds = GetModifiedRect(interaction);
    NoteBoundsChange();
    OnBoundsChanged();
    ForEachFollowingArrow([&](CArrow& arrow, long) {
        if (!MovesWithSubordinates(arrow))
            arrow.UpdateEndsFromNodes(FollowingEnds::OnlyModifying);
    });
}

void Node::CompleteModify(Interaction& interaction)
{
    // An event raised by an arrow may delete the node, and the base step at the end still needs a
    // readable object.
    const Pin pin(*this);
    bounds = GetModifiedRect(interaction);
    NoteBoundsChange();
    NormalizeBounds();
    modifying = true;
    // Unlike UpdateModify, this takes in the arrows that the group moves. Each is brought to the
    // final bounds before its own modification ends.
    ForEachFollowingArrow([](CArrow& arrow, long) {
        arrow.UpdateEndsFromNodes(FollowingEnds::OnlyModifying);
        arrow.EndModify();
    });
    CChartObject::CompleteModify(interaction);
}

void Node::CancelModify(Interaction* interaction)
{
    CChartObject::CancelModify(interaction);
    CMethodCallVisitor cancel([&](CChartObject& arrow) { arrow.CancelModify(interaction); });
    VisitLinks(cancel);
}

bool Node::AllowModify(Point point, Interaction& interaction)
{
    if (IsLockedOrHidden())
        return false;
    const Pin pin(*this);
    const Point snapped = document.SnapPoint(interaction.currentPoint, *this);
    // The answer is kept, not acted on at once, so that the drop target is still tracked for a
    // move that the host refuses.
    const bool allowed = document.Events().FireItemModifying(*this, snapped, interaction.handle);
    if (pin && interaction.handle == kMoveHandle && !document.TrackDropTarget(*this, point))
        return false;
    // The pin is tested first, as the host may have deleted the node in the event. The rectangle
    // is normalised because a handle can be dragged past the opposite edge.
    return pin && allowed && IsAcceptable(GetModifiedRect(interaction).Normalized(), GetSettings());
}

void Node::MoveBy(Point offset, FollowingEnds ends)
{
    // Rigid ties and groups can lead back to a node that is already moving. The second arrival
    // ends here, so a ring does not recurse or move the node twice.
    if (busy)
        return;
    const HeldBusy scope(*this);  // until all that it carries has moved
    // The node's own constraint also holds when others carry it: a node limited to horizontal
    // moves takes (5, 0) from an offset of (5, 3).
    bounds += Constrain(offset);
    NoteBoundsChange();
    OnBoundsChanged();
    UpdateLinkEnds(ends);
    UpdateDependants(nullptr, ends);
}

void Node::EndModify()
{
    // Stops a ring of dependants in the same way as in MoveBy.
    if (busy)
        return;
    const HeldBusy scope(*this);
    CChartObject::EndModify();
    CEndModifyVisitor endModify;
    VisitLinks(endModify);
    EndDependants();
    // Handed to the scope as a last step, after the arrows and dependants have been told to end.
    scope.Then([this] { document.Events().FireObjectModified(*this, kNoHandle); });
}

bool Node::NoteReentry(Interaction* interaction)
{
    // Written on every start, so an ordinary start clears what an earlier re-entry left. The
    // interaction may be null, and then only the flag records it.
    reentered = busy;
    if (reentered && interaction)
        interaction->reenteredItems.insert(this);
    return reentered;
}

// The propagator comes to the node once its groups have walked all below them.
void Node::AfterDependants(std::function<void()> step)
{
    // The closure shares the pin, as the step may outlast this call. The steps use the node
    // itself, so none may run once it is gone.
    GroupWalk::Run([pin = std::make_shared<Pin>(*this), step = std::move(step)] {
        if (*pin)
            step();
    });
}

void Node::StartDependants(Interaction* interaction)
{
    if (SubordinateGroup)
        SubordinateGroup->StartModify(interaction);
    if (ContainedItems)
        ContainedItems->StartModify(interaction);
    // Runs for a node without groups too. The interaction is captured as a pointer and must live
    // until the step has run.
    AfterDependants([this, interaction] { document.Propagator().BeginPropagation(*this, interaction); });
}

void Node::UpdateDependants(Interaction* interaction, FollowingEnds ends)
{
    if (SubordinateGroup)
        SubordinateGroup->UpdateSubordinates(interaction, ends);
    if (ContainedItems)
        ContainedItems->UpdateSubordinates(interaction, ends);
    // The propagator gets the node alone, so the bounds must be final for this step before it
    // runs.
    AfterDependants([this] { document.Propagator().Propagate(*this); });
}

void Node::EndDependants()
{
    if (SubordinateGroup)
        SubordinateGroup->EndModify();
    if (ContainedItems)
        ContainedItems->EndModify();
    AfterDependants([this] { document.Propagator().EndPropagation(*this); });
}

// Goes through the groups in the same order as StartDependants, not in reverse.
void Node::CancelDependants(Interaction* interaction)
{
    if (SubordinateGroup)
        SubordinateGroup->CancelModify(interaction);
    if (ContainedItems)
        ContainedItems->CancelModify(interaction);
    AfterDependants([this, interaction] { document.Propagator().CancelPropagation(*this, interaction); });
}
