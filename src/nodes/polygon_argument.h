// The two forms in which a host passes a polygon. Both answer its x, y pairs, and throw for an argument that is
// unusable.
#pragma once

#include "platform/win32.h"

#include <vector>

// Empty for a count below 1.
std::vector<BYTE> PolygonBytes(short pointCount, const BYTE* coordinates);

// An odd byte at the end is dropped.
std::vector<BYTE> PolygonBytes(SAFEARRAY** coordinates);
