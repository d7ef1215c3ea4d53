/*
 * Finds which handle of a selected rectangle lies under a point. HitTestSelectionHandles first
 * turns the point into the rectangle's unrotated frame, then picks the search that suits the
 * style. Within a search the order of the tests decides where areas overlap, and the move area
 * comes last. HandlePositions supplies the places, indexed by handle number.
 */
#include "graphics/selection_handles.h"

#include "geometry/units.h"

namespace
{
struct HandleSearch
{
    Point p;
    Rect rect;
    long mask;
    float handleSize;
    EUnit unit;

    // The difference is taken in 64 bits so that distant coordinates can't overflow. With a handle
    // size of 7, a distance of 3 is near and 4 is not.
    bool IsNear(long a, long b) const { return static_cast<float>(std::abs(int64_t{a} - b)) <= handleSize / 2; }

    // On a small rectangle the handles overlap; the lowest enabled number wins, so corners go
    // before sides.
    std::optional<int> FirstHandle(int first, int last) const
    {
        const auto positions = HandlePositions(rect, unit);
        for (int handle = first; handle <= last; ++handle)
            if (IsHandleEnabled(mask, handle) && IsNear(positions[handle].x, p.x) && IsNear(positions[handle].y, p.y))
                return handle;
        return {};
    }

    std::optional<int> MoveIf(bool inMoveArea) const
    {
        if (inMoveArea && IsHandleEnabled(mask, kMoveHandle))
            return kMoveHandle;
        return {};
    }

    std::optional<int> AmongTenHandles(ESelStyle style) const
    {
        // The centre is left free for starting an arrow.
        if (style == sstEasyMove && PointDistance(rect.Center(), p) < 1.5 * handleSize)
            return {};
        if (const auto handle = FirstHandle(kTopLeftHandle, kRotationHandle))
            return handle;
        // Here only a ring inside the edge moves the item, one handle size wide; a point further
        // in hits nothing.
        if (style == sstHatchHandles)
            return MoveIf(PointInRect(p, rect) && !PointInRect(p, rect.Inflated(Truncate(-handleSize))));
        return MoveIf(style == sstEasyMove && PointInRect(p, rect));
    }

    // Compares one coordinate only, so a side can be grabbed along its whole length. The caller
    // must first make sure that the point is within the frame, or the endless extension of a side
    // would count as well.
    std::optional<int> Side() const
    {
        const bool isNear[] = {IsNear(rect.top, p.y), IsNear(rect.right, p.x), IsNear(rect.bottom, p.y),
                               IsNear(rect.left, p.x)};
        for (int handle = kTopHandle; handle <= kLeftHandle; ++handle)
            if (isNear[handle - kTopHandle] && IsHandleEnabled(mask, handle))
                return handle;
        return {};
    }

    std::optional<int> OnFrame(long bandHeight) const
    {
        if (const auto corner = FirstHandle(kTopLeftHandle, kBottomLeftHandle))
            return corner;
        const Rect frame = rect.Inflated(Truncate(0.5f * UnitsPerMillimeter(unit)));
        const bool inFrame = PointInRect(p, frame);
        if (const auto side = inFrame ? Side() : std::nullopt)
            return side;
        if (const auto rotation = FirstHandle(kRotationHandle, kRotationHandle))
            return rotation;

        const Rect area = inFrame ? rect : frame;
        if (bandHeight != 0)
            return MoveIf(PointInRect(p, {area.left, area.top, area.right, Add(area.top, bandHeight)}));
        // Stays clear of the sides: with a handle size of 10 the move area begins 13 units inside
        // the edge.
        return MoveIf(PointInRect(p, area.Inflated(Truncate(-1.3 * handleSize))));
    }
};
}  // namespace

std::array<Point, kHandleCount> HandlePositions(const Rect& rect, EUnit unit)
{
    const Point center = rect.Center();
    const long above = Truncate(rect.top - RotationHandleDistance(unit));
    return {rect.TopLeft(),
            rect.TopRight(),
            rect.BottomRight(),
            rect.BottomLeft(),
            Point(center.x, rect.top),
            Point(rect.right, center.y),
            Point(center.x, rect.bottom),
            Point(rect.left, center.y),
            center,
            Point(center.x, above)};
}

std::optional<int> HitTestSelectionHandles(Point p, const Rect& rect, float angle, long mask, long bandHeight,
                                           ESelStyle style, float handleSize, EUnit unit)
{
    // Turning the point back by the angle about the centre spares every later test the rotation.
    const HandleSearch search{RotatePoint(p, rect.Center(), -angle), rect, mask, handleSize, unit};
    switch (style)
    {
    case sstMoveOnly:
    case sstInvisibleMove: return search.MoveIf(PointInRect(search.p, rect));
    case sstSquareHandles:
    case sstHatchHandles:
    case sstEasyMove: return search.AmongTenHandles(style);
    default: return search.OnFrame(bandHeight);
    }
}
