/*
 * Chooses between an item's font and the default one, and gets from it a GDI handle of bounded
 * size to select.
 */
#include "graphics/fonts.h"

#include <cmath>

namespace
{
constexpr double kCurrencyScale = 10000;
}  // namespace

FontHandle::FontHandle(IFont* font)
{
    if (!font || FAILED(font->get_hFont(&handle)))
        return;
    CY size{};
    LOGFONTW description{};
    const double largest = kLargestFontPoints * kCurrencyScale;
    if (FAILED(font->get_Size(&size)) || size.int64 <= largest || !GetObjectW(handle, sizeof description, &description))
        return;
    // Height and width shrink by one factor: at 3276 points it is 0.5, and a height of -4368
    // becomes -2184, keeping its sign.
    description.lfHeight = static_cast<LONG>(std::trunc(description.lfHeight * (largest / size.int64)));
    description.lfWidth = static_cast<LONG>(std::trunc(description.lfWidth * (largest / size.int64)));
    bounded = GdiObject<HFONT>(CreateFontIndirectW(&description));
    handle = bounded;
}

ComPtr<IFont> EffectiveFont(IUnknown* itemFont, IUnknown* defaultFont)
{
    ComPtr<IFont> font = Query<IFont>(itemFont);
    return font ? font : Query<IFont>(defaultFont);
}

// `font` is declared before `selected`, so its handle exists before the selection and outlasts it.
SelectedFont::SelectedFont(HDC dc, IUnknown* itemFont, IUnknown* defaultFont)
    : font(EffectiveFont(itemFont, defaultFont).Get()), selected(dc, font)
{}
