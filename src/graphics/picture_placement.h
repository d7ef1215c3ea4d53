// Where the copies of a picture go in a rectangle.
#pragma once

#include "graphics/canvas.h"

#include <functional>
#include <optional>

namespace Tessel
{
struct PictureCopy
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const PictureCopy&) const = default;
};

// GDI places pictures on whole units; GDI+ keeps the fractions.
enum class Precision
{
    WholeUnits,
    Fractions
};

struct PicturePlacement
{
    EPicturePos position = picCenter;
    Rect rect;
    Size size;  // of the picture, at least 1 by 1
    Precision precision = Precision::WholeUnits;
    std::optional<Rect> visible;  // where known, tiles outside it are left out

    // For a picture that is drawn on the canvas with that turn.
    void LimitToVisibleTiles(const Canvas& canvas, const Rotation& turn);
    void ForEachCopy(const std::function<void(const PictureCopy&)>& draw) const;
};

// In every unit but the pixel a picture keeps its size on the device, whatever the zoom; but not on a printed page.
Size PictureSizeOn(const Canvas& canvas, Size pixels);

// What shows through `clipBox` of an upright canvas once the drawing is turned.
Rect VisibleWhenTurned(const Rect& clipBox, const Rotation& turn);
}  // namespace Tessel
