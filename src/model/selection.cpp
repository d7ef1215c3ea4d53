// The selected items, the rubber band, and the selection as something to hit and to draw.
#include "model/selection.h"

#include "graphics/canvas.h"
#include "graphics/colors.h"
#include "model/document.h"
#include "model/settings.h"
#include "model/visitors.h"
#include "nodes/box.h"

#include <algorithm>

namespace
{
constexpr Tessel::Pen kFramePen{.style = psDash, .color = 0xC8C8C8};
constexpr long kFrameOverhang = 2;  // to the right and below
}  // namespace

// The style is copied once, so a later change of the setting does not reach a selection that
// exists. A rubber band stays without `created`, which makes IsRubberBandOrDragged take its
// rectangle from `bounds`.
CSelection::CSelection(IDocument& document, Origin origin)
    : CChartObject(document), MultiSelStyle(GetSettings().MultiSelStyle)
{
    created = origin == Origin::Command;
}

void CSelection::Unhook() noexcept
{
    // A drag has switched the document's propagator off; FinishDrag turns it on again, so it must
    // run before the selection goes.
    if (modifying)
        FinishDrag();
    slots.clear();
    places.clear();
    front = 0;
    serialLog.reset();
    CChartObject::Unhook();
}

void CSelection::AddItem(CChartObject& item)
{
    if (Contains(item))
        return;
    places[&item] = slots.size();
    slots.push_back(&item);
    // Adding can only enlarge the bounds, so exact ones stay exact and ones left too large by a
    // removal stay large enough.
    itemBounds = UnionAreas(itemBounds, item.GetRotatedBoundingRect());
    document.OnSelectionItemAdded(*this, item);
}

bool CSelection::RemoveItem(CChartObject& item)
{
    if (!Contains(item))
        return false;
    // Only the slot is emptied, so the places of the other items still hold. With ten slots the
    // gaps stay while five items are left (10 > 10 fails) and close at four (10 > 8).
    slots[places.extract(&item).mapped()] = nullptr;
    if (slots.size() > 2 * places.size())
        CloseGaps();
    // Only this reference is let go: whoever holds the old list keeps it unchanged, and the next
    // list starts from the items that remain.
    serialLog.reset();
    itemBoundsExact = false;
    document.OnSelectionItemRemoved(*this, item);
    return true;
}

CChartObject& CSelection::GetItem(size_t index) const
{
    // `index` must be below GetCount, since in an empty selection nothing would stop the walk.
    // `front` never has to go back: additions go to the end and removals only open gaps, so
    // removing the first item again and again costs one walk in all.
    if (index == 0)
        while (!slots[front])
            ++front;
    else
        CloseGaps();
    return *slots[index == 0 ? front : index];
}

const std::vector<CChartObject*>& CSelection::GetItems() const
{
    CloseGaps();
    return slots;
}

void CSelection::CloseGaps() const
{
    // Each item has one slot and one place, so equal sizes mean that there is no gap.
    if (slots.size() == places.size())
        return;
    std::erase(slots, nullptr);
    for (size_t place = 0; place < slots.size(); ++place)
        places[slots[place]] = place;
    front = 0;
}

CSelection::SerialNumbers CSelection::GetSerialNumbers() const
{
    const auto& items = GetItems();
    if (!serialLog)
        serialLog = std::make_shared<std::vector<uint32_t>>();
    // The log is a prefix of the items, because additions go to the end and a removal drops it.
    // With three numbers logged and five items selected, two are appended, and an earlier holder
    // with a count of 3 still reads its own three.
    for (size_t index = serialLog->size(); index < items.size(); ++index)
        serialLog->push_back(items[index]->serialNumber);
    return {serialLog, items.size()};
}

bool CSelection::HasContainedItems() const { return std::ranges::any_of(GetItems(), &CChartObject::IsContained); }

void CSelection::PutIntoContainer(CBox& container, Point point)
{
    // A box that the target itself is inside is refused, or the two would contain each other.
    const auto fits = [&](CChartObject& item) {
        if (item.GetType() == ItemType::Box)
            return static_cast<CBox&>(item).AllowContainment && !container.IsInsideContainer(item);
        return item.GetType() == ItemType::Table;
    };
    const Pin pin(*this), containerPin(container);
    // The snapshot keeps the walk apart from `slots`, and the references are tested at each step
    // because an insertion may cost an item or the container its life.
    for (const ItemRef& item : Snapshot(GetItems()))
        if (item && containerPin && fits(*item))
            container.InsertIntoContainer(*item, point);
    itemBoundsExact = false;
}

