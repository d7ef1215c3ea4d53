/*
 * Answers every size query through one canvas over a 1 by 1 memory surface, which serves only to
 * hold the device's traits, the mapping and the font. Nothing drawn on it is ever shown.
 */
#include "graphics/text_measurer.h"

#include "geometry/units.h"
#include "graphics/fonts.h"

#include <cmath>

namespace
{
constexpr Rect kWideOpenRect(0, 0, 10000, 10000);
constexpr long kTallestItemText = 1000;
}  // namespace

// The body uses `this->font` because the parameter of that name has been moved from. The font is
// selected into the surface before the canvas is made on it.
TextMeasurer::TextMeasurer(Tessel::GraphicsEngine& engine, HDC view, const Tessel::Mapping& mapping, ComPtr<IFont> font)
    : font(std::move(font)), surface(view, {1, 1}), selectedFont(surface, this->font.Get()),
      canvas(engine.CreateCanvasOnDCForRect(surface, {0, 0, 1, 1}, Tessel::CanvasKind::Offscreen))
{
    canvas->Map(mapping);
}

Size TextMeasurer::MeasureStringSize(std::wstring_view text) { return canvas->GetTextExtent(text, nullptr); }

Size TextMeasurer::MeasureTextInRect(std::wstring_view text, UINT format)
{
    return canvas->DrawTextRect(text, kWideOpenRect, format | DT_CALCRECT).Extent();
}

Rect TextMeasurer::GetItemTextBounds(std::wstring_view text, ETextStyle style, const Rect& bounds, int penWidth)
{
    // With 4 units to a millimetre and a pen width of -2, the margin is 4 + 2 = 6.
    const long margin = Truncate(UnitsPerMillimeter(canvas->GetMeasureUnit()) + std::abs(static_cast<float>(penWidth)));
    Rect room = bounds.Inflated(-margin);
    room.bottom = Add(room.top, kTallestItemText);

    // With a vertical alignment DrawText answers where the text ends, not how high it is.
    const UINT format = TextFormatOf(style) & ~(DT_VCENTER | DT_BOTTOM);
    // The margin taken off before the layout is put back here, so the answer is a size for the box
    // and not for its text.
    return canvas->DrawTextRect(text, room, format).Inflated(margin);
}
