// The rectangles of an arrow, and what lies on it.
#include "links/arrow.h"

#include "geometry/curves.h"
#include "links/polyline.h"
#include "model/group.h"
#include "model/node.h"
#include "model/settings.h"

namespace
{
constexpr int kStepsForRubberBand = 10;
}

Rect CArrow::GetBoundingRect() const { return AddPenExtent(PointsBoundingRect(Points), *this); }

Rect CArrow::GetRepaintRect(Dependants dependants) const
{
    // Head sizes count by magnitude and a negative radius counts as zero: heads of -300, 200 and
    // 100 with a radius of 50 give a margin of 350.
    const long largestHead = std::max({std::abs(ArrowHeadSize), std::abs(ArrowBaseSize), std::abs(IntermHeadSize)});
    const long margin = Add(largestHead, std::max(GetSettings().CrossRadius, 0L));

    Rect rect = CChartObject::GetRepaintRect(dependants).Inflated(margin);
    // Joined after the inflation, since the label's rectangle brings its own margin and can reach
    // beyond the line's.
    if (!Text.empty())
        rect = UnionRects(rect, GetLabelRepaintRect());
    if (dependants == Dependants::Include && SubordinateGroup)
        if (const Rect attached = SubordinateGroup->GetAttachedRepaintRect(); !attached.IsEmpty())
            rect = UnionRects(rect, attached);
    return rect;
}

// Only the polyline branch passes `segment` on; for a Bezier arrow the caller's variable stays as
// it was.
long CArrow::DistanceToPoint(Point point, int* segment) const
{
    return Style == asBezier ? DistanceToBezier(point, Points) : DistanceToPolyline(point, Points, segment);
}

bool CArrow::HitTest(Point point) const
{
    return IsWithinHitZone(point, *this) && IsHitDistance(DistanceToPoint(point), *this);
}

std::optional<long> CArrow::HitTestHandles(Point point)
{
    // A fixed end is skipped, so a two-point arrow with both ends fixed loops from 1 to 0 and
    // yields nothing. Where handles overlap, the lowest index wins.
    const long lastMovable = AllowMoveEnd ? LastIndex() : LastIndex() - 1;
    for (long i = AllowMoveStart ? 0 : 1; i <= lastMovable; ++i)
        if (IsHandleAt(point, Points[i], GetSettings().SelHandleSize / 2))
            return i;
    return {};
}

void CArrow::GetHandlePoints(std::vector<Point>& points) const
{
    points.insert(points.end(), Points.begin(), Points.end());
}

bool CArrow::IntersectsRect(const Rect& rect) const
{
    // An arrow wholly inside `rect` is accepted by its bounds alone; the line is flattened only on
    // a partial overlap.
    const Rect own = GetBoundingRect(), common = IntersectRects(own, rect);
    return !common.IsEmpty() && (common == own || LineMeetsRect(GetFlattenedPoints(kStepsForRubberBand), rect));
}

// A Bezier arrow is taken for the polygon of its control points.
bool CArrow::IntersectsNode(const Node& node) const { return CrossesPolygon(Points, node.GetOutlinePoints()); }
