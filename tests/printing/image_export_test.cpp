#include "platform/gdi.h"
#include "support/diagram.h"
#include "support/temporary_file.h"

namespace
{
constexpr COLORREF kRed = RGB(255, 0, 0), kSky = RGB(200, 220, 255), kWhite = RGB(255, 255, 255);

// A control as a script has it, with a red box from (120, 70) to (160, 90) in a document of 200 by 100.
class Exporting : public DiagramTestIn<Hosting::None>
{
protected:
    Exporting()
    {
        diagram->SetDocSize(100, 50, 300, 150);
        diagram->put_BackColor(kSky);
        diagram->put_BoxFillColor(kRed);
        diagram->put_BoxFrameColor(kRed);
        Box(120, 70, 40, 20);
    }

    static Pixels PixelsOf(HBITMAP bitmap)
    {
        BITMAP info{};
        GetObjectW(bitmap, sizeof info, &info);
        return Pixels({info.bmWidth, info.bmHeight}, [&](HDC dc) {
            const OwnedDC source(CreateCompatibleDC(dc));
            const SelectedObject selected(source, bitmap);
            BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
        });
    }

    GdiObject<HBITMAP> Bitmap() const
    {
        return GdiObject<HBITMAP>(reinterpret_cast<HBITMAP>(Get(diagram, &IDiagrex::CreateBitmap)));
    }

    static void ExpectBoxAt(const Pixels& pixels, const Rect& expected)
    {
        EXPECT_EQ(pixels.At(expected.Center()), kRed);
        EXPECT_EQ(pixels.Count(kRed, expected.Inflated(2)), pixels.Count(kRed));
        EXPECT_EQ(pixels.Count(kRed, expected.Inflated(-2)), (expected.Width() - 4) * (expected.Height() - 4));
    }

    const ComPtr<IImageExportOptions> options = Get(diagram, &IDiagrex::get_ImageExportOptions);
};
}  // namespace

TEST_F(Exporting, ABitmapShowsTheAreaAtTheScale)
{
    const struct
    {
        Rect area;
        long scale;
        Size size;
        Rect box;
    } cases[] = {
        {{0, 0, -1, -1}, 100, {200, 100}, {20, 20, 60, 40}},
        {{0, 0, -1, -1}, 200, {400, 200}, {40, 40, 120, 80}},
        {{110, -5, 900, 100}, 100, {190, 50}, {10, 20, 50, 40}},
        {{200, 100, 110, 60}, 100, {90, 40}, {10, 10, 50, 30}},
    };
    for (const EGraphicsEngine engine : {geClassic, geGdiPlus})
        for (const auto& [area, scale, size, box] : cases)
        {
            Get(diagram, &IDiagrex::get_Graphics)->StartUp(engine);
            options->put_left(area.left), options->put_top(area.top);
            options->put_right(area.right), options->put_bottom(area.bottom);
            options->put_ScaleFactor(scale);
            const Pixels pixels = PixelsOf(Bitmap());
            EXPECT_EQ(pixels.Bounds(), (Rect{0, 0, size.cx, size.cy}));
            ExpectBoxAt(pixels, box);
        }
}

TEST_F(Exporting, TheBackgroundIsWhiteUnlessItsColourIsWanted)
{
    EXPECT_EQ(PixelsOf(Bitmap()).At({150, 80}), kSky);
    options->put_EnableBkgrColor(VARIANT_FALSE);
    EXPECT_EQ(PixelsOf(Bitmap()).At({150, 80}), kWhite);
}

TEST_F(Exporting, AScaleThatMakesNoBitmapWritesNoFile)
{
    const TemporaryFile file(L"export.bmp");
    for (const long scale : {0L, -100L, LONG_MAX})
    {
        options->put_ScaleFactor(scale);
        EXPECT_FALSE(Bitmap().Get());
        EXPECT_EQ(diagram->SaveToBitmap(file, -1, -1, -1, -1), S_FALSE);
    }
    EXPECT_FALSE(file.Exists());
}

TEST_F(Exporting, OnlyGdiPlusGoesByTheFilesExtension)
{
    const TemporaryFile file(L"export.png");
    ASSERT_EQ(diagram->SaveToBitmap(file, -1, -1, -1, -1), S_OK);
    const GdiObject<HBITMAP> loaded(
        static_cast<HBITMAP>(LoadImageW(nullptr, file, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
    ExpectBoxAt(PixelsOf(loaded), {20, 20, 60, 40});

    Get(diagram, &IDiagrex::get_Graphics)->StartUp(geGdiPlus);
    ASSERT_EQ(diagram->SaveToBitmap(file, -1, -1, -1, -1), S_OK);
    EXPECT_TRUE(file.Read().starts_with("\x89PNG"));
}

TEST_F(Exporting, AMetafilePlaysBackAsTheDiagramAndCarriesItsDescription)
{
    const TemporaryFile file(L"export.emf");
    ASSERT_EQ(diagram->SaveToMetaFile(file, Bstr(L"plan")), S_OK);
    const EnhMetafile metafile(GetEnhMetaFileW(file));
    wchar_t description[16]{};
    GetEnhMetaFileDescriptionW(metafile, std::size(description), description);
    EXPECT_STREQ(description, L"plan");

    const Rect frame{0, 0, 200, 100};
    ExpectBoxAt(Pixels(frame.Extent(), [&](HDC dc) { PlayEnhMetaFile(dc, metafile, &frame); }), {20, 20, 60, 40});
    EXPECT_EQ(diagram->SaveToMetaFile(Bstr(L"Q:\\nowhere\\export.emf"), nullptr), S_FALSE);
}

TEST_F(Exporting, GdiPlusExtensionsWriteAnEmfPlusFile)
{
    const TemporaryFile file(L"export.emf");
    Get(diagram, &IDiagrex::get_Graphics)->StartUp(geGdiPlus);
    options->put_GdiPlusExtensions(VARIANT_TRUE);
    ASSERT_EQ(diagram->SaveToMetaFile(file, nullptr), S_OK);
    EXPECT_NE(file.Read().find("EMF+"), std::string::npos);
}

TEST_F(Exporting, AnUntrustedCallerGetsABitmapButNoFile)
{
    const TemporaryFile file(L"export.bmp");
    constexpr DWORD kUntrusted = INTERFACESAFE_FOR_UNTRUSTED_CALLER;
    Query<IObjectSafety>(diagram)->SetInterfaceSafetyOptions(IID_IDispatch, kUntrusted, kUntrusted);
    EXPECT_EQ(diagram->SaveToBitmap(file, -1, -1, -1, -1), E_FAIL);
    EXPECT_EQ(diagram->SaveToMetaFile(file, nullptr), E_FAIL);
    EXPECT_FALSE(file.Exists());
    EXPECT_TRUE(Bitmap().Get());
}

TEST_F(Exporting, CopyingAlsoOffersTheDiagramAsPictures)
{
    ASSERT_EQ(diagram->CopyToClipboard(), S_OK);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP) && IsClipboardFormatAvailable(CF_ENHMETAFILE));
    diagram->put_ClipboardFlags(fCopyAsBitmap, VARIANT_FALSE);
    diagram->CopyToClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
}
