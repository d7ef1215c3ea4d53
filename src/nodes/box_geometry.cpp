/*
 * Answers geometric questions about a box: its outline as points or as a region, hits on it and on
 * its handles, the area to repaint, and where lines and links meet it. GetOutlineStyle decides
 * which outline applies, and regions, hit tests and intersections each branch on its result, so a
 * new style has to be considered in all of them. The plain rectangle is the fallback for a style
 * without a usable outline of its own.
 */
#include "nodes/box.h"

#include "geometry/curves.h"
#include "geometry/units.h"
#include "graphics/canvas_scopes.h"
#include "model/document.h"
#include "model/events.h"
#include "model/group.h"
#include "model/link.h"
#include "model/settings.h"
#include "nodes/plugin_manager.h"
#include "nodes/polygon.h"
#include "nodes/shape_instance.h"

namespace
{
constexpr int kEllipseSteps = 40;
constexpr long kRegionCornerSize = 10;

// GDI builds a region line by line, so beyond this size the rectangle stands in for the outline.
constexpr long kMaxRegionExtent = 1 << 17;

bool IsTooLargeForRegion(const Rect& rect) { return std::max(rect.Width(), rect.Height()) > kMaxRegionExtent; }

// Below 1 inside the inscribed ellipse, and 1 on it.
double EllipseLevel(const Rect& rect, Point point)
{
    // Maps a side's range to -1 to 1 about its middle: in a rectangle from 0 to 100, 75 gives 0.5,
    // which adds 0.25 to the level.
    const auto share = [](double at, double from, double to) { return (at - (from + to) / 2) / ((to - from) / 2); };
    const double x = share(point.x, rect.left, rect.right), y = share(point.y, rect.top, rect.bottom);
    return x * x + y * y;
}

Rect LeftHalf(const Rect& rect) { return {rect.left, rect.top, rect.left + rect.Width() / 2, rect.bottom}; }

// The first of the four edges that the segment crosses; failing that, the line of the last.
std::optional<Point> RhombusIntersection(const Rect& rect, std::span<const Point> rhombus, Point p1, Point p2)
{
    const auto corners = rect.Corners();
    for (size_t edge = 0; edge < corners.size(); ++edge)
    {
        // Edge 0 runs from the left corner of the rhombus to the top one, and the others follow
        // clockwise, so each edge lies in the quarter of the rectangle at the corner of the same
        // number.
        const auto exact = LineIntersection(p1, p2, rhombus[(edge + 3) % 4], rhombus[edge]);
        if (!exact)
            continue;
        const Point crossing(Round(exact->x), Round(exact->y));
        // The intersected lines are endless, so a crossing counts only within both that quarter
        // and the segment's bounds. The last edge is taken unchecked, which gives a result even
        // when the segment stops short of the outline.
        if (edge == 3 || (PointInRect(crossing, RectFromPoints(corners[edge], rect.Center())) &&
                          PointInRect(crossing, RectFromPoints(p1, p2))))
            return crossing;
    }
    return std::nullopt;
}

Point DelayIntersection(const Rect& rect, Point p1, Point p2)
{
    const Rect half = LeftHalf(rect);
    const Point crossing = SegmentRectIntersection(half, p1, p2);
    // The right side of the half is no part of the outline, so a crossing there is computed again
    // on the ellipse. In a box from 0 to 100 the half ends at 50, and a crossing at 49 or 50 goes
    // that way.
    return crossing.x < Subtract(half.right, 1) ? crossing : SegmentEllipseIntersection(rect, p1, p2);
}

Tessel::Region DelayRegion(const Rect& rect)
{
    const Rect half = LeftHalf(rect);
    Tessel::Region region(CreateEllipticRgnIndirect(&rect));
    CombineRgn(region, region, Tessel::Region(CreateRectRgnIndirect(&half)), RGN_OR);
    return region;
}

EArrowAnchor NearerSide(EArrowAnchor anchor, Point point, Point center)
{
    if (anchor == aaHorzCenter)
        return point.y < center.y ? aaTopCenter : aaBottomCenter;
    if (anchor == aaVertCenter)
        return point.x < center.x ? aaLeftCenter : aaRightCenter;
    return anchor;
}
}  // namespace

