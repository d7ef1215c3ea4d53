/*
 * Checks how words are placed line by line into a polygon, and which horizontal spans of it a row
 * may use. Measured replaces real font metrics with fixed sizes, and LayOut turns the outcome of
 * Fit and its lines into one string, so positions can be checked by mental arithmetic. The span
 * tests call SpansInPolygon directly.
 */
#include "graphics/polygon_spans.h"
#include "graphics/text_layout.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace
{
using enum VerticalAlignment;

// A square with a notch from 40 to 60 that is open at the top and ends at 60, so rows above that
// have two separate spans.
const std::vector<Point> kU = {{0, 0}, {40, 0}, {40, 60}, {60, 60}, {60, 0}, {100, 0}, {100, 100}, {0, 100}};
const std::vector<Point> kDiamond = {{50, 0}, {100, 50}, {50, 100}, {0, 50}};

// Every character is 10 wide and every line 10 high.
MeasuredText Measured(std::wstring_view text, int spacing = 0)
{
    MeasuredText measured{StyledText(text, false), SplitWords(text), 10, spacing, 10};
    // SplitWords sees only text, so the widths must be filled in before Fit can use them.
    for (Word& word : measured.words)
        word.width = 10 * word.length;
    return measured;
}

// "text@left,top" for each line, after "fits:" or "full:".
std::wstring LayOut(const MeasuredText& text, std::span<const Point> polygon, VerticalAlignment alignment)
{
    TextLayout layout;
    std::wstring shown = layout.Fit(text, polygon, alignment) ? L"fits:" : L"full:";
    for (const TextLayout::Line& line : layout.Lines())
        shown += L' ' + line.text + L'@' + std::to_wstring(line.span.left) + L',' + std::to_wstring(line.span.top);
    return shown;
}
}  // namespace

TEST(TextLayout, PlacesTheFewestLinesInARectangle)
{
    const struct
    {
        const wchar_t* text;
        long height;
        VerticalAlignment alignment;
        const wchar_t* expected;
    } cases[] = {
        {L"aa  bb\tcc", 55, Top, L"fits: aa bb@0,0 cc@0,10"},
        {L"aa bb cc", 55, Bottom, L"fits: aa bb@0,34 cc@0,44"},
        {L"aa", 55, Center, L"fits: aa@0,22"},
        {L"aa bb cc", 55, Center, L"fits: aa bb@0,17 cc@0,27"},
        {L"aaaa bbbb cccc", 55, Center, L"fits: aaaa@0,12 bbbb@0,22 cccc@0,32"},
        {L"a\n\nb", 55, Top, L"fits: a@0,0 b@0,20"},
        {L"a\n", 55, Bottom, L"fits: a@0,34"},
        {L"", 55, Top, L"fits:"},
        {L"aa", 10, Top, L"full:"},
        {L"aa", 11, Top, L"fits: aa@0,0"},
        {L"aa bb cc", 11, Top, L"full: aa bb@0,0"},
        // Needing every row counts as not fitting, though all is shown.
        {L"aa bb cc", 21, Top, L"full: aa bb@0,0 cc@0,10"},
        {L"aa bb cc", 21, Bottom, L"full: aa bb@0,0 cc@0,10"},
        // A word that is too wide hides all later ones.
        {L"aa toowide bb", 55, Top, L"full: aa@0,0"},
        {L"aa toowide bb", 55, Center, L"full: aa@0,2"},
    };
    // Positions are relative to the polygon's top left corner, not to (300, 200). One unit of
    // height stays unused: two lines at the bottom of 55 start at 55 - 1 - 20 = 34. Centred they
    // start at (55 - 20) / 2, rounded down to 17. When a word is too wide, all five rows are
    // centred, which gives 2.
    for (const auto& [text, height, alignment, expected] : cases)
        EXPECT_EQ(LayOut(Measured(text), RectFromXYWH(300, 200, 50, height).Corners(), alignment), expected) << text;
}

TEST(TextLayout, LineSpacingMovesTheRowsApart)
{
    // The spacing also precedes the first row: 3, then 3 + 10 + 3 = 16.
    EXPECT_EQ(LayOut(Measured(L"aaaa bbbb", 3), Rect(0, 0, 50, 100).Corners(), Top), L"fits: aaaa@0,3 bbbb@0,16");
}

TEST(TextLayout, FollowsConvexAndConcaveOutlines)
{
    EXPECT_EQ(LayOut(Measured(L"aaa bbb ccc"), kU, Top), L"fits: aaa@0,0 bbb@60,0 ccc@0,10");
    // A line break ends the whole row, so the free right arm of the first row is skipped.
    EXPECT_EQ(LayOut(Measured(L"aaa\nbbb"), kU, Top), L"fits: aaa@0,0 bbb@0,10");
    // A row is as wide as its narrowest height: 20 at top 10, 40 at top 20 and 60 at top 30, so
    // each word waits for its row.
    EXPECT_EQ(LayOut(Measured(L"aaaa bbbbbb"), kDiamond, Top), L"fits: aaaa@30,20 bbbbbb@20,30");
}

TEST(TextLayout, SpansSurviveVerticesOnTheScanLine)
{
    // Only what is inside over the full height of the row counts: the diamond spans 10 to 90 at 40
    // and more at 50.
    EXPECT_EQ(SpansInPolygon(kDiamond, 40, 50), std::vector{Rect(10, 40, 90, 50)});
    EXPECT_EQ(SpansInPolygon(kDiamond, 0, 10), std::vector<Rect>{});
    EXPECT_EQ(SpansInPolygon(kU, 55, 65), (std::vector{Rect(0, 55, 40, 65), Rect(60, 55, 100, 65)}));
}

TEST(TextLayout, SpansAreTheSameWhereverThePolygonLies)
{
    // A strip one unit wide: its left edge is inside, its right edge is not.
    for (const long left : {-13L, 13L})
    {
        // Both signs are tried because integer division rounds towards zero, which could move
        // edges at negative coordinates by one.
        const auto strip = Rect(left, -40, left + 1, 40).Corners();
        EXPECT_EQ(SpansInPolygon(strip, -20, -10), std::vector{Rect(left, -20, left + 1, -10)}) << left;
    }
}

TEST(TextLayout, ForgetsThePreviousTextAndEndsOnDegenerateInput)
{
    const auto square = Rect(0, 0, 50, 50).Corners();
    TextLayout layout;
    ASSERT_TRUE(layout.Fit(Measured(L"a"), square, Top));
    // The same object is used again, so the line from the first Fit must be gone.
    EXPECT_TRUE(layout.Fit(Measured(L""), square, Top));
    EXPECT_TRUE(layout.Lines().empty());
    EXPECT_FALSE(layout.Fit(Measured(L"a"), {}, Top));

    MeasuredText flat = Measured(L"a");
    // With no line height the rows never advance, and a count of rows would divide by zero.
    flat.lineHeight = 0;
    EXPECT_EQ(LayOut(flat, square, Center), L"full:");
    // The strip is 5 wide at every height, too narrow for a character of 10. Trying rows one by
    // one would take over 200 million steps.
    const Point endlessSliver[] = {{0, 0}, {5, 0}, {100, INT_MAX}, {95, INT_MAX}};
    for (const VerticalAlignment alignment : {Top, Center, Bottom})
    {
        EXPECT_EQ(LayOut(Measured(L"toowide"), Rect(0, 0, 50, INT_MAX).Corners(), alignment), L"full:");
        EXPECT_EQ(LayOut(Measured(L"a"), endlessSliver, alignment), L"full:");
    }
}
