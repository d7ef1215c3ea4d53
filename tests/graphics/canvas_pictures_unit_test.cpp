/*
 * Draws pictures with the GDI and the GDI+ engine on a 200 pixel square and checks where the ink
 * lands, not what the image looks like. The fixture's builders supply the pictures; Ink reduces a
 * drawing to the rectangle that changed, and Draw keeps the pixels where colours must be told
 * apart. Besides placement, the tests cover zoom, huge tiled areas, icons, metafiles, areas
 * rendered to bitmaps and the image cache. The steps of the cache test build on each other, so
 * their order matters.
 */
#include "drawing_fixture.h"
#include "graphics/area_bitmap.h"
#include "graphics/image_cache.h"
#include "graphics/picture_placement.h"

using namespace Tessel;

namespace
{
constexpr Rect kBox(40, 40, 140, 120);

using CanvasPictures = EngineTest;
FOR_BOTH_ENGINES(CanvasPictures);

// Scaling under GDI+ blurs the edges.
constexpr long kBlur = 3;
}  // namespace

TEST_P(CanvasPictures, EveryPositionPlacesThePicture)
{
    const ComPtr<IPicture> picture = SolidPicture({30, 20}, kRed);
    // The far edges count as part of the box, which makes it 101 by 81 pixels: a right-aligned
    // picture covers 111 to 141. picTile draws whole tiles past the edges: four columns reach 40 +
    // 4 * 30 = 160, and a fifth row is needed because four end at 120. picDocument ignores the
    // box.
    const std::pair<EPicturePos, Rect> positions[] = {
        {picTopLeft, {40, 40, 70, 60}},         {picTopCenter, {75, 40, 105, 60}},
        {picTopRight, {111, 40, 141, 60}},      {picCenterLeft, {40, 70, 70, 90}},
        {picCenter, {75, 70, 105, 90}},         {picCenterRight, {111, 70, 141, 90}},
        {picBottomLeft, {40, 101, 70, 121}},    {picBottomCenter, {75, 101, 105, 121}},
        {picBottomRight, {111, 101, 141, 121}}, {picStretch, {40, 40, 141, 121}},
        {picFit, {40, 46, 141, 113}},           {picTile, {40, 40, 160, 140}},
        {picDocument, {0, 0, 30, 20}}};
    for (const auto& [position, expected] : positions)
        EXPECT_TRUE(IsNear(Ink([&](Canvas& c) { c.DrawPicture(picture.Get(), position, kBox); }), expected,
                           IsGdi() ? 0 : kBlur))
            << position;

    // Here the height is the limit: 40 pixels of height make the 3:2 picture 60 wide, centred from
    // 70 to 130.
    EXPECT_TRUE(IsNear(Ink([&](Canvas& c) {
                           c.DrawPicture(picture.Get(), picFit, {0, 0, 200, 39});
                       }),
                       {70, 0, 130, 40}, kBlur));
    // A box without width and a null picture must both leave the surface untouched.
    EXPECT_EQ(Ink([&](Canvas& canvas) {
                  canvas.DrawPicture(picture.Get(), picFit, {50, 50, 50, 90});
                  canvas.DrawPicture(nullptr, picStretch, kBox);
              }),
              Rect());
}

TEST_P(CanvasPictures, OnlyThePixelUnitZoomsPictures)
{
    const ComPtr<IPicture> picture = SolidPicture({32, 16}, kRed), dot = SolidPicture({1, 1}, kRed);
    const auto inkAt = [&](const Mapping& mapping, IPicture* drawn, EPicturePos position) {
        return Ink([&](Canvas& canvas) {
            canvas.Map(mapping);
            canvas.DrawPicture(drawn, position, {0, 0, 3, 3});
        });
    };
    EXPECT_TRUE(IsNear(inkAt({uPixel, 200}, picture.Get(), picTopLeft), {0, 0, 64, 32}, kBlur));
    EXPECT_TRUE(IsNear(inkAt({uDocument, 200}, picture.Get(), picTopLeft), {0, 0, 32, 16}, kBlur));
    // At 400 percent a point is more than five pixels at 96 dpi, so a tile of one pixel is a
    // fraction of a unit. It must still draw something.
    EXPECT_FALSE(inkAt({uPoint, 400}, dot.Get(), picTile).IsEmpty()) << "smaller than one unit";
}

TEST_P(CanvasPictures, TilingAHugeAreaCoversWhatIsVisibleWithoutSeams)
{
    const ComPtr<IPicture> picture = SolidPicture({30, 20}, kRed);
    const Pixels pixels = Draw([&](Canvas& canvas) {
        canvas.Map({uPixel, 200, {5000, 7000}});
        // The whole area would take some 666,667 columns by a million rows of tiles, so only those
        // near the surface can be drawn. A gap between tiles would show white and lower the count.
        canvas.DrawPicture(picture.Get(), picTile, {-10'000'000, -10'000'000, 10'000'000, 10'000'000});
    });
    EXPECT_EQ(pixels.Count(kRed), 200 * 200);
}

