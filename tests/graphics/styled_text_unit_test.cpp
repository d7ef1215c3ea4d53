/*
 * Checks how markup is split into text and format codes, and which styles then apply to each
 * stretch of plain text. Two helpers turn the results into short strings, so that every case is a
 * pair of literals: Tokens shows the raw list with its balancing codes, and Runs shows the text
 * after the tags are taken out. The last test covers the switch that turns markup off.
 */
#include "graphics/styled_text.h"

#include <gtest/gtest.h>

namespace
{
// Tags are shown as their codes: "0x1" is bold on, x, bold off.
std::wstring Tokens(std::wstring_view markup)
{
    std::wstring shown;
    for (const Token& token : BuildTokenList(markup))
    {
        const auto* text = std::get_if<std::wstring>(&token);
        shown += text ? *text : std::to_wstring(static_cast<int>(std::get<FormatCode>(token)));
    }
    return shown;
}

// Each run with the letters of its styles.
std::wstring Runs(std::wstring_view markup, size_t from = 0, size_t count = std::wstring::npos)
{
    const StyledText text(markup, true);
    std::wstring shown;
    // The map counts from the start of the plain text, so a piece cut out at an offset must be
    // passed together with that offset.
    for (const auto& [piece, style] :
         text.GetFormatMap().Runs(std::wstring_view(text.GetPlainText()).substr(from, count), from))
        shown += L'[' + std::wstring(piece) + L':' + (style.bold ? L"b" : L"") + (style.italic ? L"i" : L"") +
                 (style.underline ? L"u" : L"") + (style.superscript ? L"^" : L"") + (style.subscript ? L"_" : L"") +
                 L']';
    return shown;
}
}  // namespace

TEST(StyledText, FindsTagsCollapsesBlanksAndBalancesCounts)
{
    // Missing opening codes are put in front and missing closing ones at the end, by count alone:
    // crossed tags stay as they are.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"", L""},
        {L"<b>a</b><i>b</i><u>c</u><sup>d</sup><sub>e</sub>", L"0a12b34c56d78e9"},
        {L"<B>x< b>y<b", L"<B>x< b>y<b"},
        {L"<<b>x", L"<0x1"},
        {L"x</b>", L"0x1"},
        {L"<b><i>x", L"02x13"},
        {L"</b></i>x", L"2013x"},
        {L"<b><b>x", L"00x11"},
        {L"<b><i>x</b></i>", L"02x13"},
        {L"\t a  b\r\nc\t", L" a b \nc "},
        {L"<b> x </b> y", L"0x 1y"},
        {L"<b>x</b> y", L"0x1 y"},
    };
    for (const auto& [markup, tokens] : cases)
        EXPECT_EQ(Tokens(markup), tokens) << markup;
}

TEST(StyledText, AStyleHoldsWhileItsTagCountsDiffer)
{
    EXPECT_EQ(Runs(L"a<b>b<i>c</b>d</i>e"), L"[a:][b:b][c:bi][d:i][e:]");
    // The counts are equal, so nothing is added. After the closing tag they differ by one, which
    // underlines b until the opening tag evens them out.
    EXPECT_EQ(Runs(L"a</u>b<u>c"), L"[a:][b:u][c:]");
    EXPECT_EQ(Runs(L"<b><b>a</b>b</b>c"), L"[a:b][b:b][c:]");
    EXPECT_EQ(Runs(L"x<sup>abc</sup><sub>def</sub>", 2, 3), L"[bc:^][d:_]");
    EXPECT_EQ(Runs(L"<b></b>"), L"");
}

TEST(StyledText, IsLeftAloneWhileTheSwitchIsOff)
{
    EXPECT_EQ(StyledText(L"<b>a  b", false).GetPlainText(), L"<b>a  b");
    EXPECT_EQ(StyledText(L"<b>a  b", true).GetPlainText(), L"a b");
}
