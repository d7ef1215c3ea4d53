/*
 * Turns the marks worked out for each segment into strokes: straight pieces between crossings and,
 * at a crossing, a hop, a bridge over several merged ones, or nothing where a gap is wanted. Draw
 * goes through the segments and DrawSegment through the stretches between neighbouring marks. Both
 * use cornerEnd, by which a rounded corner at the end of one segment tells the next where to go
 * on, so the segments must be drawn from first to last.
 */
#include "links/crossed_line.h"

#include "graphics/canvas.h"
#include "model/settings.h"

namespace
{
struct CrossedLinePainter
{
    void Draw();
    void DrawSegment(size_t segment);
    std::optional<Point> FindCornerExit(size_t segment) const;
    void DrawHop(Point from, Point to) const;
    void DrawBridge(Point from, Point to) const;
    void DrawArc(PointF center, Point from, Point to, bool clockwise) const;
    float Radius() const { return static_cast<float>(settings.CrossRadius); }

    Tessel::Canvas& canvas;
    const Tessel::Pen& pen;
    std::span<const Point> points;
    std::span<const SegmentMarks> segments;
    Point offset;
    const Settings& settings;
    std::optional<Point> cornerEnd{};  // where the rounded corner before the next segment stopped
};

void CrossedLinePainter::Draw()
{
    for (size_t segment = 0; segment < segments.size(); ++segment)
        if (!segments[segment].empty())
            DrawSegment(segment);
        else if (!cornerEnd)  // else the dot would stand beside the rounded corner
            canvas.DrawLineBetween(pen, points[segment] + offset, points[segment + 1] + offset);
}

void CrossedLinePainter::DrawSegment(size_t segment)
{
    const SegmentMarks& marks = segments[segment];
    for (size_t i = 0; i + 1 < marks.size(); ++i)
    {
        // cornerEnd already contains the offset. Taking it also clears it, so only the first
        // stretch after the corner starts there.
        const Point from = std::exchange(cornerEnd, {}).value_or(marks[i].point + offset);
        const Point to = marks[i + 1].point + offset;
        // Line and crossing alternate: of four marks, 0 to 1 is line, 1 to 2 the crossing and 2 to
        // 3 line again. Only the last stretch reaches the corner.
        const bool isCrossing = i % 2 == 1, mayBeRounded = settings.RoundedArrows && i + 2 == marks.size();

        if (const auto exit = mayBeRounded ? FindCornerExit(segment) : std::nullopt)
            cornerEnd = canvas.DrawRoundedPolyline(pen, std::array{from, to, *exit + offset},
                                                   settings.RoundedArrowsRadius, Tessel::LastLeg::Omit);
        else if (!isCrossing)
            canvas.DrawLineBetween(pen, from, to);
        else if (settings.ArrowCrossings == acArcs)
            marks[i].crossing == marks[i + 1].crossing ? DrawHop(from, to) : DrawBridge(from, to);
    }
}

// How far the line runs straight after the corner at the segment's end; nothing when no line follows.
std::optional<Point> CrossedLinePainter::FindCornerExit(size_t segment) const
{
    // Segments without length are passed over, as they give the corner no direction. Mark 1 is
    // where the next segment's first hop begins, or its end if it has none, so the corner gets no
    // room beyond that.
    for (const SegmentMarks& next : segments.subspan(segment + 1))
        if (!next.empty())
            return next[1].point;
    return {};
}

// Upwards, unless the segment is vertical.
void CrossedLinePainter::DrawHop(Point from, Point to) const
{
    const PointF a = ToFloat(from), b = ToFloat(to);
    DrawArc({(a.x + b.x) / 2, (a.y + b.y) / 2}, from, to, to.x >= from.x);
}

// Over several crossings: two quarter circles and a straight piece between them.
void CrossedLinePainter::DrawBridge(Point from, Point to) const
{
    const auto [angle, length] = LineAngle(from, to);
    const bool clockwise = angle < 90;
    const float sideways = clockwise ? angle + 90 : angle - 90;

    // Each centre lies one radius inside its end: a stretch of 25 with radius 10 has them at 10
    // and 15, which leaves a straight piece of 5.
    const PointF firstCenter = PolarToPoint(ToFloat(from), angle, Radius());
    const PointF lastCenter = PolarToPoint(ToFloat(from), angle, length - Radius());
    const Point deckStart = RoundPoint(PolarToPoint(firstCenter, sideways, Radius()));
    const Point deckEnd = RoundPoint(PolarToPoint(lastCenter, sideways, Radius()));

    DrawArc(firstCenter, from, deckStart, clockwise);
    if (deckStart != deckEnd)
        canvas.DrawLineBetween(pen, deckStart, deckEnd);
    DrawArc(lastCenter, deckEnd, to, clockwise);
}

void CrossedLinePainter::DrawArc(PointF center, Point from, Point to, bool clockwise) const
{
    const Rect circle(Truncate(center.x - Radius()), Truncate(center.y - Radius()), Truncate(center.x + Radius()),
                      Truncate(center.y + Radius()));
    // The canvas is told no direction, so an arc that runs the other way has its ends swapped.
    canvas.DrawArc(pen, circle, clockwise ? from : to, clockwise ? to : from);
}
}  // namespace

void DrawCrossedLine(Tessel::Canvas& canvas, const Tessel::Pen& pen, std::span<const Point> points,
                     std::span<const SegmentMarks> segments, Point offset, const Settings& settings)
{
    CrossedLinePainter{canvas, pen, points, segments, offset, settings}.Draw();
}
