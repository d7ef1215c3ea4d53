#include "nodes/box.h"

#include "model/document.h"
#include "model/events.h"
#include "model/group.h"

namespace
{
// Contained items follow the top left corner of their container.
constexpr long kAttachmentCorner = 0;

// With more items than this, finding out what to repaint costs more than repainting everything.
constexpr size_t kManyItems = 64;

constexpr int kLevelsLeftAndReentered = 4;

// Before an arrangement changes the item: undoing the drag that caused it, if one did, must put the item back too.
void AddToDragRecord(CChartObject& item)
{
    if (UndoAction* undo = item.document.UndoRecorder().GetModifyActionInProgress())
        undo->AddItem(item);
}

// Lines up the items of a container. A row is worked out as a column with x and y exchanged.
class ContainerArranger
{
public:
    explicit ContainerArranger(CBox& container)
        : container(container), group(container.GetContainerGroup()), style(container.LayoutStyle),
          isColumn(style >= lsVerticalCentered && style <= lsVerticalRight), isRow(IsRowLayout(style))
    {}

    bool IsCustom() const { return !isColumn && !isRow; }

    // Places the items, and answers the bounds that the container needs for them.
    Rect Arrange(SkipItems skip, const CChartObject* leaving);

    // Without a point the item comes last. False when it belongs to another group.
    bool InsertAt(CChartObject& item, std::optional<Point> point);

private:
    using Items = std::vector<CChartObject*>;

    Rect AsColumn(const Rect& r) const { return isRow ? Rect(r.top, r.left, r.bottom, r.right) : r; }
    long PositionOf(Point point) const { return isColumn ? point.y : isRow ? point.x : 0; }
    Rect GetCaptionRect() const;
    long GetIndent(long width, long widest) const;
    Rect LineUp(const Items& items);
    Rect Wrap(const Items& items) const;

    CBox& container;
    CGroup& group;
    const ELayoutStyle style;
    const bool isColumn;
    const bool isRow;
};

Rect ContainerArranger::GetCaptionRect() const
{
    const Rect bounds = container.GetBoundingRect();
    return RectFromXYWH(bounds.left, bounds.top, container.CaptionWidth, container.CaptionHeight);
}

Rect ContainerArranger::Arrange(SkipItems skip, const CChartObject* leaving)
{
    Items items;
    items.reserve(group.GetAttachments().size());
    long lowest = container.ZIndex;
    for (const Attachment& attachment : group.GetAttachments())
    {
        CChartObject* const item = attachment.item;
        const bool skipped = skip == SkipItems::Selected && item->IsSelected();
        if (item == leaving || (skipped && !IsCustom()))
            continue;
        items.push_back(item);
        if (!skipped)
            lowest = std::min(lowest, item->ZIndex);
    }

    const Rect needed = items.empty() ? GetCaptionRect() : IsCustom() ? Wrap(items) : LineUp(items);
    if (container.IsAlive() && lowest < container.ZIndex)
        container.SetZIndex(lowest);
    return needed;
}

long ContainerArranger::GetIndent(long width, long widest) const
{
    if (style == lsVerticalCentered || style == lsHorizontalCentered)
        return widest / 2 - width / 2;
    return style == lsVerticalRight || style == lsHorizontalBottom ? widest - width : 0;
}

Rect ContainerArranger::LineUp(const Items& items)
{
    long widest = 1;
    for (const CChartObject* item : items)
        widest = std::max(widest, AsColumn(item->bounds.Normalized()).Width());

    // Moving an item can raise events, so the moves are listed first.
    std::vector<std::pair<ItemRef, Rect>> moves;
    const Rect caption = AsColumn(GetCaptionRect());
    const long gap = container.LayoutGap, left = Add(caption.left, gap);
    long position = caption.bottom;
    for (CChartObject* item : items)
    {
        const Size size = AsColumn(item->bounds.Normalized()).Extent();
        const Rect place = RectFromXYWH(Add(left, GetIndent(size.cx, widest)), position, size.cx, size.cy);
        if (AsColumn(place) != item->bounds)
            moves.emplace_back(item, AsColumn(place));
        position = Add(place.bottom, gap);
    }

    for (const auto& [item, place] : moves)
        if (item)
        {
            AddToDragRecord(*item);
            item->SetRect(place);
        }
    return AsColumn({caption.left, caption.top, Add(Add(left, widest), gap), position});
}

Rect ContainerArranger::Wrap(const Items& items) const
{
    Rect all = items.front()->GetRotatedBoundingRect();
    for (const CChartObject* item : items)
        all = UnionRects(all, item->GetRotatedBoundingRect());
    all = all.Inflated(container.LayoutGap);
    return RectFromXYWH(all.left, all.top, std::max(all.Width(), container.CaptionWidth),
                        std::max(all.Height(), container.CaptionHeight));
}

bool ContainerArranger::InsertAt(CChartObject& item, std::optional<Point> point)
{
    if (item.MasterGroup == &group)
        group.Detach(item);

    const auto& attachments = group.GetAttachments();
    const auto follows = [&](const Attachment& other) {
        return PositionOf(other.item->GetBoundingRect().TopLeft()) >= PositionOf(*point);
    };
    const auto next = point ? std::ranges::find_if(attachments, follows) : attachments.end();
    return group.InsertCornerAttachment(item, kAttachmentCorner, next - attachments.begin());
}

// Tells the host of every item in a group, and below it, as the end of a move would.
void ReportCarried(const CGroup* group)
{
    const NestingLevel level;
    if (!group || level.IsTooDeep())
        return;
    for (const ItemRef& item : Snapshot(group->GetAttachedItems()))
    {
        if (!item || item->busy)
            continue;
        const BusyScope scope(*item);
        CChartObject& carried = *item;
        ReportCarried(carried.SubordinateGroup);
        ReportCarried(carried.ContainedItems.get());
        if (scope)
            carried.document.Events().FireObjectModified(carried, kNoHandle);
    }
}

// Repaints what a container and its items cover before and after a change.
class ContainerRepaint
{
public:
    explicit ContainerRepaint(CBox& container) : container(container), before(CoveredArea()) {}

