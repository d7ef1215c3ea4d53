// The lines that show on the screen where the printed pages will end.
#pragma once

#include "graphics/canvas.h"

class PrintOptions;
struct Settings;

// Draws nothing unless the options ask for it. The canvas and `clip` are in document units.
void DrawPageMarkers(Tessel::Canvas& canvas, const Settings& settings, const PrintOptions& options, const Rect& clip);
