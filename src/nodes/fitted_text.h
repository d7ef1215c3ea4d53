// The layout of a box, a caption or a cell in one of the fit-to-polygon text styles. It remembers what it was made from
// and is made again when any of that differs, so nobody has to tell it of a change.
#pragma once

#include "graphics/text_layout.h"

#include <memory>
#include <string_view>

class IDocument;
namespace Tessel
{
class Canvas;
enum class LineAlignment;
}  // namespace Tessel

class FittedText
{
public:
    struct Request
    {
        std::wstring_view text;
        bool styled;
        VerticalAlignment alignment;
        IFont* font;
        std::span<const Point> polygon;
    };

    void Draw(Tessel::Canvas& canvas, IDocument& document, const Request& request, COLORREF color,
              Tessel::LineAlignment lineAlignment);

private:
    struct Made;
    std::shared_ptr<const Made> made;
};
