// What the reader and the writer of the older XML format must agree on.
#pragma once

#include "legacyxml/late_bound.h"

#include "diagrex_idl.h"

inline constexpr long kOldestLegacyVersion = 4;
inline constexpr long kFirstVersionWithConstraints = 6;
inline constexpr long kFirstVersionWithContainers = 7;
inline constexpr long kLastLegacyVersion = 11;

// In place of the identifier of an item, a brush or a pattern.
inline constexpr long kNoId = -1;

// By the numbers of TextAlignments.
inline constexpr std::wstring_view kAlignmentNames[] = {L"Near", L"Center", L"Far"};

// The element that holds a brush or a pen, and the properties that it stands for. A name that is empty, or that the
// owner has no property of, is left out.
struct BrushProperties
{
    std::wstring_view element, color, alpha, color2 = {}, style = {};
};

struct PenProperties
{
    std::wstring_view element, color, dashStyle = {}, width = {};
};

inline constexpr BrushProperties kItemBrush{L"Brush", L"FillColor", L"FillColorAlpha", L"FillColor2", L"FillStyle"};
inline constexpr PenProperties kNodePen{L"Pen", L"FrameColor", L"PenStyle", L"PenWidth"};
inline constexpr PenProperties kArrowPen{L"Pen", L"Color", L"PenStyle", L"PenWidth"};

// The writer makes these the first entries of the brush table.
inline constexpr BrushProperties kDefaultBrushes[] = {
    {L"BoxBrush", L"BoxFillColor", L"BoxFillColorAlpha", L"BoxFillColor2", L"BoxFillStyle"},
    {L"TableBrush", L"TableFillColor", L"TableFillColorAlpha"},
    {L"ArrowBrush", L"ArrowFillColor", L"ArrowFillColorAlpha"},
};

inline constexpr PenProperties kDefaultPens[] = {
    {L"BoxPen", L"BoxFrameColor", L"PenStyle", L"PenWidth"},
    {L"TablePen", L"TableFrameColor"},
    {L"ArrowPen", L"ArrowColor"},
};

// Touching ShapeOrientation gives a box without a shape the default one, and that shape's anchor pattern. This answers
// what the property would, and leaves the box alone.
inline long PeekShapeOrientation(const LateBound& box, const LateBound& control)
{
    return (ObjectOf(box.Get(L"Shape")) ? box : control).GetLong(L"ShapeOrientation");
}
