/*
 * Draws figures through the Canvas interface and checks the pixels that result, running each test
 * with both drawing engines. Draw gives the whole picture and Ink the bounds of what was drawn;
 * colours, counts and bounds are then compared with values worked out from the geometry. IsNear
 * leaves room for the engines to differ at the edges, and IsGdi picks the expected result where
 * they differ by nature. Canvas state such as rotation, clipping and mapping is set within the
 * drawing callback, mostly by scoped objects whose end is part of what is tested.
 */
#include "drawing_fixture.h"

using namespace Tessel;

namespace
{
const SolidBrush kRedFill(kRed);
constexpr Pen kBluePen{1, psSolid, kBlue};
constexpr Rect kBox(40, 40, 160, 120);

// A quarter of a disc around (100, 100), from the right to the bottom.
const SegmentList kSector{{{100, 100}, {160, 100}, {40, 40}, {160, 160}, {100, 160}, {0, 0}, {100, 100}},
                          {kLineSegment, kArcSegment, 0, 90, kLineSegment}};

using Figures = EngineTest;
FOR_BOTH_ENGINES(Figures);
}  // namespace

TEST_P(Figures, ClosedFiguresFillTheirInsideAndTouchTheirBox)
{
    // The corner is an offset inwards from the left top of the box, mirrored for the right side.
    // The delay shape is square on its left and round on its right, so its two colours differ.
    const struct
    {
        void (Canvas::*draw)(const Pen&, const Brush&, const Rect&);
        Point corner;
        COLORREF leftCorner, rightCorner;
    } figures[] = {{&Canvas::DrawRect, {3, 3}, kRed, kRed},
                   {&Canvas::DrawRoundRect, {0, 0}, kWhite, kWhite},
                   {&Canvas::DrawEllipse, {3, 3}, kWhite, kWhite},
                   {&Canvas::DrawDelayShape, {3, 3}, kRed, kWhite}};
    for (const auto& [draw, corner, leftCorner, rightCorner] : figures)
    {
        const Pixels pixels = Draw([&](Canvas& canvas) { (canvas.*draw)(kBluePen, kRedFill, kBox); });
        EXPECT_EQ(pixels.At(kBox.Center()), kRed);
        EXPECT_EQ(pixels.At(kBox.TopLeft() + corner), leftCorner);
        EXPECT_EQ(pixels.At({kBox.right - corner.x, kBox.top + corner.y}), rightCorner);
        EXPECT_TRUE(IsNear(pixels.BoundsOf(kBlue), kBox));
    }
}

TEST_P(Figures, InvisibleToolsDrawNothing)
{
    // The calls differ in what makes them invisible: zero opacity of pen and brush, a hollow
    // brush, a gradient of zero opacity, a gradient without a direction, and a frame style given
    // as a bare 3.
    EXPECT_EQ(Ink([](Canvas& canvas) {
                  canvas.DrawRect({3, psSolid, kBlue, 0}, SolidBrush(kRed, 0), kBox);
                  canvas.FillRect(HollowBrush(), kBox);
                  canvas.FillGradientRect(kRed, kBlue, 0, fsGradientH, kBox);
                  canvas.FillGradientRect(kRed, kBlue, kOpaque, fsSolid, kBox);
                  canvas.DrawFrame(kBluePen, static_cast<FrameStyle>(3), kBox);
              }),
              Rect());
}

TEST_P(Figures, OnlyGdiPlusBlendsAndDashesWidePens)
{
    const Pixels pixels = Draw([](Canvas& canvas) {
        canvas.FillRect(SolidBrush(kBlack, 128), kBox);
        canvas.DrawHorzLine({1, psDash, kBlue}, 10, 0, 200);
        canvas.DrawHorzLine({-4, psDash, kBlue}, 20, 0, 200);
    });
    // Black at 128 of 255 over white leaves 127; GDI ignores the opacity and paints plain black.
    EXPECT_NEAR(GetRValue(pixels.At(kBox.Center())), IsGdi() ? 0 : 127, 1);
    // The dashes take up about three quarters of the 200 pixels.
    EXPECT_NEAR(pixels.Count(kBlue, {0, 10, 200, 11}), 150, 10);
    // With GDI the wide pen fills the whole row, with GDI+ it leaves gaps.
    EXPECT_EQ(pixels.Count(kBlue, {0, 20, 200, 21}) == 200, IsGdi());
}

