#include "nodes/box.h"

#include "model/document.h"
#include "model/events.h"
#include "model/group.h"
#include "platform/scope.h"

#include <algorithm>
#include <functional>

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
//
// Filling a container would measure every item again with each one that comes in. So a complete arrangement leaves
// its measures behind, and an item that comes in next is placed from them alone, while the group's version shows that
// nothing else changed. The result is the same as from measuring everything.
class ContainerArranger
{
public:
    ContainerArranger(CBox& container, std::optional<ContainerMeasure>& measure)
        : container(container), group(container.GetContainerGroup()), style(container.LayoutStyle),
          isColumn(style >= lsVerticalCentered && style <= lsVerticalRight), isRow(IsRowLayout(style)), measure(measure)
    {}

    bool IsCustom() const { return !isColumn && !isRow; }

    // Places the items, and answers the bounds that the container needs for them.
    Rect Arrange(SkipItems skip, const CChartObject* leaving);

    // Without a point the item comes last. Where it went, or nothing when it belongs to another group.
    std::optional<size_t> InsertAt(CChartObject& item, std::optional<Point> point);

    // What the arrangement measured, when it took in every item and all of them ended at their places.
    std::optional<ContainerMeasure> found;

private:
    using Items = std::vector<CChartObject*>;

    Rect AsColumn(const Rect& r) const { return isRow ? Rect(r.top, r.left, r.bottom, r.right) : r; }
    long PositionOf(Point point) const { return isColumn ? point.y : isRow ? point.x : 0; }
    Rect GetCaptionRect() const;
    long GetIndent(long width, long widest) const;
    long GetWidest(const Items& items) const;
    Rect GetPlace(Size size, long widest, long position) const;
    bool IsMeasured() const;
    void CheckMeasure(size_t added) const;
    Rect GetMeasuredCaption() const;
    std::optional<Rect> ArrangeAdded();
    Rect LineUp(const Items& items);
    Rect Wrap(const Items& items);
    Rect Around(Rect covered) const;
    Rect Needed(long widest, long end) const;
    ContainerMeasure Found(long widest, long end, const Rect& covered) const;
    void SinkBelow(long lowest);
    bool Place(CChartObject& item, const Rect& place);

    CBox& container;
    CGroup& group;
    const ELayoutStyle style;
    const bool isColumn;
    const bool isRow;
    std::optional<ContainerMeasure>& measure;
};

Rect ContainerArranger::GetCaptionRect() const
{
    const Rect bounds = container.GetBoundingRect();
    return RectFromXYWH(bounds.left, bounds.top, container.CaptionWidth, container.CaptionHeight);
}

bool ContainerArranger::IsMeasured() const
{
    return measure && measure->version == group.GetContentsVersion() && measure->style == style &&
           measure->gap == container.LayoutGap && measure->caption == GetMeasuredCaption();
}

// Items are placed from the caption's corner, except in a custom layout, which only keeps its size.
Rect ContainerArranger::GetMeasuredCaption() const
{
    return IsCustom() ? Rect(0, 0, container.CaptionWidth, container.CaptionHeight) : AsColumn(GetCaptionRect());
}

Rect ContainerArranger::Arrange(SkipItems skip, const CChartObject* leaving)
{
    const bool complete = skip == SkipItems::None && !leaving;
    if (complete)
        if (const auto needed = ArrangeAdded())
            return *needed;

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
    if (items.empty())
        found = Found(1, AsColumn(GetCaptionRect()).bottom, {});
    if (!complete)
        found.reset();
    SinkBelow(lowest);
    return needed;
}

