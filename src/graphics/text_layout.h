// Text laid out inside a polygon. A canvas measures the words (Canvas::MeasureWords); the layout itself is pure
// geometry, so one measurement serves any number of polygons.
#pragma once

#include "geometry/geometry.h"
#include "graphics/styled_text.h"

#include "diagrex_idl.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

enum class VerticalAlignment
{
    Top,
    Center,
    Bottom
};

// Nothing for the styles that do not fit text into a polygon.
std::optional<VerticalAlignment> PolygonAlignmentOf(ETextStyle style);

struct Word
{
    size_t position = 0;  // in the plain text
    size_t length = 0;    // 0 for a line break
    int width = 0;

    bool IsLineBreak() const { return length == 0; }
};

// The words and line breaks of a text, not yet measured.
std::vector<Word> SplitWords(std::wstring_view text);

struct MeasuredText
{
    StyledText text;
    std::vector<Word> words;
    int lineHeight = 0;
    int lineSpacing = 0;
    int spaceWidth = 0;
};

// A small value: an empty layout allocates nothing, and copies share their lines.
class TextLayout
{
public:
    // The words in one stretch of one row. A row of a concave polygon can have several.
    struct Line
    {
        Rect span;  // relative to the top left of the polygon's bounds
        std::wstring text;
        size_t position;  // of the first word in the plain text
    };

    // Finds the fewest rows that hold all words, and answers whether there are such. If not, the layout keeps the words
    // that do fit. A text that needs every row of two or more also answers false: fitted box sizes depend on that.
    bool Fit(const MeasuredText& measured, std::span<const Point> polygon, VerticalAlignment alignment);
    void Clear() { content.reset(); }

    std::span<const Line> Lines() const;
    const StyledText& Text() const;

private:
    struct Content;
    std::shared_ptr<const Content> content;
};
