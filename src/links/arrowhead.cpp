/*
 * Fits the head of an arrow to the end of a segment and draws it. A constant table, indexed by the
 * kind of head, holds each form in units of the head's size. FitToSegment turns and scales one
 * template into points at the segment's end and remembers the kind it used. Points and Draw go by
 * that same template to tell how many of the stored points count and how they group, so the fit
 * must be repeated whenever the segment, the kind or the size changes.
 */
#include "links/arrowhead.h"

#include "graphics/canvas.h"

#include <cmath>

namespace
{
// The tip is the origin, y runs back along the segment and x to the right of it; one unit is the size of the head.
// A template is drawn as its lines, then its polygons, then its circle, and lists their points in that order.
struct ArrowHeadTemplate
{
    size_t lines = 0;
    size_t polygons = 0;
    size_t corners = 0;  // of each polygon
    float radius = 0;    // 0 for no circle
    // Entries past PointCount stay zero and are not used. A template with more than kMaxPoints
    // points does not compile.
    PointF points[ArrowHeadShape::kMaxPoints]{};

    // The centre of the circle counts as one point: ahRevWithCirc has 2 * 2 + 1 = 5, ahDoubleArrow
    // 2 * 3 = 6.
    constexpr size_t PointCount() const { return 2 * lines + polygons * corners + (radius > 0 ? 1 : 0); }
};

// clang-format off
constexpr ArrowHeadTemplate kTemplates[] = {
    /* ahNone */         {},
    /* ahArrow */        {.lines = 2, .points = {{0, 0}, {.37f, .95f}, {0, 0}, {-.37f, .95f}}},
    /* ahTriangle */     {.polygons = 1, .corners = 3, .points = {{0, 0}, {.37f, .95f}, {-.37f, .95f}}},
    /* ahCircle */       {.radius = .5f, .points = {{0, .5f}}},
    /* ahTetragon */     {.polygons = 1, .corners = 4, .points = {{0, 0}, {.33f, .8f}, {0, 1.1f}, {-.33f, .8f}}},
    /* ahRhombus */      {.polygons = 1, .corners = 4, .points = {{0, 0}, {.33f, .55f}, {0, 1.1f}, {-.33f, .55f}}},
    /* ahBowArrow */     {.polygons = 1, .corners = 7, .points = {{0, 0}, {.44f, .95f}, {.1f, .75f}, {.1f, .95f},
                                                                  {-.1f, .95f}, {-.1f, .75f}, {-.44f, .95f}}},
    /* ahPointerArrow */ {.polygons = 1, .corners = 4, .points = {{0, 0}, {.37f, .95f}, {0, .6f}, {-.37f, .95f}}},
    /* ahPentagon */     {.polygons = 1, .corners = 5, .points = {{0, 0}, {.37f, .37f}, {.37f, .95f}, {-.37f, .95f},
                                                                  {-.37f, .37f}}},
    /* ahDoubleArrow */  {.polygons = 2, .corners = 3, .points = {{0, 0}, {.37f, .95f}, {-.37f, .95f},
                                                                  {0, .95f}, {.37f, 1.9f}, {-.37f, 1.9f}}},
    /* ahReversed */     {.lines = 2, .points = {{0, .95f}, {.37f, 0}, {0, .95f}, {-.37f, 0}}},
    /* ahRevTriangle */  {.polygons = 1, .corners = 3, .points = {{.37f, 0}, {0, .95f}, {-.37f, 0}}},
    /* ahQuill */        {.polygons = 1, .corners = 6, .points = {{0, 0}, {.37f, .37f}, {.37f, .95f}, {0, .58f},
                                                                  {-.37f, .95f}, {-.37f, .37f}}},
    /* ahRevWithLine */  {.lines = 3, .points = {{0, .95f}, {.37f, 0}, {0, .95f}, {-.37f, 0},
                                                 {-.37f, 1.1f}, {.37f, 1.1f}}},
    /* ahRevWithCirc */  {.lines = 2, .radius = .37f, .points = {{0, .95f}, {.37f, 0}, {0, .95f}, {-.37f, 0},
                                                                 {0, 1.47f}}},
    /* ahBackSlash */    {.lines = 1, .points = {{-.37f, -.37f}, {.37f, .37f}}},
    /* ahSlash */        {.lines = 1, .points = {{-.37f, .37f}, {.37f, -.37f}}},
    /* ahDefaultFlow */  {.lines = 1, .points = {{-.37f, 1.11f}, {.37f, .37f}}},
};
// clang-format on

static_assert(std::size(kTemplates) == ahDefaultFlow + 1);
}  // namespace

// The cast turns a negative number into a huge one, so a single comparison rejects both -1 and
// anything past the table.
bool IsArrowHead(long kind) { return static_cast<unsigned long>(kind) < std::size(kTemplates); }
EArrowHead KnownArrowHead(EArrowHead kind) { return IsArrowHead(kind) ? kind : ahNone; }

void ArrowHeadShape::FitToSegment(EArrowHead kind, short size, Point from, Point to)
{
    // A segment without length has no direction, and its zero length would be divided by below.
    fittedKind = from != to ? KnownArrowHead(kind) : ahNone;
    // The old points and radius stay behind, but the template of ahNone has no points, so neither
    // Points nor Draw makes use of them.
    if (fittedKind == ahNone)
        return;

    const double dx = static_cast<double>(to.x) - from.x, dy = static_cast<double>(to.y) - from.y;
    const double length = std::sqrt(dx * dx + dy * dy), cosine = dx / length, sine = dy / length;

    const ArrowHeadTemplate& head = kTemplates[fittedKind];
    for (size_t i = 0; i < head.PointCount(); ++i)
    {
        // The unit vector of the segment turns the template. For a segment from (0, 0) to (100, 0)
        // and size 30, the corner (.37, .95) lies 11.1 across and 28.5 back, which is (71.5, 11.1)
        // before truncation.
        const double across = size * head.points[i].x, back = size * head.points[i].y;
        points[i] = to + Point(Truncate(-across * sine - back * cosine), Truncate(across * cosine - back * sine));
    }
    radius = Truncate(size * head.radius);
}

// The span looks into this object, so it must not outlive it, and the next fit changes what it
// shows. For a head with a circle the last point is the centre, not a point on the rim.
std::span<const Point> ArrowHeadShape::Points() const { return {points.data(), kTemplates[fittedKind].PointCount()}; }

void ArrowHeadShape::Draw(Tessel::Canvas& canvas, const Tessel::Pen& pen, const Tessel::Brush& brush,
                          Point offset) const
{
    const ArrowHeadTemplate& head = kTemplates[fittedKind];
    // The offset goes into a copy, so drawing elsewhere leaves the fitted points alone.
    auto moved = points;
    for (Point& point : moved)
        point += offset;

    // The pointer walks through the points in the order of the template, so the three steps below
    // cannot be swapped. For ahRevWithCirc the two lines use points 0 to 3, which leaves it at 4,
    // the centre.
    const Point* next = moved.data();
    for (size_t line = 0; line < head.lines; ++line, next += 2)
        canvas.DrawLineBetween(pen, next[0], next[1]);
    for (size_t polygon = 0; polygon < head.polygons; ++polygon, next += head.corners)
        canvas.DrawPolygon(pen, brush, {next, head.corners});
    // An empty rectangle at the centre grows by the radius on each side: centre (50, 50) with
    // radius 7 spans 43 to 57 both ways.
    if (head.radius > 0)
        canvas.DrawEllipse(pen, brush, RectFromPoints(*next, *next).Inflated(radius));
}