// The item that came in since the last complete arrangement, placed from its measures. It takes the same steps as
// LineUp and Wrap would, which here move nothing else: in a column that does not widen, or whose items all stand at
// the left, every other item stays where it is.
std::optional<Rect> ContainerArranger::ArrangeAdded()
{
    const size_t count = group.GetAttachments().size();
    if (!IsMeasured() || !measure->added || measure->count + 1 != count || !container.IsAlive())
        return std::nullopt;
    const size_t index = *measure->added;
    CheckMeasure(index);
    CChartObject& item = *group.GetAttachments()[index].item;
    const long lowest = std::min(container.ZIndex, item.ZIndex);

    if (IsCustom())
    {
        const Rect itemRect = item.GetRotatedBoundingRect();
        const Rect covered = measure->count ? UnionRects(measure->covered, itemRect) : itemRect;
        found = Found(1, 0, covered);
        SinkBelow(lowest);
        return Around(covered);
    }

    const Size size = AsColumn(item.bounds.Normalized()).Extent();
    const long widest = std::max(measure->widest, size.cx);
    const bool othersStay = widest == measure->widest || GetIndent(1, widest) == GetIndent(1, measure->widest);
    if (index != measure->count || !othersStay)
        return std::nullopt;

    const Rect place = GetPlace(size, widest, measure->end);
    const long end = Add(place.bottom, container.LayoutGap);
    const Rect needed = Needed(widest, end);
    found = Found(widest, end, {});
    if (AsColumn(place) != item.bounds && !Place(item, AsColumn(place)))
        found.reset();
    SinkBelow(lowest);
    return needed;
}

// The checked build measures the other items again, as often as keeps filling linear, and stops where an item changed
// without telling its group.
void ContainerArranger::CheckMeasure([[maybe_unused]] size_t added) const
{
#ifdef DIAGREX_CHECKED
    const size_t count = measure->count;
    constexpr size_t kAlwaysChecked = 64;
    if (count > kAlwaysChecked && (count & (count - 1)) != 0)
        return;
    Items items;
    for (size_t index = 0; const Attachment& attachment : group.GetAttachments())
        if (index++ != added)
            items.push_back(attachment.item);

    Rect covered = items.empty() ? Rect() : items.front()->GetRotatedBoundingRect();
    for (const CChartObject* item : items)
    {
        covered = UnionRects(covered, item->GetRotatedBoundingRect());
        if (item->ZIndex < container.ZIndex)
            __builtin_trap();
    }
    if (IsCustom())
    {
        if (!items.empty() && covered != measure->covered)
            __builtin_trap();
        return;
    }
    const long widest = GetWidest(items);
    long position = AsColumn(GetCaptionRect()).bottom;
    for (const CChartObject* item : items)
    {
        const Rect place = GetPlace(AsColumn(item->bounds.Normalized()).Extent(), widest, position);
        if (AsColumn(place) != item->bounds)
            __builtin_trap();
        position = Add(place.bottom, container.LayoutGap);
    }
    if (widest != measure->widest || position != measure->end)
        __builtin_trap();
#endif
}

long ContainerArranger::GetIndent(long width, long widest) const
{
    if (style == lsVerticalCentered || style == lsHorizontalCentered)
        return widest / 2 - width / 2;
    return style == lsVerticalRight || style == lsHorizontalBottom ? widest - width : 0;
}

long ContainerArranger::GetWidest(const Items& items) const
{
    long widest = 1;
    for (const CChartObject* item : items)
        widest = std::max(widest, AsColumn(item->bounds.Normalized()).Width());
    return widest;
}

// Where an item of this size goes in a column, at this position.
Rect ContainerArranger::GetPlace(Size size, long widest, long position) const
{
    const long left = Add(AsColumn(GetCaptionRect()).left, container.LayoutGap);
    return RectFromXYWH(Add(left, GetIndent(size.cx, widest)), position, size.cx, size.cy);
}

Rect ContainerArranger::Needed(long widest, long end) const
{
    const Rect caption = AsColumn(GetCaptionRect());
    const long gap = container.LayoutGap;
    return AsColumn({caption.left, caption.top, Add(Add(Add(caption.left, gap), widest), gap), end});
}

ContainerMeasure ContainerArranger::Found(long widest, long end, const Rect& covered) const
{
    return {.style = style,
            .gap = container.LayoutGap,
            .caption = GetMeasuredCaption(),
            .count = group.GetAttachments().size(),
            .widest = widest,
            .end = end,
            .covered = covered};
}