// Containers rearrange their items, selected ones too.
template <class Action>
void CSelection::ForEachContainedItem(Action action)
{
    const Pin pin(*this);
    for (const ItemRef& item : Snapshot(GetItems()))
        if (CBox* container = item ? item->GetContainer() : nullptr)
            action(*item, *container);
    itemBoundsExact = false;
}

void CSelection::BeginLeaveContainers(UndoRecord& undo)
{
    // Remembers only the last top container, so neighbours in the selection that share one record
    // it once: tops A, A, B, A are recorded as A, B, A. Recording comes before OnItemLeaving, so
    // undo gets the state before the item leaves.
    const CBox* recorded = nullptr;
    ForEachContainedItem([&](CChartObject& item, CBox& container) {
        if (CBox* top = item.GetTopContainer(); top != std::exchange(recorded, top))
            undo.AddItemWithAttachments(*top);
        container.OnItemLeaving(item);
    });
}

void CSelection::LeaveContainers()
{
    ForEachContainedItem([](CChartObject& item, CBox& container) { container.RemoveFromContainer(item); });
}

void CSelection::RefitContainers()
{
    ForEachContainedItem([](CChartObject&, CBox& container) { container.RefreshContainer(); });
}

// Recomputes at once instead of at the next question, because GetRepaintRect and StartModify read
// `itemBounds` directly.
void CSelection::InvalidateBounds()
{
    itemBoundsExact = false;
    UpdateItemBounds();
}

void CSelection::UpdateItemBounds() const
{
    if (std::exchange(itemBoundsExact, true))
        return;
    // Starts afresh, since a union with the old rectangle could not shrink it after a removal.
    itemBounds = {};
    for (const CChartObject* item : GetItems())
        itemBounds = UnionAreas(itemBounds, item->GetRotatedBoundingRect());
}

Rect CSelection::GetBoundingRect() const
{
    // A rubber band may be drawn up or to the left, hence Normalized. In a drag `bounds` moves
    // along with the items, which saves walking them.
    if (IsRubberBandOrDragged())
        return bounds.Normalized();
    UpdateItemBounds();
    return itemBounds;
}

Rect CSelection::GetRepaintRect(Dependants dependants) const
{
    Rect rect = IsRubberBandOrDragged() ? bounds.Normalized() : itemBounds;
    if (dependants == Dependants::Include)
    {
        // The updater starts with the rectangle and widens it by what the visited items add;
        // without dependants, room for the handles is enough.
        CInvalidAreaUpdater updater(rect, dependants);
        VisitUncarried(updater);
        rect = updater.area;
    }
    else
        rect = rect.Inflated(Truncate(GetSettings().SelHandleSize));
    ExtendRect(rect, kFrameOverhang, kFrameOverhang);
    return rect;
}

bool CSelection::HitTest(Point point) const
{
    // Only the item that the document finds at the point counts, so a selected item beneath an
    // unselected one is not hit.
    const CChartObject* item = document.GetItemAt(point, LockedOrHidden::Skip);
    return item && Contains(*item);
}

// A selection cannot be resized, so every hit is a move.
std::optional<long> CSelection::HitTestHandles(Point point)
{
    const Pin pin(*this);
    CChartObject* active = document.GetActiveItem();
    // The active item's handles count in either style; beyond them, one style asks for a selected
    // item under the point and the other for the whole rectangle.
    const bool hit = (active && active->HitTestHandles(point)) || (MultiSelStyle == msSelHandles && HitTest(point)) ||
                     (MultiSelStyle == msRectangle && PointInRect(point, GetBoundingRect()));
    return hit && pin ? std::optional<long>(kMoveHandle) : std::nullopt;
}

void CSelection::GetHandlePoints(std::vector<Point>& points) const
{
    const auto handles = HandlePositions(GetBoundingRect(), GetSettings().MeasureUnit);
    // Stops before the rotation handle, as the selection offers none.
    points.insert(points.end(), handles.begin(), handles.begin() + kRotationHandle);
}

bool CSelection::AllowCreate(Point) { return !document.CollectItemsInRect(bounds).empty(); }

void CSelection::Draw(Tessel::Canvas& canvas, const RenderOptions& options)
{
    // A rubber band shows its frame in either style, a finished selection only in the rectangle
    // style.
    if (!created || MultiSelStyle == msRectangle)
        canvas.InvertFrameRect(kFramePen, GetBoundingRect());

    const Pin pin(*this);
    const Settings& settings = GetSettings();
    for (const ItemRef& item : Snapshot(GetItems()))
        if (item)
            item->DrawSelectionHandles(canvas, OleColorToColorref(settings.SelMnpColor), options);
    // Drawn last, so that its own color covers the handles it got as a member of the selection.
    if (CChartObject* active = document.GetActiveItem())
        active->DrawSelectionHandles(canvas, OleColorToColorref(settings.ActiveMnpColor), options);
}
