// What lies behind the items. Each function draws nothing unless the settings ask for it.
#pragma once

#include "graphics/canvas.h"

struct Settings;

// Into the document's bounds if PicturePos says so, else into `view`.
void DrawBackgroundPicture(Tessel::Canvas& canvas, const Settings& settings, const Rect& view);

// The colour, and a picture that is placed in the view. The canvas is in pixels; `area` is the part to paint.
void DrawFixedBackdrop(Tessel::Canvas& canvas, const Settings& settings, const Rect& view, const Rect& area);

// A picture that is placed in the document, and the grid. The canvas is in document units.
void DrawDocumentBackdrop(Tessel::Canvas& canvas, const Settings& settings, const Rect& clip);
