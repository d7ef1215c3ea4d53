#include "nodes/box.h"

#include "model/change_propagator.h"
#include "model/document.h"
#include "model/events.h"
#include "model/group.h"
#include "model/interaction.h"
#include "platform/scope.h"

void CBox::OnBoundsChanged()
{
    UpdateShapeGeometry();
    PlaceHostWindow();
}

void CBox::NormalizeBounds()
{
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
    CaptionWidth = GetWidth();
    CaptionHeight = GetHeight();
    OnBoundsChanged();
    document.RegisterItem(*this);
    document.RerouteArrowsNearItem(*this);
    if (pin)
        document.Events().FireItemCreated(*this);
}

// A rotated box is resized as if it stood upright, so the mouse is turned back with it.
Point CBox::ToOwnFrame(Point point, long handle) const
{
    const float angle = GetRotationAngle();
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
    if (interaction.handle == kRotationHandle)
        SetRotationAngleQuiet(90 - LineAngle(GetCenter(), interaction.currentPoint).angle);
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
    OnBoundsChanged();
    CancelDependants(interaction);
}

void CBox::ApplyRect(const Rect& rect, Contents contents)
{
    // Busy, so that a cycle of groups cannot move the box away from where it was told to go. What follows the box is
    // walked at once, for the interaction is this call's.
    const GroupWalk::Pause ownWalk;
    const BusyScope scope(*this);
    Interaction interaction(*this, kMoveHandle, acModify);
    ChangePropagator& propagator = document.Propagator();
    const GroupRef groups[] = {SubordinateGroup, contents == Contents::Move ? ContainedItems.get() : nullptr};
    const auto forEachGroup = [&](auto step) {
        for (const GroupRef& group : groups)
            if (group)
                step(*group);
    };

    propagator.BeginPropagation(*this, &interaction);
    forEachGroup([&](CGroup& group) { group.StartModify(&interaction); });

    bounds = rect.Normalized();
    NoteBoundsChange();
    UpdateShapeGeometry();
    UndoAction* const undo = GetOpenUndoAction();
    UpdateLinkEnds(undo ? undo : document.UndoRecorder().GetModifyActionInProgress(), GroupArrows::Skip);
    PlaceHostWindow();

    forEachGroup([&](CGroup& group) { group.UpdateSubordinates(&interaction, FollowingEnds::All); });
    propagator.Propagate(*this);
    if (propagator.EndPropagation(*this))
        document.InvalidateAll();
    forEachGroup([](CGroup& group) { group.EndModify(); });
}

void CBox::MoveTo(Point center) { SetRect(bounds + (center - GetCenter())); }

void CBox::SetRotationAngleQuiet(float angle)
{
    RotationAngle = std::isfinite(angle) ? angle : 0;
    NoteOrderChange();
}

void CBox::SetRotationAngle(float angle)
{
    const Pin pin(*this);
    document.InvalidateDocRect(GetRepaintRect(Dependants::Include));
    SetRotationAngleQuiet(angle);
    UpdateLinkEnds(FollowingEnds::All);
    document.SetModified();
    document.InvalidateDocRect(GetRepaintRect(Dependants::Include));
}
