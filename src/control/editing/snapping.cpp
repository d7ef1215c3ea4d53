// Pulls the point that a dragged item takes from the mouse towards other items, or else onto the grid.
#include "control/diagrex.h"
#include "links/arrow.h"
#include "model/interaction.h"
#include "model/selection.h"
#include "nodes/box.h"
#include "nodes/table.h"

namespace
{
// Nothing further away than this attracts, whatever SnapDistance says.
constexpr long kMaxSnapDistance = 65535;

using Items = std::vector<const CChartObject*>;

// The nodes at the ends of an arrow do not attract its points, except for the dragged end's own.
bool IsOtherEndOf(const CArrow& arrow, long handle, const CChartObject& target)
{
    const bool draggingLast = handle == std::ssize(arrow.Points) - 1;
    return (handle != 0 && &target == &arrow.GetOriginNode()) ||
           (!draggingLast && &target == &arrow.GetDestinationNode());
}

bool CanSnapTo(const CChartObject& item, const CChartObject& target, const Interaction& interaction)
{
    if (item.GetType() == ItemType::Arrow && interaction.item == &item &&
        IsOtherEndOf(static_cast<const CArrow&>(item), interaction.handle, target))
        return false;
    if (target.modifying)
        return false;
    return item.GetType() == ItemType::Selection ? !target.IsSelected() : &target != &item;
}

Items SourcesOf(CDiagrex& control, const CChartObject& item)
{
    if (item.GetType() != ItemType::Selection)
        return {&item};
    const ItemsByKind& selected = control.Selection().Lists();
    Items sources(selected.boxes.begin(), selected.boxes.end());
    sources.insert(sources.end(), selected.tables.begin(), selected.tables.end());
    return sources;
}

Items TargetsOf(const ItemLists& lists, const CChartObject& item, const Interaction& interaction)
{
    Items targets;
    const auto take = [&](const auto& list) {
        for (const CChartObject* target : list)
            if (CanSnapTo(item, *target, interaction))
                targets.push_back(target);
    };
    take(lists.boxes);
    take(lists.tables);
    take(lists.arrows);
    return targets;
}

std::vector<Point> HandlePointsOf(const Items& items)
{
    std::vector<Point> points;
    for (const CChartObject* item : items)
        item->GetHandlePoints(points);
    return points;
}

// Among equally near pairs the first source wins, and then its first target.
std::optional<Point> OffsetBetweenPoints(const Items& sourceItems, const Items& targetItems, long snapDistance)
{
    const std::vector<Point> sources = HandlePointsOf(sourceItems), targets = HandlePointsOf(targetItems);
    const Rect reach = PointsBoundingRect(sources).Inflated(snapDistance);
    std::vector<size_t> byX;
    for (size_t index = 0; index < targets.size(); ++index)
        if (PointInRect(targets[index], reach))
            byX.push_back(index);
    const auto xOf = [&](size_t index) { return targets[index].x; };
    std::ranges::sort(byX, {}, xOf);

    std::optional<Point> offset;
    long best = std::min(snapDistance, kMaxSnapDistance);
    for (const Point source : sources)
    {
        std::pair<long, size_t> nearest(best, 0);
        for (auto it = std::ranges::lower_bound(byX, Subtract(source.x, best), {}, xOf);
             it != byX.end() && xOf(*it) <= Add(source.x, best); ++it)
            nearest = std::min(nearest, {PointDistance(source, targets[*it]), *it});
        if (nearest.first < best)
        {
            best = nearest.first;
            offset = targets[nearest.second] - source;
        }
    }
    return offset;
}

// The smallest shift along one axis that makes two edges meet; the first one found wins a tie.
class EdgeShift
{
public:
    explicit EdgeShift(long snapDistance) : limit(std::min(snapDistance, kMaxSnapDistance)) {}

    void Consider(long sourceLow, long sourceHigh, long targetLow, long targetHigh)
    {
        for (const long source : {sourceLow, sourceHigh})
            for (const long target : {targetLow, targetHigh})
                if (const int64_t candidate = int64_t{target} - source; std::abs(candidate) < limit)
                {
                    limit = std::abs(candidate);
                    shift = static_cast<long>(candidate);
                }
    }

