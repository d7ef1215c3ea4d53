/*
 * Finds where an arrow's segments cross other arrows and keeps the result on the arrow until a
 * logged change touches its bounds. GetCrossings returns the stored record if IsCurrent accepts it
 * and otherwise has Build make a new one: FindCandidates picks the arrows, FindCrossings the
 * points, MarkCrossings puts two marks around each, and MergeStretches thins them out. Changes are
 * numbered by changeCount, and a record remembers the count at which it was last found valid.
 */
#include "links/crossings.h"

#include "geometry/units.h"
#include "links/arrow.h"
#include "model/document.h"
#include "model/item_lists.h"
#include "model/settings.h"

#include <algorithm>

namespace
{
constexpr long kFirstPoint = -1;
constexpr long kLastPoint = -2;

double DistanceSquared(Point a, Point b)
{
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    return dx * dx + dy * dy;
}

// Crossings near the segment's ends, or right beside the one found before, are left out.
std::vector<Point> FindCrossings(Point from, Point to, std::span<const CArrow* const> others, long radius)
{
    const long minGap = Scale(radius, 2, 5);
    std::vector<Point> found;
    for (const CArrow* other : others)
        for (size_t i = 1; i < other->Points.size(); ++i)
        {
            const Point a = other->Points[i - 1], b = other->Points[i];
            const auto crossing = a != b ? SegmentIntersection(from, to, a, b) : std::nullopt;
            // The distance from both ends keeps the circle of a hop within the segment. The gap
            // drops the second find where the line runs through a corner of the other arrow, at
            // which two of its segments meet.
            if (crossing && PointDistance(*crossing, from) > radius && PointDistance(*crossing, to) > radius &&
                (found.empty() || PointDistance(*crossing, found.back()) > minGap))
                found.push_back(*crossing);
        }
    return found;
}

SegmentMarks MarkCrossings(Point from, Point to, std::vector<Point> crossings, long radius)
{
    const auto isNearer = [&](Point a, Point b) { return DistanceSquared(from, a) < DistanceSquared(from, b); };
    // The crossings come in the order of the arrows, but the marks have to follow the segment.
    std::ranges::stable_sort(crossings, isNearer);

    SegmentMarks marks{{from, kFirstPoint}};
    long number = 0;
    for (Point crossing : crossings)
    {
        const Rect circle = RectFromPoints(crossing, crossing).Inflated(radius);
        const Point a = SegmentEllipseIntersection(circle, from, crossing);
        const Point b = SegmentEllipseIntersection(circle, to, crossing);
        marks.push_back({std::min(a, b, isNearer), number});
        marks.push_back({std::max(a, b, isNearer), number++});
    }
    marks.push_back({to, kLastPoint});
    return marks;
}

// Drops hops that are too short to see, and joins those that overlap or nearly touch.
void MergeStretches(SegmentMarks& marks, float minLength)
{
    const Point start = marks.front().point;
    // Tests the hops and the straight pieces between them, but not the first and last piece.
    // Erasing both ends of a stretch joins its neighbours and keeps the hops at odd indexes; i
    // stays, as new marks have moved up to it. Crossings at 50 and 55 with radius 10 give marks at
    // 0, 40, 60, 45, 65 and 100: the piece from 60 to 45 runs backwards and goes, which leaves one
    // hop from 40 to 65 that begins on crossing 0 and ends on 1.
    for (size_t i = 1; i + 2 < marks.size();)
    {
        const Point a = marks[i].point, b = marks[i + 1].point;
        if (DistanceSquared(start, a) < DistanceSquared(start, b) &&
            static_cast<float>(PointDistance(a, b)) >= minLength)
            ++i;
        else
            marks.erase(marks.begin() + i, marks.begin() + i + 2);
    }
}
}  // namespace

