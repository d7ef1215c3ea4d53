// What arrows and decoration lines have in common as lines through points.
#pragma once

#include "geometry/geometry.h"

#include <span>

class CChartObject;
struct RenderOptions;
namespace Tessel
{
class Canvas;
}

// The polygon closes itself.
bool CrossesPolygon(std::span<const Point> line, std::span<const Point> polygon);

// Whether any part of the line lies in the rectangle or on its border.
bool LineMeetsRect(std::span<const Point> line, const Rect& rect);

// The rectangle with room for the item's pen.
Rect AddPenExtent(const Rect& rect, const CChartObject& item);

// The quick test that comes before the distance to a line is measured.
bool IsWithinHitZone(Point point, const CChartObject& item);
bool IsHitDistance(long distance, const CChartObject& item);

// Whether a handle that extends `reach` to each side of its centre is under the point.
bool IsHandleAt(Point point, Point center, float reach);

// A square on every point, but a circle on every `circleStep`th; 0 gives no circles.
void DrawPointHandles(Tessel::Canvas& canvas, std::span<const Point> points, float size, COLORREF color,
                      const RenderOptions& options, size_t circleStep = 0);
