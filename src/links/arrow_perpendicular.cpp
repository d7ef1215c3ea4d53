// The rules that keep the segments of a perpendicular arrow horizontal and vertical in turn.
#include "links/arrow.h"

#include "model/interaction.h"
#include "model/link.h"
#include "model/settings.h"

#include <cstdlib>

namespace
{
// `point` moved so that its segment with `fixed` is horizontal, or else vertical.
Point Aligned(Point point, Point fixed, bool horizontal)
{
    return horizontal ? Point(point.x, fixed.y) : Point(fixed.x, point.y);
}

int64_t Along(Point offset, bool horizontal) { return horizontal ? offset.x : offset.y; }
int64_t Across(Point offset, bool horizontal) { return Along(offset, !horizontal); }

bool RunsMostlyAcross(Point offset, bool horizontal)
{
    return std::abs(Along(offset, horizontal)) < std::abs(Across(offset, horizontal));
}

bool IsWithinMergeThreshold(Point a, Point b, float threshold)
{
    const Point gap = a - b;
    return std::abs(static_cast<float>(gap.x)) <= threshold && std::abs(static_cast<float>(gap.y)) <= threshold;
}
}  // namespace

void CArrow::ChooseCascadeStart()
{
    const bool isWide = RunsMostlyAcross(Points.back() - Points.front(), false);
    PrpHorzFirst = PrpStartOrientation == soAuto ? isWide : PrpStartOrientation == soHorizontal;
}

void CArrow::UpdateCascadeStart()
{
    if (Style == asPerpendicular)
        PrpHorzFirst = PrpStartOrientation == soAuto ? Points[0].x != Points[1].x : PrpStartOrientation == soHorizontal;
}

// Even steps from the first point to the last.
void CArrow::LayOutPerpendicular()
{
    const Point span = Points.back() - Points.front();
    const long horizontals = (LastIndex() + (PrpHorzFirst ? 1 : 0)) / 2, verticals = LastIndex() - horizontals;
    const Point sideways(Scale(span.x, 1, horizontals), 0), upright(0, Scale(span.y, 1, verticals));

    for (long i = 1; i < LastIndex(); ++i)
        Points[i] = Points[i - 1] + (IsSegmentHorizontal(i - 1) ? sideways : upright);
    AlignNextPoint(ArrowEnd::Destination);
}

void CArrow::AlignNextPoint(ArrowEnd end)
{
    const bool horizontal = end == ArrowEnd::Origin ? PrpHorzFirst : IsLastSegmentHorizontal();
    NextPoint(end) = Aligned(NextPoint(end), EndPoint(end), horizontal);
}

// An end never follows its neighbour; the neighbour is aligned with the end instead.
void CArrow::AlignNeighbours(long index)
{
    if (index == 1)
        AlignNextPoint(ArrowEnd::Origin);
    if (index == LastIndex() - 1)
        AlignNextPoint(ArrowEnd::Destination);

    if (index > 0)
        Points[index - 1] = Aligned(Points[index - 1], Points[index], IsSegmentHorizontal(index - 1));
    if (index < LastIndex())
        Points[index + 1] = Aligned(Points[index + 1], Points[index], IsSegmentHorizontal(index));
}

// After an end has moved. It does nothing for the other styles.
void CArrow::FixPerpendicular()
{
    if (Style != asPerpendicular)
        return;

    for (ArrowEnd end : kEnds)
        AlignNextPoint(end);
    if (LastIndex() == 3)
        Points[2] = Aligned(Points[2], Points[1], IsSegmentHorizontal(1));
}