TEST_P(Figures, MapsEveryUnitAndZoom)
{
    // At 96 pixels per inch each of these is the square from (20, 20) to (100, 100).
    const std::pair<Mapping, Rect> cases[] = {{{uPixel, 200, {30, -10}}, {40, 0, 80, 40}},
                                              {{uPoint, 100, {}}, {15, 15, 75, 75}},
                                              {{uDocument, 50, {100, 0}}, {225, 125, 725, 625}}};
    // At 200 percent from (30, -10), x = 40 becomes (40 - 30) * 2 = 20. In points, 15 * 96 / 72 =
    // 20. In document units, 300 to the inch, at 50 percent from (100, 0), x = 225 becomes 125 *
    // 96 / 300 / 2 = 20.
    for (const auto& [mapping, rect] : cases)
    {
        EXPECT_TRUE(IsNear(Ink([&](Canvas& canvas) {
                               canvas.Map(mapping);
                               canvas.FillRect(kRedFill, rect);
                           }),
                           {20, 20, 100, 100}));
        const auto converter = engine->CreateCanvas(mapping);
        EXPECT_TRUE(IsNear(converter->DocToDeviceRect(rect), {20, 20, 100, 100}));
        EXPECT_TRUE(IsNear(converter->DeviceToDocRect({20, 20, 100, 100}), rect));
        converter->ResetMapping();
        EXPECT_EQ(converter->DocToDeviceRect(rect), rect);
    }
    // A zoom of half a percent puts 1000 at 5, so the fraction must not be lost or replaced by
    // full size.
    EXPECT_LE(engine->CreateCanvas({uPixel, 0.5f})->DocToDevicePoint({1000, 0}).x, 10);
}

TEST_P(Figures, RotationTurnsClockwiseAndLeavesTheScrollOrigin)
{
    const Pixels pixels = Draw([](Canvas& canvas) {
        canvas.Map({uPixel, 100, {1000, 1000}});
        // Nothing is turned yet, and the call must not disturb the origin set just before.
        canvas.ResetRotation();
        {
            // The centre is given in document units and lies at pixel (100, 100). The bar starts
            // there and is 80 long, so at 45 degrees it ends near (156, 156).
            const ScopedRotation turned(canvas, {{1100, 1100}, 45});
            // Applying the mapping again has to keep the rotation in force.
            canvas.ApplyDocMapping();
            canvas.FillRect(kRedFill, {1100, 1095, 1180, 1105});
        }
        // Drawn after the rotation ended: landing upright at 10 to 20 shows that the turn is gone
        // and the origin is still there.
        canvas.FillRect(SolidBrush(kBlue), {1010, 1010, 1020, 1020});
    });
    EXPECT_EQ(pixels.At({150, 150}), kRed);
    EXPECT_EQ(pixels.At({150, 110}), kWhite);
    EXPECT_TRUE(IsNear(pixels.BoundsOf(kBlue), {10, 10, 20, 20}));
}

TEST_P(Figures, ClipsNestInDevicePixelsAndAreUndone)
{
    const Pixels pixels = Draw([](Canvas& canvas) {
        canvas.Map({uPixel, 200, {10, 10}});
        {
            // The regions are in pixels, whatever the zoom: together the two leave 60 to 100
            // across and 20 to 40 down.
            const ScopedClip outer(canvas, Region(CreateRectRgn(20, 20, 100, 100)));
            {
                const ScopedClip inner(canvas, Region(CreateRectRgn(60, 0, 200, 40)));
                // An empty region sets no limit; it does not hide everything.
                const ScopedClip none(canvas, Region());
                canvas.FillRect(kRedFill, {0, 0, 200, 200});
            }
            // The top, (50 - 10) * 2 = 80, comes from the mapping, while the other three sides
            // come from the outer clip.
            canvas.FillRect(SolidBrush(kBlue), {0, 50, 200, 200});
        }
        EXPECT_FALSE(canvas.GetClipRegion());
        {
            // Both the mapping and the one-pixel clip must be undone here. The green square shows
            // it: (80 - 10) * 2 = 140.
            const SavedState saved(canvas);
            canvas.ResetMapping();
            canvas.SetClipRegion(Region(CreateRectRgn(0, 0, 1, 1)));
        }
        canvas.FillRect(SolidBrush(kGreen), {80, 80, 90, 90});
    });
    EXPECT_EQ(pixels.BoundsOf(kRed), Rect(60, 20, 100, 40));
    EXPECT_EQ(pixels.BoundsOf(kBlue), Rect(20, 80, 100, 100));
    EXPECT_EQ(pixels.BoundsOf(kGreen), Rect(140, 140, 160, 160));
}

