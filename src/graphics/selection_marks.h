// The marks that show an item as selected.
#pragma once

#include "geometry/geometry.h"

#include "diagrex_idl.h"

#include <cstdint>

namespace Tessel
{
struct SelectionMarks
{
    ESelStyle style = sstSquareHandles;
    uint32_t mask = 0;  // a bit for each enabled handle
    bool showDisabled = false;
    COLORREF color = 0;
    COLORREF disabledColor = 0;
    Rect rect{};
    float angle = 0;  // about the centre of the rectangle
    float size = 0;
};
}  // namespace Tessel

// Two styles had other numbers in documents older than version 26.
ESelStyle UpgradeSelectionStyle(ESelStyle stored, int version);
