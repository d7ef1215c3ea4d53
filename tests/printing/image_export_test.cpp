/*
 * Checks the pictures the diagram control hands out: bitmaps, metafiles, image maps and clipboard
 * formats. The fixture fills a document with one red box; a test then sets export options, asks
 * for a bitmap or a file, and copies the result into a Pixels buffer where colours are counted at
 * expected places. Expected rectangles are document positions less the corner of the exported
 * area, times the scale. File tests also look at the raw bytes, the result code and whether a file
 * exists at all.
 */
#include "platform/gdi.h"
#include "support/diagram.h"
#include "support/temporary_file.h"

#include <sstream>

namespace
{
constexpr COLORREF kRed = RGB(255, 0, 0), kSky = RGB(200, 220, 255), kWhite = RGB(255, 255, 255);

// A control as a script has it, with a red box from (120, 70) to (160, 90) in a document of 200 by 100.
class Exporting : public DiagramTestIn<Hosting::None>
{
protected:
    Exporting()
    {
        // The document does not start at (0, 0), so an export that forgets to subtract the origin
        // fails: the box at (120, 70) must land at (20, 20).
        diagram->SetDocSize(100, 50, 300, 150);
        diagram->put_BackColor(kSky);
        diagram->put_BoxFillColor(kRed);
        diagram->put_BoxFrameColor(kRed);
        Box(120, 70, 40, 20);
    }

    // Takes the size from the bitmap itself, so a test can check the exported size through
    // Bounds(). The bitmap is only read and stays the caller's.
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

    // Lets each edge be off by two pixels. No red may lie outside the rectangle grown by two, and
    // the rectangle shrunk by two must be full: for {20, 20, 60, 40} that is 36 * 16 = 576 red
    // pixels. The picture may hold no other red.
    static void ExpectBoxAt(const Pixels& pixels, const Rect& expected)
    {
        EXPECT_EQ(pixels.At(expected.Center()), kRed);
        EXPECT_EQ(pixels.Count(kRed, expected.Inflated(2)), pixels.Count(kRed));
        EXPECT_EQ(pixels.Count(kRed, expected.Inflated(-2)), (expected.Width() - 4) * (expected.Height() - 4));
    }

    const ComPtr<IImageExportOptions> options = Get(diagram, &IDiagrex::get_ImageExportOptions);
};

// The areas of an image map, in its order.
std::vector<GdiObject<HRGN>> AreasOf(const std::wstring& map)
{
    constexpr std::wstring_view kAttribute = L"COORDS=\"";
    std::vector<GdiObject<HRGN>> areas;
    for (size_t at = 0; (at = map.find(kAttribute, at)) != std::wstring::npos;)
    {
        // Moving past the attribute here also makes the next search start behind this match,
        // without which the loop would not end.
        std::wistringstream numbers(map.substr(at += kAttribute.size()));
        std::vector<POINT> corners;
        POINT corner;
        // The closing quote is read as the separator after the last y, so the last corner counts
        // too. The next number then fails to parse and ends the loop: "1,2,3,4" and its quote give
        // (1, 2) and (3, 4).
        for (wchar_t separator; numbers >> corner.x >> separator >> corner.y >> separator;)
            corners.push_back(corner);
        areas.emplace_back(CreatePolygonRgn(corners.data(), static_cast<int>(corners.size()), ALTERNATE));
    }
    return areas;
}

// The pixels that have the colour outside the area, or lack it inside. The outline itself may fall either way.
int Misplaced(const Pixels& pixels, COLORREF color, HRGN area)
{
    int count = 0;
    for (long y = 0; y < pixels.Bounds().bottom; ++y)
        for (long x = 0; x < pixels.Bounds().right; ++x)
        {
            // A square of five by five pixels. A coloured pixel is misplaced if the square misses
            // the area altogether, any other pixel only if it and the square's corners lie inside,
            // which leaves about two pixels of play along an outline.
            const Rect around = Rect(x, y, x + 1, y + 1).Inflated(2);
            const auto inside = [&](const Point& point) { return PtInRegion(area, point.x, point.y); };
            if (pixels.At({x, y}) == color)
                count += !RectInRegion(area, &around);
            else
                count += inside({x, y}) && std::ranges::all_of(around.Corners(), inside);
        }
    return count;
}
}  // namespace