// The container goes below its lowest item, so that it is drawn beneath them.
void ContainerArranger::SinkBelow(long lowest)
{
    if (container.IsAlive() && lowest < container.ZIndex)
        container.SetZIndex(lowest);
    if (container.ZIndex != lowest)
        found.reset();
}

// False when the item did not end up there, or when it moved another one.
bool ContainerArranger::Place(CChartObject& item, const Rect& place)
{
    const uint64_t version = group.GetContentsVersion();
    const ItemRef ref(item);
    {
        const ScopedValue placing(group.placedItem, &item);
        AddToDragRecord(item);
        item.SetRect(place);
    }
    return ref && item.bounds == place && group.GetContentsVersion() == version;
}

Rect ContainerArranger::LineUp(const Items& items)
{
    const long widest = GetWidest(items);
    // Moving an item can raise events, so the moves are listed first.
    std::vector<std::pair<ItemRef, Rect>> moves;
    long position = AsColumn(GetCaptionRect()).bottom;
    for (CChartObject* item : items)
    {
        const Rect place = GetPlace(AsColumn(item->bounds.Normalized()).Extent(), widest, position);
        if (AsColumn(place) != item->bounds)
            moves.emplace_back(item, AsColumn(place));
        position = Add(place.bottom, container.LayoutGap);
    }

    // Taken before the moves, which may pull the container along.
    const Rect needed = Needed(widest, position);
    found = Found(widest, position, {});
    for (const auto& [item, place] : moves)
        if (!item || !Place(*item, place))
            found.reset();
    return needed;
}

Rect ContainerArranger::Wrap(const Items& items)
{
    Rect all = items.front()->GetRotatedBoundingRect();
    for (const CChartObject* item : items)
        all = UnionRects(all, item->GetRotatedBoundingRect());
    found = Found(1, 0, all);
    return Around(all);
}

Rect ContainerArranger::Around(Rect covered) const
{
    covered = covered.Inflated(container.LayoutGap);
    return RectFromXYWH(covered.left, covered.top, std::max(covered.Width(), container.CaptionWidth),
                        std::max(covered.Height(), container.CaptionHeight));
}

std::optional<size_t> ContainerArranger::InsertAt(CChartObject& item, std::optional<Point> point)
{
    if (item.MasterGroup == &group)
        group.Detach(item);

    const auto& attachments = group.GetAttachments();
    const auto follows = [&](const Attachment& other) {
        return PositionOf(other.item->GetBoundingRect().TopLeft()) >= PositionOf(*point);
    };
    // Measured items stand in order, one after the other, unless the gap between them is negative.
    const bool inOrder = IsMeasured() && !measure->added && !IsCustom() && container.LayoutGap >= 0;
    const auto next = !point    ? attachments.end()
                      : inOrder ? std::ranges::partition_point(attachments, std::not_fn(follows))
                                : std::ranges::find_if(attachments, follows);
    const size_t position = next - attachments.begin();
    if (!group.InsertCornerAttachment(item, kAttachmentCorner, position))
        return std::nullopt;
    return position;
}

// Tells the host of every item in a group, and below it, as the end of a move would: each item after all below it.
void ReportCarried(const CGroup* group)
{
    if (!group)
        return;
    for (const ItemRef& item : Snapshot(group->GetAttachedItems()))
        GroupWalk::Run([item] {
            if (!item || item->busy)
                return;
            const auto scope = std::make_shared<BusyScope>(*item);
            ReportCarried(item->SubordinateGroup);
            ReportCarried(item->ContainedItems.get());
            GroupWalk::Run([item, scope] {
                if (*scope)
                    item->document.Events().FireObjectModified(*item, kNoHandle);
            });
        });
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
    containerGroupOnlyRead = false;
    if (!ContainedItems)
        SetContainedItems(std::make_unique<CGroup>(document, *this));
    return *ContainedItems;
}

CGroup& CBox::GetContainerGroupToRead()
{
    const bool made = !ContainedItems;
    CGroup& group = GetContainerGroup();
    containerGroupOnlyRead = made;
    return group;
}

// Reading ContainedItems must not change what a document holds.
bool CBox::StoresContainerGroup() const
{
    return ContainedItems && !(containerGroupOnlyRead && ContainedItems->GetAttachments().empty());
}

