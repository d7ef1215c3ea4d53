// Points on a node's outline, and the rectangles that it takes up.
#include "geometry/units.h"
#include "graphics/canvas.h"
#include "links/arrow.h"
#include "model/document.h"
#include "model/group.h"
#include "model/node.h"
#include "model/settings.h"

#include <algorithm>

namespace
{
// Added to a node's size to get a distance that is surely outside it.
constexpr long kClearance = 10;

// Compares edges only, so an outline that lies wholly inside the other does not cross it. The
// modulo joins the last corner to the first, and an empty outline gives false.
bool OutlinesCross(std::span<const Point> a, std::span<const Point> b)
{
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t k = 0; k < b.size(); ++k)
            if (SegmentIntersection(a[i], a[(i + 1) % a.size()], b[k], b[(k + 1) % b.size()]))
                return true;
    return false;
}
}  // namespace

// The corners are not turned. That fits the angle of 0 that Node itself reports.
std::vector<Point> Node::GetOutlinePoints() const
{
    const auto corners = GetBoundingRect().Corners();
    return {corners.begin(), corners.end()};
}

// Starts outside the chosen side and looks towards the centre for the outline. For a rectangle
// from (0, 0) to (100, 60), the right side starts at (160, 30) and meets the outline at (100, 30).
Point Node::GetSidePoint(EArrowAnchor side, Rotation rotation) const
{
    // During a drag the bounds may be flipped, and a negative extent would put the start on the
    // wrong side.
    const Size size = bounds.Normalized().Extent();
    const Point across(Add(size.cx, kClearance), 0), down(0, Add(size.cy, kClearance));
    const Point center = GetCenter();
    Point outer = center;
    switch (side)
    {
    case aaLeftCenter: outer -= across; break;
    case aaRightCenter: outer += across; break;
    case aaTopCenter: outer -= down; break;
    case aaBottomCenter: outer += down; break;
    // Any other value leaves the start at the centre, so the segment has no length.
    default: break;
    }
    if (rotation == Rotation::Apply)
        outer = RotatePoint(outer, center, GetRotationAngle());
    return GetOutlineIntersection(outer, center);
}

// Looks down from three heights above the inner point. If the answer is not within the rotated
// rectangle, the segment missed the figure, and the top edge at fallbackX is used.
Point Node::GetTopPointAbove(Point inner, long fallbackX) const
{
    const Point top = GetOutlineIntersection(inner - Point(0, Scale(bounds.Normalized().Height(), 3)), inner);
    const Rect rect = GetRotatedBoundingRect();
    return PtInRect(&rect, top) ? top : Point(fallbackX, rect.top);
}

Point Node::GetTopMidPoint() const { return GetTopPointAbove(GetCenter(), GetRotatedBoundingRect().Center().x); }

// The ratio runs along the rotated bounding rectangle: with left 100 and width 200, a ratio of
// 0.25 gives x = 150.
Point Node::GetTopPointAtRatio(float ratio) const
{
    const Rect rect = GetRotatedBoundingRect();
    const long x = Truncate(rect.left + rect.Width() * ratio);
    return GetTopPointAbove({x, rect.Center().y}, x);
}

Point Node::GetNearestOutlinePoint(Point point) const
{
    std::vector<Point> outline = GetOutlinePoints();
    if (outline.empty())
        return GetCenter();
    // Closes the outline, so that its last edge is searched too and segment + 1 stays a valid
    // index.
    outline.push_back(outline.front());
    int segment = 0;
    DistanceToPolyline(point, outline, &segment);

    // The foot is truncated, so it can lie just outside.
    const Point foot = ProjectPointOnLine(point, outline[segment], outline[segment + 1]);
    if (HitTest(foot))
        return foot;
    // Tries the neighbours one unit away, column by column from the upper left, and takes the
    // first that hits the figure.
    for (long dx : {-1, 0, 1})
        for (long dy : {-1, 0, 1})
            if (HitTest(foot + Point(dx, dy)))
                return foot + Point(dx, dy);
    // No neighbour is on the figure either, so the centre stands in.
    return GetCenter();
}

