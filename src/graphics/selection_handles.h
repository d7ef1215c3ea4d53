// The handles by which a selected item is moved, resized and rotated.
#pragma once

#include "geometry/geometry.h"

#include "diagrex_idl.h"

#include <optional>

// The numbers are public: hosts get them in events, and a mask of enabled handles has one bit for each.
enum : int
{
    kTopLeftHandle,
    kTopRightHandle,
    kBottomRightHandle,
    kBottomLeftHandle,
    kTopHandle,
    kRightHandle,
    kBottomHandle,
    kLeftHandle,
    kMoveHandle,
    kRotationHandle,
    kHandleCount
};

constexpr bool IsHandleEnabled(long mask, int handle) { return (mask >> handle & 1) != 0; }

// Where each handle of an unrotated rectangle stands.
std::array<Point, kHandleCount> HandlePositions(const Rect& rect, EUnit unit);

// The handle under a point. A `bandHeight` other than 0 makes the move area a band of that height along the top.
std::optional<int> HitTestSelectionHandles(Point p, const Rect& rect, float angle, long mask, long bandHeight,
                                           ESelStyle style, float handleSize, EUnit unit);
