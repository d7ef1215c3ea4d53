#include "graphics/fonts.h"

HFONT FontHandle(IFont* font)
{
    HFONT handle = nullptr;
    return font && SUCCEEDED(font->get_hFont(&handle)) ? handle : nullptr;
}

ComPtr<IFont> EffectiveFont(IUnknown* itemFont, IUnknown* defaultFont)
{
    ComPtr<IFont> font = Query<IFont>(itemFont);
    return font ? font : Query<IFont>(defaultFont);
}

SelectedObject SelectOleFont(HDC dc, IUnknown* itemFont, IUnknown* defaultFont)
{
    return {dc, FontHandle(EffectiveFont(itemFont, defaultFont).Get())};
}