EBoxStyle CBox::GetOutlineStyle() const
{
    const EBoxStyle style = GetEffectiveStyle();
    // A shape without an instance or an outline counts as a rectangle, so code that switches on
    // this result can use shapeInstance under bsShape without a null test.
    return style != bsShape || (shapeInstance && shapeInstance->HasOutline()) ? style : bsRect;
}

std::vector<Point> CBox::GetPolygonPoints(const Rect& rect) const
{
    if (Style == bsRhombus)
    {
        // The right and bottom corners lie one unit inside the rectangle, but not before its left
        // or top: 0, 0 to 100, 60 gives 50, 0, then 99, 30, then 50, 59 and 0, 30.
        const Point center = rect.Center();
        return {{center.x, rect.top},
                {std::max(Subtract(rect.right, 1), rect.left), center.y},
                {center.x, std::max(Subtract(rect.bottom, 1), rect.top)},
                {rect.left, center.y}};
    }

    // PolyShape holds x and y by turns, in percent of the rectangle. With a width of 200, an x of
    // 25 lies 50 from the left. An odd value at the end is ignored.
    std::vector<Point> points(PolyShape.size() / 2);
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = rect.TopLeft() +
                    Point(Scale(rect.Width(), PolyShape[2 * i], 100), Scale(rect.Height(), PolyShape[2 * i + 1], 100));
    return points;
}

std::vector<Point> CBox::GetOutlinePoints() const
{
    const Rect rect = GetBoundingRect();
    switch (GetOutlineStyle())
    {
    case bsEllipse:
    {
        std::vector<Point> points;
        FlattenEllipse(points, rect.TopLeft(), rect.BottomRight(), kEllipseSteps);
        return points;
    }
    case bsRhombus:
    case bsPolygon: return GetPolygonPoints(rect);
    case bsShape: return shapeInstance->GetOutlinePolygon(GetCenter(), GetRotationAngle());
    default: return Node::GetOutlinePoints();
    }
}

std::vector<Point> CBox::GetTextPolygon(float angle) const
{
    // Tested first, since text below the box takes its own rectangle whatever the style. A box
    // with neither polygon nor shape instance yields no points.
    if (TextStyle == tsFitPolyBelow)
    {
        const auto corners = GetIconTextRect().Corners();
        return {corners.begin(), corners.end()};
    }
    if (Style == bsPolygon)
        return GetPolygonPoints(GetBoundingRect());
    return shapeInstance ? shapeInstance->GetTextPolygon(GetCenter(), angle) : std::vector<Point>();
}

Tessel::Region CBox::CreateRegion(const Rect& rect, long cornerSize) const
{
    // The rectangle may be in document units, from GetRegion, or in pixels, from
    // CreateDeviceRegion, which is why a shape is fitted to it first.
    switch (IsTooLargeForRegion(rect) ? bsRect : GetOutlineStyle())
    {
    case bsEllipse: return Tessel::Region(CreateEllipticRgnIndirect(&rect));
    case bsRoundRect:
        return Tessel::Region(CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, cornerSize, cornerSize));
    case bsRhombus:
    case bsPolygon: return PolygonRegion(GetPolygonPoints(rect));
    case bsDelay: return DelayRegion(rect);
    case bsShape: return shapeInstance->FittedTo(rect).CreateRegion(rect.Center(), GetRotationAngle());
    case bsLibShape:
        if (auto region = document.ShapeLibraries().CreateRegion({LibShapeId, LibShapeIndex}, rect))
            return region;
        break;
    default: break;
    }
    return Tessel::Region(CreateRectRgnIndirect(&rect));
}

Tessel::Region CBox::GetRegion() const { return CreateRegion(GetBoundingRect(), kRegionCornerSize); }

