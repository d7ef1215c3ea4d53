/*
 * Carries what all items have in common: corners and bounds, the steps of drawing and dragging,
 * group membership, undo bracket, button and runtime data. The corners are the source and the
 * bounds follow from them through UpdateBounds, which also tells the item lists and the master
 * group. A drag saves both at its start, so that a cancel can restore them. Since groups can form
 * a cycle, walks up the masters go through EndOfChain, while walks down are stopped by the busy
 * flag. Deletion raises its event first, while the item is still whole, and takes it apart
 * afterwards.
 */
#include "model/chart_object.h"

#include "geometry/units.h"
#include "model/document.h"
#include "model/events.h"
#include "model/group.h"
#include "model/interaction.h"
#include "model/interactor.h"
#include "model/item_lists.h"
#include "model/settings.h"
#include "model/visitors.h"
#include "nodes/box.h"
#include "platform/scope.h"

#include <atomic>
#include <cmath>

namespace
{
// The last item of the chain that `next` leads along or, when it runs in a circle, the first one met twice. A fast and
// a slow walker find that one without a list of the items seen.
template <class Item, class Next>
Item& EndOfChain(Item& start, Next next)
{
    Item* slow = &start;
    Item* fast = &start;
    do
    {
        for (int step = 0; step < 2; ++step)
        {
            Item* following = next(*fast);
            if (!following)
                return *fast;
            fast = following;
        }
        // The slow walker treads only where the fast one has been, so there is a next item.
        slow = next(*slow);
    } while (slow != fast);

    // From the start and from the meeting point it is equally far to the entry of the circle, give
    // or take full rounds. For A, B, C and back to B, the walkers meet at C; one step from A and
    // one from C both lead to B.
    for (slow = &start; slow != fast; slow = next(*slow))
        fast = next(*fast);
    return *slow;
}

// How far a shadow reaches beyond the margin that the handles take anyway.
long ShadowOverhang(long offset, float handleSize)
{
    const float reach = static_cast<float>(offset);
    if (std::fabs(reach) <= handleSize)
        return 0;
    // The sign is kept: with handles of 4, an offset of 10 gives 6, -10 gives -6 and 3 gives 0.
    return Truncate(offset >= 0 ? reach - handleSize : reach + handleSize);
}
}  // namespace

// GetSettings reads `document`, which therefore has to stay declared before the shadow offsets.
CChartObject::CChartObject(IDocument& document)
    : document(document), ShadowOffsetX(GetSettings().ShadowOffsetX), ShadowOffsetY(GetSettings().ShadowOffsetY)
{}

CChartObject::CChartObject(const CChartObject& source)
    : Trackable(source), ISaveLoad(source), document(source.document), bounds(source.bounds),
      FillColorAlpha(source.FillColorAlpha), FrameColorAlpha(source.FrameColorAlpha), Font(source.Font),
      TextAntiAliasing(source.TextAntiAliasing), ShadowOffsetX(source.ShadowOffsetX),
      ShadowOffsetY(source.ShadowOffsetY), CustomDraw(source.CustomDraw), ToolTip(source.ToolTip), Tag(source.Tag),
      UserData(source.UserData), UserString(source.UserString), Locked(source.Locked), hidden(source.hidden),
      Printable(source.Printable), IgnoreLayout(source.IgnoreLayout), created(source.created)
{
    // The copy does not take over the direction in which the source was drawn; its corners are
    // those of the bounds.
    SetCornersFromBounds();
}

CChartObject::~CChartObject() { CChartObject::Unhook(); }

void CChartObject::Unhook() noexcept
{
    WithdrawReferences();
    Discard(std::move(ContainedItems));
    if (SubordinateGroup)
        SubordinateGroup->RemoveItem(*this);
    if (MasterGroup)
        MasterGroup->RemoveItem(*this);
    // Drops a bracket still open, without the Commit that EndUndoRecord makes.
    undoRecord = {};
    wrapper.Reset();
}

void DestroyItem(std::unique_ptr<CChartObject> item)
{
    if (!item)
        return;
    // Runs last, and also when a step below throws, so that the item is discarded in any case.
    const ScopeExit discard([&] { Discard(std::move(item)); });
    // Set before the event, so that a sink which tries to delete the item gets false from
    // BeginDeletion.
    item->BeginDeletion();
    if (item->created)
        item->document.Events().FireItemDeleted(*item);
    // Looked up only after the event, as a sink may have changed the groups.
    if (item->SubordinateGroup)
        item->SubordinateGroup->DestroyWithMaster();
}

uint32_t CChartObject::NewSerialNumber()
{
    // One counter for all documents. The first number is 1; numbers repeat only after 32 bits are
    // used up.
    static std::atomic<uint32_t> last;
    return ++last;
}

const Settings& CChartObject::GetSettings() const { return document.GetSettings(); }

