/*
 * Draws boxes through the control and checks the pixels that come out. Most tests set a property,
 * call Render() and look at a single pixel, at the count or bounds of one colour, or at the
 * difference between two renderings. A Pixels value is a snapshot, so a reference has to be taken
 * before the property under test changes. The shared colours tell the parts apart: kFill is the
 * body, kInk the frame, kShade the shadow and kPaper the empty page, while red and blue mark what
 * a test adds itself.
 */
#include "nodes/boxes.h"

namespace
{
// 200 wide and 100 high with its centre at (200, 150). Most of the expected coordinates below are
// worked out from these numbers.
constexpr Rect kBounds(100, 100, 300, 200);
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

class BoxDrawing : public BoxTest
{
protected:
    // Where the text of a box shows.
    Rect TextArea(const ComPtr<IBoxItem>& box, const wchar_t* text = L"Text")
    {
        // Rendering first without text leaves the text as the only difference between the two
        // pictures, so the result is the rectangle around its ink. The box keeps the new text
        // afterwards.
        box->put_Text(nullptr);
        const Pixels without = Render();
        box->put_Text(Bstr(text));
        return Render().DifferenceFrom(without);
    }

    void PaintRedOnCustomDraw()
    {
        // The handler fills the whole 640 by 480 page and ignores the box. Where red shows is
        // therefore decided by the clipping that the control has set on the DC, and that is what
        // the tests measure.
        events->On(evCustomDraw, [](const Event& event) {
            const Rect everything(0, 0, 640, 480);
            FillRect(event.DC(0), &everything, GdiObject<HBRUSH>(CreateSolidBrush(kRed)));
        });
    }
};

TEST_F(BoxDrawing, FillGradientPictureAndShadowAllKeepToTheOutline)
{
    diagram->put_DefaultShape(Shape(L"Terminator").Get());
    diagram->put_ShowShadows(VARIANT_TRUE);
    for (const EBoxStyle style : {bsRect, bsEllipse, bsRoundRect, bsRhombus, bsPolygon, bsDelay, bsContainer, bsShape})
    {
        SCOPED_TRACE(style);
        const auto box = StyledBox(style, kBounds);
        // Moves the shadow to x 350 to 550, clear of the box at 100 to 300, so that fill and shade
        // can be counted separately. The vertical offset stays at its default of 3.
        box->put_ShadowOffsetX(250);
        const Pixels plain = Render();
        const double area = plain.Count(kFill);
        // The frame covers the edge of the body, so the fill starts about a pixel inside the
        // bounds.
        EXPECT_TRUE(IsNear(plain.BoundsOf(kFill), kBounds.Inflated(-1), 3));
        // No frame is drawn over the shadow, so it shows more pixels than the fill. For the
        // rectangle that is up to about its perimeter, 2 * (200 + 100) = 600.
        EXPECT_NEAR(plain.Count(kShade), area, 700);
        EXPECT_TRUE(IsNear(plain.BoundsOf(kShade), kBounds + Point(250, 3), 1));

        box->put_FillStyle(fsGradientH);
        box->put_FillColor2(kBlue);
        const Pixels gradient = Render();
        // The points lie 5% in from either end. Green falls from the 200 of kFill to about 0.95 *
        // 200 = 190 at the left one, and blue has risen to about 0.95 * 255 = 242 at the right
        // one.
        EXPECT_GT(GetGValue(gradient.At({110, 150})), 170);
        EXPECT_GT(GetBValue(gradient.At({290, 150})), 220);
        // A gradient that spilled over the outline would eat into the paper.
        EXPECT_NEAR(gradient.Count(kPaper), plain.Count(kPaper), 300);

        box->put_Picture(PlainPicture({8, 8}, kRed).Get());
        // The picture has only 64 pixels of its own, so a red count near the fill's area means
        // that it covers the body and stops at the outline.
        EXPECT_NEAR(Render().Count(kRed), area, 500);
        EXPECT_EQ(LeakedGdiObjects([&] { Render(); }), 0);
        // The counts cover the whole page, so the box has to go before the next style is drawn.
        diagram->DeleteItem(box.Get());
    }
}

TEST_F(BoxDrawing, ABoxThatLacksItsContentsSaysSo)
{
    for (const EBoxStyle style : {bsLibShape, bsAxControl, bsWindow})
    {
        const auto box = StyledBox(style, kBounds);
        const Pixels pixels = Render();
        // More than 100 of the 20000 pixels within the bounds must be something other than paper,
        // so the box doesn't simply vanish. It must not pass for a filled box either, hence the
        // check for kFill.
        EXPECT_LT(pixels.Count(kPaper, kBounds), kBounds.Width() * kBounds.Height() - 100) << style;
        EXPECT_EQ(pixels.Count(kFill), 0) << style;
        diagram->DeleteItem(box.Get());
    }
}

TEST_F(BoxDrawing, AHostingBoxShowsItsShapeOnlyWhenAskedTo)
{
    const auto box = StyledBox(bsAxControl, kBounds);
    box->put_shape(Shape(L"Ellipse").Get());
    // The point is 2 pixels in from the corner. It belongs to the box while the whole rectangle
    // counts, but not to the ellipse: 0.98 squared plus 0.96 squared is about 1.88, well over 1.
    EXPECT_TRUE(Hits({102, 102}));

    diagram->put_DrawAxBoxShapes(VARIANT_TRUE);
    // Giving a hosting box a shape must not turn it into a box of style bsShape.
    EXPECT_EQ(Get(box, &IBoxItem::get_Style), bsAxControl);
    EXPECT_EQ(Render().At({200, 190}), kFill);
    EXPECT_FALSE(Hits({102, 102}));
}

TEST_F(BoxDrawing, DecorationsHaveTheFrameColourUnlessTheyHaveTheirOwn)
{
    const auto box = ShapedBox(Shape(L"Procedure"), kBounds);
    EXPECT_EQ(Render().At({130, 150}), kInk);
    // The colour is for the lines inside the shape only. The left side of the frame, at x = 100,
    // keeps kInk.
    box->put_DecorationColor(kRed);
    EXPECT_EQ(Render().At({130, 150}), kRed);
    EXPECT_EQ(Render().At({100, 150}), kInk);
}

TEST_F(BoxDrawing, FilledDecorationsFadeWithTheBodyWhenTheHostAsks)
{
    // A red square in the middle of the shape, and a line down its left side.
    const auto shape = CreateObject<IShapeTemplate>(CLSID_ShapeTemplate);
    // Shape coordinates are percentages of the box. These four points form the outline because
    // they come before StartFilledDecoration; the points between that call and EndFilledDecoration
    // belong to the decoration.
    for (const auto& [x, y] : {std::pair<short, short>{0, 0}, {100, 0}, {100, 100}, {0, 100}})
        shape->AddOutlineStraight(x, y);
    shape->StartFilledDecoration(kRed);
    // The first point is repeated to close the figure. On a box of 200 by 100 it covers x 180 to
    // 220 and y 125 to 175.
    for (const auto& [x, y] : {std::pair<short, short>{40, 25}, {60, 25}, {60, 75}, {40, 75}, {40, 25}})
        shape->AddOutlineStraight(x, y);
    shape->EndFilledDecoration();
    shape->AddDecorationLine(10, 0, 10, 100);
    // The definition has to be completed before a box uses the shape.
    ASSERT_EQ(shape->CompleteDefinition(Bstr(L"Marked")), S_OK);
    const auto box = ShapedBox(shape, kBounds);
    // The line at 10%, x = 120, becomes wide enough for the sampled pixel to lie well inside it,
    // where smoothed edges cannot change its colour.
    box->put_PenWidth(5);
    // The body is sampled at 25% of the width, between the line and the square, and the decoration
    // at the centre of the square.
    constexpr Point kBody{150, 150}, kDecoration{200, 150}, kLine{120, 150};

    // By hand, at alpha 102 (0.4): the body is kFill over white, (153, 233, 153); red over that is (194, 140, 92). GDI
    // has no alpha: it paints every alpha but 0 opaque and leaves out what has 0.
    constexpr COLORREF kFaintBody = RGB(153, 233, 153), kFaintRed = RGB(194, 140, 92);
    const struct
    {
        EGraphicsEngine engine;
        short alpha;
        // When set, the filled decoration takes the alpha of the body. Red at 0.4 over the faint
        // body gives 0.4 * 255 + 0.6 * 153 = 194 for the red part and 0.6 * 233 = 140 for the
        // green. When clear, the decoration stays opaque, even over a body that is left out.
        VARIANT_BOOL transparent;
        COLORREF body, decoration;
    } cases[] = {
        {geGdiPlus, 102, VARIANT_FALSE, kFaintBody, kRed}, {geGdiPlus, 102, VARIANT_TRUE, kFaintBody, kFaintRed},
        {geGdiPlus, 255, VARIANT_TRUE, kFill, kRed},       {geGdiPlus, 0, VARIANT_TRUE, kPaper, kPaper},
        {geClassic, 102, VARIANT_FALSE, kFill, kRed},      {geClassic, 102, VARIANT_TRUE, kFill, kRed},
        {geClassic, 0, VARIANT_FALSE, kPaper, kRed},       {geClassic, 0, VARIANT_TRUE, kPaper, kPaper},
    };
    for (const auto& [engine, alpha, transparent, body, decoration] : cases)
    {
        SCOPED_TRACE(testing::Message() << engine << ", alpha " << alpha << ", flag " << transparent);
        // Engine, alpha and flag all outlast a pass of the loop, so each case sets all three.
        UseEngine(engine);
        box->put_FillColorAlpha(alpha);
        ASSERT_EQ(diagram->put_RenderFlags(fTransparentBoxDecorations, transparent), S_OK);
        const Pixels pixels = Render();
        EXPECT_TRUE(IsNearColor(pixels.At(kBody), body));
        EXPECT_TRUE(IsNearColor(pixels.At(kDecoration), decoration));
        // Decoration lines don't fade: the line is pure ink in each case, even where body and
        // square are gone.
        EXPECT_EQ(pixels.At(kLine), kInk);
    }
}

TEST_F(BoxDrawing, TheShadowOfARotatedShapeFallsTheSameWay)
{
    diagram->put_ShowShadows(VARIANT_TRUE);
    const auto box = ShapedBox(Shape(L"Rectangle"), kBounds);
    box->put_RotationAngle(90);
    box->put_ShadowOffsetX(200);
    box->put_ShadowOffsetY(0);
    // Turned by 90 degrees about (200, 150), the box covers x 150 to 250 and y 50 to 250, and the
    // shadow lies 200 to the right of that. If the offset turned with the box, the shadow would
    // fall below or above it instead.
    EXPECT_TRUE(IsNear(Render().BoundsOf(kShade), {350, 50, 451, 251}));
}

TEST_F(BoxDrawing, TheHostDrawsWhatTheCustomDrawModeLeavesToIt)
{
    diagram->put_ShowShadows(VARIANT_TRUE);
    const auto box = StyledBox(bsEllipse, kBounds);
    box->put_ShadowOffsetX(250);
    box->put_Text(Bstr(L"Text"));
    // Taken before the handler is installed, as the reference for the area of the ellipse.
    const double area = Render().Count(kShade);
    PaintRedOnCustomDraw();

    box->put_CustomDraw(cdAdditional);
    // In this mode the DC is clipped to the outline, so the red covers the body but neither the
    // shadow nor the page around it.
    EXPECT_TRUE(IsNear(Render().BoundsOf(kRed), kBounds, 2));
    EXPECT_NEAR(Render().Count(kRed), area, 800);

    box->put_CustomDraw(cdShadowOnly);
    // Now the red is confined to the shadow, 250 to the right and 3 down, and the control still
    // fills the body itself.
    EXPECT_TRUE(IsNear(Render().BoundsOf(kRed), kBounds + Point(250, 3), 2));
    EXPECT_EQ(Render().At({200, 190}), kFill);

    box->put_CustomDraw(cdFull);
    // Empties the record of events but keeps the handler, as the red page in the next check shows.
    // It has to come before that rendering so that the count covers one rendering only.
    events->Clear();
    // In full mode nothing clips the handler, so it reaches all 640 * 480 pixels.
    EXPECT_EQ(Render().Count(kRed), 640 * 480);
    EXPECT_EQ(events->Count(evCustomDraw), 2);

    box->put_Transparent(VARIANT_TRUE);
    // The handler is still installed, yet a transparent box lets none of its red onto the page.
    EXPECT_EQ(Render().Count(kPaper), 640 * 480);
}

TEST_F(BoxDrawing, ASinkMayDeleteTheBoxItIsDrawing)
{
    const auto box = ShapedBox(Shape(L"Cloud"), kBounds);
    box->put_Text(Bstr(L"Text"));
    box->put_Expandable(VARIANT_TRUE);
    box->put_CustomDraw(cdAdditional);
    // The item leaves the diagram in the middle of its own drawing. The variable box still holds a
    // reference, so the object itself outlives the call.
    events->On(evCustomDraw, [&](const Event&) { diagram->DeleteItem(box.Get()); });
    // The first rendering runs the handler and has to get through it; the second finds an empty
    // diagram.
    Render();
    EXPECT_EQ(Render().Count(kPaper), 640 * 480);
}

TEST_F(BoxDrawing, TextGoesWhereTheStyleAndTheShapeSay)
{
    const auto box = StyledBox(bsRect, kBounds);
    EXPECT_TRUE(IsNear(TextArea(box).Center(), {200, 150}, 3));
    box->put_TextStyle(tsRightML);
    // The margins are 4 from the right side at 300 and 6 from the top at 100.
    EXPECT_TRUE(IsNear(TextArea(box).TopRight(), {296, 106}, 3));
    box->put_TextStyle(tsBelow);
    EXPECT_NEAR(TextArea(box).top, 210, 3);

    box->put_shape(Shape(L"BpmnStartTimer").Get());
    box->put_TextStyle(tsCenter);
    // This shape puts its text 20 below its bottom side, 70 below the centre of the box.
    EXPECT_TRUE(IsNear(TextArea(box).Center(), {200, 220}, 3));
    box->put_RotationAngle(90);
    // A quarter turn clockwise takes the offset (0, 70) from the centre to (-70, 0), so the text
    // moves to (200 - 70, 150). Without RotateText only its place turns and the letters stay
    // level, hence wider than high.
    EXPECT_TRUE(IsNear(TextArea(box).Center(), {130, 150}, 3));
    EXPECT_GT(TextArea(box).Width(), TextArea(box).Height());
    box->put_RotateText(VARIANT_TRUE);
    for (const EGraphicsEngine engine : {geClassic, geGdiPlus})
    {
        UseEngine(engine);
        EXPECT_TRUE(IsNear(TextArea(box).Center(), {130, 150}, 3));
        // With RotateText the line itself runs vertically, so the height exceeds the width.
        EXPECT_LT(TextArea(box).Width(), TextArea(box).Height());
    }
}

// A font reaches the device with its height in screen pixels taken as a length in the measure unit. So a size times the
// units in a pixel (3/4 in points, 300/96 in document units) shows as the size does in pixels, and MeasureString
// agrees.
TEST_F(BoxDrawing, AFontShowsItsPixelHeightInTheMeasureUnit)
{
    // The size in a FONTDESC is a CY, which counts ten-thousandths: 48 points are stored as
    // 480000. The name is declared as a pointer to writable text, hence the cast.
    const auto font = [](double points) {
        FONTDESC description{
            sizeof description, const_cast<wchar_t*>(L"Arial"), {.int64 = std::llround(points * 10000)}};
        ComPtr<IFontDisp> made;
        ThrowIfFailed(OleCreateFontIndirect(&description, IID_IFontDisp, &made));
        return made;
    };
    // How tall an H shows, and how tall MeasureString finds its line, both in pixels.
    const auto heights = [&](EUnit unit, double unitsPerPixel, double points) {
        // Called once for each unit, so the box of the previous call has to go before the unit
        // changes.
        diagram->ClearAll();
        diagram->put_MeasureUnit(unit);
        // The box covers 600 by 400 pixels in any unit, for instance 450 by 300 in points, so
        // there is equal room for the letter.
        const auto box = Box(0, 0, std::lround(600 * unitsPerPixel), std::lround(400 * unitsPerPixel));
        box->put_Font(font(points).Get());
        Size line;
        diagram->MeasureString(Bstr(L"H"), font(points).Get(), &line.cx, &line.cy);
        // TextArea counts pixels already, whereas MeasureString answers in the measure unit and
        // has to be converted.
        return std::pair(static_cast<double>(TextArea(box, L"H").Height()), line.cy / unitsPerPixel);
    };
    const std::pair<EUnit, double> units[] = {{uPoint, 0.75}, {uDocument, 3.125}};
    for (const EGraphicsEngine engine : {geClassic, geGdiPlus})
    {
        UseEngine(engine);
        // The pixel unit is the reference, measured anew for each engine because the two need not
        // draw a font alike.
        const auto [inked, line] = heights(uPixel, 1, 48);
        for (const auto& [unit, unitsPerPixel] : units)
        {
            SCOPED_TRACE(testing::Message() << "engine " << engine << ", unit " << unit);
            // The same nominal size shows larger in points, by 1 / 0.75 = 1.33, and smaller in
            // document units, by 1 / 3.125 = 0.32.
            const auto [nominal, nominalLine] = heights(unit, unitsPerPixel, 48);
            EXPECT_NEAR(nominal, inked / unitsPerPixel, 1.5);
            EXPECT_NEAR(nominalLine, line / unitsPerPixel, 2.5);
            // Scaling the size by the units in a pixel, to 36 in points or 150 in document units,
            // brings back the height seen in pixels.
            const auto [given, givenLine] = heights(unit, unitsPerPixel, 48 * unitsPerPixel);
            EXPECT_NEAR(given, inked, 1.5);
            EXPECT_NEAR(givenLine, line, 2.5);
        }
    }
}

// A negative style reaches DrawText as its flags.
TEST_F(BoxDrawing, AStyleWithEveryKindOfEllipsisDoesNotEndTheHost)
{
    for (long width = 10; width < 30; ++width)
    {
        const auto narrow = StyledBox(bsRect, {100, 100, 100 + width, 170});
        narrow->put_Text(Bstr(L"<Start>"));
        // The bits include the three ellipsis flags of DrawText and DT_MODIFYSTRING, which lets it
        // write the shortened text back, up to four characters past the end of the string. The
        // buffer it gets must have room for that.
        narrow->put_TextStyle(static_cast<ETextStyle>(0xFFFFF210));
    }
    // Getting this far is the main point; the count only shows that the boxes were drawn at all.
    EXPECT_GT(Render().Count(kFill), 0);
}

TEST_F(BoxDrawing, TheTextOfAContainerStaysClearOfItsItems)
{
    const auto container = Box(100, 100, 60, 24);
    Box(0, 0, 200, 50)->PutInContainer(container.Get());
    // The container was 60 by 24 before the item came, and its caption keeps that height: 100 + 24
    // / 2 = 112. The x lies beyond the old right side at 160 because the container has grown
    // around the item, which is 200 wide.
    EXPECT_TRUE(IsNear(TextArea(container).Center(), {214, 112}, 3));
    container->put_LayoutStyle(lsHorizontalTop);
    // With the caption to the left of the items, its old width counts instead: 100 + 60 / 2 = 130.
    EXPECT_TRUE(IsNear(TextArea(container).Center(), {130, 112}, 3));
}

TEST_F(BoxDrawing, FittedTextStaysInsideThePolygonAsTheBoxChanges)
{
    const auto box = StyledBox(bsPolygon, kBounds);
    // Pairs of x and y in percent of the box. The polygon covers its right half, x 200 to 300.
    BYTE rightHalf[] = {50, 0, 100, 0, 100, 100, 50, 100};
    box->SetPolyShape(4, rightHalf);
    const std::pair<ETextStyle, long> cases[] = {
        {tsFitPolyTop, 108}, {tsFitPolyCenter, 150}, {tsFitPolyBottom, 192}, {tsFitPolyBelow, 215}};
    for (const auto& [style, y] : cases)
    {
        box->put_TextStyle(style);
        // Text inside the polygon is centred on it, at x = 250. Text below goes by the whole box,
        // at x = 200.
        EXPECT_TRUE(IsNear(TextArea(box).Center(), {style == tsFitPolyBelow ? 200 : 250, y}, 12)) << style;
    }

    box->put_TextStyle(tsFitPolyTop);
    box->put_Text(Bstr(L"Several words that need a few lines"));
    box->put_Transparent(VARIANT_TRUE);
    // A blank page to compare with. The box is transparent by now, so whatever differs from it is
    // text.
    const Pixels paper({640, 480}, [](HDC) {});
    EXPECT_GT(Render().DifferenceFrom(paper).Height(), 30);
    // The polygon now spans x 300 to 600 instead of 200 to 300. The text must be broken into lines
    // anew, and at three times the width it fits on one.
    box->SetRect(0, 100, 600, 200);
    EXPECT_LT(Render().DifferenceFrom(paper).Height(), 20);
    EXPECT_GE(Render().DifferenceFrom(paper).left, 300);
}

TEST_F(BoxDrawing, OnlyFittedTextRendersItsTags)
{
    const auto box = ShapedBox(Shape(L"Rectangle"), kBounds);
    box->put_EnableStyledText(VARIANT_TRUE);
    const long plainWidth = TextArea(box).Width();
    // In an ordinary text style the tags show as typed and widen the text, although PlainText
    // already leaves them out. In a fitted style they turn into bold type, which is about as wide
    // as the plain word.
    EXPECT_GT(TextArea(box, L"<b>Text</b>").Width(), plainWidth + 20);
    EXPECT_EQ(Get(box, &IBoxItem::get_PlainText), L"Text");
    box->put_TextStyle(tsFitPolyCenter);
    EXPECT_NEAR(TextArea(box, L"<b>Text</b>").Width(), plainWidth, 6);
}

TEST_F(BoxDrawing, TheFrameIsDrawnOverThePictureInAReducedView)
{
    const auto box = StyledBox(bsRect, kBounds);
    box->put_PenWidth(8);
    box->put_Picture(PlainPicture({8, 8}, kRed).Get());
    // A frame 8 wide reaches 4 inwards, to x = 104. At full size the picture covers that part; at
    // half size the same spot, now (51, 75), must show the frame.
    EXPECT_EQ(Render().At({102, 150}), kRed);
    diagram->put_ZoomFactor(50);
    EXPECT_EQ(Render().At({51, 75}), kInk);
}

TEST_F(BoxDrawing, MovingABoxRepaintsWhatItDrawsOutsideItsBounds)
{
    const auto labelled = ShapedBox(Shape(L"BpmnEndError"), {100, 100, 200, 200}), icon = Box(400, 100, 30, 30);
    icon->put_TextStyle(tsBelow);
    icon->put_Expandable(VARIANT_TRUE);
    for (const auto& box : {labelled, icon})
        box->put_Text(Bstr(L"A rather long label"));
    // Starts just under the icon, whose bottom is at 130, so that only its label can show there.
    const Rect belowIcon(330, 131, 500, 270);
    // The final check would pass for nothing if no label had been drawn here to begin with.
    ASSERT_LT(Screenshot().Count(kPaper, belowIcon), belowIcon.Width() * belowIcon.Height()) << "the label shows";
    labelled->MoveTo(100, 300);
    icon->MoveTo(400, 300);
    const Rect upperHalf(10, 10, 600, 270);
    EXPECT_EQ(Screenshot().Count(kPaper, upperHalf), upperHalf.Width() * upperHalf.Height());
}

TEST_F(BoxDrawing, TheRotationHandleLeavesNoTrailAtAnyAngle)
{
    const auto box = ShapedBox(Shape(L"Rectangle"), {100, 100, 130, 130});
    diagram->AddToSelection(box.Get());
    for (const float angle : {0.0f, 45.0f, 90.0f, 200.0f})
    {
        box->put_RotationAngle(angle);
        // The previous pass left the box at y = 350.
        box->MoveTo(100, 100);
        // Repaints the whole window, so that the picture taken before the move is complete.
        InvalidateRect(InputWindow(), nullptr, FALSE);
        const Rect upperHalf(10, 10, 600, 270), aroundBox(88, 88, 143, 143);
        const Pixels before = Screenshot();
        // The difference counts the paper outside the area around the box. If it is less than that
        // whole region, something shows out there, and that is the rotation handle.
        ASSERT_LT(before.Count(kPaper, upperHalf) - before.Count(kPaper, aroundBox),
                  upperHalf.Width() * upperHalf.Height() - aroundBox.Width() * aroundBox.Height())
            << "the rotation handle shows beyond the box at " << angle;
        box->MoveTo(100, 350);
        EXPECT_EQ(Screenshot().Count(kPaper, upperHalf), upperHalf.Width() * upperHalf.Height()) << angle;
    }
}

// One pixel wide at every zoom, mostly on and a little off, and turned with its box.
TEST_F(BoxDrawing, ADashedFrameShowsOnEveryEngineAtEveryZoomAndAngle)
{
    diagram->put_ActiveMnpColor(kRed);
    const auto box = ShapedBox(Shape(L"Rectangle"), kBounds);
    box->put_SelStyle(sstDashFrame);
    box->put_MnpHandlesMask(0);  // no rotation handle
    diagram->AddToSelection(box.Get());
    // Counts tinted pixels as well as pure red ones, since smoothing mixes the line with what lies
    // under it.
    const auto reddish = [](const Pixels& pixels, const Rect& area) {
        int count = 0;
        for (long y = area.top; y < area.bottom; ++y)
            for (long x = area.left; x < area.right; ++x)
            {
                const COLORREF color = pixels.At({x, y});
                count += GetRValue(color) > GetGValue(color) + 60 && GetRValue(color) > GetBValue(color) + 60;
            }
        return count;
    };
    for (const EGraphicsEngine engine : {geClassic, geGdiPlus})
        for (const short zoom : {100, 200})
            for (const float angle : {0.0f, 30.0f})
            {
                SCOPED_TRACE(testing::Message() << engine << ", " << zoom << ", " << angle);
                UseEngine(engine);
                diagram->put_ZoomFactor(zoom);
                box->put_RotationAngle(angle);
                const Pixels pixels = Render();
                const double outline = 600 * zoom / 100.0;
                // The perimeter is 2 * (200 + 100) = 600 at full size and twice that at zoom 200.
                // With three quarters of it on, about 450 pixels are expected, give or take 120; a
                // line two pixels wide would give about 900.
                EXPECT_NEAR(reddish(pixels, pixels.Bounds()), 0.75 * outline, 0.2 * outline);
                if (angle == 0)
                {
                    const long bottom = kBounds.bottom * zoom / 100;
                    const int onBottom = reddish(pixels, {0, bottom - 2, 640, bottom + 2});
                    // The bottom side is a third of the perimeter, so 0.75 * 200 = 150 pixels at
                    // full size. It is checked by itself because a missing side and a doubled one
                    // could cancel out in the total.
                    EXPECT_NEAR(onBottom, 0.75 * 2 * outline / 6, 0.1 * outline / 3);
                }
            }
}

TEST_F(BoxDrawing, CustomHandlesAreDrawnAndFoundByTheHost)
{
    const auto box = StyledBox(bsRect, kBounds);
    box->put_SelStyle(sstCustom);
    const Pixels unselected = Render();
    diagram->AddToSelection(box.Get());
    // An empty rectangle means that no pixel changed: in this style the control only raises the
    // event and draws no handles itself.
    EXPECT_EQ(Render().DifferenceFrom(unselected), Rect());
    EXPECT_GT(events->Count(evDrawSelHandles), 0);

    // The host claims that handle 5 is under the mouse, wherever that is. The drag starts inside
    // the box and still pulls the right side to the mouse, from 300 to 350.
    events->On(evHitTestSelHandles, [](const Event& event) { event.Answer(5); });
    Drag({150, 150}, {350, 150});
    EXPECT_EQ(Bounds(box), Rect(100, 100, 350, 200));
}
}  // namespace