Tessel::Region CBox::CreateDeviceRegion(const Rect& rect, Tessel::Canvas& canvas) const
{
    if (GetOutlineStyle() != bsShape || GetRotationAngle() != 0 || IsTooLargeForRegion(rect))
    {
        const long corner = Truncate(RoundRectRadius(GetSettings().MeasureUnit));
        return CreateRegion(rect, canvas.DocToDeviceSize({corner, corner}).cx);
    }
    const Tessel::SavedState state(canvas);
    // The rectangle is in pixels already, and the current mapping would scale it a second time.
    // The saved state puts the mapping back.
    canvas.ResetMapping();
    return shapeInstance->FittedTo(rect).GetOutlineRegion(canvas);
}

Rect CBox::GetRotatedBoundingRect() const
{
    const float angle = GetRotationAngle();
    return angle == 0 ? GetBoundingRect() : RotateRectBounds(GetBoundingRect(), GetCenter(), angle);
}

// With RotateText the result is still unturned and the caller has to turn it, as
// GetTextBelowRepaintRect does.
Rect CBox::GetTextRect() const { return RotateText ? GetBoundingRect() : GetRotatedBoundingRect(); }

Rect CBox::GetTextBelowRepaintRect() const
{
    const Rect rect = UnionRects(GetTextRect(), GetIconTextRect());
    const float angle = GetRotationAngle();
    return angle != 0 && RotateText ? RotateRectBounds(rect, GetCenter(), angle) : rect;
}

Rect CBox::GetRotationHandleRect() const
{
    const Settings& settings = GetSettings();
    const Point upright = HandlePositions(GetBoundingRect(), settings.MeasureUnit)[kRotationHandle];
    const Point center = RotatePoint(upright, GetCenter(), GetRotationAngle());
    // Rounded up and applied to each side, so there is room to spare: a handle size of 2.5 gives a
    // square 6 units across.
    return RectFromPoints(center, center).Inflated(Truncate(std::ceil(settings.SelHandleSize)));
}

Rect CBox::GetRepaintRect(Dependants dependants) const
{
    Rect rect = Node::GetRepaintRect(dependants);
    // Text, attachments and the rotation handle can reach outside the node's own rectangle, and
    // whatever is left out here could stay on the screen after a change.
    if (HasTextBelow())
        rect = UnionRects(rect, GetTextBelowRepaintRect());
    else if (Style == bsShape && shapeInstance && !Text.empty())
        rect = UnionRects(rect, GetShapeTextRepaintRect());
    if (ContainedItems && dependants == Dependants::Include && !ContainedItems->GetAttachments().empty())
        rect = UnionRects(rect, ContainedItems->GetAttachedRepaintRect());
    if (IsHandleEnabled(kRotationHandle))
        rect = UnionRects(rect, GetRotationHandleRect());
    return rect;
}

// The text area of a shape may lie outside the box.
Rect CBox::GetShapeTextRepaintRect() const
{
    const Rect area = shapeInstance->GetTextBounds(GetCenter(), 0);
    return RotationAngle == 0 ? area : RotateRectBounds(area, GetCenter(), RotationAngle);
}

bool CBox::HitTest(Point point) const
{
    // A cheap rejection, and also the whole test for the styles that end in the default case.
    if (!PointInRect(point, GetRotatedBoundingRect()))
        return false;

    const Rect rect = GetBoundingRect();
    switch (GetOutlineStyle())
    {
    case bsEllipse: return EllipseLevel(rect, point) <= 1;
    case bsDelay: return EllipseLevel(rect, point) <= 1 || PointInRect(point, LeftHalf(rect));
    case bsRhombus: return !rect.IsEmpty() && PolygonContains(GetPolygonPoints(rect), point);
    case bsPolygon: return !rect.IsEmpty() && PolygonTouches(GetPolygonPoints(rect), point);
    case bsShape: return PolygonTouches(GetOutlinePoints(), point);
    case bsLibShape:
        return document.ShapeLibraries().ContainsPoint({LibShapeId, LibShapeIndex}, rect, point).value_or(true);
    default: return true;
    }
}

long CBox::GetHandlesMask() const
{
    return Style == bsShape ? MnpHandlesMask : MnpHandlesMask & ~(1 << kRotationHandle);
}

