// How the subordinates of a group follow its master.
#include "links/arrow.h"
#include "model/group.h"
#include "model/group_walk.h"
#include "model/interaction.h"
#include "model/node.h"
#include "model/settings.h"

namespace
{
// For a Bezier curve, the middle between its two inner control points.
std::optional<Point> MiddleOfSegment(const std::vector<Point>& points, EArrowStyle style, long segment)
{
    int64_t first = segment;
    // A Bezier segment starts at every third point, so segment 1 runs from point 3 to point 6 and
    // its inner control points are 4 and 5.
    if (style == asBezier)
        first = first * 3 + 1;
    else if (style == asHRigid || style == asVRigid)
        first = 0;
    if (first < 0 || first + 1 >= std::ssize(points))
        return {};
    return MidPoint(points[first], points[first + 1]);
}

// Expects an attachment at or behind the start of the removed range. With index 2 and count 2,
// data 5 becomes 3. Data 3 was itself removed, so a point attachment goes to point 2, which took
// the place, and a segment attachment to segment 1 before the gap, or to 0 at the start.
long IndexAfterRemoval(const Attachment& attachment, long index, long count)
{
    if (attachment.data >= index + count)
        return attachment.data - count;
    return attachment.type == atArrowPoint ? index : std::max(index - 1, 0L);
}

bool IsHandleDragged(const Interaction* interaction, long handle)
{
    return interaction && interaction->handle == handle;
}
}  // namespace

void CGroup::StoreMasterGeometry()
{
    if (const CArrow* arrow = MasterArrow())
    {
        PrevPoints = arrow->Points;
        prevStyle = arrow->Style;
    }
    else if (master)
        PrevRect = master->GetBoundingRect();
}

void CGroup::StoreMasterState()
{
    StoreMasterGeometry();
    if (master && master->IsNode())
        prevRotationAngle = static_cast<const Node*>(master)->GetRotationAngle();
}

void CGroup::RefreshMasterState(const CChartObject& item)
{
    if (&item == master)
        StoreMasterGeometry();
}

void CGroup::StartModify(Interaction* interaction)
{
    // While busy, the group is already passing on a change, and one that comes back through a
    // cycle of groups stops here.
    if (busy)
        return;
    StoreMasterState();
    WalkSubordinates([interaction](CChartObject& item) { item.StartModify(interaction); });
    // MovesWithGroup reads the modifying flag of the root masters, so the arrows are collected
    // after the subordinates have started.
    AfterSubordinates([this, interaction] { CollectMovedArrows(interaction); });
}

void CGroup::EndModify()
{
    if (busy)
        return;
    ForgetMovedArrows();
    WalkSubordinates([](CChartObject& item) { item.EndModify(); });
}

void CGroup::CancelModify(Interaction* interaction)
{
    if (busy)
        return;
    ForgetMovedArrows();
    WalkSubordinates([interaction](CChartObject& item) { item.CancelModify(interaction); });
    // The next offsets are then measured from the geometry after the cancelling, not from where
    // the change had got to.
    AfterSubordinates([this] { StoreMasterState(); });
}

void CGroup::ForgetMovedArrows() noexcept
{
    movedArrows.clear();
    movedArrowSet.clear();
}

void CGroup::CollectMovedArrows(Interaction* interaction)
{
    ForgetMovedArrows();
    ArrowSet candidates;
    for (const Attachment& attachment : attachments)
        if (attachment.type == atFixedCorner && !attachment.item->busy)  // a busy one will not follow
        {
            const auto& node = static_cast<const Node&>(*attachment.item);
            node.CollectIncomingLinks(candidates);
            node.CollectOutgoingLinks(candidates);
        }

    // MovesWithGroup has to come first: inserting into touchedArrows claims the arrow, and one
    // that this group turns down must stay free for another. A failed insert means that some group
    // already shifts the arrow, and a second shift would double its offset.
    for (CArrow* arrow : candidates.list)
        if (MovesWithGroup(*arrow, interaction) && (!interaction || interaction->touchedArrows.insert(arrow).second))
        {
            movedArrows.emplace_back(arrow);
            movedArrowSet.insert(arrow);
        }
}

// Whether both ends of the arrow move alike, with nothing else moving the arrow.
bool CGroup::MovesWithGroup(const CArrow& arrow, const Interaction* interaction) const
{
    if (arrow.Reflexive || arrow.BothNodesSelected())
        return false;
    Node& origin = arrow.GetOriginNode();
    Node& destination = arrow.GetDestinationNode();
    if (&origin == master || &destination == master)
        return true;
    // A move shifts all corners alike, while resizing can give subordinates at different corners
    // different offsets. A null interaction also ends here, so the code below may dereference it.
    if (!IsHandleDragged(interaction, kMoveHandle))
        return false;
    if (origin.MasterGroup == this && destination.MasterGroup == this)
        return true;

    const CChartObject& originRoot = origin.GetRootMaster();
    const CChartObject& destinationRoot = destination.GetRootMaster();
    if (&originRoot == &destinationRoot && originRoot.modifying)
        return true;
    return interaction->item && interaction->item->GetType() == ItemType::Selection && originRoot.IsSelected() &&
           destinationRoot.IsSelected();
}

