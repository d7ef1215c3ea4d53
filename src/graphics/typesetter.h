// Measures and draws the lines of a laid-out text in one font and colour. Each canvas has its own kind.
#pragma once

#include "graphics/canvas.h"

#include <span>
#include <string_view>

namespace Tessel
{
class Typesetter
{
public:
    virtual ~Typesetter() = default;

    // `piece` is styled as if it stood at `position` of `text`.
    Size MeasureText(const StyledText& text, std::wstring_view piece, size_t position)
    {
        return text.IsStyledText() ? MeasureStyledText(text.GetFormatMap().Runs(piece, position))
                                   : MeasurePlainText(piece);
    }

    virtual int LineHeight(const StyledText& text) = 0;
    virtual int LineSpacing() = 0;
    virtual int SpaceWidth(const StyledText& text) = 0;

    virtual void DrawPlainLine(std::wstring_view line, const Rect& span) = 0;
    virtual void DrawStyledLine(std::span<const TextRun> runs, const Rect& span, LineAlignment alignment) = 0;

protected:
    virtual Size MeasurePlainText(std::wstring_view text) = 0;
    virtual Size MeasureStyledText(std::span<const TextRun> runs) = 0;
};
}  // namespace Tessel