PointF Node::GetRelativePosition(Point point) const
{
    const Rect rect = GetBoundingRect();
    // An empty rectangle has no extent to divide by; its middle is the answer.
    if (rect.IsEmpty())
        return {50, 50};
    // Turned in floating point, so that no rounding enters the percentages. Unrotated, (75, 20) in
    // a rectangle from (0, 0) to (100, 40) gives 75 and 50.
    const PointF upright = RotatePointF(ToFloat(point), ToFloat(GetCenter()), -GetRotationAngle());
    return {(upright.x - rect.left) * 100 / rect.Width(), (upright.y - rect.top) * 100 / rect.Height()};
}

// The inverse of GetRelativePosition. Rounding comes last, after the turn, so that it happens only
// once.
Point Node::PointFromRelative(PointF percent) const
{
    const PointF upright = PercentToPointF(percent, GetBoundingRect());
    return RoundPoint(RotatePointF(upright, ToFloat(GetCenter()), GetRotationAngle()));
}

Rect Node::GetIconTextRect() const
{
    const Settings& settings = GetSettings();
    const Rect above = GetTextRect();
    const float gap = ExpanderOffset(settings.MeasureUnit);
    Rect rect(above.left, Truncate(above.bottom + gap), above.right,
              Truncate(settings.IconTextHeight + gap + above.bottom));
    // A text wider than the icon spreads evenly about its middle: from 100 to 140 with a text
    // width of 100, it becomes 70 to 170.
    if (settings.IconTextWidth > above.Width())
    {
        rect.left = Subtract(above.Center().x, settings.IconTextWidth / 2);
        rect.right = Add(above.Center().x, settings.IconTextWidth / 2);
    }
    return rect;
}

Size Node::ConvertSizeToDoc(Size pixels) const { return document.CreateMeasuringCanvas()->DeviceToDocSize(pixels); }

Rect Node::GetRepaintRect(Dependants dependants) const
{
    Rect rect = CChartObject::GetRepaintRect(dependants);
    AdjustInteractorBounds(rect);

    const Settings& settings = GetSettings();
    const float markSize = HandleSize(settings.MeasureUnit);
    // Anchor marks larger than the selection handles stick out further, so the area grows by the
    // difference.
    if (settings.ShowAnchors == saAlways && AnchorPattern && markSize > settings.SelHandleSize)
        rect = rect.Inflated(Truncate(markSize - settings.SelHandleSize));

    if (dependants == Dependants::Exclude)
        return rect;
    // With dependants included, the area covers every live arrow, and through the same argument
    // what those arrows add in turn.
    for (const LinkedArrow& link : GetLinkedArrows())
        rect = UnionRects(rect, link.arrow->GetRepaintRect(dependants));
    return SubordinateGroup ? UnionAreas(rect, SubordinateGroup->GetAttachedRepaintRect()) : rect;
}

bool Node::IntersectsRect(const Rect& rect) const
{
    const Rect own = GetRotatedBoundingRect();
    const Rect common = IntersectRects(own, rect);
    if (common.IsEmpty())
        return false;
    // Either the whole node lies in the rectangle, or the rectangle lies within the node's rotated
    // bounds. Both count as a hit without a look at the outline.
    if (common == own || common == rect)
        return true;
    const std::vector<Point> outline = GetOutlinePoints();
    // A corner inside the rectangle settles most cases; the edges are compared for an outline that
    // passes through without one.
    return std::ranges::any_of(outline, [&](Point point) { return PointInRect(point, rect); }) ||
           OutlinesCross(outline, rect.Corners());
}

void Node::GetHandlePoints(std::vector<Point>& points) const
{
    const auto handles = HandlePositions(bounds, GetSettings().MeasureUnit);
    // Appends to the caller's points and stops before the rotation handle, which Node does not
    // offer.
    points.insert(points.end(), handles.begin(), handles.begin() + kRotationHandle);
}
