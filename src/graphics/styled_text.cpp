/*
 * Turns inline markup into plain text and a map of styles over its positions. The markup is
 * normalized, split into text and tag tokens, and balanced; plain text and FormatMap are then both
 * built from the same tokens, which is why their positions agree. Runs later cuts any piece of the
 * plain text into stretches of one style. With styling off, the text is kept as it is and the map
 * stays empty.
 */
#include "graphics/styled_text.h"

#include <algorithm>
#include <array>
#include <optional>

namespace
{
// In the order of FormatCode.
constexpr std::wstring_view kTags[] = {L"<b>",  L"</b>",  L"<i>",    L"</i>",  L"<u>",
                                       L"</u>", L"<sup>", L"</sup>", L"<sub>", L"</sub>"};
constexpr std::wstring_view kBlanks = L" \t\r";

// For each style, how many more opening tags than closing ones have been counted.
class TagBalance
{
public:
    static constexpr int kStyles = 5;

    void Count(FormatCode code)
    {
        const int number = static_cast<int>(code);
        // Each on and off pair shares an index: codes 6 and 7 both give 3. Since tags are counted,
        // nested ones hold: after <b><b>x</b> the surplus is 1 and the text stays bold.
        surplus[number / 2] += number % 2 == 0 ? 1 : -1;
    }

    ptrdiff_t Surplus(int style) const { return surplus[style]; }

    // A closing tag that comes first also switches its style on.
    RunStyle Style() const
    {
        // The order must be that of the fields of RunStyle and of the pairs in FormatCode.
        return {surplus[0] != 0, surplus[1] != 0, surplus[2] != 0, surplus[3] != 0, surplus[4] != 0};
    }

private:
    std::array<ptrdiff_t, kStyles> surplus{};
};

std::optional<FormatCode> TagAtStartOf(std::wstring_view text)
{
    const auto tag = std::ranges::find_if(kTags, [&](std::wstring_view tag) { return text.starts_with(tag); });
    return tag == std::end(kTags) ? std::nullopt : std::optional(static_cast<FormatCode>(tag - kTags));
}

// Blanks become one space, and vanish after a tag that stands alone.
std::wstring NormalizeMarkup(std::wstring_view text)
{
    std::wstring normalized;
    while (!text.empty())
    {
        const std::wstring_view word = text.substr(0, text.find_first_of(kBlanks));
        normalized += word;
        // In "a <b> c" the blank after "a" stays and the one after the tag goes, which gives "a
        // <b>c". In "<b>x c" the word is more than a tag, so its blank stays. A line feed is no
        // blank here and is kept.
        if (word.size() < text.size() && std::ranges::find(kTags, word) == std::end(kTags))
            normalized += L' ';
        text.remove_prefix(std::min(text.find_first_not_of(kBlanks, word.size()), text.size()));
    }
    return normalized;
}

TokenList Tokenize(std::wstring_view text)
{
    TokenList tokens;
    size_t start = 0;
    for (size_t at = text.find(L'<'); at != text.npos; at = text.find(L'<', at + 1))
    {
        const std::optional<FormatCode> code = TagAtStartOf(text.substr(at));
        // A '<' that begins no tag stays in the text, because `start` has not moved.
        if (!code)
            continue;
        if (start < at)
            tokens.emplace_back(std::wstring(text.substr(start, at - start)));
        tokens.emplace_back(*code);
        start = at + kTags[static_cast<int>(*code)].size();
    }
    if (start < text.size())
        tokens.emplace_back(std::wstring(text.substr(start)));
    return tokens;
}

void BalanceTags(TokenList& tokens)
{
    TagBalance balance;
    for (const Token& token : tokens)
        if (const auto* code = std::get_if<FormatCode>(&token))
            balance.Count(*code);

    // Missing closing tags go to the end and missing opening tags to the front. "x</b>" has a
    // surplus of -1, so it gets a <b> in front and x becomes bold.
    for (int style = 0; style < TagBalance::kStyles; ++style)
    {
        const ptrdiff_t surplus = balance.Surplus(style);
        if (surplus > 0)
            tokens.insert(tokens.end(), surplus, static_cast<FormatCode>(2 * style + 1));
        else
            tokens.insert(tokens.begin(), -surplus, static_cast<FormatCode>(2 * style));
    }
}
}  // namespace

TokenList BuildTokenList(std::wstring_view markup)
{
    TokenList tokens = Tokenize(NormalizeMarkup(markup));
    BalanceTags(tokens);
    return tokens;
}

std::wstring GetPlainText(const TokenList& tokens)
{
    std::wstring plain;
    for (const Token& token : tokens)
        if (const auto* text = std::get_if<std::wstring>(&token))
            plain += *text;
    return plain;
}

FormatMap::FormatMap(const TokenList& tokens)
{
    TagBalance balance;
    size_t position = 0;
    for (const Token& token : tokens)
    {
        if (const auto* text = std::get_if<std::wstring>(&token))
        {
            position += text->size();
            continue;
        }
        balance.Count(std::get<FormatCode>(token));
        // Tags with no text between them share one entry, which ends up with the style after the
        // last of them. This keeps the positions strictly rising, as the search in Runs needs.
        if (entries.empty() || entries.back().position != position)
            entries.push_back({position});
        entries.back().style = balance.Style();
    }
}

std::vector<TextRun> FormatMap::Runs(std::wstring_view piece, size_t position) const
{
    std::vector<TextRun> runs;
    // The first entry beyond the position; the one before it, if there is one, holds the style
    // that applies here.
    auto next = std::ranges::upper_bound(entries, position, {}, &Entry::position);
    while (!piece.empty())
    {
        const RunStyle style = next == entries.begin() ? RunStyle{} : std::prev(next)->style;
        // With entries at 1 and 3, a piece of 5 characters at position 0 is cut into 1, 2 and 2.
        // An entry beyond the end of the piece does no harm, as substr stops there.
        const std::wstring_view text = next == entries.end() ? piece : piece.substr(0, next++->position - position);
        runs.push_back({text, style});
        piece.remove_prefix(text.size());
        position += text.size();
    }
    return runs;
}

StyledText::StyledText(std::wstring_view text, bool enableStyledText) : styled(enableStyledText)
{
    if (!styled)
    {
        plainText = text;
        return;
    }
    const TokenList tokens = BuildTokenList(text);
    plainText = ::GetPlainText(tokens);
    formats = FormatMap(tokens);
}
