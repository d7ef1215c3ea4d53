// Measures and coordinates of the screen, and regions.
#pragma once

#include "model/geometry.h"
#include "platform/gdi.h"

// Pixels per inch, asked anew at each call.
Size ScreenResolution();
Size PixelsToTwips(Size pixels);
Point ScreenToClientPoint(Point point, HWND window);

GdiObject<HRGN> IntersectRegions(HRGN first, HRGN second);
