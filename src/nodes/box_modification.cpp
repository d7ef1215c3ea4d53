/*
 * Moves, resizes and turns a box, either step by step in a mouse interaction or at once through
 * ApplyRect. StartModify opens an interaction, UpdateModify follows the mouse, and CompleteModify
 * or CancelModify ends it, each taking the dependants along. The busy state turns away calls that
 * come back to the same box through those dependants. ApplyRect instead queues its steps on
 * GroupWalk, which must run in the order they are asked for.
 */
#include "nodes/box.h"

#include "model/change_propagator.h"
#include "model/document.h"
#include "model/events.h"
#include "model/group.h"
#include "model/interaction.h"
#include "platform/scope.h"

#include <array>
#include <functional>
#include <memory>

void CBox::OnBoundsChanged()
{
    UpdateShapeGeometry();
    PlaceHostWindow();
}

void CBox::NormalizeBounds()
{
    // Unlike OnBoundsChanged, this leaves the host window where it is.
    NormalizeRect(bounds);
    NoteBoundsChange();
    UpdateShapeGeometry();
}

void CBox::UpdateCreate(Interaction& interaction)
{
    Node::UpdateCreate(interaction);
    OnBoundsChanged();
}

void CBox::CompleteCreate(Interaction& interaction)
{
    const Pin pin(*this);
    Node::CompleteCreate(interaction);
    // The caption starts as large as the whole box, measured after the base class has completed
    // the bounds.
    CaptionWidth = GetWidth();
    CaptionHeight = GetHeight();
    OnBoundsChanged();
    document.RegisterItem(*this);
    document.RerouteArrowsNearItem(*this);
    // The event comes last, so its handler finds the box registered and the arrows rerouted. The
    // pin is asked because an earlier step may have ended the box.
    if (pin)
        document.Events().FireItemCreated(*this);
}

// A rotated box is resized as if it stood upright, so the mouse is turned back with it.
Point CBox::ToOwnFrame(Point point, long handle) const
{
    const float angle = GetRotationAngle();
    // Handles from kMoveHandle upwards use the mouse as it is. Below it, a box turned by 30
    // degrees has the point turned by -30 about its centre.
    return angle != 0 && handle < kMoveHandle ? RotatePoint(point, GetCenter(), -angle) : point;
}

bool CBox::IsRotatedBy(const Interaction* interaction) const
{
    return interaction && interaction->handle == kRotationHandle && interaction->item == this;
}

void CBox::StartModify(Interaction* interaction)
{
    if (NoteReentry(interaction))
        return;
    const HeldBusy scope(*this);
    // The angle is kept in the interaction, so that CancelModify can put it back.
    if (IsRotatedBy(interaction))
        interaction->startRotationAngle = RotationAngle;
    Node::StartModify(interaction);
    StartDependants(interaction);
}

void CBox::UpdateModify(Interaction& interaction)
{
    if (busy)
        return;
    const BusyScope scope(*this);
    // The box's angle is counted from a different axis than the line's: a line angle of 90 gives a
    // rotation of 0, and 0 gives 90.
    if (interaction.handle == kRotationHandle)
        SetRotationAngleQuiet(90 - LineAngle(GetCenter(), interaction.currentPoint).angle);
    // The angle is set first because ToOwnFrame turns by the current one. The turned point stays
    // in the interaction while the dependants are updated too.
    const ScopedValue mouse(interaction.currentPoint, ToOwnFrame(interaction.currentPoint, interaction.handle));
    Node::UpdateModify(interaction);
    UpdateDependants(&interaction, FollowingEnds::OnlyModifying);
}

bool CBox::AllowModify(Point point, Interaction& interaction)
{
    const ScopedValue mouse(interaction.currentPoint, ToOwnFrame(interaction.currentPoint, interaction.handle));
    return Node::AllowModify(ToOwnFrame(point, interaction.handle), interaction);
}

void CBox::CompleteModify(Interaction& interaction)
{
    if (busy)
        return;
    const Pin pin(*this);
    {
        const BusyScope scope(*this);
        const ScopedValue mouse(interaction.currentPoint, ToOwnFrame(interaction.currentPoint, interaction.handle));
        Node::CompleteModify(interaction);
        PlaceHostWindow();
        EndDependants();
        if (pin)
            document.RerouteArrowsNearItem(*this);
    }
    // The busy scope has ended by now, so a handler may modify the box again without being turned
    // away.
    if (pin)
        document.Events().FireObjectModified(*this, interaction.handle);
}

