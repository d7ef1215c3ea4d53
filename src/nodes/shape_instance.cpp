#include "nodes/shape_instance.h"

#include "graphics/colors.h"
#include "model/settings.h"
#include "nodes/polygon.h"

namespace
{
constexpr ClosedFigure::Steps kOutlineSteps{.bezier = 20, .ellipse = 40};

std::span<const Point> PolygonOf(const ClosedFigure& figure)
{
    const std::span<const Point> points = figure.segments.points;
    return points.empty() ? points : points.first(points.size() - 1);
}

Rect EllipseOf(const ClosedFigure& figure)
{
    return RectFromPoints(figure.segments.points[0], figure.segments.points[1]);
}

std::vector<Point> Turned(std::span<const Point> points, Point center, float angle)
{
    std::vector<Point> turned(points.begin(), points.end());
    if (angle != 0)
        RotatePoints(turned, center, angle);
    return turned;
}
}  // namespace

ShapeInstance::ShapeInstance(ShapeTemplate& shape, const Rect& rect, short orientation) : shape(&shape)
{
    SetOrientation(orientation);
    Fit(rect);
}

void ShapeInstance::SetOrientation(short degrees) { orientation = IsShapeOrientation(degrees) ? degrees : 0; }

void ShapeInstance::Fit(const Rect& rect)
{
    const auto map = [&](std::vector<Point>& points) { shape->MapPoints(points, rect, orientation); };

    outline = shape->GetOutline();
    outline.Close();
    map(outline.segments.points);
    flattenedOutline.clear();

    // A filled polygon is defined with its first point repeated at the end; a curved figure is not.
    filledDecorations = shape->GetFilledDecorations();
    for (auto& [color, figure] : filledDecorations)
    {
        if (!figure.polygonal)
            figure.Close();
        map(figure.segments.points);
    }

    decorations = shape->GetDecorations();
    map(decorations.points);

    textPolygon = shape->GetTextPolygon();
    map(textPolygon);
    if (textPolygon.empty())
        std::ranges::copy(rect.Corners(), std::back_inserter(textPolygon));
}

void ShapeInstance::DrawFigure(Tessel::Canvas& canvas, const Tessel::Pen& pen, const Tessel::Brush& brush,
                               const ClosedFigure& figure) const
{
    if (figure.IsEmpty())
        return;
    if (figure.polygonal)
        canvas.DrawPolygon(pen, brush, PolygonOf(figure));
    else if (figure.IsEllipse())
        canvas.DrawEllipse(pen, brush, EllipseOf(figure));
    else
        canvas.FillPath(pen, brush, figure.segments, orientation);
}

void ShapeInstance::Draw(Tessel::Canvas& canvas, const Tessel::Pen& pen, const Tessel::Pen& decorationPen,
                         const Tessel::Brush& brush, Tessel::Alpha decorationAlpha) const
{
    if (!HasOutline())
        return;
    DrawFigure(canvas, pen, brush, outline);
    for (const auto& [color, figure] : filledDecorations)
        DrawFigure(canvas, Tessel::kNoPen, Tessel::SolidBrush(OleColorToColorref(color), decorationAlpha), figure);
    if (!decorations.kinds.empty())
        canvas.DrawPathElements(decorationPen, decorations, orientation);
}

void ShapeInstance::DrawShadow(Tessel::Canvas& canvas, const Tessel::Pen& pen, const Tessel::Brush& brush,
                               Point offset) const
{
    ClosedFigure shadow = outline;
    for (Point& point : shadow.segments.points)
        point += offset;
    DrawFigure(canvas, pen, brush, shadow);
}

void ShapeInstance::FrameOutline(Tessel::Canvas& canvas, const Tessel::Pen& pen) const
{
    if (outline.polygonal || outline.IsEllipse())
        DrawFigure(canvas, pen, Tessel::HollowBrush(), outline);
    else
        canvas.StrokePath(pen, outline.segments, orientation);
}

std::span<const Point> ShapeInstance::GetOutlinePolygon() const
{
    if (outline.polygonal)
        return PolygonOf(outline);
    if (flattenedOutline.empty())
        flattenedOutline = outline.Flatten(kOutlineSteps, orientation);
    return flattenedOutline;
}

std::vector<Point> ShapeInstance::GetOutlinePolygon(Point center, float angle) const
{
    return Turned(GetOutlinePolygon(), center, angle);
}

Tessel::Region ShapeInstance::GetOutlineRegion(Tessel::Canvas& canvas) const
{
    if (outline.polygonal)
        return PolygonRegion(PolygonOf(outline));
    if (!outline.IsEllipse())
        return canvas.PathToRegion(outline.segments, orientation);
    const Rect ellipse = EllipseOf(outline);
    return Tessel::Region(CreateEllipticRgnIndirect(&ellipse));
}

Tessel::Region ShapeInstance::CreateRegion(Point center, float angle) const
{
    return PolygonRegion(GetOutlinePolygon(center, angle));
}

Point ShapeInstance::GetIntersection(Point p1, Point p2, Point center, float angle) const
{
    const auto turn = [center](Point point, float by) { return by == 0 ? point : RotatePoint(point, center, by); };
    const Point start = turn(p1, -angle), end = turn(p2, -angle);
    const auto polygon = GetOutlinePolygon();
    if (PolygonContains(polygon, start) && PolygonContains(polygon, end))
        return center;
    return turn(PolygonIntersection(polygon, start, end).value_or(center), angle);
}

std::vector<Point> ShapeInstance::GetTextPolygon(Point center, float angle) const
{
    return Turned(textPolygon, center, angle);
}

Rect ShapeInstance::GetTextBounds(Point center, float angle) const
{
    return angle == 0 ? PointsBoundingRect(textPolygon) : PointsBoundingRect(GetTextPolygon(center, angle));
}
