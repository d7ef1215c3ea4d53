#include "graphics/text_layout.h"

#include "graphics/polygon_spans.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

struct TextLayout::Content
{
    StyledText text;
    std::vector<Line> lines;
};

namespace
{
// Consecutive rows, each one line high. A grid is all the rows that a polygon has room for; the alignments differ in
// the phase of their grids.
struct Rows
{
    int64_t top = 0;
    int64_t count = 0;
};

// How many rows too narrow for any word a search puts up with. A stored outline can have millions.
constexpr int64_t kMostIdleRows = 1000;

// The words from `first` up to `end` in one span.
struct Placement
{
    Rect span;
    size_t first;
    size_t end;
};

class LineBreaker
{
public:
    LineBreaker(const MeasuredText& measured, std::span<const Point> polygon, VerticalAlignment alignment)
        : measured(measured), words(measured.words), polygon(polygon), bounds(PointsBoundingRect(polygon)),
          alignment(alignment), step(int64_t{measured.lineHeight} + measured.lineSpacing)
    {}

    // Leaves the words that are shown in Placements, and answers whether the text fits.
    bool Run()
    {
        if (step < 1 || GridFor(1).count == 0)
            return false;
        return alignment == VerticalAlignment::Top ? FillFromTop() : SearchLineCount();
    }

    const std::vector<Placement>& Placements() const { return placements; }

private:
    // More rows never move the words of the rows above, so one pass tries every count.
    bool FillFromTop()
    {
        const Rows grid = GridFor(1);
        const std::optional<int64_t> used = Place(grid);
        return used && (*used < grid.count || grid.count == 1);
    }

    bool SearchLineCount()
    {
        // No count will do for a word that is wider than the polygon: go straight to the last ones.
        int64_t lines = 1;
        if (bounds.Width() < 1 || std::ranges::any_of(words, [&](const Word& word) { return IsTooWide(word); }))
            lines = std::max<int64_t>(1, std::min(GridFor(1).count, GridFor(2).count) - 1);

        while (!Place(RowsFor(lines)))
        {
            const Rows grid = GridFor(++lines);
            if (lines > std::min(grid.count, mostRows))
                return false;
            if (FirstRow(lines) + lines >= grid.count && GridFor(lines + 1).count <= lines)
            {
                Place(grid);
                return false;
            }
        }
        return true;
    }

    // The top of some row of the grid for a number of lines.
    int64_t Anchor(int64_t lines) const
    {
        const int64_t middle = Middle(bounds.top, bounds.bottom);
        switch (alignment)
        {
        case VerticalAlignment::Center:
            return lines % 2 != 0 ? middle - measured.lineHeight / 2 : middle + measured.lineSpacing / 2;
        case VerticalAlignment::Bottom: return bounds.bottom - step - 1;
        default: return int64_t{bounds.top} + measured.lineSpacing;
        }
    }

    Rows GridFor(int64_t lines) const
    {
        const int64_t anchor = Anchor(lines);
        const int64_t top = anchor < bounds.top ? anchor + step : bounds.top + (anchor - bounds.top) % step;
        const int64_t room = int64_t{bounds.bottom} - measured.lineHeight - top;
        return {top, room > 0 ? (room + step - 1) / step : 0};
    }

    int64_t FirstRow(int64_t lines) const
    {
        const int64_t rows = GridFor(lines).count;
        if (alignment == VerticalAlignment::Bottom)
            return rows - lines;
        return lines % 2 != 0 ? rows / 2 - lines / 2 : (rows - 1) / 2 - (lines - 1) / 2;
    }

    Rows RowsFor(int64_t lines) const { return {GridFor(lines).top + FirstRow(lines) * step, lines}; }

    const std::vector<Rect>& SpansAt(int64_t top)
    {
        const auto [row, isNew] = spansByTop.try_emplace(top);
        if (isNew)
            row->second = SpansInPolygon(polygon, Saturate(top), Saturate(top + measured.lineHeight));
        return row->second;
    }

