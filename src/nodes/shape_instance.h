// A shape template fitted into the rectangle of one box, at one of four orientations, in document coordinates. The free
// rotation of the box is not part of it: operations that depend on that take a centre and an angle.
#pragma once

#include "graphics/canvas.h"
#include "nodes/shape_template.h"

class ShapeInstance
{
public:
    ShapeInstance(ShapeTemplate& shape, const Rect& rect, short orientation);

    ShapeTemplate& GetTemplate() const { return *shape; }
    short GetOrientation() const { return orientation; }
    // Anything but a quarter turn counts as 0. It takes effect with the next Fit.
    void SetOrientation(short degrees);

    // Copies the template anew, for a host may still have added to it.
    void Fit(const Rect& rect);
    ShapeInstance FittedTo(const Rect& rect) const { return {*shape, rect, orientation}; }

    // Without an outline nothing is drawn, and the box must answer for its geometry.
    bool HasOutline() const { return !outline.IsEmpty(); }

    // The filled decorations are painted in their own colours at `decorationAlpha`, without a line.
    void Draw(Tessel::Canvas& canvas, const Tessel::Pen& pen, const Tessel::Pen& decorationPen,
              const Tessel::Brush& brush, Tessel::Alpha decorationAlpha) const;
    void DrawShadow(Tessel::Canvas& canvas, const Tessel::Pen& pen, const Tessel::Brush& brush, Point offset) const;
    void FrameOutline(Tessel::Canvas& canvas, const Tessel::Pen& pen) const;

    // With its curves flattened.
    std::span<const Point> GetOutlinePolygon() const;
    std::vector<Point> GetOutlinePolygon(Point center, float angle) const;

    // The first follows the curves as the canvas draws them; the second is that of the flattened outline.
    Tessel::Region GetOutlineRegion(Tessel::Canvas& canvas) const;
    Tessel::Region CreateRegion(Point center, float angle) const;

    // The crossing nearest to p2; the centre when there is none, or when both points are inside.
    Point GetIntersection(Point p1, Point p2, Point center, float angle) const;

    std::vector<Point> GetTextPolygon(Point center, float angle) const;
    Rect GetTextBounds(Point center, float angle) const;

private:
    void DrawFigure(Tessel::Canvas& canvas, const Tessel::Pen& pen, const Tessel::Brush& brush,
                    const ClosedFigure& figure) const;

    ComPtr<ShapeTemplate> shape;
    ClosedFigure outline;  // closed
    std::vector<FilledDecoration> filledDecorations;
    SegmentList decorations;
    std::vector<Point> textPolygon;
    mutable std::vector<Point> flattenedOutline;  // of a curved outline, from its first use to the next Fit
    short orientation = 0;
};