TEST_P(Figures, ArcsRunClockwiseOnEveryKindOfTarget)
{
    // Here an arc takes two points, the corners of the box around its ellipse, and two angles
    // after its kind.
    const SegmentList elements{{{40, 40}, {160, 160}}, {kArcSegment, 0, 90}};
    for (const CanvasKind kind : {CanvasKind::Window, CanvasKind::Printer})
    {
        const auto boundsOf = [&](COLORREF color, auto draw) { return Draw(draw, kind).BoundsOf(color); };
        // The two points only give directions from the centre, up and to the right. Clockwise that
        // is the right upper quarter; the other way round the arc would cover the remaining three.
        EXPECT_TRUE(IsNear(boundsOf(kBlue,
                                    [](Canvas& c) {
                                        c.DrawArc(kBluePen, {40, 40, 160, 160}, {100, 0}, {200, 100});
                                    }),
                           {100, 40, 160, 100}, 2));
        // The path itself is the right lower quarter, and turning it by 90 degrees takes it to the
        // left lower one.
        EXPECT_TRUE(IsNear(boundsOf(kBlue, [&](Canvas& c) { c.DrawPathElements(kBluePen, elements, 90); }),
                           {40, 100, 100, 160}, 2));
        EXPECT_TRUE(IsNear(boundsOf(kRed, [](Canvas& c) { c.FillPath(kNoPen, kRedFill, kSector, 0); }),
                           {100, 100, 160, 160}, 2));
    }
}

TEST_P(Figures, EllipsesAndArcsTurnWithTheCanvas)
{
    const Rect ellipse(20, 80, 180, 120);
    const auto turned = [&](auto draw) {
        return Draw([&](Canvas& canvas) {
            const ScopedRotation rotation(canvas, {{100, 100}, 45});
            draw(canvas);
        });
    };

    // The long axis now runs down to the right, and reaches sqrt((80 * 80 + 20 * 20) / 2) = 58 each way.
    const Pixels whole = turned([&](Canvas& c) { c.DrawEllipse(kBluePen, kRedFill, ellipse); });
    EXPECT_TRUE(IsNear(whole.BoundsOf(kBlue), {42, 42, 159, 159}, 2));
    EXPECT_EQ(whole.At({145, 145}), kRed);
    // This point lies 28 from the centre along the short axis, which reaches 20.
    EXPECT_EQ(whole.At({120, 80}), kWhite);

    // The quarter from the end of that axis at (157, 157) to the end of the short one at (86, 114).
    const SegmentList arc{{ellipse.TopLeft(), ellipse.BottomRight()}, {kArcSegment, 0, 90}};
    // The bottom reaches 159 but the right side only 157, since this quarter passes the lowest
    // point of the ellipse and not its rightmost one.
    EXPECT_TRUE(IsNear(turned([&](Canvas& c) { c.DrawPathElements(kBluePen, arc, 0); }).BoundsOf(kBlue),
                       {86, 114, 157, 159}, 2));
    // In a path the arc lists four points: the box corners, its end at (100, 120) and a zero
    // point. The line from the centre moves the top of the bounds up from 114 to 100.
    const SegmentList sector{{{100, 100}, {180, 100}, ellipse.TopLeft(), ellipse.BottomRight(), {100, 120}, {}},
                             {kLineSegment, kArcSegment, 0, 90}};
    EXPECT_TRUE(
        IsNear(turned([&](Canvas& c) { c.StrokePath(kBluePen, sector, 0); }).BoundsOf(kBlue), {86, 100, 157, 159}, 2));

    if (IsGdi())  // Wine's GDI+ centres every pen
    {
        // The outer edge stays where the thin pen had it, so GDI lays the width inwards. A centred
        // pen would reach 6 further out.
        const Pixels wide = turned([&](Canvas& c) { c.FrameEllipse({12, psSolid, kBlue}, ellipse); });
        EXPECT_TRUE(IsNear(wide.BoundsOf(kBlue), {42, 42, 159, 159}, 2));
    }
}

