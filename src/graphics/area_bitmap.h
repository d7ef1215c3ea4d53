// Printers cannot blend, so an area with a transparent picture is rendered off screen and drawn as one opaque bitmap.
#pragma once

#include "graphics/canvas.h"
#include "graphics/render_options.h"

#include <functional>

// Renders an area of the document at a scale in percent; null on failure.
using AreaRenderer = std::function<GdiObject<HBITMAP>(const Rect& area, int scale, const RenderOptions& options)>;

void PaintAreaAsDib(Tessel::Canvas& canvas, const Rect& area, RenderOptions options, const AreaRenderer& render);
