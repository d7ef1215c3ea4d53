// A text style as the XML formats describe it: an alignment along the lines, and one across them.
#pragma once

#include "platform/win32.h"

#include "diagrex_idl.h"

// Each is 0 for near, 1 for centre and 2 for far. A document may hold any other number.
struct TextAlignments
{
    long alignment;
    long lineAlignment;
};

// Both are centre for a style that has none.
TextAlignments AlignmentsOfStyle(ETextStyle style);

// tsCenter for alignments that are not defined.
ETextStyle StyleOfAlignments(TextAlignments alignments, bool fitToPolygon);
