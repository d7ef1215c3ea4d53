// OLE fonts as GDI needs them.
#pragma once

#include "platform/com_ptr.h"
#include "platform/gdi.h"

// The font's own handle, or null. It is valid until the font changes or dies.
HFONT FontHandle(IFont* font);

// The item's font if it is one, else the default font, else null.
ComPtr<IFont> EffectiveFont(IUnknown* itemFont, IUnknown* defaultFont);

SelectedObject SelectOleFont(HDC dc, IUnknown* itemFont, IUnknown* defaultFont = nullptr);
