// A window's text as a string, however long it is.
#pragma once

#include "platform/win32.h"

#include <string>

inline std::wstring WindowText(HWND window)
{
    std::wstring text(GetWindowTextLengthW(window), L'\0');
    text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size() + 1)));
    return text;
}