struct CrossingCache::Record final : RuntimeData
{
    std::vector<SegmentMarks> segments;
    std::vector<Point> points;  // for which it was worked out; a host can write them without notice
    uint64_t changesSeen = 0;
};

void CrossingCache::Invalidate(const Rect& rect) noexcept
{
    // A full ring gives up its oldest change; a record that has not seen that one is then refused
    // by IsCurrent.
    if (changeCount - firstLogged == kMaxLoggedChanges)
        ++firstLogged;
    changes[changeCount++ % kMaxLoggedChanges] = rect;
    index.clear();
}

void CrossingCache::InvalidateAll() noexcept
{
    // Counting up first puts firstLogged above the count in every record, so none of them passes
    // as current.
    firstLogged = ++changeCount;
    index.clear();
}

const std::vector<SegmentMarks>& CrossingCache::GetCrossings(CArrow& arrow)
{
    auto* record = static_cast<Record*>(arrow.GetRuntimeData(kCrossingsKey));
    if (!record || !IsCurrent(*record, arrow))
    {
        arrow.SetRuntimeData(kCrossingsKey, Build(arrow));
        record = static_cast<Record*>(arrow.GetRuntimeData(kCrossingsKey));
    }
    // Set for a record that was kept as well, so that the next check starts after the changes
    // already compared.
    record->changesSeen = changeCount;
    return record->segments;
}

bool CrossingCache::IsCurrent(const Record& record, const CArrow& arrow) const
{
    if (record.changesSeen < firstLogged || record.points != arrow.Points)
        return false;

    const Rect bounds = arrow.GetBoundingRect();
    for (uint64_t change = record.changesSeen; change < changeCount; ++change)
        if (RectsIntersect(changes[change % kMaxLoggedChanges], bounds))
            return false;
    return true;
}

std::unique_ptr<CrossingCache::Record> CrossingCache::Build(const CArrow& arrow)
{
    const Settings& settings = arrow.GetSettings();
    const long radius = settings.CrossRadius;
    const auto others = radius > 0 ? FindCandidates(arrow) : std::vector<const CArrow*>();

    auto record = std::make_unique<Record>();
    record->points = arrow.Points;
    for (size_t i = 1; i < arrow.Points.size(); ++i)
    {
        SegmentMarks& marks = record->segments.emplace_back();
        const Point from = arrow.Points[i - 1], to = arrow.Points[i];
        if (from == to)
            continue;
        marks = MarkCrossings(from, to, FindCrossings(from, to, others, radius), radius);
        MergeStretches(marks, 0.5f * UnitsPerMillimeter(settings.MeasureUnit));
    }
    return record;
}

// The arrows below one that hops, or above one that is interrupted; the nearest in the drawing order first.
std::vector<const CArrow*> CrossingCache::FindCandidates(const CArrow& arrow)
{
    const ItemLists& items = arrow.document.Items();
    if (index.size() != items.arrows.size())
    {
        index.clear();
        for (const CArrow* listed : items.arrows)
            index.emplace_back(listed->GetBoundingRect(), listed);
    }

    // An arrow that is not in the diagram yet counts as the topmost: it can hop over the others,
    // but finds none above it to leave a gap for.
    const long place = items.Contains(arrow) ? arrow.ZIndex : static_cast<long>(items.ZOrder().size());
    const long direction = arrow.GetSettings().ArrowCrossings == acArcs ? -1 : 1;
    const auto stepsTo = [&](const CArrow* other) { return (other->ZIndex - place) * direction; };

    const Rect bounds = arrow.GetBoundingRect();
    std::vector<const CArrow*> candidates;
    for (const auto& [rect, other] : index)
        if (RectsIntersect(rect, bounds) && stepsTo(other) > 0 && !other->hidden && other->Style != asBezier)
            candidates.push_back(other);
    // The order matters to FindCrossings, which keeps the earlier of two successive finds that lie
    // side by side.
    std::ranges::sort(candidates, {}, stepsTo);
    return candidates;
}