// The player of the metafile obeys the clip that was recorded, so copies outside it would only fill the file.
TEST_P(CanvasPictures, AMetafileRecordsTheTilesWithinItsClip)
{
    const ComPtr<IPicture> picture = SolidPicture({30, 20}, kRed);
    const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    IntersectClipRect(recorder, 0, 0, 200, 200);
    // The canvas is a temporary that is gone at the semicolon, before the metafile is closed.
    engine->CreateCanvasOnDCForRect(recorder, {0, 0, 200, 200}, CanvasKind::Offscreen)
        ->DrawPicture(picture.Get(), picTile, {-10'000'000, -10'000'000, 10'000'000, 10'000'000});
    const EnhMetafile recording(CloseEnhMetaFile(recorder));

    // Seven columns of whole tiles cover the clip, and ten rows; a tile of margin lies on each side. GDI+ may go by the
    // surface of the device that the metafile refers to.
    const auto tilesOver = [](long width, long height) { return (width / 30 + 4) * (height / 20 + 4); };
    // For GDI the limit comes to (200 / 30 + 4) * (200 / 20 + 4) = 10 * 14 = 140 copies.
    int blits = 0;
    EnumEnhMetaFile(
        nullptr, recording,
        [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM count) {
            *reinterpret_cast<int*>(count) += record->iType == EMR_STRETCHBLT || record->iType == EMR_BITBLT ||
                                              record->iType == EMR_STRETCHDIBITS || record->iType == EMR_ALPHABLEND;
            return 1;
        },
        &blits, nullptr);
    EXPECT_GT(blits, 0);
    EXPECT_LE(blits, IsGdi() ? tilesOver(200, 200)
                             : tilesOver(std::max(GetSystemMetrics(SM_CXSCREEN), 200),
                                         std::max(GetSystemMetrics(SM_CYSCREEN), 200)));
}

TEST_P(CanvasPictures, IconsKeepTheirTransparency)
{
    OwnedPicture icon;
    SetPictureMember(icon, HalfRedIcon().Get());
    // Only the red left half leaves ink, 16 of 32 pixels wide; drawn at 16 by 16 below, it is 8
    // wide.
    EXPECT_TRUE(IsNear(Ink([&](Canvas& c) { c.DrawPicture(icon.Get(), picTopLeft, kBox); }), {40, 40, 56, 72}));
    EXPECT_TRUE(IsNear(Ink([&](Canvas& c) { c.DrawIcon(8, 8, static_cast<HICON>(PictureHandle(icon.Get())), 16, 16); }),
                       {8, 8, 16, 24}));
}

TEST_P(CanvasPictures, AMetafileKeepsItsDeviceSizeAndTheMapping)
{
    const ComPtr<IPicture> metafile = GreenMetafile();
    const Pixels pixels = Draw([&](Canvas& canvas) {
        // At 96 dpi, 125 document units are 40 pixels, so the origin puts the picture at (40, 40).
        // The metafile sets a window of its own while it plays; the blue rectangle, drawn
        // afterwards, shows that the canvas still has its mapping.
        canvas.Map({uDocument, 100, {-125, -125}});
        canvas.DrawPicture(metafile.Get(), picTopLeft, {0, 0, 400, 400});
        canvas.FillRect(SolidBrush(kBlue), {0, 250, 125, 375});
    });
    EXPECT_TRUE(IsNear(pixels.BoundsOf(kGreen), {40, 40, 136, 88}, kBlur));
    EXPECT_TRUE(IsNear(pixels.BoundsOf(kBlue), {40, 120, 80, 160}));
}

TEST_P(CanvasPictures, AnAreaIsPaintedFromItsRenderingTheRightWayUp)
{
    const auto render = [](const Rect& area, int scale, const RenderOptions& options) {
        EXPECT_FALSE(options.HandleTransparentImages);
        GdiObject<HBITMAP> bitmap = SolidBitmap({area.Width() * scale / 100, area.Height() * scale / 100}, kBlue);
        // The red corner is 150 by 120 in the bitmap and 50 by 40 on the canvas, which corresponds
        // to a scale of 300. A bitmap painted upside down would show it at the bottom left.
        FillBitmap(bitmap, kRed, {0, 0, 150, 120});
        return bitmap;
    };
    const Pixels pixels = Draw([&](Canvas& c) { PaintAreaAsDib(c, kBox, {.HandleTransparentImages = true}, render); });
    EXPECT_TRUE(IsNear(pixels.BoundsOf(kRed), {40, 40, 90, 80}));
    EXPECT_TRUE(IsNear(pixels.BoundsOf(kBlue), kBox));
}

TEST_P(CanvasPictures, GdiPlusConvertsAPictureOnceUntilItsOwnerLetsGo)
{
    const ComPtr<IPicture> picture = SolidPicture({30, 20}, kRed);
    const auto shownAfterFilling = [&](COLORREF color) {
        FillBitmap(static_cast<HBITMAP>(PictureHandle(picture.Get())), color);
        return Draw([&](Canvas& canvas) { canvas.DrawPicture(picture.Get(), picCenter, kBox); }).At(kBox.Center());
    };
    OwnedPicture owner(picture);
    EXPECT_EQ(shownAfterFilling(kRed), kRed);
    EXPECT_EQ(shownAfterFilling(kGreen), IsGdi() ? kGreen : kRed);
    // The picture itself lives on in the local pointer; it is the release by its OwnedPicture that
    // drops the converted copy, so GDI+ now sees the green.
    owner = {};
    EXPECT_EQ(shownAfterFilling(kGreen), kGreen);
    ClearImageCache();
    EXPECT_EQ(shownAfterFilling(kBlue), kBlue);
}

TEST(PicturePlacement, TurnedTilesStillCoverTheClipBox)
{
    // Turned clockwise by 90 degrees, (x, y) lands on (-y, x): the point (5, -150) shows up at
    // (150, 5), inside the clip box.
    const Rect visible = VisibleWhenTurned({100, 0, 200, 10}, {{0, 0}, 90});
    EXPECT_TRUE(IsNear(visible, {0, -200, 10, -100}, 3));
}
