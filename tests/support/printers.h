// Lets a failing test show points, sizes and rectangles as numbers.
#pragma once

#include "geometry/geometry.h"

#include <ostream>

inline void PrintTo(Point point, std::ostream* out) { *out << '(' << point.x << ", " << point.y << ')'; }
inline void PrintTo(Size size, std::ostream* out) { *out << size.cx << " x " << size.cy; }

inline void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << '{' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << '}';
}