TEST_P(Figures, EveryDotShowsHoweverSmallAUnitIs)
{
    // A hundred units are 100, 25 and 32 pixels.
    const long columns[] = {100, 140, 180}, rows[] = {100, 180};
    for (const Mapping& mapping : {Mapping{}, Mapping{uPixel, 25}, Mapping{uDocument}})
    {
        const Pixels pixels = Draw([&](Canvas& canvas) {
            canvas.Map(mapping);
            canvas.SetPixels(columns, rows, kRed);
            canvas.SetPixels({}, rows, kBlue);
        });
        const auto converter = engine->CreateCanvas(mapping);
        // Even at 25 percent the dots are 10 pixels apart, so these areas, widened by 2, do not
        // overlap and a dot cannot stand in for its neighbour.
        for (const long y : rows)
            for (const long x : columns)
                EXPECT_GE(pixels.Count(kRed, converter->DocToDeviceRect({x, y, x, y}).Inflated(2)), 1);
        // Six dots of at most two pixels on average: they must not grow into blots.
        EXPECT_LE(pixels.Count(kRed), 12);
    }
}

TEST_P(Figures, APathBecomesARegionInDevicePixels)
{
    // The centre (100, 100) falls on pixel (40, 40) and the radius of 60 becomes 30. So (58, 58),
    // at 25.5, is inside, and (66, 66), at 36.8, is outside although the box around the sector
    // holds it.
    const auto canvas = engine->CreateCanvas({uPixel, 50, {20, 20}});
    const Region region = canvas->PathToRegion(kSector, 0);
    EXPECT_TRUE(PtInRegion(region, 58, 58));
    EXPECT_FALSE(PtInRegion(region, 66, 66));
    EXPECT_FALSE(PtInRegion(region, 35, 50));
    // A line without points gives no region.
    EXPECT_FALSE(canvas->PathToRegion({{}, {kLineSegment}}, 0));
}

TEST_P(Figures, BrokenPathsAreDrawnAsFarAsTheyGo)
{
    const std::vector<Point> points = {{20, 20}, {80, 20}, {80, 80}, {190, 190}};
    // Each list draws the lines to (80, 20) and (80, 80) and must then stop short of (190, 190).
    // The first mixes in unusable kinds; in the others the 3 finds too few points, and in the last
    // too few numbers as well.
    for (const std::vector<int16_t>& kinds :
         {std::vector<int16_t>{0, 7, 2, -1, 0, 1, 0}, {0, 0, 3, 0, 90}, {0, 0, 3, 5}})
        EXPECT_TRUE(IsNear(Ink([&](Canvas& c) { c.StrokePath(kBluePen, {points, kinds}, 0); }), {20, 20, 81, 81}));
    // Again the 3 lacks a number, so the line before it is what remains.
    EXPECT_TRUE(IsNear(Ink([&](Canvas& c) {
                           c.DrawPathElements(kBluePen, {points, {0, 3, 90}}, 0);
                       }),
                       {20, 20, 81, 21}));
    EXPECT_EQ(Ink([](Canvas& canvas) {
                  canvas.FillPath(kBluePen, kRedFill, {{}, {kLineSegment}}, 0);
                  canvas.DrawPolygon(kBluePen, kRedFill, {});
                  canvas.DrawPolyline(kBluePen, {});
                  canvas.DrawBeziers(kBluePen, {});
              }),
              Rect());
}

TEST_P(Figures, DrawsPolygonsOfAnyLength)
{
    // The equal points add no area. The triangle appears only if the two points after them are
    // used as well.
    std::vector<Point> points(3000, {40, 40});
    points.insert(points.end(), {{160, 40}, {40, 160}});
    EXPECT_EQ(Draw([&](Canvas& canvas) { canvas.DrawPolygon(kNoPen, kRedFill, points); }).At({60, 60}), kRed);
}

