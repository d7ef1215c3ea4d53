// OLE fonts as GDI needs them.
#pragma once

#include "platform/com_ptr.h"
#include "platform/gdi.h"

// The largest size of any font that the control keeps or draws, in points: 32767 twentieths of a point, the most that
// the system's font dialog and word processors offer. A device draws a glyph as a bitmap of its size, and one of
// 48,000 points takes seconds and gigabytes; one of this size, at most some megabytes.
inline constexpr double kLargestFontPoints = 1638;

// The handle with which a font draws and measures, valid while this lives and the font stays as it is; null without a
// font. A font that has grown past the largest size since the control took it draws at that size, from a handle of
// its own: the font object is its holder's and stays as it is.
class FontHandle
{
public:
    explicit FontHandle(IFont* font);
    operator HFONT() const { return handle; }

private:
    GdiObject<HFONT> bounded;
    HFONT handle = nullptr;
};

// The item's font if it is one, else the default font, else null.
ComPtr<IFont> EffectiveFont(IUnknown* itemFont, IUnknown* defaultFont);

// A font selected into a device context, for as long as this lives.
class SelectedFont
{
public:
    SelectedFont(HDC dc, IUnknown* itemFont, IUnknown* defaultFont = nullptr);

private:
    FontHandle font;
    SelectedObject selected;
};