// Each subordinate follows in a step of its own, after all that the one before it has carried along.
void CGroup::UpdateSubordinates(Interaction* interaction, FollowingEnds ends)
{
    if (busy || !master)
        return;
    // Shared, because the steps queued in GroupWalk can outlive this call.
    const auto walk = std::make_shared<SubordinateWalk>(*this);
    walk->interaction = interaction;
    walk->ends = ends;
    // While a document loads, the walk still checks the ranges and stores the master's state, but
    // moves nothing.
    walk->moving = !master->GetSettings().NowLoading;
    if (walk->moving)
    {
        // These arrows shift as a whole: a master whose left edge goes from 10 to 15 moves all
        // their points by 5. The loop runs over a copy, so changes to the member do not disturb
        // it.
        const Point offset = master->GetBoundingRect().TopLeft() - PrevRect.TopLeft();
        for (const auto& arrow : std::vector(movedArrows))
            if (arrow)
                arrow->OffsetPoints(offset);
    }
    GroupWalk::Run([this, walk] { FollowAttachment(0, walk); });
}

// By index and by value, because a move can raise events whose sinks change the group. The group is destroyed when it
// comes to an attachment whose point or segment is gone.
void CGroup::FollowAttachment(size_t index, const std::shared_ptr<SubordinateWalk>& walk)
{
    // Has to precede any use of a member, because the group may have ended since this step was
    // queued.
    if (!walk->pin)
        return;
    // The new state is stored after the last subordinate, so that all of them measure from the
    // same old geometry.
    if (!master || index >= attachments.size())
    {
        walk->busy.reset();
        return StoreMasterState();
    }
    const Attachment attachment = attachments[index];
    if (!IsInRange(attachment))
    {
        walk->busy.reset();
        return Destroy();
    }
    if (walk->moving)
        Follow(attachment, walk->interaction, walk->ends);
    // Has to be asked for last: steps run in the order asked, so those that the move above asked
    // for finish before the next subordinate follows.
    GroupWalk::Run([this, walk, index] { FollowAttachment(index + 1, walk); });
}

void CGroup::Follow(const Attachment& attachment, const Interaction* interaction, FollowingEnds ends)
{
    // In a cycle of groups the change comes round to the item that made it.
    if (attachment.item->busy)
        return;
    if (attachment.type == atProportional)
        attachment.item->FollowRect(GetProportionalRect(attachment.percents));
    else if (attachment.type == atFixedCorner)
        attachment.item->MoveBy(GetCornerOffset(attachment, interaction), ends);
    else
        attachment.item->MoveBy(GetArrowOffset(attachment), ends);
}

Rect CGroup::GetProportionalRect(const Rect& percents) const
{
    const Rect base = FollowMasterRotation ? master->GetRotatedBoundingRect() : master->GetBoundingRect();
    const auto x = [&](long percent) { return Add(base.left, Scale(base.Width(), percent, 100)); };
    const auto y = [&](long percent) { return Add(base.top, Scale(base.Height(), percent, 100)); };
    return {x(percents.left), y(percents.top), x(percents.right), y(percents.bottom)};
}

Point CGroup::GetCornerOffset(const Attachment& attachment, const Interaction* interaction) const
{
    // Old angle minus new, so a turn from 30 to 50 adds -20 to the polar angle below.
    const float turn = prevRotationAngle - static_cast<const Node*>(master)->GetRotationAngle();
    if (FollowMasterRotation && IsHandleDragged(interaction, kRotationHandle) && turn != 0)
    {
        const Point center = attachment.item->GetCenter();
        const Polar place = LineAngle(master->GetCenter(), center);
        return TruncatePoint(PolarToPoint(ToFloat(master->GetCenter()), place.angle + turn, place.length)) - center;
    }
    // When the right edge goes from 100 to 120, an item on a right corner moves by 20 and one on a
    // left corner stays.
    return master->GetBoundingRect().Corners()[attachment.data] - PrevRect.Corners()[attachment.data];
}

// Zero where the stored points have no counterpart, as after a change of the arrow's style.
Point CGroup::GetArrowOffset(const Attachment& attachment) const
{
    const CArrow& arrow = *MasterArrow();
    const long index = attachment.data;
    if (attachment.type == atArrowPoint)
        return index < std::ssize(PrevPoints) ? arrow.Points[index] - PrevPoints[index] : Point();

    // The longest segment may be another one than before, so the item's own centre stands for the
    // old place, and the item lands on the new middle.
    const bool longest = attachment.type == atLongestHSegment;
    const auto now = MiddleOfSegment(arrow.Points, arrow.Style, longest ? arrow.GetLongestSegment() : index);
    const auto before =
        longest ? attachment.item->GetCenter() : MiddleOfSegment(PrevPoints, prevStyle.value_or(arrow.Style), index);
    return now && before ? *now - *before : Point();
}

// Call it when the arrow's points already hold the change. After inserting 2 at index 1, data 1
// becomes 3 and data 0 stays; attachments to the longest segment are left alone, as their place is
// looked up afresh.
void CGroup::UpdateArrowAttachmentIndices(Points change, long index, long count)
{
    for (Attachment& attachment : attachments)
        if ((attachment.type == atArrowPoint || attachment.type == atArrowSegment) && attachment.data >= index)
            attachment.data =
                change == Points::Inserted ? Add(attachment.data, count) : IndexAfterRemoval(attachment, index, count);

    // Or the next update would move subordinates whose points only changed their numbers.
    StoreMasterGeometry();
}
