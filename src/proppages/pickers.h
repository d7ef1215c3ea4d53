// The system's dialogs for a colour, a picture and a font. Each answers nothing when the user cancels.
#pragma once

#include "platform/com_ptr.h"

#include <optional>

std::optional<COLORREF> PickColor(HWND owner, COLORREF initial);

// Also null for a file that is no picture.
ComPtr<IPicture> PickPicture(HWND owner);

// `initial` may be null. The size is cut to whole points.
ComPtr<IFont> PickFont(HWND owner, IFont* initial);