TEST_P(Figures, RoundedPolylineCutsCornersWithinItsLimits)
{
    // Holds a point in the middle of a straight leg and two repeated points, which must not spoil
    // the corners.
    const Point points[] = {{20, 20}, {60, 20}, {100, 20}, {100, 20}, {100, 100}, {180, 100}, {180, 100}};
    Point end;
    const Pixels pixels = Draw([&](Canvas& c) { end = c.DrawRoundedPolyline(kBluePen, points, 40, LastLeg::Omit); });
    // The second corner ends its curve 10 past (100, 100). Omit leaves out the line from there to
    // (180, 100), and the returned point is where it would have begun.
    EXPECT_TRUE(IsNear({end.x, end.y, 0, 0}, {110, 100, 0, 0}));
    EXPECT_TRUE(IsNear(pixels.BoundsOf(kBlue), {20, 20, 110, 101}, 2));
    // The corner itself stays empty. A curve of radius 10 around (90, 30) passes (97, 23) instead,
    // which the next check looks for.
    EXPECT_EQ(pixels.Count(kBlue, {99, 19, 102, 22}), 0);
    EXPECT_GT(pixels.Count(kBlue, {95, 21, 99, 25}), 0);
    EXPECT_GT(pixels.Count(kBlue, {101, 95, 105, 99}), 0);
    EXPECT_EQ(pixels.Count(kBlue, {75, 26, 92, 45}), 0) << "the rest of the circle";

    // Seen from afar, a barely bent corner must not turn into its whole circle.
    const Point bent[] = {{0, 402}, {402, 402}, {800, 410}};
    // At 25 percent the fall of 8 units is 2 pixels, so 5 leaves room for the pen but not for a
    // circle.
    EXPECT_LE(Ink([&](Canvas& canvas) {
                  canvas.Map({uPixel, 25});
                  canvas.DrawRoundedPolyline(kBluePen, bent, 40, LastLeg::Draw);
              }).Height(),
              5);
}

TEST_P(Figures, GradientsRunAlongTheirAxis)
{
    for (const EFillStyle style : {fsGradientH, fsGradientV})
    {
        const Pixels pixels = Draw([&](Canvas& c) {
            c.FillGradientRect(kRed, kBlue, kOpaque, style, {0, 0, 100, 100});
        });
        // The point lies a quarter along the gradient and three quarters across it. Red is
        // therefore 255 * 0.75 = 191 and blue 64; with the axes mixed up they would be swapped.
        const COLORREF quarter = pixels.At(style == fsGradientH ? Point(25, 75) : Point(75, 25));
        EXPECT_NEAR(GetRValue(quarter), 191, 4);
        EXPECT_NEAR(GetBValue(quarter), 64, 4);
        // The gradient fills exactly its 100 by 100 pixels of the 200 by 200 picture.
        EXPECT_EQ(pixels.Count(kWhite), 200 * 200 - 100 * 100);
    }
}

TEST_P(Figures, FramesLieOnTheirRectangles)
{
    // A flat frame starts one pixel left of and above its rectangle, hence 39 and no tolerance.
    EXPECT_TRUE(IsNear(Ink([](Canvas& c) { c.DrawFrame(kBluePen, FrameStyle::Flat, kBox); }), {39, 39, 160, 120}, 0));
    EXPECT_EQ(Draw([](Canvas& c) { c.DrawFrame(kBluePen, FrameStyle::Sunken, kBox); }).At({100, 40}),
              GetSysColor(COLOR_BTNSHADOW));
    EXPECT_TRUE(IsNear(Ink([](Canvas& c) { c.DrawFocusRect(kBox); }), kBox));

    // With GDI the second inversion restores the picture; with GDI+ something stays behind.
    const Rect twiceInverted = Ink([](Canvas& canvas) {
        canvas.InvertFrameRect(kBluePen, kBox);
        canvas.InvertFrameRect(kBluePen, kBox);
    });
    EXPECT_EQ(twiceInverted.IsEmpty(), IsGdi());
}

TEST_P(Figures, EachSelectionStyleHasItsOwnMarks)
{
    const struct
    {
        ESelStyle style;
        bool corners, center, rotation, frame;
    } styles[] = {{sstInvisible, 0, 0, 0, 0},      {sstSquareHandles, 1, 1, 1, 0}, {sstDashFrame, 0, 0, 1, 1},
                  {sstHatchFrame, 0, 0, 1, 1},     {sstHatchHandles, 1, 0, 1, 1},  {sstHatchHandles2, 1, 0, 1, 1},
                  {sstHatchHandles3, 1, 0, 1, 1},  {sstMoveOnly, 0, 0, 0, 1},      {sstEasyMove, 1, 1, 1, 0},
                  {sstSquareHandles2, 1, 0, 1, 0}, {sstCustom, 0, 0, 0, 0},        {sstInvisibleMove, 0, 0, 0, 0}};
    for (const auto& [style, corners, center, rotation, frame] : styles)
    {
        SCOPED_TRACE(style);
        const Pixels p = Draw([&](Canvas& c) {
            c.DrawSelectionHandles({style, 0x3FF, false, kRed, kGreen, kBox, 0, 8});
        });
        // Looks at 5 by 5 pixels around the right bottom corner, which a handle of 8 covers fully.
        EXPECT_EQ(p.Count(kRed, {158, 118, 163, 123}) == 25, corners);
        EXPECT_EQ(p.At(kBox.Center()) == kRed, center);
        EXPECT_EQ(p.At({102, 17}) == kRed, rotation);
        // This strip of the top edge lies between the corner handle and the middle one, so ink in
        // it comes from a frame.
        EXPECT_EQ(p.Count(kWhite, {50, 36, 90, 44}) < 40 * 8, frame);
    }
}

