// Packs rectangles into a small area.
#pragma once

#include "geometry/geometry.h"

#include <vector>

inline constexpr long kComponentSpacing = 5;

// The top left corner for each size. No two of the rectangles overlap.
std::vector<Point> PackComponents(const std::vector<Size>& sizes);
