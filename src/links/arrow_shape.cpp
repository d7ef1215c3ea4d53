// An arrow's points: how many a style has, how they are laid out, and what they measure.
#include "links/arrow.h"

#include "geometry/curves.h"
#include "geometry/units.h"
#include "model/group.h"
#include "model/link.h"
#include "model/settings.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kStepsForLength = 30;

double Distance(Point a, Point b)
{
    // The coordinates are widened before the subtraction, so points far apart cannot overflow a
    // long.
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

double PolylineLength(std::span<const Point> points)
{
    double length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += Distance(points[i - 1], points[i]);
    return length;
}
}  // namespace

void CArrow::ResizePoints(long segments)
{
    // A perpendicular arrow needs a corner and so at least two segments; rigid styles always have
    // one.
    Segments = IsNonRigidStyle() ? std::max(segments, Style == asPerpendicular ? 2L : 1L) : 1;
    // Two Bezier segments give a last index of 6, that is 7 points. Resizing works at the tail:
    // growing or shrinking loses the old end point, so callers must set Points.back() again.
    const long lastIndex = Style == asBezier ? 3 * Segments : IsSplittable() ? Segments : 1;
    Points.resize(lastIndex + 1);
}

// The free ends keep their places in their links, from where ResetPoints takes them.
void CArrow::SetSegmentCount(long count)
{
    ResizePoints(count);
    InvalidateCrossings();
    if (SubordinateGroup)
        SubordinateGroup->UpdateSubordinates(nullptr, FollowingEnds::OnlyModifying);
}

Point CArrow::ConstrainToStyle(Point point) const
{
    // A rigid arrow keeps one coordinate of its first point. With asHRigid and a start at (10,
    // 20), the point (50, 35) becomes (50, 20).
    return {Style == asVRigid ? Points[0].x : point.x, Style == asHRigid ? Points[0].y : point.y};
}

void CArrow::StraightenTo(Point end)
{
    Points.back() = ConstrainToStyle(end);
    if (Style == asPerpendicular)
    {
        // The direction of the first segment must be settled before the corners are laid out from
        // it.
        ChooseCascadeStart();
        LayOutPerpendicular();
    }
    else
        SpaceInnerPoints();
    RefreshShape();
}

void CArrow::SpaceInnerPoints()
{
    // Each point is measured from the first one, so rounding does not add up. From (0, 0) to (90,
    // 30) with a last index of 3, the inner points are (30, 10) and (60, 20). Control points of a
    // Bezier arrow are spaced the same way, which makes it look straight.
    const Point span = Points.back() - Points.front();
    for (long i = 1; i < LastIndex(); ++i)
        Points[i] = Points[0] + Point(Scale(span.x, i, LastIndex()), Scale(span.y, i, LastIndex()));
}

void CArrow::MakeSelfLoop()
{
    Style = asBezier;
    ResizePoints(1);
    LayOutSelfLoop();
    RefreshShape();
}

void CArrow::LayOutSelfLoop()
{
    const Point top = GetOriginNode().GetTopMidPoint();
    const EUnit unit = GetSettings().MeasureUnit;
    const auto x = static_cast<float>(top.x);
    const long y = Truncate(static_cast<float>(top.y) - SelfLoopHeight(unit));

    // Both ends share the top middle of the node. They are set before CloseSelfLoop, which may
    // take a midpoint from them.
    Points.front() = Points.back() = top;
    CloseSelfLoop({Truncate(x - SelfLoopWidth(unit)), y}, {Truncate(x + SelfLoopWidth(unit)), y});
}

// Half of the inner points go to each side, and an odd one between them.
void CArrow::CloseSelfLoop(Point firstSide, Point lastSide)
{
    // With 7 points half is 3: points 1 and 2 go to the first side, 4 and 5 to the last, and 3
    // lies midway between 2 and 4. With 3 points both fills are empty and the middle one lies
    // between the ends.
    const size_t half = Points.size() / 2;
    std::fill_n(Points.begin() + 1, half - 1, firstSide);
    std::fill_n(Points.rbegin() + 1, half - 1, lastSide);
    if (Points.size() % 2 == 1)
        Points[half] = MidPoint(Points[half - 1], Points[half + 1]);
}

// Returns the index of the segment after the inserted points, or 0 if nothing was split. Splitting
// segment 1 of a perpendicular arrow inserts points 2 and 3 and returns 3.
long CArrow::SplitSegment(long segment, Point point)
{
    if (!IsSplittable() || segment < 0 || segment >= LastIndex())
        return 0;

    // The segment without length between two equal points opens into a step when one of them is dragged.
    const bool makesStep = Style == asPerpendicular;
    // Perpendicular segments alternate between horizontal and vertical. Adding two keeps the
    // direction of those that follow, while one would flip it.
    const long count = makesStep ? 2 : 1;
    Points.insert(Points.begin() + segment + 1, count, makesStep ? GetSegmentMidpoint(segment) : point);
    Segments += count;
    RefreshShape();
    if (SubordinateGroup)
        SubordinateGroup->UpdateArrowAttachmentIndices(CGroup::Points::Inserted, segment + 1, count);
    return segment + count;
}