IDispatch* CChartObject::GetWrapper()
{
    // For a kind without a wrapper this stays null, and the document is asked again at each call.
    if (!wrapper)
        wrapper = document.CreateWrapper(*this);
    return wrapper.Get();
}

void CChartObject::SetLocked(bool value)
{
    Locked = value;
    // The flag is set first, so sinks of the selection event already find the item locked.
    if (Locked)
        document.RemoveItemFromSelection(*this);
}

void CChartObject::SetVisible(bool value)
{
    // Leaving the selection raises events, and a sink may delete the item before `hidden` is
    // written. The item is deselected whichever value is set.
    const Pin pin(*this);
    if (IsSelected())
        document.RemoveItemFromSelection(*this);
    hidden = !value;
}

bool CChartObject::IsSelected() const { return document.IsItemSelected(*this); }

bool CChartObject::SetZIndex(long index) { return document.SetItemZIndex(*this, index); }
void CChartObject::ZLevelUp() { SetZIndex(Add(ZIndex, 1)); }
void CChartObject::ZLevelDown() { SetZIndex(Subtract(ZIndex, 1)); }
// Indices count from 0 at the bottom: of five items, the top one has 4.
void CChartObject::ZTop() { SetZIndex(static_cast<long>(document.Items().ZOrder().size()) - 1); }
void CChartObject::ZBottom() { SetZIndex(0); }

void CChartObject::SetBounds(long left, long top, long width, long height)
{
    firstCorner = {left, top};
    // A negative size is allowed and puts the second corner left of or above the first;
    // GetBoundingRect normalizes.
    secondCorner = firstCorner + Point(width, height);
    UpdateBounds();
}

void CChartObject::SetCornersFromBounds()
{
    firstCorner = bounds.TopLeft();
    secondCorner = bounds.BottomRight();
}

long CChartObject::GetMeanRadius() const
{
    const Rect rect = bounds.Normalized();
    // The mean of half the width and half the height: 100 by 60 gives 40. The sum is made in 64
    // bits, where it cannot overflow.
    return Saturate((int64_t{rect.Width()} + rect.Height()) / 4);
}

Rect CChartObject::GetRepaintRect(Dependants) const
{
    const float handleSize = GetSettings().SelHandleSize;
    // Widened before std::abs, because the smallest long has no positive counterpart.
    Rect rect = GetRotatedBoundingRect().Inflated(Saturate(std::abs(int64_t{PenWidth}) + Truncate(handleSize)));
    ExtendRect(rect, ShadowOverhang(ShadowOffsetX, handleSize), ShadowOverhang(ShadowOffsetY, handleSize));
    return rect;
}

std::optional<Rect> CChartObject::GetSearchExtent() const
{
    // A line takes points within the tolerance around it, though within only half of it around its bounds.
    const long tolerance = Truncate(std::ceil(HitTestTolerance(GetSettings().MeasureUnit))) + 1;
    // The union has to be generous: an item missing from its extent would not be found there. The
    // tolerance is rounded up and increased by one, so 2.3 becomes 4.
    Rect extent = UnionRects(GetRepaintRect(Dependants::Exclude).Normalized(), GetRotatedBoundingRect().Normalized());
    extent = UnionRects(extent, GetBoundingRect().Normalized().Inflated(tolerance));
    // The button may reach beyond the item, so its area is added.
    return interactor ? UnionRects(extent, interactor->GetHitRect().Normalized()) : extent;
}

void CChartObject::StartCreate(Interaction& interaction)
{
    firstCorner = secondCorner = interaction.startPoint;
    UpdateBounds();
}

void CChartObject::UpdateCreate(Interaction& interaction)
{
    secondCorner = interaction.currentPoint;
    UpdateBounds();
}

void CChartObject::CompleteCreate(Interaction& interaction)
{
    UpdateCreate(interaction);
    // From here on DestroyItem reports the deletion.
    created = true;
}

void CChartObject::StartModify(Interaction* interaction)
{
    // What CancelModify returns to. A second start during a drag would replace it with the current
    // state.
    savedFirstCorner = firstCorner;
    savedSecondCorner = secondCorner;
    savedBounds = bounds;
    modifying = true;
    if (interaction)
        interaction->AddModifiedItem(*this);
    // The item joins the action while still unchanged, so the start must come before the first
    // move.
    if (UndoAction* undo = document.UndoRecorder().GetModifyActionInProgress())
        undo->AddItem(*this);
}

void CChartObject::NoteBoundsChange() const
{
    document.Items().NoteExtentChange(*this);
    if (MasterGroup)
        MasterGroup->NoteMoved(*this);
}

void CChartObject::NoteOrderChange() const
{
    document.Items().NoteExtentChange(*this);
    if (MasterGroup)
        MasterGroup->NoteContentsChange();
    // The order, style or angle of a container also counts for the arrangement of what it
    // contains.
    if (ContainedItems)
        ContainedItems->NoteContentsChange();
}

