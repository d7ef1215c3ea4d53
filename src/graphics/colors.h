// OLE colours as a canvas needs them.
#pragma once

#include "platform/win32.h"

// A system colour becomes its present value. What is no valid OLE colour stays as it is.
inline COLORREF OleColorToColorref(OLE_COLOR color)
{
    COLORREF rgb;
    return SUCCEEDED(OleTranslateColor(color, nullptr, &rgb)) ? rgb : color;
}
