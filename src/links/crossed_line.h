// Draws the line of an arrow with hops or gaps at its crossings.
#pragma once

#include "links/crossings.h"

#include <span>

struct Settings;
namespace Tessel
{
class Canvas;
struct Pen;
}  // namespace Tessel

// `offset` moves the whole line, as for a shadow.
void DrawCrossedLine(Tessel::Canvas& canvas, const Tessel::Pen& pen, std::span<const Point> points,
                     std::span<const SegmentMarks> segments, Point offset, const Settings& settings);