void CBox::CancelModify(Interaction* interaction)
{
    if (busy)
        return;
    const HeldBusy scope(*this);
    if (IsRotatedBy(interaction))
        SetRotationAngleQuiet(interaction->startRotationAngle);
    Node::CancelModify(interaction);
    // The shape and the host window follow once the base class has cancelled, so they take the
    // bounds it leaves.
    OnBoundsChanged();
    CancelDependants(interaction);
}

// The caller reads the result at once, so what follows the box is walked before this returns.
void CBox::ApplyRect(const Rect& rect, Contents contents)
{
    // A walk already in progress is set aside; otherwise these steps would only join it and run
    // after the return.
    const GroupWalk::Pause ownWalk;
    GroupWalk::Run([this, rect, contents] { AskRectChange(rect, contents); });
}

namespace
{
// Busy, so that a cycle of groups cannot move the box away from where it was told to go. The box stays so, and the
// interaction lives, until the last step of the change is done.
struct RectChange
{
    // Members are destroyed in reverse order, so the box stays busy until the interaction is gone.
    RectChange(CBox& box, std::array<GroupRef, 2> groups)
        : busy(box), interaction(box, kMoveHandle, acModify), groups(std::move(groups))
    {}

    BusyScope busy;
    Interaction interaction;
    const std::array<GroupRef, 2> groups;
};
}  // namespace

// Each step runs after all that the one before it asked for, as in a plain recursion.
void CBox::AskRectChange(const Rect& rect, Contents contents)
{
    // Contained items take part only when the contents move with the box; otherwise their slot is
    // null and each group step passes over it.
    const auto change = std::make_shared<RectChange>(
        *this, std::array<GroupRef, 2>{SubordinateGroup, contents == Contents::Move ? ContainedItems.get() : nullptr});
    // Each queued step holds its own reference to the change, which therefore outlives this method
    // and ends with the last step.
    const auto then = [&change](std::function<void(RectChange&)> step) {
        GroupWalk::Run([change, step = std::move(step)] { step(*change); });
    };
    const auto forEachGroup = [&](std::function<void(CGroup&, Interaction&)> step) {
        for (size_t index = 0; index < std::size(change->groups); ++index)
            then([index, step](RectChange& change) {
                if (const GroupRef& group = change.groups[index])
                    step(*group, change.interaction);
            });
    };

    then([this](RectChange& change) { document.Propagator().BeginPropagation(*this, &change.interaction); });
    // The groups start while the box still has its old bounds, and are updated only after the new
    // ones are set.
    forEachGroup([](CGroup& group, Interaction& interaction) { group.StartModify(&interaction); });
    then([this, rect](RectChange&) {
        bounds = rect.Normalized();
        NoteBoundsChange();
        UpdateShapeGeometry();
        // Link changes are recorded in the box's own open undo action if there is one, else in the
        // modify action in progress.
        UndoAction* const undo = GetOpenUndoAction();
        UpdateLinkEnds(undo ? undo : document.UndoRecorder().GetModifyActionInProgress(), GroupArrows::Skip);
        PlaceHostWindow();
    });
    forEachGroup(
        [](CGroup& group, Interaction& interaction) { group.UpdateSubordinates(&interaction, FollowingEnds::All); });
    then([this](RectChange&) {
        // This closes the propagation opened in the first step, after the groups have moved.
        ChangePropagator& propagator = document.Propagator();
        propagator.Propagate(*this);
        if (propagator.EndPropagation(*this))
            document.InvalidateAll();
    });
    forEachGroup([](CGroup& group, Interaction&) { group.EndModify(); });
}

// The size stays: a centre going from (50, 50) to (80, 40) shifts the bounds by (30, -10).
void CBox::MoveTo(Point center) { SetRect(bounds + (center - GetCenter())); }

void CBox::SetRotationAngleQuiet(float angle)
{
    // An infinite angle or NaN would spoil all later geometry, so it becomes 0.
    RotationAngle = std::isfinite(angle) ? angle : 0;
    NoteOrderChange();
}

void CBox::SetRotationAngle(float angle)
{
    const Pin pin(*this);
    // The area is invalidated before and after the turn, since the old place needs repainting as
    // well as the new one.
    document.InvalidateDocRect(GetRepaintRect(Dependants::Include));
    SetRotationAngleQuiet(angle);
    UpdateLinkEnds(FollowingEnds::All);
    document.SetModified();
    document.InvalidateDocRect(GetRepaintRect(Dependants::Include));
}
