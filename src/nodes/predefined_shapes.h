// The shapes that come with the control: the templates that are registered while the module is loaded, and the plain
// polygons in its resources.
#pragma once

#include "platform/win32.h"

#include <span>

struct PredefinedShape
{
    // Elements in percent of the box. A letter holds for all the numbers up to the next one.
    //   L x,y                          a line; in a decoration, L x1,y1 x2,y2
    //   B x,y x1,y1 x2,y2              a Bezier curve; a decoration also gives its end point
    //   A x1,y1 x2,y2 start sweep      an arc of the ellipse in that rectangle
    //   E                              the whole outline is an ellipse
    // Outside decorations, a line or a curve ends where the next element starts.
    using Path = const char*;

    struct Fill
    {
        OLE_COLOR color;
        Path figure;
    };

    const wchar_t* id;
    Path outline;
    Path decorations[2];
    Fill fills[3];
    Path textArea;
    const wchar_t* anchorPattern;
};

std::span<const PredefinedShape> PredefinedShapes();

void BuildPredefinedShapes();
void FreePredefinedShapes();  // and the templates that hosts registered

// The x, y pairs of the polygon that LoadPredefShape knows by this number; empty when there is none.
std::span<const BYTE> PredefinedPolygon(long number);
