// The sizes of interface elements that must look the same in every measure unit, in document units. A unit that is not
// defined counts as millimetres, and its pixels as whole units.
#pragma once

#include "platform/win32.h"

#include "diagrex_idl.h"

constexpr float UnitsPerMillimeter(EUnit unit)
{
    switch (unit)
    {
    case uPixel: return 3.7795277f;
    case uPoint: return 2.8346457f;
    case uDocument: return 11.811024f;
    default: return 1;
    }
}

// For a screen of 96 pixels per inch.
constexpr float UnitsPerPixel(EUnit unit)
{
    switch (unit)
    {
    case uPoint: return 0.75f;
    case uDocument: return 3.125f;
    default: return 1;
    }
}

constexpr float TwoPixelsInUnits(EUnit unit) { return 2 * UnitsPerPixel(unit); }

// How near a point must be to hit an arrow or a decoration line.
constexpr float HitTestTolerance(EUnit unit) { return 2 * UnitsPerMillimeter(unit); }
constexpr float AutoScrollStep(EUnit unit) { return 3 * UnitsPerMillimeter(unit); }

// The smallest width and height of a node. Buttons and cell parts are not drawn in less.
constexpr float MinimumExtent(EUnit unit) { return 1.4f * UnitsPerMillimeter(unit); }

// The loop of an arrow with both ends on one node. The width is that of one half.
constexpr float SelfLoopHeight(EUnit unit) { return 15 * UnitsPerMillimeter(unit); }
constexpr float SelfLoopWidth(EUnit unit) { return 12 * UnitsPerMillimeter(unit); }

constexpr float RotationHandleDistance(EUnit unit) { return 6 * UnitsPerMillimeter(unit); }
constexpr float RoundRectRadius(EUnit unit) { return 2.8f * UnitsPerMillimeter(unit); }

// These are whole numbers of pixels when the unit is the pixel.
constexpr float ExpanderOffset(EUnit unit) { return unit == uPixel ? 7 : 2.1f * UnitsPerMillimeter(unit); }
constexpr float HandleSize(EUnit unit) { return unit == uPixel ? 8 : 2 * UnitsPerMillimeter(unit); }
constexpr float DefaultRoutingGridSize(EUnit unit) { return unit == uPixel ? 16 : 4 * UnitsPerMillimeter(unit); }
constexpr float RowExpanderSize(EUnit unit) { return unit == uPixel ? 12 : 3.2f * UnitsPerMillimeter(unit); }
