/*
 * Tests the engines themselves and the Graphics object that chooses between them. The Engines
 * tests run for GDI and GDI+ and look at what drawing leaves behind: flushed pixels, the state of
 * the device context, GDI objects, exported files and recorded metafiles. Single tests cover the
 * layout of bitmap files and the limit on pen widths. The GraphicsObject tests switch, stop and
 * replace the engine and count the repaints requested through a callback.
 */
#include "drawing_fixture.h"
#include "graphics/bitmaps.h"
#include "graphics/gdi_objects.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "platform/scope.h"

#include <filesystem>
#include <fstream>

using namespace Tessel;

namespace
{
constexpr Rect kBox(40, 40, 160, 120);

// The folder exists only while a test runs. As a member it is initialized before the constructor's
// body uses it.
class Engines : public EngineTest
{
protected:
    Engines() { std::filesystem::create_directories(folder); }
    ~Engines() override { std::filesystem::remove_all(folder); }

    // Returns all bytes of the exported file, read in binary mode so that none are translated.
    std::string Exported(const wchar_t* name, HBITMAP bitmap)
    {
        EXPECT_TRUE(engine->ExportBitmap(folder / name, bitmap)) << name;
        std::ifstream file(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / L"diagrex_engines";
};
FOR_BOTH_ENGINES(Engines);

class GraphicsObject : public testing::Test
{
protected:
    EGraphicsEngine Type() const
    {
        EGraphicsEngine type{};
        EXPECT_EQ(graphics->get_EngineType(&type), S_OK);
        return type;
    }

    int repaints = 0;
    ComPtr<Graphics> graphics = MakeCom<Graphics>([this] { ++repaints; });
    VARIANT_BOOL smooth = VARIANT_FALSE;
};

// Claims to be GDI+ but refuses to start, so a test can tell from the reported type whether the
// fallback took place. The other methods return nothing usable.
struct EngineThatCannotStart : GraphicsEngine
{
    bool StartUp() override { return false; }
    EGraphicsEngine GetType() const override { return geGdiPlus; }
    std::unique_ptr<Canvas> CreateCanvasOnDC(HDC, const Mapping&) override { return {}; }
    std::unique_ptr<Canvas> CreateCanvasOnDCForRect(HDC, const Rect&, CanvasKind) override { return {}; }
    std::unique_ptr<DrawingBuffer> CreateDrawingBuffer(HDC, const Rect&, HFONT) override { return {}; }
    bool ExportBitmap(const std::wstring&, HBITMAP) override { return false; }
};
}  // namespace

TEST_P(Engines, ABufferShowsOnlyWhatIsFlushedAndOutlivesItsEngine)
{
    const Pixels pixels({200, 200}, [&](HDC dc) {
        SetPixel(dc, 25, 25, kGreen);
        const auto buffer = engine->CreateDrawingBuffer(dc, {0, 0, 200, 200}, nullptr);
        // The buffer must keep alive whatever it needs to draw, since both its engine and the
        // cached images are gone before the first call.
        engine.reset();
        ClearImageCache();

        buffer->GetCanvas().Map({uPixel, 200, {10, 10}});
        // At 200 percent from origin (10, 10), the corner (30, 30) lands on (30 - 10) * 2 = 40.
        // The rectangle runs on beyond the surface, so the right and bottom edges of the red come
        // from the flushed area, which is in pixels.
        buffer->GetCanvas().FillRect(SolidBrush(kRed), {30, 30, 200, 200});
        buffer->GetCanvas().DrawFocusRect({150, 150, 160, 160});
        buffer->Flush(dc, {30, 30, 100, 80});
    });
    EXPECT_EQ(pixels.BoundsOf(kRed), Rect(40, 40, 100, 80));
    EXPECT_EQ(pixels.At({25, 25}), kGreen);
}

TEST_P(Engines, ACanvasGivesItsDeviceContextBack)
{
    const MemoryDC dc(nullptr, {10, 10});
    const auto state = [&] {
        return std::tuple(GetGraphicsMode(dc), GetBkMode(dc), GetArcDirection(dc), GetROP2(dc), GetTextColor(dc),
                          GetTextAlign(dc), GetCurrentObject(dc, OBJ_PEN), GetCurrentObject(dc, OBJ_FONT));
    };
    const auto before = state();
    {
        // The inner block destroys the canvas before the state is read again. The calls invert,
        // turn text and draw handles, so that modes, colours and selected objects have reason to
        // change.
        const auto canvas = engine->CreateCanvasOnDCForRect(dc, kBox, CanvasKind::Window);
        canvas->InvertFrameRect({}, kBox);
        canvas->DrawTextAt(L"a", ArialFont(10).Get(), kRed, {5, 5}, 30);
        canvas->DrawSelectionHandles({sstMoveOnly, 0x3FF, true, kRed, kGreen, kBox, 30, 8});
    }
    EXPECT_EQ(state(), before);
}

TEST_P(Engines, PaintingLeaksNoGdiObject)
{
    const ComPtr<IFont> font = ArialFont(10);
    const auto paint = [&](Canvas& canvas) {
        const ScopedClip clip(canvas, canvas.PathToRegion({{{0, 0}, {190, 0}, {0, 190}}, {0, 0}}, 0));
        const ScopedClip nested(canvas, Region(CreateRectRgn(0, 0, 150, 150)));
        canvas.FillGradientRect(kRed, kBlue, kOpaque, fsGradientV, kBox);
        for (int style = sstInvisible; style <= sstInvisibleMove; ++style)
        {
            canvas.DrawDelayShape({style, psDot, kRed}, SolidBrush(style), kBox);
            canvas.DrawSelectionHandles({static_cast<ESelStyle>(style), 0x2AA, true, kRed, kGreen, kBox, 30, 8});
        }
        // Each picture has an owner for one round of the loop, so a converted copy kept by GDI+ is
        // dropped with it and does not count as a leak.
        for (const OwnedPicture picture : {SolidPicture({8, 8}, kRed), HalfRedIcon(), GreenMetafile()})
            canvas.DrawPicture(picture.Get(), picCenter, kBox);
        TextLayout layout;
        canvas.LayoutTextInPolygon(layout, font.Get(), kBox.Corners(), {L"a <b>b</b> <sub>c", true},
                                   VerticalAlignment::Top);
        canvas.DrawLayoutText(layout, font.Get(), kBlack, {}, LineAlignment::Center);
    };
    EXPECT_EQ(LeakedGdiObjects([&] { Draw(paint); }), 0);
}

TEST_P(Engines, OnlyGdiPlusChoosesTheFormatByExtension)
{
    const GdiObject<HBITMAP> bitmap = SolidBitmap({30, 20}, kBlue);
    FillBitmap(bitmap, kRed, {0, 0, 10, 5});
    // The extension is matched regardless of case. Unlisted ones, such as .tiff, and a missing one
    // fall back to a bitmap file, and GDI writes nothing else.
    const std::pair<const wchar_t*, const char*> files[] = {
        {L"a.png", "\x89PNG"}, {L"b.JPG", "\xFF\xD8"}, {L"c.jpeg", "\xFF\xD8"}, {L"d.gif", "GIF8"}, {L"e.tif", "II*"},
        {L"f.tiff", "BM"},     {L"g", "BM"},           {L"h.bmp", "BM"}};
    for (const auto& [name, signature] : files)
        EXPECT_TRUE(Exported(name, bitmap).starts_with(IsGdi() ? "BM" : signature)) << name;

    const OwnedPicture loaded = LoadPictureFromFile(folder / L"h.bmp");
    // The empty box does not matter for picTopLeft, which takes the picture's own size. Red in the
    // top left corner shows that the rows were neither lost nor flipped.
    const Pixels pixels = Draw([&](Canvas& canvas) { canvas.DrawPicture(loaded.Get(), picTopLeft, {}); });
    EXPECT_EQ(pixels.BoundsOf(kRed), Rect(0, 0, 10, 5));
    EXPECT_EQ(pixels.BoundsOf(kBlue), Rect(0, 0, 30, 20));

    EXPECT_FALSE(engine->ExportBitmap(folder / L"missing" / L"a.bmp", bitmap));
    EXPECT_FALSE(engine->ExportBitmap(folder / L"none.bmp", nullptr));
    EXPECT_FALSE(LoadPictureFromFile(folder / L"absent.bmp"));
}

TEST_P(Engines, OnlyGdiPlusRecordsEmfPlus)
{
    const EnhMetafile metafile = engine->RecordEmfPlus(WindowDC(), {0, 0, 200, 200}, nullptr,
                                                       [](Canvas& canvas) { canvas.FillRect(SolidBrush(kRed), kBox); });
    ASSERT_EQ(static_cast<bool>(metafile), !IsGdi());
    if (IsGdi())
        return;

    // The first call has no buffer and only returns the size needed; the second copies the bytes.
    std::string bytes(GetEnhMetaFileBits(metafile, 0, nullptr), '\0');
    GetEnhMetaFileBits(metafile, bytes.size(), reinterpret_cast<BYTE*>(bytes.data()));
    EXPECT_NE(bytes.find("EMF+"), bytes.npos);
    // The colour 0xFFFF0000 is stored with its lowest byte first. The length is given because the
    // literal contains zero bytes, at which it would otherwise end.
    EXPECT_NE(bytes.find(std::string("\0\0\xFF\xFF", 4)), bytes.npos) << "opaque red";
}

TEST(BitmapFiles, HaveTheColorTableOfTheirDepthAndAllTheirRows)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / L"diagrex_depth.bmp";
    const ScopeExit cleanUp([&] { DeleteFileW(path.c_str()); });
    // Rows are three pixels wide and padded to four bytes: 3 * 16 bits are 6 bytes, padded to 8.
    // The last case has more rows than 16 bits can count. With 54 bytes of headers, the first file
    // has 54 + 4 * 2 + 4 * 2 = 70 bytes.
    const struct
    {
        WORD bitCount;
        long height;
        size_t colors, stride;
    } cases[] = {{1, 2, 2, 4}, {16, 2, 65536, 8}, {24, 2, 0, 12}, {32, 2, 0, 12}, {24, 70000, 0, 12}};
    for (const auto& [bitCount, height, colors, stride] : cases)
    {
        ASSERT_TRUE(WriteBitmapFile(path, SolidBitmap({3, height}, kWhite, bitCount)));
        std::ifstream file(path, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(file), {});
        ASSERT_EQ(bytes.size(), 54 + 4 * colors + stride * height);
        const auto& header = *reinterpret_cast<const BITMAPFILEHEADER*>(bytes.data());
        EXPECT_EQ(header.bfSize, bytes.size());
        EXPECT_EQ(header.bfOffBits, 54 + 4 * colors);
        // Rows are stored from the bottom up, so the top row ends the file. It is white at any
        // height, even where SolidBitmap fills only the upper 1000 rows.
        EXPECT_NE(bytes[bytes.size() - stride], 0) << "the top row is white";
    }
}

// A damaged document can ask for a pen millions wide, whose round ends GDI takes minutes to draw.
TEST(GdiPens, AreAtMostTenThousandUnitsWideWhicheverSideTheyLieOn)
{
    // A negative width counts by its size, so -7 gives 7, and the limit applies after the sign is
    // gone.
    for (const auto& [asked, drawn] : {std::pair{0x800001, 10000}, {-0x800001, 10000}, {10001, 10000}, {-7, 7}, {3, 3}})
    {
        LOGPEN pen{};
        ASSERT_EQ(GetObjectW(CreateGdiPen(Pen{.width = asked}).Get(), sizeof pen, &pen), int{sizeof pen});
        EXPECT_EQ(pen.lopnWidth.x, drawn) << asked;
    }
}

TEST_F(GraphicsObject, SwitchesEnginesAndRepaintsOnlyOnAChange)
{
    EXPECT_EQ(graphics->StartUp(geClassic), S_OK);
    EXPECT_EQ(graphics->get_AntiAliasing(&smooth), S_OK);
    EXPECT_FALSE(smooth);
    EXPECT_EQ(repaints, 0);

    EXPECT_EQ(graphics->StartUp(geGdiPlus), S_OK);
    EXPECT_GT(repaints, 0);
    // Made before the setting changes: a canvas keeps the smoothing it was created with, and only
    // later ones follow the new value.
    const auto earlier = graphics->GetEngine().CreateCanvasForRect(kBox, CanvasKind::Window);
    EXPECT_EQ(graphics->put_AntiAliasing(VARIANT_FALSE), S_OK);
    EXPECT_TRUE(earlier->GetAntiAliasing());
    EXPECT_FALSE(graphics->GetEngine().CreateCanvasForRect(kBox, CanvasKind::Window)->GetAntiAliasing());

    // An unknown type is accepted and reported back as it is, but GDI+ no longer runs.
    EXPECT_EQ(graphics->StartUp(static_cast<EGraphicsEngine>(7)), S_OK);
    EXPECT_EQ(Type(), 7);
    EXPECT_FALSE(graphics->IsGdiPlusRunning());
}

TEST_F(GraphicsObject, AfterShutDownTheNextUseStartsGdi)
{
    graphics->StartUp(geGdiPlus);
    EXPECT_EQ(graphics->ShutDown(), S_OK);
    // The type must be read before GetEngine is called, because that call starts GDI and changes
    // the answer. Until then the last type is still reported, while the smoothing property answers
    // S_FALSE.
    EXPECT_EQ(Type(), geGdiPlus);
    EXPECT_EQ(graphics->get_AntiAliasing(&smooth), S_FALSE);
    EXPECT_EQ(graphics->put_AntiAliasing(VARIANT_TRUE), S_FALSE);
    EXPECT_EQ(graphics->GetEngine().GetType(), geClassic);
    EXPECT_EQ(Type(), geClassic);
}

TEST_F(GraphicsObject, FallsBackToGdi)
{
    // The second argument replaces the function that creates engines; just the GDI+ one is
    // swapped, so the fallback gets a real engine. StartUp reports S_OK all the same.
    graphics = MakeCom<Graphics>(nullptr, [](EGraphicsEngine type) {
        return type == geGdiPlus ? std::make_unique<EngineThatCannotStart>() : CreateEngine(type);
    });
    EXPECT_EQ(graphics->StartUp(geGdiPlus), S_OK);
    EXPECT_EQ(Type(), geClassic);
    EXPECT_EQ(graphics->GetEngine().GetType(), geClassic);
}

TEST_F(GraphicsObject, WorksWithoutRepaintingOnceDetached)
{
    // Both calls below would otherwise count as changes; without the callback they still succeed.
    graphics->Detach();
    EXPECT_EQ(graphics->StartUp(geGdiPlus), S_OK);
    EXPECT_EQ(graphics->put_AntiAliasing(VARIANT_FALSE), S_OK);
    EXPECT_EQ(repaints, 0);
}
