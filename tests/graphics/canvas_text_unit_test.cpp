/*
 * Checks how both engines lay out, draw and measure text, by the position and size of its ink.
 * Most tests compare one drawing with another, such as turned with upright or bold with plain,
 * because the glyphs depend on the installed fonts. InkOf runs styled text through the two steps a
 * caller needs, LayoutTextInPolygon and then DrawLayoutText, while the other tests call the
 * one-step methods of the canvas or a TextMeasurer. The last test records a Windows metafile and
 * plays it back.
 */
#include "drawing_fixture.h"
#include "graphics/text_measurer.h"

using namespace Tessel;

namespace
{
constexpr Rect kBox(20, 20, 180, 180);

// Fonts differ between machines, so sizes are only compared with each other.
class CanvasText : public EngineTest
{
protected:
    Rect InkOf(const StyledText& text, LineAlignment alignment = LineAlignment::Left)
    {
        return Ink([&](Canvas& canvas) {
            TextLayout layout;
            EXPECT_TRUE(
                canvas.LayoutTextInPolygon(layout, font.Get(), kBox.Corners(), text, VerticalAlignment::Center));
            canvas.DrawLayoutText(layout, font.Get(), kBlack, kBox.TopLeft(), alignment);
        });
    }
    Rect InkOf(std::wstring_view markup) { return InkOf(StyledText(markup, true)); }

    // Built anew on each call, so a test that replaces the font measures with the new one from
    // then on.
    TextMeasurer Measurer(const Mapping& mapping = {}) { return {*engine, nullptr, mapping, font}; }

    ComPtr<IFont> font = ArialFont(18);
};
FOR_BOTH_ENGINES(CanvasText);

// -1, 0 or 1 for each axis: the third of the box in which the ink lies.
Point ThirdOf(const Rect& ink) { return {ink.Center().x / 67 - 1, ink.Center().y / 67 - 1}; }
}  // namespace

TEST_P(CanvasText, TextStylesAlignInTheRectangle)
{
    const std::pair<ETextStyle, Point> styles[] = {{tsLeftML, {-1, -1}}, {tsCenterML, {0, -1}}, {tsRightML, {1, -1}},
                                                   {tsTop, {0, -1}},     {tsLeft, {-1, 0}},     {tsCenter, {0, 0}},
                                                   {tsRight, {1, 0}},    {tsBottom, {0, 1}}};
    for (const auto& [style, third] : styles)
    {
        const auto inkOf = [&](const wchar_t* text) {
            return Ink([&](Canvas& canvas) { canvas.DrawTextInRect(text, font.Get(), kBlack, style, kBox); });
        };
        // With thirds of 67 pixels, ink centred at x = 30 gives 30 / 67 - 1 = -1, at 100 it gives
        // 0 and at 150 it gives 1.
        EXPECT_EQ(ThirdOf(inkOf(L"H&H")), third) << style;
        // The four words are wider than the box, so a style that wraps needs a second line and
        // exceeds 30 pixels. The comparison relies on the wrapping styles standing before tsTop in
        // the enumeration.
        EXPECT_EQ(inkOf(L"HHH HHH HHH HHH").Height() > 30, style < tsTop) << style;
    }
}

TEST_P(CanvasText, TurnedTextIsLaidOutAsUprightTextIs)
{
    // Draws the same thing twice and turns the bounds of the upright ink to get the expected ones,
    // so no font metrics are needed. The box is centred on the pivot (100, 100) and therefore
    // turns onto itself.
    const auto expectTurned = [&](auto draw) {
        const Rect turned = Ink([&](Canvas& canvas) {
            const ScopedRotation rotation(canvas, {{100, 100}, 90});
            draw(canvas);
        });
        EXPECT_TRUE(IsNear(turned, RotateRectBounds(Ink(draw), {100, 100}, 90), 3));
    };

    for (const ETextStyle style : {tsLeftML, tsCenterML, tsRightML, tsTop, tsLeft, tsCenter, tsRight, tsBottom})
        for (const wchar_t* text : {L"HH", L"HHH HHH HHH HHH H"})
        {
            SCOPED_TRACE(style);
            expectTurned([&](Canvas& c) { c.DrawTextInRect(text, font.Get(), kBlack, style, kBox); });
        }
    // Mixed line breaks with an empty line between them must take the same room in both
    // directions.
    expectTurned([&](Canvas& c) { c.DrawTextInRect(L"H\r\n\nHH\nH", font.Get(), kBlack, tsCenterML, kBox); });
    expectTurned([&](Canvas& canvas) {
        TextLayout layout;
        const StyledText text(L"HH <b>HH</b> HHH <i>H</i>H", true);
        canvas.LayoutTextInPolygon(layout, font.Get(), kBox.Corners(), text, VerticalAlignment::Top);
        canvas.DrawLayoutText(layout, font.Get(), kBlack, kBox.TopLeft(), LineAlignment::Center);
    });
}

TEST_P(CanvasText, FormatFlagsCannotChangeTheText)
{
    std::wstring text(60, L'H');
    Draw([&](Canvas& c) {
        // Together these two flags let DrawText write its ellipsis into the caller's string. Sixty
        // letters are far too wide for the box, so the text would be cut.
        c.DrawTextInRect(text, font.Get(), kBlack, tsLeft | DT_END_ELLIPSIS | DT_MODIFYSTRING, kBox);
    });
    EXPECT_EQ(text, std::wstring(60, L'H'));
}

