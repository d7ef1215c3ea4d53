// Measures and coordinates of the screen, and regions.
#pragma once

#include "model/geometry.h"
#include "platform/gdi.h"

Size PixelsToTwips(Size pixels);
Point ScreenToClientPoint(Point point, HWND window);

GdiObject<HRGN> IntersectRegions(HRGN first, HRGN second);
