// How a table is drawn with the mouse, moved and resized, and how its buttons are clicked.
#include "nodes/table.h"

#include "model/document.h"
#include "model/events.h"
#include "model/group.h"
#include "model/interaction.h"

void CTable::NormalizeBounds()
{
    NormalizeRect(bounds);
    NoteBoundsChange();
    OnBoundsChanged();
}

// Busy, so that in a cycle of groups the table is not moved again by its own subordinates.
void CTable::FollowBounds(UndoAction* undo)
{
    const HeldBusy scope(*this);
    UpdateLinkEnds(undo, GroupArrows::Update);
    if (SubordinateGroup)
        SubordinateGroup->UpdateSubordinates(nullptr, FollowingEnds::All);
}

void CTable::SetRect(const Rect& rect)
{
    bounds = rect;
    NormalizeBounds();
    UndoAction* undo = GetOpenUndoAction();
    FollowBounds(undo ? undo : document.UndoRecorder().GetModifyActionInProgress());
}

void CTable::MoveTo(Point center) { SetRect(bounds + (center - GetCenter())); }

void CTable::UpdateCreate(Interaction& interaction)
{
    Node::UpdateCreate(interaction);
    OnBoundsChanged();
}

void CTable::CompleteCreate(Interaction& interaction)
{
    const Pin pin(*this);
    Node::CompleteCreate(interaction);
    OnBoundsChanged();
    document.RegisterItem(*this);
    document.RerouteArrowsNearItem(*this);
    if (pin)
        document.Events().FireItemCreated(*this);
}

void CTable::StartModify(Interaction* interaction)
{
    if (NoteReentry(interaction))
        return;
    const HeldBusy scope(*this);
    Node::StartModify(interaction);
    StartDependants(interaction);
}

void CTable::UpdateModify(Interaction& interaction)
{
    if (busy)
        return;
    const BusyScope scope(*this);
    Node::UpdateModify(interaction);
    UpdateDependants(&interaction, FollowingEnds::OnlyModifying);
}

void CTable::CompleteModify(Interaction& interaction)
{
    if (busy)
        return;
    const Pin pin(*this);
    const long handle = interaction.handle;
    {
        const BusyScope scope(*this);
        Node::CompleteModify(interaction);
        EndDependants();
        if (scope)
            document.RerouteArrowsNearItem(*this);
    }
    if (pin)
        document.Events().FireObjectModified(*this, handle);
}

void CTable::CancelModify(Interaction* interaction)
{
    if (busy)
        return;
    const HeldBusy scope(*this);
    Node::CancelModify(interaction);
    OnBoundsChanged();
    CancelDependants(interaction);
}

bool CTable::InteractorHitTest(Point point) const
{
    return Node::InteractorHitTest(point) || FindSectionButtonAt(point) != kNoRow;
}

// The buttons of header rows follow the rows, which may reach below the table.
std::optional<Rect> CTable::GetSearchExtent() const
{
    return grid.HasHeaderRows() ? std::nullopt : Node::GetSearchExtent();
}

bool CTable::InteractorClick(Point point)
{
    const Pin pin(*this);
    if (Node::InteractorClick(point))
        return true;
    const long row = FindSectionButtonAt(point);
    if (row == kNoRow)
        return false;

    const bool expand = !IsRowExpanded(row);
    Invalidate();
    SetRowExpanded(row, expand);
    if (pin && expand)
        document.Events().TableSectionExpanded(*this, row);
    else if (pin)
        document.Events().TableSectionCollapsed(*this, row);
    if (pin)
        Invalidate();
    return true;
}