TEST_F(Exporting, ABitmapShowsTheAreaAtTheScale)
{
    // With -1 for right and bottom the whole document is exported. The third row is cut to the
    // document: 110 to 300 by 50 to 100 leaves 190 by 50, with the box at (120 - 110, 70 - 50).
    // The fourth gives its corners in reverse and counts as 110 to 200 by 60 to 100.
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
            UseEngine(engine);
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

TEST_F(Exporting, TheBackgroundPictureLiesInTheDocumentOrBeforeTheAreasFarCorner)
{
    const TemporaryFile tile(L"tile.bmp");
    ASSERT_EQ(diagram->SaveToBitmap(tile, 125, 75, 135, 85), S_OK);  // ten by ten, all red
    diagram->ClearAll();
    diagram->SetDocSize(100, 50, 300, 150);
    diagram->LoadPicture(tile);
    options->put_left(200), options->put_top(100), options->put_right(250), options->put_bottom(150);
    diagram->put_PicturePos(picBottomRight);
    EXPECT_EQ(PixelsOf(Bitmap()).Count(kRed), 0);

    options->put_EnableBkgrImage(VARIANT_TRUE);
    ExpectBoxAt(PixelsOf(Bitmap()), {40, 40, 50, 50});
    // The tile now lies in the document's corner, at 290 to 300 by 140 to 150. An area that ends
    // at 250 misses it; widened to 300, it shows the tile at (290 - 200, 140 - 100).
    diagram->put_PicturePos(static_cast<EPicturePos>(picDocument + picBottomRight));
    EXPECT_EQ(PixelsOf(Bitmap()).Count(kRed), 0);
    options->put_right(300);
    ExpectBoxAt(PixelsOf(Bitmap()), {90, 40, 100, 50});
}

TEST_F(Exporting, TheAreasOfTheImageMapLieOnTheNodesOfThePicture)
{
    diagram->SetDocSize(100, 50, 400, 250);
    Get(diagram, &IDiagrex::get_ActiveBox)->put_Style(bsRect);
    options->put_left(110), options->put_top(60);
    options->put_EnableShadows(VARIANT_FALSE);

    std::vector<COLORREF> colors{kRed};  // topmost first
    const auto painted = [&](auto node, COLORREF color) {
        node->put_FillColor(color), node->put_FrameColor(color);
        // A new node lies above the earlier ones, so its colour goes in front and keeps the same
        // index as its area in the map.
        colors.insert(colors.begin(), color);
        return node;
    };
    painted(Box(180, 70, 90, 60), RGB(0, 160, 0))->put_Style(bsEllipse);
    painted(Box(290, 70, 80, 60), RGB(0, 0, 255))->LoadPredefShape(3);
    const auto turned = painted(Box(130, 160, 100, 50), RGB(255, 160, 0));
    turned->put_shape(Get(diagram, &IDiagrex::get_Shapes, Variant(L"Decision")).Get());
    turned->put_RotationAngle(30);
    diagram->put_TableRowsCount(0);
    diagram->put_TableCaption(nullptr);
    painted(Table(280, 150, 90, 70), RGB(160, 0, 160))->put_CaptionHeight(0);

    const auto builder = CreateObject<IHtmlBuilder>(CLSID_HtmlBuilder);
    builder->put_Document(diagram.Get());
    const auto areas = AreasOf(Get(builder, &IHtmlBuilder::CreateImageMap, Bstr(L"map")));
    const Pixels pixels = PixelsOf(Bitmap());
    ASSERT_EQ(areas.size(), colors.size());
    for (size_t node = 0; node < areas.size(); ++node)
    {
        // A node that is not painted and has no area would pass the check for misplaced pixels,
        // hence a minimum of painted ones.
        EXPECT_GT(pixels.Count(colors[node]), 500) << node;
        EXPECT_EQ(Misplaced(pixels, colors[node], areas[node]), 0) << node;
    }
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
    // LoadImageW reads bitmap files here but no PNG, so a successful load proves that the name did
    // not change the format.
    const GdiObject<HBITMAP> loaded(
        static_cast<HBITMAP>(LoadImageW(nullptr, file, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
    ExpectBoxAt(PixelsOf(loaded), {20, 20, 60, 40});

    UseEngine(geGdiPlus);
    ASSERT_EQ(diagram->SaveToBitmap(file, -1, -1, -1, -1), S_OK);
    EXPECT_TRUE(file.Read().starts_with("\x89PNG"));
}

// A bitmap file leaves the fourth byte of a pixel reserved, but viewers take it for the pixel's opacity.
TEST_F(Exporting, ABitmapFileLeavesNoOpacityForAViewerToHeed)
{
    PICTDESC description{sizeof description, PICTYPE_ICON};
    description.icon.hicon = LoadIconW(nullptr, IDI_WARNING);
    ComPtr<IPictureDisp> icon;
    // FALSE leaves the icon out of the picture's ownership: a system icon is shared and must not
    // be destroyed.
    ThrowIfFailed(OleCreatePictureIndirect(&description, IID_IPictureDisp, FALSE, &icon));
    Box(170, 60, 100, 60)->put_Picture(icon.Get());
    const auto container = Box(200, 120, 60, 20);
    container->put_Style(bsContainer);
    diagram->AddToSelection(container.Get());
    options->put_EnableSelHandles(VARIANT_TRUE);

    const TemporaryFile file(L"export.bmp");
    for (const EGraphicsEngine engine : {geClassic, geGdiPlus})
    {
        UseEngine(engine);
        ASSERT_EQ(diagram->SaveToBitmap(file, -1, -1, -1, -1), S_OK);
        const std::string bytes = file.Read();
        const auto& start = *reinterpret_cast<const BITMAPFILEHEADER*>(bytes.data());
        const auto& header = *reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data() + sizeof start);
        ASSERT_EQ(header.biCompression, DWORD{BI_RGB}) << engine;
        if (header.biBitCount != 32)
            continue;
        int opaque = 0;
        // The fourth bytes lie at offsets 3, 7, 11 and so on from the start of the pixels. Rows of
        // 32-bit pixels need no padding, so the step of four holds across rows.
        for (size_t at = start.bfOffBits + 3; at < bytes.size(); at += 4)
            opaque += bytes[at] != 0;
        EXPECT_EQ(opaque, 0) << engine;
    }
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

// As a viewer meets it: one that opens the file while the metafile is drawn, and holds it open.
TEST_F(Exporting, AMetafileTakesTheFilesPlaceOnlyWhenItIsWhole)
{
    const TemporaryFile file(L"export.emf");
    file.Write("old");
    std::string seen;
    KernelHandle viewer;
    events->On(evCustomDraw, [&](const Event&) {
        seen = file.Read();
        // Sharing only reading keeps others from writing, deleting or replacing the file while
        // this handle is open. The save can then not put its result in place, and has to answer
        // S_FALSE and leave the old content.
        viewer = KernelHandle(CreateFileW(file, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    });
    Box(130, 75, 10, 10)->put_CustomDraw(cdAdditional);
    for (const bool extensions : {false, true})
    {
        UseEngine(extensions ? geGdiPlus : geClassic);
        options->put_GdiPlusExtensions(ToVariantBool(extensions));
        EXPECT_EQ(diagram->SaveToMetaFile(file, nullptr), S_FALSE);
        EXPECT_EQ(seen, "old");
        viewer.Reset();
        EXPECT_EQ(file.Read(), "old");
        EXPECT_EQ(diagram->SaveToMetaFile(Bstr(L"NUL"), nullptr), S_OK) << "a device is no file to replace";
    }
}

TEST_F(Exporting, GdiPlusExtensionsWriteAnEmfPlusFile)
{
    const TemporaryFile file(L"export.emf");
    UseEngine(geGdiPlus);
    options->put_GdiPlusExtensions(VARIANT_TRUE);
    ASSERT_EQ(diagram->SaveToMetaFile(file, nullptr), S_OK);
    EXPECT_NE(file.Read().find("EMF+"), std::string::npos);
}

TEST_F(Exporting, AnUntrustedCallerGetsABitmapButNoFile)
{
    const TemporaryFile file(L"export.bmp");
    constexpr DWORD kUntrusted = INTERFACESAFE_FOR_UNTRUSTED_CALLER;
    // The first value is the mask of options to change and the second their new state, so this
    // switches one option on.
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
    // Windows offers CF_BITMAP also when only a device-independent bitmap was copied, so this
    // rules out both.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
}