    std::optional<long> shift;

private:
    int64_t limit;
};

bool Meet(long low, long high, long otherLow, long otherHigh) { return otherLow <= high && low <= otherHigh; }

// GCC 12 at -O2 warns falsely that an empty std::optional is read before it is set.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
std::optional<Point> OffsetBetweenBorders(const Items& sources, const Items& targetItems, long snapDistance)
{
    if (sources.empty())
        return std::nullopt;
    Rect reach = sources.front()->GetBoundingRect();
    for (const CChartObject* source : sources)
        reach = UnionRects(reach, source->GetBoundingRect());
    reach = reach.Inflated(snapDistance);

    std::vector<Rect> targets;
    for (const CChartObject* item : targetItems)
        if (const Rect r = item->GetBoundingRect();
            Meet(r.left, r.right, reach.left, reach.right) && Meet(r.top, r.bottom, reach.top, reach.bottom))
            targets.push_back(r);

    EdgeShift x(snapDistance), y(snapDistance);
    for (const CChartObject* item : sources)
    {
        const Rect source = item->GetBoundingRect();
        for (const Rect& target : targets)
        {
            const Rect zone = target.Inflated(snapDistance);
            if (Meet(source.top, source.bottom, zone.top, zone.bottom))
                x.Consider(source.left, source.right, target.left, target.right);
            if (Meet(source.left, source.right, zone.left, zone.right))
                y.Consider(source.top, source.bottom, target.top, target.bottom);
        }
    }
    if (!x.shift && !y.shift)
        return std::nullopt;
    return Point(x.shift.value_or(0), y.shift.value_or(0));
}
#pragma GCC diagnostic pop

std::optional<Point> FindSnapOffset(CDiagrex& control, const CChartObject& item, const Interaction& interaction)
{
    const Settings& settings = control.GetSettings();
    if (settings.SnapStyle != snpCtrlPtToCtrlPt && settings.SnapStyle != snpBorderToBorder)
        return std::nullopt;
    const auto offsetBetween = settings.SnapStyle == snpCtrlPtToCtrlPt ? OffsetBetweenPoints : OffsetBetweenBorders;
    return offsetBetween(SourcesOf(control, item), TargetsOf(control.Items(), item, interaction),
                         settings.SnapDistance);
}

std::optional<Point> SnapToItems(CDiagrex& control, Point point, const CChartObject& item)
{
    const Interaction* interaction = control.GetInteraction();
    const auto offset = interaction ? FindSnapOffset(control, item, *interaction) : std::nullopt;
    if (!offset)
        return std::nullopt;
    if (interaction->kind != acModify)
        return point + *offset;

    // The offset was measured from where the item stands, and holds only while the mouse stays near that place.
    const std::vector<Point> handles = HandlePointsOf({&item});
    const bool byCorner = interaction->handle == kMoveHandle && item.GetType() != ItemType::Arrow;
    const size_t handle = byCorner ? long{kTopLeftHandle} : interaction->handle;
    if (handle >= handles.size())
        return std::nullopt;
    const Point candidate = handles[handle] + *offset;
    const Rect reach = RectFromPoints(point, point).Inflated(control.GetSettings().SnapDistance);
    return PointInRect(candidate, reach) ? std::optional(candidate) : std::nullopt;
}

// The centre of the grid cell, which is where the grid is drawn. Negative coordinates mirror the positive ones.
long AlignToCell(long coordinate, long gridSize)
{
    return Add(coordinate - coordinate % gridSize, coordinate >= 0 ? gridSize / 2 : -(gridSize / 2));
}
}  // namespace

Point CDiagrex::SnapPoint(Point point, CChartObject& item)
{
    if (const auto snapped = SnapToItems(*this, point, item))
        return *snapped;
    if (!settings.AlignToGrid)
        return point;
    return {AlignToCell(point.x, GridStep()), AlignToCell(point.y, GridStep())};
}