    void Finish() const
    {
        if (const auto after = CoveredArea(); before && after)
            container.document.InvalidateDocRect(UnionRects(*before, *after));
        else
            container.document.InvalidateAll();
    }

private:
    std::optional<Rect> CoveredArea() const
    {
        if (container.ContainedItems && container.ContainedItems->GetAttachments().size() > kManyItems)
            return std::nullopt;
        return container.GetRepaintRect(Dependants::Include);
    }

    CBox& container;
    const std::optional<Rect> before;
};
}  // namespace

CGroup& CBox::GetContainerGroup()
{
    if (!ContainedItems)
        SetContainedItems(std::make_unique<CGroup>(document, *this));
    return *ContainedItems;
}

bool CBox::CanContain(const CChartObject& item) const { return &item != this && !IsInsideContainer(item); }

// Repaints after the change, and has the outer container, if there is one, make room for the new size.
template <class Change>
void CBox::ChangeContents(Change change)
{
    const Pin pin(*this);
    const Rect oldBounds = GetBoundingRect();
    const ContainerRepaint repaint(*this);
    change();
    if (!pin)
        return;
    repaint.Finish();
    if (CBox* outer = GetContainer())
        outer->ReinsertContainedItem(*this, oldBounds);
}

void CBox::Admit(CChartObject& item, std::optional<Point> point)
{
    if (!CanContain(item))
        return;
    ChangeContents([&] {
        if (ContainerArranger(*this).InsertAt(item, point))
            document.Events().FireObjAddToContainer(&item, this);
        if (AutoResizeContainer)
            FitAround(SkipItems::None, nullptr);
        LeavingItem = {};
    });
}

void CBox::AddToContainer(CChartObject& item) { Admit(item, std::nullopt); }
void CBox::InsertIntoContainer(CChartObject& item, Point point) { Admit(item, point); }

void CBox::OnItemLeaving(CChartObject& item)
{
    ChangeContents([&] {
        LeavingItem = item;
        if (AutoResizeContainer)
            FitAround(SkipItems::Selected, nullptr);
    });
}

void CBox::RemoveFromContainer(CChartObject& item)
{
    const Pin pin(*this), itemPin(item);
    // Other selected items are on their way out only when this one is part of the selection.
    if (!(LeavingItem == &item))
        ChangeContents([&] {
            if (AutoResizeContainer)
                FitAround(item.IsSelected() ? SkipItems::Selected : SkipItems::None, &item);
        });
    LeavingItem = {};
    if (!pin || !itemPin)
        return;
    GetContainerGroup().Detach(item);
    document.Events().FireObjRemoveFromContainer(&item, this);
}

void CBox::ReinsertContainedItem(CChartObject& item, const Rect& oldBounds)
{
    const NestingLevel level;
    if (level.IsTooDeep())
        return;
    const Pin pin(*this), itemPin(item);
    // To the host the item leaves and comes back, though nothing moves in between. That doubles the work with each
    // level of nesting, so it is spared when nobody listens, and far from the change.
    if (document.Events().HasSinks() && level.depth <= kLevelsLeftAndReentered)
        ChangeContents([] {});
    if (pin && itemPin)
        InsertIntoContainer(item, oldBounds.TopLeft() - Point(1, 1));
}

void CBox::RefreshContainer()
{
    if (Style != bsContainer)
        return;
    const Pin pin(*this);
    const ContainerRepaint repaint(*this);
    if (AutoResizeContainer)
        FitAround(SkipItems::None, nullptr);
    repaint.Finish();
}

void CBox::ResizeToFitChildren(SkipItems skip) { FitAround(skip, nullptr); }

void CBox::FitAround(SkipItems skip, const CChartObject* leaving)
{
    if (Style != bsContainer || !IsAlive())
        return;
    const Pin pin(*this);
    ContainerArranger arranger(*this);
    const Rect needed = arranger.Arrange(skip, leaving);
    if (!pin)
        return;

    AddToDragRecord(*this);
    // A row or a column keeps its corner, and custom places are kept anyway.
    ApplyRect(needed, Contents::Stay);
    if (!pin)
        return;
    GetContainerGroup().StoreMasterState();
    if (!arranger.IsCustom() && document.Events().HasSinks())
        ReportCarried(ContainedItems.get());
}