TEST_P(Figures, HandlesFollowTheirMaskAndTheRotation)
{
    // The mask leaves one handle, the right top one. A turn of 90 degrees about (100, 80) takes it
    // from (160, 40) to (140, 140).
    SelectionMarks marks{sstSquareHandles, 0b10, false, kRed, kGreen, kBox, 90, 8};
    const auto draw = [&](Canvas& canvas) { canvas.DrawSelectionHandles(marks); };
    EXPECT_TRUE(IsNear(Ink(draw), {136, 136, 145, 145}));

    marks.showDisabled = true;
    // Turned, the box spans 60 to 140 by 20 to 140. The rotation handle would stand to its right,
    // well beyond 144.
    EXPECT_TRUE(IsNear(Draw(draw).BoundsOf(kGreen), {57, 17, 144, 144})) << "no disabled rotation handle";

    marks.style = sstMoveOnly;
    EXPECT_TRUE(IsNear(Ink(draw), {58, 18, 142, 142}));
}

TEST_P(Figures, HugeDashedFiguresShowTheDashesOfSmallOnes)
{
    // Zoomed in, the pen is 4 pixels wide and its dashes repeat every 16, that is every 4 units. Each small figure
    // shows the same as its huge one: it runs as far out of sight, or its outline is shorter by whole dash cycles.
    constexpr Pen kDashes{1, psDash, kBlue};
    // Both boxes leave the view on the right, at 50 units. The small outline is shorter by 2 *
    // 39950 = 79900 units, or 19975 dash cycles of 4, so the dashes on the way back line up too.
    const Rect kHugeBox{2, 2, 40002, 40}, kSmallBox{2, 2, 52, 40};
    const std::vector<Point> kHugeBend{{2, 45}, {30, 45}, {30, 40000}}, kSmallBend{{2, 45}, {30, 45}, {30, 60}};
    const struct
    {
        const char* figure;
        std::function<void(Canvas&, bool huge)> draw;
    } figures[] = {
        {"box", [&](Canvas& canvas, bool huge) { canvas.FrameRect(kDashes, huge ? kHugeBox : kSmallBox); }},
        {"rounded box",
         [&](Canvas& canvas, bool huge) { canvas.FrameRoundRect(kDashes, huge ? kHugeBox : kSmallBox); }},
        {"polyline", [&](Canvas& canvas, bool huge) { canvas.DrawPolyline(kDashes, huge ? kHugeBend : kSmallBend); }},
        {"line from far away",
         [&](Canvas& canvas, bool huge) {
             // The start moves by 40000 units, 10000 whole cycles, so the visible part has the
             // same dashes.
             canvas.DrawLineBetween(kDashes, {huge ? -40002 : -2, 20}, {45, 20});
         }},
    };
    for (const auto& [figure, draw] : figures)
    {
        const auto drawZoomed = [&](bool huge) {
            return Draw([&](Canvas& canvas) {
                canvas.Map({uPixel, 400});
                draw(canvas, huge);
            });
        };
        const Pixels small = drawZoomed(false);
        // Two empty pictures would also be equal, so the small one must show its dashes.
        EXPECT_GT(small.Count(kBlue), 300) << figure;
        // The small rounded box turns its right corners from there on.
        const Rect difference = drawZoomed(true).DifferenceFrom(small);
        EXPECT_TRUE(difference.IsEmpty() || difference.left >= 160)
            << figure << " " << testing::PrintToString(difference);
    }

    // The view covers 50 by 50 units at the corner of the ellipse's box. The outline touches that
    // box far away, at (2, 15002) and (20002, 2), and so must leave no ink here.
    EXPECT_EQ(Ink([&](Canvas& canvas) {
                  canvas.Map({uPixel, 400});
                  canvas.FrameEllipse(kDashes, {2, 2, 40002, 30002});
              }),
              Rect())
        << "an outline that passes by the view";
}