TEST_P(CanvasText, SingleLinesStandOnTheirPoint)
{
    Size size;
    const Rect centered = Ink([&](Canvas& c) { size = c.DrawTextCentered(L"HHHH", font.Get(), kBlack, {100, 100}); });
    EXPECT_NEAR(centered.Center().x, 100, 5);
    EXPECT_NEAR(centered.Center().y, 100, 3);
    EXPECT_NEAR(centered.Width(), size.cx, 12);

    // Upright text stands just above its point. Turned by 90 degrees about that point it lies just
    // to the right of it, and its width becomes its height.
    const Rect upright = Ink([&](Canvas& c) { c.DrawTextAt(L"HHHH", font.Get(), kBlack, {100, 100}, 0); });
    EXPECT_NEAR(upright.Center().x, 100, 5);
    EXPECT_NEAR(upright.bottom, 95, 5);
    const Rect turned = Ink([&](Canvas& c) { c.DrawTextAt(L"HHHH", font.Get(), kBlack, {100, 100}, 90); });
    EXPECT_NEAR(turned.left, 105, 5);
    EXPECT_NEAR(turned.Height(), upright.Width(), 3);
}

TEST_P(CanvasText, RunsAreDrawnInTheirOwnFonts)
{
    const Rect plain = InkOf(L"illl"), raised = InkOf(L"<sup>illl"), lowered = InkOf(L"<sub>illl");
    EXPECT_GT(InkOf(L"<b>illl").Width(), plain.Width());
    EXPECT_GT(InkOf(L"<i>l").Width(), InkOf(L"l").Width());
    if (IsGdi())  // Wine's GDI+ draws no underlines
    {
        // None of these letters reaches below the baseline, so the underline is what lowers the
        // bottom edge.
        EXPECT_GT(InkOf(L"<u>illl").bottom, plain.bottom);
    }
    EXPECT_LT(raised.Height(), plain.Height());
    EXPECT_LT(raised.top, lowered.top);
    // Empty bold runs split the line into pieces but must add no width between them.
    EXPECT_NEAR(InkOf(L"H <b></b>H<b></b>H<b></b> H").Width(), InkOf(L"H HH H").Width(), 2);
}

TEST_P(CanvasText, OnlyStyledLinesCanBeLeftAligned)
{
    EXPECT_EQ(ThirdOf(InkOf({L"HH", true}, LineAlignment::Left)), Point(-1, 0));
    EXPECT_EQ(ThirdOf(InkOf({L"HH", true}, LineAlignment::Center)), Point(0, 0));
    // Without markup the requested left alignment has no effect and the line stays centred.
    EXPECT_EQ(ThirdOf(InkOf({L"HH", false}, LineAlignment::Left)), Point(0, 0));
}

TEST_P(CanvasText, MeasuresInDocumentUnitsWithTheGivenFont)
{
    const Size size = Measurer().MeasureStringSize(L"Some words");
    EXPECT_EQ(Measurer().MeasureStringSize(L""), Size());
    // Zoom and origin must not show in the result, which stays in document units.
    EXPECT_NEAR(Measurer({uPixel, 300, {50, 50}}).MeasureStringSize(L"Some words").cx, size.cx, size.cx / 10);
    EXPECT_NEAR(Measurer().MeasureTextInRect(L"Some words", tsLeftML).cx, size.cx, 2);
    font = ArialFont(36);
    EXPECT_NEAR(Measurer().MeasureStringSize(L"Some words").cx, 2 * size.cx, size.cx / 5);
}

TEST_P(CanvasText, ItemBoundsFollowTheHeightOfTheText)
{
    const long line = Measurer().MeasureStringSize(L"H").cy;
    const auto boundsFor = [&](ETextStyle style) {
        return Measurer().GetItemTextBounds(L"HHHHHH HHHHHH", style, kBox, -2);
    };
    for (const ETextStyle style : {tsCenter, tsBottom, tsTop})
        EXPECT_NEAR(boundsFor(style).Height(), line + 2 * 5, 2) << style;
    // These styles wrap, so the text breaks at its space into two lines; the styles above keep it
    // on one.
    for (const ETextStyle style : {tsLeftML, tsBelow, tsFitPolyTop})
        EXPECT_NEAR(boundsFor(style).Height(), 2 * line + 2 * 5, 5) << style;
    EXPECT_EQ(boundsFor(tsCenter).TopLeft(), kBox.TopLeft());
}

TEST(WindowsMetafileText, IsCentredWithoutShiftingLaterText)
{
    const HDC recorder = CreateMetaFileW(nullptr);
    StartEngine(geClassic)
        ->CreateCanvasOnDCForRect(recorder, kBox, CanvasKind::Offscreen)
        ->DrawTextInRect(L"HHHH", nullptr, kRed, tsLeftML, kBox);
    // Recorded after the canvas is gone. If centred alignment were still in force, this black text
    // would have its middle at 100 instead of its left edge.
    TextOutW(recorder, 100, 10, L"HHHH", 4);
    const UniqueHandle<HMETAFILE, DeleteMetaFile> metafile(CloseMetaFile(recorder));

    const Pixels pixels({200, 200}, [&](HDC dc) { PlayMetaFile(dc, metafile); });
    EXPECT_NEAR(pixels.BoundsOf(kRed).Center().x, 100, 2);
    EXPECT_NEAR(pixels.BoundsOf(kBlack).left, 100, 2);
}
