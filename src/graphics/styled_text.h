// Text with inline markup: <b>, <i>, <u>, <sup>, <sub> and their closing tags, in lower case and without escapes.
// Everything else is plain text.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Even codes switch a style on, the following odd ones switch it off.
enum class FormatCode
{
    BoldOn,
    BoldOff,
    ItalicOn,
    ItalicOff,
    UnderlineOn,
    UnderlineOff,
    SuperscriptOn,
    SuperscriptOff,
    SubscriptOn,
    SubscriptOff
};

using Token = std::variant<std::wstring, FormatCode>;
using TokenList = std::vector<Token>;

// Collapses blanks, splits the text into runs and tags, and adds the tags that make their counts balance.
TokenList BuildTokenList(std::wstring_view markup);
std::wstring GetPlainText(const TokenList& tokens);

struct RunStyle
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool superscript = false;
    bool subscript = false;

    bool IsPlain() const { return *this == RunStyle{}; }
    bool IsScript() const { return superscript || subscript; }
    bool operator==(const RunStyle&) const = default;
};

struct TextRun
{
    std::wstring_view text;
    RunStyle style;
};

// The style from each position of the plain text at which tags stand.
class FormatMap
{
public:
    FormatMap() = default;
    explicit FormatMap(const TokenList& tokens);

    // Cuts `piece`, which stands at `position` of the plain text, wherever tags stand.
    std::vector<TextRun> Runs(std::wstring_view piece, size_t position) const;

private:
    struct Entry
    {
        size_t position;
        RunStyle style;
    };

    std::vector<Entry> entries;
};

// The text of a box, a caption or a cell as it is shown. Its holder makes it anew when the text or the switch changes.
class StyledText
{
public:
    StyledText() = default;
    StyledText(std::wstring_view text, bool enableStyledText);

    bool IsStyledText() const { return styled; }
    const std::wstring& GetPlainText() const { return plainText; }
    const FormatMap& GetFormatMap() const { return formats; }

private:
    std::wstring plainText;
    FormatMap formats;
    bool styled = false;
};
