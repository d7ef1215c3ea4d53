// Measures and coordinates of the screen, and regions.
#pragma once

#include "diagrex_idl.h"
#include "geometry/geometry.h"
#include "platform/gdi.h"

// In pixels per inch.
PointF ResolutionOf(HDC dc);

// A unit that is not defined counts as the pixel.
Size ScreenPixelsToUnits(Size pixels, EUnit unit);
Size PixelsToTwips(Size pixels);
Point ScreenToClientPoint(Point point, HWND window);

GdiObject<HRGN> IntersectRegions(HRGN first, HRGN second);
