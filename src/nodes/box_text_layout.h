// The text of a box as it was last laid out in a polygon, with what that layout depends on besides the text.
#pragma once

#include "graphics/text_layout.h"

struct BoxTextLayout
{
    struct Conditions
    {
        std::vector<Point> polygon;  // from the corner of its bounds, so that moving the box changes nothing
        VerticalAlignment alignment;
        HFONT font;

        bool operator==(const Conditions&) const = default;
    };

    Conditions conditions;
    TextLayout layout;
};