void CChartObject::CancelModify(Interaction*)
{
    firstCorner = savedFirstCorner;
    secondCorner = savedSecondCorner;
    bounds = savedBounds;
    // After the bounds are back, so that whoever is told reads the restored ones.
    NoteBoundsChange();
    modifying = false;
}

void CChartObject::SetInteractor(std::unique_ptr<CInteractor> button) { interactor = std::move(button); }
void CChartObject::DeleteInteractor() { interactor.reset(); }

void CChartObject::DrawInteractor(Tessel::Canvas& canvas)
{
    if (interactor)
        interactor->Draw(canvas);
}

void CChartObject::AdjustInteractorBounds(Rect& rect) const
{
    if (interactor)
        interactor->AdjustBounds(rect);
}

bool CChartObject::InteractorClick(Point point)
{
    if (!interactor)
        return false;
    // A click can raise events, and the pin keeps the item readable until OnClick returns even if
    // a sink deletes it.
    const Pin pin(*this);
    return interactor->OnClick(point);
}

bool CChartObject::InteractorHitTest(Point point) const { return interactor && interactor->HitTest(point); }

void CChartObject::VisitHierarchy(CCollectionVisitor& visitor)
{
    // A cycle of groups that leads back here ends, and the item is not visited twice.
    if (busy)
        return;
    // A plain BusyScope would end on return, when steps that VisitAttached asked for may still be
    // waiting.
    const HeldBusy scope(*this);  // until all below it is visited
    visitor.Visit(*this);
    if (SubordinateGroup)
        SubordinateGroup->VisitAttached(visitor);
    if (ContainedItems)
        ContainedItems->VisitAttached(visitor);
}

bool CChartObject::SetSubordinateGroup(CGroup* group)
{
    // Null always detaches. A group is refused while one is set, even if it is the same one.
    if (group && SubordinateGroup)
        return false;
    SubordinateGroup = group;
    return true;
}

void CChartObject::SetContainedItems(std::unique_ptr<CGroup> group)
{
    // The new group is in place before the old one is discarded, so nothing that this sets off
    // finds the old one here.
    Discard(std::exchange(ContainedItems, std::move(group)));
}

CChartObject* CChartObject::GetMaster() const { return MasterGroup ? MasterGroup->GetMainItem() : nullptr; }

// A busy item ends the walk too: while a drag starts, the dragged item is the root of all that it carries.
CChartObject& CChartObject::GetRootMaster()
{
    // A step that gives null ends the chain, so a busy item is its own root even if it has a
    // master.
    return EndOfChain(*this, [](CChartObject& item) { return item.busy ? nullptr : item.GetMaster(); });
}

CChartObject& CChartObject::GetMarkedMaster()
{
    return EndOfChain(*this, [](CChartObject& item) { return item.reentered ? nullptr : item.GetMaster(); });
}

bool CChartObject::IsContained() const { return MasterGroup && MasterGroup->IsContainer(); }

// The cast relies on the main item of a container group being a box.
CBox* CChartObject::GetContainer() const { return IsContained() ? static_cast<CBox*>(GetMaster()) : nullptr; }

CBox* CChartObject::GetTopContainer() const
{
    CBox* container = GetContainer();
    return container ? &EndOfChain(*container, [](CBox& box) { return box.GetContainer(); }) : nullptr;
}

bool CChartObject::IsInsideContainer(const CChartObject& container) const
{
    // The walk stops at the container sought, so the comparison of its end decides. It also ends
    // if the containers form a circle without that one.
    const auto outward = [&](CBox& box) { return &box == &container ? nullptr : box.GetContainer(); };
    CBox* innermost = GetContainer();
    return innermost && &EndOfChain(*innermost, outward) == &container;
}

void CChartObject::BeginUndoRecord(Dependants links)
{
    undoRecord = document.UndoRecorder().BeginModify();
    undoRecord.AddItem(*this);
    if (links == Dependants::Include)
    {
        // The arrows go into the same action, so that one undo restores them together with the
        // item.
        CMethodCallVisitor add([&](CChartObject& arrow) { undoRecord.AddItem(arrow); });
        VisitLinks(add);
    }
}

// The member is emptied before the commit, so GetOpenUndoAction no longer answers this action
// meanwhile.
void CChartObject::EndUndoRecord() { std::exchange(undoRecord, {}).Commit(); }

RuntimeData* CChartObject::GetRuntimeData(long key) const
{
    for (const auto& [storedKey, record] : runtimeData)
        if (storedKey == key)
            return record.get();
    return nullptr;
}

void CChartObject::SetRuntimeData(long key, std::unique_ptr<RuntimeData> record)
{
    // Keeps one record per key. The old one is destroyed, so pointers to it from GetRuntimeData
    // end here; those to other records stay valid even when the list grows.
    RemoveRuntimeData(key);
    runtimeData.emplace_back(key, std::move(record));
}

void CChartObject::RemoveRuntimeData(long key)
{
    std::erase_if(runtimeData, [&](const auto& entry) { return entry.first == key; });
}
