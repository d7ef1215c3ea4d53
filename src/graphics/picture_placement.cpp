/*
 * Computes the position and size of each copy of a picture in a rectangle and passes them to a
 * callback that draws. ForEachCopy picks the way by position: a table lookup for the nine anchored
 * places, one scaled copy for stretch and fit, a grid for tiles. LimitToVisibleTiles, called
 * before it, cuts that grid down to what can be seen.
 */
#include "graphics/picture_placement.h"

#include "graphics/device.h"
#include "graphics/printed_page.h"
#include <algorithm>
#include <cmath>

namespace Tessel
{
namespace
{
enum class Side
{
    Near,
    Middle,
    Far
};

struct Anchor
{
    EPicturePos position;
    Side across;
    Side down;
};

constexpr Anchor kAnchors[] = {
    {picTopLeft, Side::Near, Side::Near},    {picTopCenter, Side::Middle, Side::Near},
    {picTopRight, Side::Far, Side::Near},    {picCenterLeft, Side::Near, Side::Middle},
    {picCenter, Side::Middle, Side::Middle}, {picCenterRight, Side::Far, Side::Middle},
    {picBottomLeft, Side::Near, Side::Far},  {picBottomCenter, Side::Middle, Side::Far},
    {picBottomRight, Side::Far, Side::Far},
};

double Snap(double value, Precision precision)
{
    return precision == Precision::WholeUnits ? std::trunc(value) : value;
}

// The far edge belongs to the rectangle.
double Align(Side side, double from, double to, double length, Precision precision)
{
    // In a rectangle from 0 to 99, a length of 20 starts at 80 on the far side and fills 80 to 99.
    // In the middle it starts at 39.5, or at 39 in whole units.
    switch (side)
    {
    case Side::Near: return from;
    case Side::Middle: return Snap((from + to - length) / 2, precision);
    default: return to - length + 1;
    }
}

PictureCopy Anchored(const PicturePlacement& placement, Side across, Side down, double width, double height)
{
    const Rect& rect = placement.rect;
    return {Align(across, rect.left, rect.right, width, placement.precision),
            Align(down, rect.top, rect.bottom, height, placement.precision), width, height};
}

PictureCopy Fitted(const PicturePlacement& placement)
{
    const double width = placement.rect.Width(), height = placement.rect.Height();
    const double aspect = static_cast<double>(placement.size.cx) / placement.size.cy;
    // A rectangle wider in proportion than the picture is filled in height and centred across.
    // With edges 0 to 199 and 0 to 99, a square picture becomes 100 by 100 and starts at x = 49 in
    // whole units.
    if (width / height > aspect)
        return Anchored(placement, Side::Middle, Side::Near, Snap((height + 1) * aspect, placement.precision),
                        height + 1);
    return Anchored(placement, Side::Near, Side::Middle, width + 1, Snap((width + 1) / aspect, placement.precision));
}

// Tile numbers along one axis, both included.
struct TileRange
{
    int64_t first;
    int64_t last;

    // A tile of margin on each side makes up for the rounding of the clip box.
    void Limit(int64_t origin, long tile, long from, long to)
    {
        // With origin 0 and tiles of 16, a visible stretch from 100 to 130 keeps tiles 5 to 9. If
        // it lies far outside the rectangle, first ends up above last and nothing is drawn.
        first = std::max(first, (from - origin) / tile - 1);
        last = std::min(last, (to - origin) / tile + 1);
    }
};

void ForEachTile(const PicturePlacement& placement, const std::function<void(const PictureCopy&)>& draw)
{
    const Rect& rect = placement.rect;
    const Size tile = placement.size;
    // The last tile may reach past the rectangle: a width of 100 with tiles of 30 gives tiles 0 to
    // 3, the last covering 90 to 120. The copies are not trimmed here.
    TileRange columns{0, rect.Width() / tile.cx}, rows{0, rect.Height() / tile.cy};
    if (const auto& visible = placement.visible)
    {
        columns.Limit(rect.left, tile.cx, visible->left, visible->right);
        rows.Limit(rect.top, tile.cy, visible->top, visible->bottom);
    }

    const double width = tile.cx, height = tile.cy;
    for (int64_t column = columns.first; column <= columns.last; ++column)
        for (int64_t row = rows.first; row <= rows.last; ++row)
            draw({rect.left + column * width, rect.top + row * height, width, height});
}
}  // namespace

void PicturePlacement::LimitToVisibleTiles(const Canvas& canvas, const Rotation& turn)
{
    // On a canvas that is itself rotated no limit is set, so all tiles are drawn.
    if (position == picTile && canvas.GetRotation().angle == 0)
        if (const std::optional<Rect> area = canvas.GetVisibleArea())
            visible = VisibleWhenTurned(*area, turn);
}

void PicturePlacement::ForEachCopy(const std::function<void(const PictureCopy&)>& draw) const
{
    const double width = size.cx, height = size.cy;
    if (const auto anchor = std::ranges::find(kAnchors, position, &Anchor::position); anchor != std::end(kAnchors))
        draw(Anchored(*this, anchor->across, anchor->down, width, height));
    else if (position == picStretch)
        draw(Anchored(*this, Side::Near, Side::Near, rect.Width() + 1.0, rect.Height() + 1.0));
    else if (position == picTile)
        ForEachTile(*this, draw);
    else if (position != picFit)
        draw({0, 0, width, height});
    else if (!rect.IsEmpty())
        draw(Fitted(*this));
}

Size PictureSizeOn(const Canvas& canvas, Size pixels)
{
    Size size = pixels;
    if (const EUnit unit = canvas.GetMeasureUnit(); unit != uPixel)
        size = IsPrintedPage(canvas) ? ScreenPixelsToUnits(pixels, unit) : canvas.DeviceToDocSize(pixels);
    // Fitting and tiling divide by both sides, so neither may be 0.
    return {std::max(size.cx, 1L), std::max(size.cy, 1L)};
}

Rect VisibleWhenTurned(const Rect& clipBox, const Rotation& turn)
{
    // Turning the clip box back by the opposite angle shows which part of the unturned drawing
    // ends up in it. The extra 2 units allow for the truncated centre and rounding.
    return RotateRectBounds(clipBox.Normalized(), TruncatePoint(turn.center), -turn.angle).Inflated(2);
}
}  // namespace Tessel