ESelStyle CBox::GetHandlesStyle() const
{
    return CarriesWindow() ? sstHatchHandles : Style == bsContainer ? sstHatchFrame : SelStyle;
}

std::optional<long> CBox::HitTestHandles(Point point)
{
    if (SelStyle == sstCustom)
    {
        const long handle = document.Events().HitTestSelHandles(*this, point);
        return handle == kNoHandle ? std::nullopt : std::optional(handle);
    }
    // The interactor takes the point before any handle does.
    if (InteractorHitTest(point))
        return std::nullopt;

    const Rect rect = GetBoundingRect();
    if (Style == bsContainer)
    {
        // A container is moved by its free area; a point on an attached item is left to that item.
        const auto takesPoint = [point](const Attachment& attachment) { return attachment.item->HitTest(point); };
        if (!PointInRect(point, rect) ||
            (ContainedItems && std::ranges::any_of(ContainedItems->GetAttachments(), takesPoint)))
            return std::nullopt;
        return kMoveHandle;
    }

    const Settings& settings = GetSettings();
    return HitTestSelectionHandles(point, rect, GetRotationAngle(), GetHandlesMask(),
                                   CarriesWindow() ? rect.Height() : 0, GetHandlesStyle(), settings.SelHandleSize,
                                   settings.MeasureUnit);
}

Point CBox::GetOutlineIntersection(Point p1, Point p2) const
{
    const Rect rect = GetBoundingRect();
    const Point center = GetCenter();
    if (p1 == p2)
        return p1;
    if (rect.IsEmpty())
        return center;

    const auto both = [&](auto isInside) { return isInside(p1) && isInside(p2); };
    // Strictly below 1, so a point on the outline isn't inside, though HitTest counts it as a hit.
    // With both ends inside there is no crossing, and the centre is returned instead.
    const auto inEllipse = [&](Point p) { return EllipseLevel(rect, p) < 1; };
    switch (GetOutlineStyle())
    {
    case bsEllipse: return both(inEllipse) ? center : SegmentEllipseIntersection(rect, p1, p2);
    case bsDelay:
    {
        const Rect half = LeftHalf(rect);
        return both([&](Point p) { return inEllipse(p) || PtInRect(&half, p); }) ? center
                                                                                 : DelayIntersection(rect, p1, p2);
    }
    case bsRhombus:
    case bsPolygon:
    {
        const auto polygon = GetPolygonPoints(rect);
        if (both([&](Point p) { return PolygonContains(polygon, p); }))
            return center;
        return (Style == bsRhombus ? RhombusIntersection(rect, polygon, p1, p2) : PolygonIntersection(polygon, p1, p2))
            .value_or(center);
    }
    case bsShape: return shapeInstance->GetIntersection(p1, p2, center, GetRotationAngle());
    case bsLibShape:
        return document.ShapeLibraries().GetIntersection({LibShapeId, LibShapeIndex}, rect, p1, p2).value_or(center);
    default:
        return both([&](Point p) { return PointInRect(p, rect); }) ? center : SegmentRectIntersection(rect, p1, p2);
    }
}

AnchoredPoint CBox::GetAnchorPoint(Point point, const CArrow& arrow, ArrowEnd end)
{
    // NearerSide has already turned the two centre anchors into real sides, so they need no case
    // here. An anchor without a case leaves the point where it is.
    switch (const auto side = NearerSide(end == ArrowEnd::Destination ? IncmAnchor : OutgAnchor, point, GetCenter()))
    {
    case aaPattern: return SnapToAnchorPoint(point, arrow, end);
    case aaLeftCenter:
    case aaRightCenter:
    case aaTopCenter:
    case aaBottomCenter: return {GetSidePoint(side, Rotation::Ignore)};
    default: return {point};
    }
}

// The caller owns the new link, and the point passed in plays no part in it.
std::unique_ptr<CLink> CBox::CreateLink(CArrow& arrow, Point, ArrowEnd end)
{
    return std::make_unique<CBoxLink>(*this, arrow, end);
}