// Zoomed in, a figure may reach far beyond the window. The outline is translucent, which GDI+ strokes by itself.
TEST_F(BoxDrawing, AFigureFarLargerThanTheWindowShowsItsEdge)
{
    // At the top and bottom of the window, 240 from the middle, the circle has bent back by 240 *
    // 240 / (2 * 100000) = 0.29 pixels.
    constexpr long kRadius = 100000;
    for (const EGraphicsEngine engine : {geClassic, geGdiPlus})
    {
        UseEngine(engine);
        for (const EBoxStyle style : {bsEllipse, bsRoundRect})
        {
            SCOPED_TRACE(testing::Message() << engine << ", " << style);
            // Within the window the right side of the circle bends by less than a pixel.
            const auto box = StyledBox(style, {300 - 2 * kRadius, 240 - kRadius, 300, 240 + kRadius});
            box->put_FrameColorAlpha(150);
            const Pixels pixels = Render();
            EXPECT_TRUE(IsNear(pixels.BoundsOf(kFill), {0, 0, 299, 480}, 2));
            EXPECT_TRUE(IsNear(pixels.BoundsOf(kPaper), {300, 0, 640, 480}, 2));
            // The translucent frame is neither pure fill nor pure paper. It must leave at least
            // one such pixel in each of the 480 rows, on average.
            EXPECT_GE(640 * 480 - pixels.Count(kFill) - pixels.Count(kPaper), 480);
            diagram->DeleteItem(box.Get());
        }
    }
}
