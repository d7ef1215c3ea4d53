// A started engine of either kind, and small things to draw with it.
#pragma once

#include "graphics/canvas_scopes.h"
#include "graphics/engine.h"
#include "graphics/pictures.h"
#include "support/pixels.h"
#include "support/printers.h"

#include <gtest/gtest.h>

inline constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0),
                          kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);

// Anti-aliasing is switched off so that edges keep the pure colours the tests search for. A failed
// start is reported, but the engine is still returned.
inline std::unique_ptr<Tessel::GraphicsEngine> StartEngine(EGraphicsEngine type)
{
    auto engine = Tessel::CreateEngine(type);
    EXPECT_TRUE(engine->StartUp());
    engine->SetAntiAliasing(false);
    return engine;
}

class EngineTest : public testing::TestWithParam<EGraphicsEngine>
{
protected:
    using Canvas = Tessel::Canvas;

    bool IsGdi() const { return GetParam() == geClassic; }

    // On a white square of 200 pixels.
    Pixels Draw(const std::function<void(Canvas&)>& draw, Tessel::CanvasKind kind = Tessel::CanvasKind::Offscreen)
    {
        // The canvas is destroyed when this function returns, before a test can look at the
        // pixels. Single-bit text keeps grey shades out of the glyphs.
        return Pixels({200, 200}, [&](HDC dc) {
            const auto canvas = engine->CreateCanvasOnDCForRect(dc, {0, 0, 200, 200}, kind);
            canvas->SetTextRenderingHint(taaSingleBitPerPixelGridFit);
            draw(*canvas);
        });
    }

    // The rectangle around everything that was drawn.
    Rect Ink(const std::function<void(Canvas&)>& draw)
    {
        // Compares with a second drawing on which nothing was painted, so whatever the setup
        // leaves behind does not count. White painted on the white surface does not count either.
        return Draw(draw).DifferenceFrom(Draw([](Canvas&) {}));
    }

    // Each test gets an engine of its own, so it may reset it or change its settings.
    std::unique_ptr<Tessel::GraphicsEngine> engine = StartEngine(GetParam());
};

// The engine's name ends the name of the test, which shows in a failure which engine was running.
#define FOR_BOTH_ENGINES(suite)                                                                                        \
    INSTANTIATE_TEST_SUITE_P(, suite, testing::Values(geClassic, geGdiPlus),                                           \
                             [](const auto& test) { return test.param == geClassic ? "Gdi" : "GdiPlus"; })

// The engines round edges differently.
inline testing::AssertionResult IsNear(const Rect& actual, const Rect& expected, long tolerance = 1)
{
    // Each edge is compared on its own and may be off by the full tolerance; zero demands an exact
    // match.
    if (std::abs(actual.left - expected.left) <= tolerance && std::abs(actual.top - expected.top) <= tolerance &&
        std::abs(actual.right - expected.right) <= tolerance && std::abs(actual.bottom - expected.bottom) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(actual) << " is not near "
                                       << testing::PrintToString(expected);
}

inline ComPtr<IFont> ArialFont(int points)
{
    // The size is a CY, which counts ten-thousandths: 18 points are 180000.
    FONTDESC description{sizeof description, const_cast<wchar_t*>(L"Arial"), {.int64 = points * 10000}, FW_NORMAL};
    ComPtr<IFont> font;
    EXPECT_HRESULT_SUCCEEDED(OleCreateFontIndirect(&description, IID_IFont, &font));
    return font;
}

// The default area covers bitmaps of up to 1000 pixels square; of a taller one only the top 1000
// rows are filled. The bitmap must not be selected into another device context.
inline void FillBitmap(HBITMAP bitmap, COLORREF color, const Rect& area = {0, 0, 1000, 1000})
{
    const OwnedDC dc(CreateCompatibleDC(nullptr));
    const SelectedObject selected(dc, bitmap);
    FillRect(dc, &area, GdiObject<HBRUSH>(CreateSolidBrush(color)));
}

// The positive height makes a bottom-up bitmap, whose first row in memory is the lowest. The two
// colours, black and white, serve as the table at a depth of one bit.
inline GdiObject<HBITMAP> SolidBitmap(Size size, COLORREF color, WORD bitCount = 24)
{
    const struct
    {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } info{{sizeof(BITMAPINFOHEADER), size.cx, size.cy, 1, bitCount}, {{}, {255, 255, 255}}};
    void* bits = nullptr;
    GdiObject<HBITMAP> bitmap(
        CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0));
    FillBitmap(bitmap, color);
    return bitmap;
}

// TRUE hands the handle to the picture, which destroys it, so callers must give up their own claim
// first, as SolidPicture does with Detach.
inline ComPtr<IPicture> PictureOf(PICTDESC description)
{
    ComPtr<IPicture> picture;
    EXPECT_HRESULT_SUCCEEDED(OleCreatePictureIndirect(&description, IID_IPicture, TRUE, &picture));
    return picture;
}

inline ComPtr<IPicture> SolidPicture(Size size, COLORREF color)
{
    return PictureOf({sizeof(PICTDESC), PICTYPE_BITMAP, {.bmp = {SolidBitmap(size, color).Detach()}}});
}

// 32 pixels square: the left half is red, the right half transparent.
inline ComPtr<IPicture> HalfRedIcon()
{
    // A white mask bit over black colour leaves the background as it is, so the right half stays
    // untouched. The left half needs a black mask for its red to show.
    const GdiObject<HBITMAP> color = SolidBitmap({32, 32}, kBlack), mask = SolidBitmap({32, 32}, kWhite, 1);
    FillBitmap(color, kRed, {0, 0, 16, 32});
    FillBitmap(mask, kBlack, {0, 0, 16, 32});
    // CreateIconIndirect copies both bitmaps, so they can be deleted on return.
    ICONINFO parts{TRUE, 0, 0, mask, color};
    return PictureOf({sizeof(PICTDESC), PICTYPE_ICON, {.icon = {CreateIconIndirect(&parts)}}});
}

// One inch by half an inch, filled with a green brush of its own.
inline ComPtr<IPicture> GreenMetafile()
{
    const HDC dc = CreateMetaFileW(nullptr);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, 96, 48, nullptr);
    const GdiObject<HBRUSH> brush(CreateSolidBrush(kGreen));
    SelectObject(dc, brush);
    Rectangle(dc, 0, 0, 96, 48);
    // The extent is in hundredths of a millimetre: 2540 is one inch, 96 pixels at 96 dpi.
    return PictureOf({sizeof(PICTDESC), PICTYPE_METAFILE, {.wmf = {CloseMetaFile(dc), 2540, 1270}}});
}