bool CBox::CanContain(const CChartObject& item) const { return &item != this && !IsInsideContainer(item); }

// Repaints after the change, and has the outer container, if there is one, make room for the new size. `depth` counts
// the containers that the change has come through.
template <class Change>
void CBox::ChangeContents(Change change, int depth)
{
    const Pin pin(*this);
    const Rect oldBounds = GetBoundingRect();
    const ContainerRepaint repaint(*this);
    change();
    if (!pin)
        return;
    repaint.Finish();
    if (CBox* outer = GetContainer())
        GroupWalk::Run([outer = WeakRef<CBox>(outer), inner = WeakRef<CBox>(this), oldBounds, depth] {
            if (outer && inner)
                outer->ReinsertContainedItem(*inner, oldBounds, depth + 1);
        });
}

void CBox::Admit(CChartObject& item, std::optional<Point> point, int depth)
{
    if (!CanContain(item))
        return;
    ChangeContents(
        [&] {
            const uint64_t before = GetContainerGroup().GetContentsVersion();
            if (const auto index = ContainerArranger(*this, containerMeasure).InsertAt(item, point))
            {
                // The measure stays good for the others when this item is the only change.
                if (containerMeasure && containerMeasure->version == before && !containerMeasure->added &&
                    ContainedItems->GetContentsVersion() == before + 1)
                {
                    containerMeasure->added = *index;
                    containerMeasure->version = before + 1;
                }
                document.Events().FireObjAddToContainer(&item, this);
            }
            if (AutoResizeContainer)
                FitAround(SkipItems::None, nullptr);
            LeavingItem = {};
        },
        depth);
}

void CBox::AddToContainer(CChartObject& item) { Admit(item, std::nullopt, 0); }
void CBox::InsertIntoContainer(CChartObject& item, Point point) { Admit(item, point, 0); }

void CBox::OnItemLeaving(CChartObject& item)
{
    ChangeContents(
        [&] {
            LeavingItem = item;
            if (AutoResizeContainer)
                FitAround(SkipItems::Selected, nullptr);
        },
        0);
}

void CBox::RemoveFromContainer(CChartObject& item)
{
    const Pin pin(*this), itemPin(item);
    // Other selected items are on their way out only when this one is part of the selection.
    if (!(LeavingItem == &item))
        ChangeContents(
            [&] {
                if (AutoResizeContainer)
                    FitAround(item.IsSelected() ? SkipItems::Selected : SkipItems::None, &item);
            },
            0);
    LeavingItem = {};
    if (!pin || !itemPin)
        return;
    GetContainerGroup().Detach(item);
    document.Events().FireObjRemoveFromContainer(&item, this);
}

void CBox::ReinsertContainedItem(CChartObject& item, const Rect& oldBounds, int depth)
{
    // To the host the item leaves and comes back, though nothing moves in between. That doubles the work with each
    // level of nesting, so it is spared when nobody listens, and far from the change.
    if (document.Events().HasSinks() && depth <= kLevelsLeftAndReentered)
        ChangeContents([] {}, depth);
    GroupWalk::Run([container = WeakRef<CBox>(this), item = ItemRef(item), oldBounds, depth] {
        if (container && item)
            container->Admit(*item, oldBounds.TopLeft() - Point(1, 1), depth);
    });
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
    ContainerArranger arranger(*this, containerMeasure);
    const Rect needed = arranger.Arrange(skip, leaving);
    containerMeasure.reset();
    if (!pin)
        return;

    CGroup& group = GetContainerGroup();
    const uint64_t arranged = group.GetContentsVersion();
    AddToDragRecord(*this);
    // A row or a column keeps its corner, and custom places are kept anyway.
    ApplyRect(needed, Contents::Stay);
    if (!pin)
        return;
    group.StoreMasterState();
    if (arranger.found && group.GetContentsVersion() == arranged)
    {
        containerMeasure = arranger.found;
        containerMeasure->version = arranged;
    }
    if (!arranger.IsCustom() && document.Events().HasSinks())
        ReportCarried(ContainedItems.get());
}
