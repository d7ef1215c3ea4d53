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

CSelection::CSelection(IDocument& document, Origin origin)
    : CChartObject(document), MultiSelStyle(GetSettings().MultiSelStyle)
{
    created = origin == Origin::Command;
}

void CSelection::Unhook() noexcept
{
    if (modifying)
        FinishDrag();
    items.clear();
    ranks.clear();
    serialLog.reset();
    CChartObject::Unhook();
}

void CSelection::AddItem(CChartObject& item)
{
    if (Contains(item))
        return;
    items.push_back(&item);
    ranks[&item] = nextRank++;
    itemBounds = UnionAreas(itemBounds, item.GetRotatedBoundingRect());
    document.OnSelectionItemAdded(*this, item);
}

bool CSelection::RemoveItem(CChartObject& item)
{
    if (!Contains(item))
        return false;
    const auto rankOf = [&](const CChartObject* selected) { return ranks.at(selected); };
    items.erase(std::ranges::lower_bound(items, rankOf(&item), {}, rankOf));
    ranks.erase(&item);
    serialLog.reset();
    itemBoundsExact = false;
    document.OnSelectionItemRemoved(*this, item);
    return true;
}

CSelection::SerialNumbers CSelection::GetSerialNumbers() const
{
    if (!serialLog)
        serialLog = std::make_shared<std::vector<uint32_t>>();
    for (size_t index = serialLog->size(); index < items.size(); ++index)
        serialLog->push_back(items[index]->serialNumber);
    return {serialLog, items.size()};
}

bool CSelection::HasContainedItems() const { return std::ranges::any_of(items, &CChartObject::IsContained); }

void CSelection::PutIntoContainer(CBox& container, Point point)
{
    const auto fits = [&](CChartObject& item) {
        if (item.GetType() == ItemType::Box)
            return static_cast<CBox&>(item).AllowContainment && !container.IsInsideContainer(item);
        return item.GetType() == ItemType::Table;
    };
    const Pin pin(*this), containerPin(container);
    for (const ItemRef& item : Snapshot(items))
        if (item && containerPin && fits(*item))
            container.InsertIntoContainer(*item, point);
    itemBoundsExact = false;
}

// Containers rearrange their items, selected ones too.
template <class Action>
void CSelection::ForEachContainedItem(Action action)
{
    const Pin pin(*this);
    for (const ItemRef& item : Snapshot(items))
        if (CBox* container = item ? item->GetContainer() : nullptr)
            action(*item, *container);
    itemBoundsExact = false;
}

void CSelection::BeginLeaveContainers(UndoRecord& undo)
{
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

void CSelection::InvalidateBounds()
{
    itemBoundsExact = false;
    UpdateItemBounds();
}

void CSelection::UpdateItemBounds() const
{
    if (std::exchange(itemBoundsExact, true))
        return;
    itemBounds = {};
    for (const CChartObject* item : items)
        itemBounds = UnionAreas(itemBounds, item->GetRotatedBoundingRect());
}

Rect CSelection::GetBoundingRect() const
{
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
    const CChartObject* item = document.GetItemAt(point, LockedOrHidden::Skip);
    return item && Contains(*item);
}

// A selection cannot be resized, so every hit is a move.
std::optional<long> CSelection::HitTestHandles(Point point)
{
    const Pin pin(*this);
    CChartObject* active = document.GetActiveItem();
    const bool hit = (active && active->HitTestHandles(point)) || (MultiSelStyle == msSelHandles && HitTest(point)) ||
                     (MultiSelStyle == msRectangle && PointInRect(point, GetBoundingRect()));
    return hit && pin ? std::optional<long>(kMoveHandle) : std::nullopt;
}

void CSelection::GetHandlePoints(std::vector<Point>& points) const
{
    const auto handles = HandlePositions(GetBoundingRect(), GetSettings().MeasureUnit);
    points.insert(points.end(), handles.begin(), handles.begin() + kRotationHandle);
}

bool CSelection::AllowCreate(Point) { return !document.CollectItemsInRect(bounds).empty(); }

void CSelection::Draw(Tessel::Canvas& canvas, const RenderOptions& options)
{
    if (!created || MultiSelStyle == msRectangle)
        canvas.InvertFrameRect(kFramePen, GetBoundingRect());

    const Pin pin(*this);
    const Settings& settings = GetSettings();
    for (const ItemRef& item : Snapshot(items))
        if (item)
            item->DrawSelectionHandles(canvas, OleColorToColorref(settings.SelMnpColor), options);
    if (CChartObject* active = document.GetActiveItem())
        active->DrawSelectionHandles(canvas, OleColorToColorref(settings.ActiveMnpColor), options);
}