// The dragged point has moved. This may add or remove a point, and so change the interaction's handle.
void CArrow::AdjustPerpendicular(Interaction& interaction)
{
    const bool mayTurn = PrpStartOrientation == soAuto;
    if (mayTurn && EndOfHandle(interaction.handle) && RunsMostlyAcross(Points.back() - Points.front(), PrpHorzFirst))
    {
        PrpHorzFirst = !PrpHorzFirst;
        LayOutPerpendicular();
        return;
    }

    if (mayTurn && PullsAcrossEndSegment(interaction))
    {
        if (GetSettings().ArrowsSplittable)
            ToggleEndSegment(interaction);
        else
            Transpose(interaction);
    }
    AlignNeighbours(interaction.handle);
}

// Whether the point next to an end is being dragged to where that end's segment should point the other way.
bool CArrow::PullsAcrossEndSegment(const Interaction& interaction) const
{
    const long index = interaction.handle;
    if (index != 1 && index != LastIndex() - 1)
        return false;

    const bool horizontal = index == 1 ? PrpHorzFirst : IsLastSegmentHorizontal();
    const Point fromEnd = Points[index] - (index == 1 ? Points.front() : Points.back());
    const Point heading = index == 1 ? Points[2] - Points[1] : fromEnd;
    const Point drag = interaction.currentPoint - interaction.startPoint;
    return RunsMostlyAcross(fromEnd, horizontal) && Across(heading, horizontal) * Across(drag, horizontal) > 0;
}

// Mirrors the inner points about the diagonal between the ends, of which a straight arrow has none.
void CArrow::Transpose(const Interaction& interaction)
{
    const Point first = Points.front(), span = Points.back() - first;
    if (span.x == 0 || span.y == 0)
        return;

    PrpHorzFirst = !PrpHorzFirst;
    for (long i = 1; i < LastIndex(); ++i)
    {
        const Point offset = Points[i] - first;
        const double percentX = Scale(offset.x, 100, span.x), percentY = Scale(offset.y, 100, span.y);
        Points[i] = {Truncate(percentY * span.x / 100 + first.x), Truncate(percentX * span.y / 100 + first.y)};
    }
    Points[interaction.handle] = interaction.currentPoint;
}

// Within one drag, a segment is added at the end and taken away again in turn.
void CArrow::ToggleEndSegment(Interaction& interaction)
{
    const bool adds = interaction.segmentToggle, atOrigin = interaction.handle == 1;
    if (!adds && Segments <= 2)
        return;

    interaction.segmentToggle = !adds;
    Segments += adds ? 1 : -1;
    PrpHorzFirst = PrpHorzFirst != atOrigin;

    long& index = interaction.handle;
    if (adds)
    {
        Points[index] = Points[atOrigin ? index + 1 : index - 1];
        index += atOrigin ? 0 : 1;
        Points.insert(Points.begin() + index, interaction.currentPoint);
    }
    else
    {
        Points.erase(Points.begin() + index);
        index -= atOrigin ? 0 : 1;
    }
}

// Whether an end would still lie on its node if it had to line up with the point next to it.
bool CArrow::KeepsEndsOnNodes(long index) const
{
    const auto staysOnNode = [&](ArrowEnd end, bool horizontal) {
        const Point moved = Aligned(GetEndPoint(end), Points[index], horizontal);
        return moved == GetEndPoint(end) || GetLink(end).NodeContainsPoint(moved);
    };
    return (index != 1 || staysOnNode(ArrowEnd::Origin, PrpHorzFirst)) &&
           (index != LastIndex() - 1 || staysOnNode(ArrowEnd::Destination, IsLastSegmentHorizontal()));
}

// A step that was dragged shut goes, and the segments on both sides of it become one.
void CArrow::MergeSegmentsAt(long index)
{
    const auto isShut = [&](long segment) {
        return segment >= 1 && segment < LastIndex() - 1 &&
               IsWithinMergeThreshold(Points[segment], Points[segment + 1], GetSettings().MergeThreshold);
    };
    const long step = isShut(index) ? index : index - 1;
    if (Segments <= 3 || !isShut(step))
        return;

    RemovePoints(step, 2);
    if (IsPointHandle(step))
        AlignNeighbours(step);
    FixPerpendicular();
}
