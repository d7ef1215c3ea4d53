// Measures text in document units exactly as a view would draw it, on a scratch surface like the view's device.
#pragma once

#include "graphics/bitmaps.h"
#include "graphics/engine.h"
#include "graphics/fonts.h"
#include "platform/com_ptr.h"

#include <string_view>

class TextMeasurer
{
public:
    // A null `view` is the screen; a null `font` is the device's own.
    TextMeasurer(Tessel::GraphicsEngine& engine, HDC view, const Tessel::Mapping& mapping, ComPtr<IFont> font);

    // One line.
    Size MeasureStringSize(std::wstring_view text);
    // As DrawText lays it out with the DT_ flags of `format`, 10000 units wide.
    Size MeasureTextInRect(std::wstring_view text, UINT format);
    // The bounds that a box needs to show its text, with the margin that drawing leaves.
    Rect GetItemTextBounds(std::wstring_view text, ETextStyle style, const Rect& bounds, int penWidth);

private:
    ComPtr<IFont> font;
    MemoryDC surface;
    SelectedFont selectedFont;
    std::unique_ptr<Tessel::Canvas> canvas;
};

// The DT_ flags with which a text style is drawn in a rectangle.
constexpr UINT TextFormatOf(ETextStyle style) { return style < tsBelow ? style : tsCenterML; }