void CArrow::OffsetPoints(Point offset)
{
    for (Point& point : Points)
        point += offset;
    // Unlike OnPointsChanged, this leaves the relative positions in the links as they were.
    FinishChange();
}

void CArrow::SyncCornerPoints()
{
    firstCorner = Points.front();
    secondCorner = Points.back();
    UpdateBounds();
}

void CArrow::RefreshShape()
{
    // A free end has no node to take its place from, so its link carries a copy of the point.
    // Corners and bounds are not touched here; that is up to SyncCornerPoints.
    for (ArrowEnd end : kEnds)
        if (GetLink(end).IsFree())
            GetLink(end).endPoint = EndPoint(end);
    UpdateArrowHeads();
    InvalidateCrossings();
}

void CArrow::FinishChange(Interaction* interaction, FollowingEnds groupEnds)
{
    // The subordinates come last, so that they follow an arrow whose corners, bounds and heads are
    // already up to date.
    SyncCornerPoints();
    RefreshShape();
    if (SubordinateGroup)
        SubordinateGroup->UpdateSubordinates(interaction, groupEnds);
}

void CArrow::OnPointsChanged(FollowingEnds groupEnds)
{
    SaveRelativePositions();
    FinishChange(nullptr, groupEnds);
}

void CArrow::Update(FollowingEnds groupEnds)
{
    UpdateCascadeStart();
    OnPointsChanged(groupEnds);
}

std::pair<Point, Point> CArrow::GetSegmentEnds(long segment) const
{
    // Only the joints of the curves count as segment ends: Bezier segment 1 runs from point 3 to
    // point 6.
    const long step = Style == asBezier ? 3 : 1;
    return {Points[segment * step], Points[(segment + 1) * step]};
}

std::vector<Point> CArrow::GetFlattenedPoints(int steps) const
{
    if (Style != asBezier)
        return Points;

    std::vector<Point> line;
    for (long curve = 0; curve < CountSegments(); ++curve)
        FlattenBezierSegment(line, std::span(Points).subspan(3 * curve, 4), steps);
    return line;
}

long CArrow::GetLength() const { return Truncate(PolylineLength(GetFlattenedPoints(kStepsForLength))); }

float CArrow::GetSegmentLength(long segment) const
{
    // An arrow that is neither Bezier nor splittable reports 0, whatever its real length;
    // GetLength does measure it.
    if (Style != asBezier)
        return IsSplittable() ? static_cast<float>(PointDistance(Points[segment], Points[segment + 1])) : 0;

    std::vector<Point> line;
    FlattenBezierSegment(line, std::span(Points).subspan(3 * segment, 4), kStepsForLength);
    return static_cast<float>(PolylineLength(line));
}

Point CArrow::GetSegmentMidpoint(long segment) const
{
    if (Style != asBezier)
        return MidPoint(Points[segment], Points[segment + 1]);

    // These are the weights of a cubic curve at its half: 1/8, 3/8, 3/8, 1/8. For x values 0, 0,
    // 80, 80 that gives 30 + 10 = 40.
    const auto p = std::span(Points).subspan(3 * segment, 4);
    return {Truncate(0.125 * p[0].x + 0.375 * p[1].x + 0.375 * p[2].x + 0.125 * p[3].x),
            Truncate(0.125 * p[0].y + 0.375 * p[1].y + 0.375 * p[2].y + 0.125 * p[3].y)};
}

long CArrow::GetLongestSegment() const
{
    long longest = 0;
    float greatest = 0;
    for (long segment = 0; segment < CountSegments(); ++segment)
    {
        const auto [from, to] = GetSegmentEnds(segment);
        // Vertical segments are passed over, and among equals the later one wins. If all are
        // vertical the result is 0. Curves are measured straight from end to end.
        if (const auto length = static_cast<float>(Distance(from, to)); from.x != to.x && length >= greatest)
            longest = segment, greatest = length;
    }
    return longest;
}

long CArrow::GetLongestSegmentByLength() const
{
    long longest = 0;
    float greatest = 0;
    // Here vertical segments count too, curves are measured along their course, and the first of
    // equals wins.
    for (long segment = 0; segment < CountSegments(); ++segment)
        if (const float length = GetSegmentLength(segment); length > greatest)
            longest = segment, greatest = length;
    return longest;
}