    bool IsTooWide(const Word& word) const { return word.width > bounds.Width(); }

    // The index after the last word that the span takes. A line break is taken, and ends the span.
    size_t FitWords(size_t next, long width) const
    {
        for (int64_t used = 0; next < words.size() && used < width; ++next)
        {
            if (words[next].IsLineBreak())
                return next + 1;
            if (used + words[next].width > width)
                break;
            used += int64_t{words[next].width} + measured.spaceWidth;
        }
        return next;
    }

    // Pours the words into the rows. Answers how many rows that took, or nothing when the rows ran out. A line break at
    // the end of the text needs the row after it.
    std::optional<int64_t> Place(Rows rows)
    {
        placements.clear();
        size_t next = 0;
        for (int64_t row = 0; row < std::min(rows.count, mostRows); ++row)
        {
            if (bounds.Width() < 1 || (next < words.size() && IsTooWide(words[next])))
                break;
            for (const Rect& span : SpansAt(rows.top + row * step))
            {
                const size_t first = std::exchange(next, FitWords(next, span.Width()));
                if (next > first)
                    placements.push_back({span - bounds.TopLeft(), first, next});
                if (next > first && words[next - 1].IsLineBreak())
                    break;
                if (next == words.size())
                    return row + 1;
            }
        }
        return std::nullopt;
    }

    const MeasuredText& measured;
    const std::vector<Word>& words;
    std::span<const Point> polygon;
    Rect bounds;
    VerticalAlignment alignment;
    int64_t step;
    int64_t mostRows = std::ssize(words) + kMostIdleRows;
    std::unordered_map<int64_t, std::vector<Rect>> spansByTop;
    std::vector<Placement> placements;
};

std::wstring JoinWords(std::wstring_view text, std::span<const Word> words)
{
    std::wstring line;
    for (const Word& word : words)
    {
        if (!line.empty() && !word.IsLineBreak())
            line += L' ';
        line += text.substr(word.position, word.length);
    }
    return line;
}
}  // namespace

std::optional<VerticalAlignment> PolygonAlignmentOf(ETextStyle style)
{
    switch (style)
    {
    case tsFitPolyTop:
    case tsFitPolyBelow: return VerticalAlignment::Top;
    case tsFitPolyCenter: return VerticalAlignment::Center;
    case tsFitPolyBottom: return VerticalAlignment::Bottom;
    default: return std::nullopt;
    }
}

std::vector<Word> SplitWords(std::wstring_view text)
{
    std::vector<Word> words;
    for (size_t at = 0; (at = text.find_first_not_of(L" \t\r", at)) != text.npos;)
    {
        const size_t length = std::min(text.find_first_of(L" \t\r\n", at), text.size()) - at;
        words.push_back({at, length});
        at += std::max<size_t>(length, 1);
    }
    return words;
}

bool TextLayout::Fit(const MeasuredText& measured, std::span<const Point> polygon, VerticalAlignment alignment)
{
    Clear();
    const std::wstring& text = measured.text.GetPlainText();
    if (polygon.empty() || text.empty())
        return !polygon.empty();

    LineBreaker breaker(measured, polygon, alignment);
    const bool fits = breaker.Run();

    std::vector<Line> lines;
    lines.reserve(breaker.Placements().size());
    for (const auto& [span, first, end] : breaker.Placements())
    {
        const auto words = std::span(measured.words).subspan(first, end - first);
        if (!words.front().IsLineBreak())
            lines.push_back({span, JoinWords(text, words), words.front().position});
    }
    content = std::make_shared<const Content>(Content{measured.text, std::move(lines)});
    return fits;
}

std::span<const TextLayout::Line> TextLayout::Lines() const
{
    return content ? std::span(content->lines) : std::span<const Line>();
}

const StyledText& TextLayout::Text() const
{
    static const StyledText kNoText;
    return content ? content->text : kNoText;
}
