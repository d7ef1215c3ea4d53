/*
 * Drives the window message by which a host has the diagram drawn page by page into its own device
 * context. A message without a request starts the page counter over, and each good request then
 * draws the next page into the target rectangle. The answer is 1 while pages remain and -1 on the
 * last, whose used height comes back in the target's bottom; a refused request gets 0. Tests read
 * the drawn pixels from a buffer of 300 by 300, larger than the usual target, so paint outside the
 * target shows too.
 */
#include "printing/print_fixture.h"
#include "support/temporary_file.h"

#include <functional>
#include <optional>

namespace
{
constexpr UINT kRenderPage = 0x47D;
constexpr LRESULT kProbe = 0x44475250;
constexpr Rect kTarget(40, 20, 240, 220);

// Crosses the message as a raw pointer, so the order and sizes of the fields are part of the
// protocol. The 64-bit field keeps target at offset 16 whether a handle takes four bytes or eight.
// A field left out of an initialiser is zero.
struct Request
{
    HDC dc;
    uint64_t reserved;
    Rect target;
};

class PageMessage : public PrintTest
{
protected:
    // SendMessageW returns only after the window has answered, so a request on the caller's stack
    // lives long enough.
    LRESULT Send(WPARAM wParam, const void* request = nullptr)
    {
        return SendMessageW(InputWindow(), kRenderPage, wParam, reinterpret_cast<LPARAM>(request));
    }

    struct Page
    {
        Pixels pixels;
        LRESULT answer;
        long bottom;
    };

    // Draws whichever page the counter has reached. The DC exists only inside the callback, so it
    // is filled in there, and the bottom is read afterwards because the control writes its result
    // into the request. The map mode must be back at MM_TEXT when the message returns.
    Page NextPage(const Rect& target = kTarget)
    {
        Request request{.target = target};
        LRESULT answer = 0;
        Pixels pixels({300, 300}, [&](HDC dc) {
            request.dc = dc;
            answer = Send(0, &request);
            EXPECT_EQ(GetMapMode(dc), MM_TEXT);
        });
        return {pixels, answer, request.target.bottom};
    }

    Page FirstPage(const Rect& target = kTarget)
    {
        Send(0);
        return NextPage(target);
    }
};
}  // namespace

TEST_F(PageMessage, PagesComeOneByOneAndTheLastTellsItsHeight)
{
    options->put_ScaleFactor(50);
    for (const Rendering& rendering : kRenderings)
    {
        SCOPED_TRACE(rendering.Name());
        StartOver(rendering);
        RedBox(rendering.InUnits({300, 500, 500, 600}));

        EXPECT_EQ(FirstPage().answer, 1);
        // At half scale the box covers 150 to 250 by 250 to 300, and a page is 200 by 200, so the
        // document takes two pages across and two down. The box is split between the third, at 150
        // + 40 = 190 on the device, and the fourth, which starts at 40. The second page is blank.
        // This message must not move the counter, or the later pages would come out of step.
        EXPECT_EQ(Send(1), kProbe);
        EXPECT_EQ(NextPage().pixels.Count(kPaper), 300 * 300);
        const Page third = NextPage(), fourth = NextPage();
        EXPECT_EQ(third.answer, 1);
        EXPECT_TRUE(IsNear(third.pixels.BoundsOf(kRed), {190, 70, 240, 120}, 2));
        EXPECT_EQ(fourth.answer, -1);
        EXPECT_TRUE(IsNear(fourth.pixels.BoundsOf(kRed), {40, 70, 90, 120}, 2));
        EXPECT_NEAR(fourth.bottom, 120, 8);
    }
}

TEST_F(PageMessage, NothingToDrawOrNoRoomEndsAtOnce)
{
    EXPECT_EQ(FirstPage().bottom, kTarget.top + 1);
    RedBox({10, 10, 50, 50});
    // No width, no height, and corners in reverse: each ends at once with a bottom one below the
    // top, 5 + 1 = 6.
    for (const Rect& target : {Rect(5, 5, 5, 100), Rect(5, 5, 100, 5), Rect(100, 5, 0, -90)})
    {
        const Page page = FirstPage(target);
        EXPECT_EQ(page.answer, -1);
        EXPECT_EQ(page.bottom, 6);
    }
}

TEST_F(PageMessage, ABadRequestIsRefusedAndLeavesTheCounter)
{
    RedBox({10, 10, 250, 50});
    EXPECT_EQ(Send(0), kProbe);
    Request withoutDC{.dc = reinterpret_cast<HDC>(GetStockObject(BLACK_PEN)), .target = kTarget};
    EXPECT_EQ(Send(2), 0);
    // Windows maps nothing at so low an address, so the control has to find the pointer unreadable
    // instead of crashing on it.
    EXPECT_EQ(Send(0, reinterpret_cast<void*>(16)), 0);
    EXPECT_EQ(Send(0, &withoutDC), 0);
    // The box needs two pages of 200. Had a refused request moved the counter, this would be the
    // last page and answer -1.
    EXPECT_EQ(NextPage().answer, 1);
}

TEST_F(PageMessage, TheSwitchesAddBackgroundShadowsAndHandles)
{
    constexpr COLORREF kSky = RGB(200, 220, 255), kHandle = RGB(255, 0, 255), kPicture = RGB(0, 0, 255);
    diagram->put_BackColor(kSky);
    diagram->put_ActiveMnpColor(kHandle);
    diagram->put_Picture(PlainPicture({10, 10}, kPicture).Get());
    diagram->put_PicturePos(picCenter);
    const auto box = RedBox({20, 20, 60, 60});
    box->put_ShadowOffsetX(200);
    diagram->AddToSelection(box.Get());
    Box(350, 150, 20, 20);

    Pixels first = FirstPage().pixels;
    EXPECT_GT(first.Count(kHandle), 0);
    EXPECT_EQ(first.Count(kSky) + first.Count(kPicture) + NextPage().pixels.Count(kShade), 0);

    options->put_SelHandles(VARIANT_FALSE);
    options->put_Background(VARIANT_TRUE);
    options->put_BkgrImage(VARIANT_TRUE);
    options->put_Shadows(VARIANT_TRUE);
    for (const EShadowsStyle style : {shdOneLevel, shdZOrder})
    {
        diagram->put_ShadowsStyle(style);
        EXPECT_EQ(FirstPage().pixels.Count(kHandle), 0);
        const Pixels second = NextPage().pixels;
        EXPECT_EQ(second.BoundsOf(kSky), kTarget);
        // The picture is centred in the target, whose middle is (140, 120), and not in the
        // document.
        EXPECT_TRUE(IsNear(second.BoundsOf(kPicture), {135, 115, 145, 125}));
        // Moved by 200, the shadow spans 220 to 260 across the document. The second page starts at
        // 200 and is drawn from 40, so the shadow shows at 60 to 100 there.
        EXPECT_EQ(second.At({80, 60}), kShade) << "the shadow of a box on the page before";
    }
}

// The area of a picture drawn as one bitmap holds the box itself, also when the box is active and drawn last.
TEST_F(PageMessage, APictureDrawnWithWhatLiesBehindItShowsItsOwnBoxToo)
{
    constexpr COLORREF kPicture = RGB(0, 0, 255);
    options->put_HandleTransparentImages(VARIANT_TRUE);
    options->put_SelHandles(VARIANT_FALSE);
    const auto box = RedBox({20, 20, 60, 60});
    box->put_Picture(PlainPicture({10, 10}, kPicture).Get());
    box->put_PicturePos(picCenter);
    for (const EGraphicsEngine engine : {geClassic, geGdiPlus})
        for (const bool active : {false, true})
        {
            SCOPED_TRACE(testing::Message() << engine << (active ? ", active" : ""));
            UseEngine(engine);
            if (active)
                diagram->AddToSelection(box.Get());
            else
                diagram->ClearSelection();
            const Pixels pixels = FirstPage().pixels;
            EXPECT_TRUE(IsNear(pixels.BoundsOf(kPicture), {75, 55, 85, 65}, 2));
            EXPECT_GT(pixels.Count(kRed), 1000);
        }
}

TEST_F(PageMessage, AMetafilePictureShrinksWithThePage)
{
    const HDC recording = CreateMetaFileW(nullptr);
    SetWindowExtEx(recording, 100, 100, nullptr);
    const GdiObject<HBRUSH> brush(CreateSolidBrush(kShade));
    SelectObject(recording, brush);
    Rectangle(recording, 0, 0, 100, 100);
    PICTDESC description{sizeof description, PICTYPE_METAFILE};
    // The extents are in hundredths of a millimetre, so 2540 is one inch: 96 pixels on a screen of
    // 96 dpi, and 48 at half scale.
    description.wmf = {CloseMetaFile(recording), 2540, 2540};
    ComPtr<IPictureDisp> squareInch;
    ThrowIfFailed(OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, &squareInch));

    options->put_ScaleFactor(50);
    for (const Rendering& rendering : kRenderings)
    {
        SCOPED_TRACE(rendering.Name());
        StartOver(rendering);
        const auto box = RedBox(rendering.InUnits({0, 0, 300, 300}));
        box->put_Picture(squareInch.Get());
        box->put_PicturePos(picCenter);
        EXPECT_NEAR(FirstPage().pixels.BoundsOf(kShade).Width(), 48, 3);
    }
}

// Under GDI the device is given the extents of the host's target, which may be as large as a rectangle holds, and text
// too large for glyph bitmaps is still outlined there, on a device shrunk as far as those extents allow. The stem of a
// capital I of the largest font, centred in a small box, shows alike on every such target, in every unit, down the
// whole height of the box's text area, and is cut to it.
TEST_F(PageMessage, HugeTextShowsAlikeOnTargetsOfAnyHugeSize)
{
    // A currency value counts ten-thousandths, so this is a size of 48000 points.
    FONTDESC description{sizeof description, const_cast<wchar_t*>(L"Arial"), {.int64 = 48000 * 10000LL}};
    ComPtr<IFontDisp> font;
    ThrowIfFailed(OleCreateFontIndirect(&description, IID_IFontDisp, &font));
    for (const Rendering& rendering : kRenderings)
    {
        if (rendering.engine != geClassic)
            continue;
        SCOPED_TRACE(rendering.Name());
        StartOver(rendering);
        const auto box = StyledBox(bsRect, rendering.InUnits({0, 0, 100, 100}));
        box->put_Text(Bstr(L"I"));
        box->put_TextColor(kRed);
        box->putref_Font(font.Get());

        const Pixels shrunk = FirstPage({0, 0, 1000000000, 1000000000}).pixels;
        const Pixels unshrunk = FirstPage({0, 0, LONG_MAX, LONG_MAX}).pixels;
        const Rect stem = shrunk.BoundsOf(kRed);
        EXPECT_GE(stem.left, 0);
        EXPECT_GE(stem.top, 0);
        EXPECT_LE(stem.right, 100);
        EXPECT_LE(stem.bottom, 100);
        EXPECT_GE(stem.Height(), 85);
        EXPECT_GE(shrunk.Count(kRed), stem.Width() * 85);
        EXPECT_LE(shrunk.DifferenceFrom(unshrunk).Width(), 2);
    }
}

// The items are drawn once at a time, so a sink that asks for another picture of them meanwhile would get none of them.
TEST_F(PageMessage, PicturesAndPagesAskedForWhileTheItemsAreDrawnAreRefusedAndWriteNothing)
{
    struct Answers
    {
        // Starts as something other than zero to show that the refused call clears it.
        ULONG_PTR bitmap = 1;
        HRESULT bitmapResult, bitmapFile, metafile, print;
        LRESULT page;
    };
    const TemporaryFile bitmapFile(L"nested.bmp"), metafile(L"nested.emf");
    std::optional<Answers> nested;
    RedBox({20, 20, 60, 60})->put_CustomDraw(cdAdditional);
    events->On(evCustomDraw, [&](const Event&) {
        // Asks once per paint; the outer loop empties nested before the next one, and finding it
        // filled afterwards proves that the event came.
        if (nested)
            return;
        Answers& answers = nested.emplace();
        answers.bitmapResult = diagram->CreateBitmap(&answers.bitmap);
        answers.bitmapFile = diagram->SaveToBitmap(bitmapFile, -1, -1, -1, -1);
        answers.metafile = diagram->SaveToMetaFile(metafile, nullptr);
        answers.print = diagram->PrintDiagram();
        const OwnedDC dc(CreateCompatibleDC(nullptr));
        Request request{.dc = dc, .target = kTarget};
        answers.page = Send(0, &request);
    });
    const std::pair<const char*, std::function<void()>> paints[] = {
        {"screen", [&] { Screenshot(); }},
        {"page", [&] { FirstPage(); }},
        {"container", [&] { Render(); }},
        {"bitmap", [&] { GdiObject<HBITMAP>(reinterpret_cast<HBITMAP>(Get(diagram, &IDiagrex::CreateBitmap))); }}};
    for (const EGraphicsEngine engine : {geClassic, geGdiPlus})
        for (const auto& [name, paint] : paints)
        {
            SCOPED_TRACE(testing::Message() << engine << ", " << name);
            UseEngine(engine);
            nested.reset();
            paint();
            ASSERT_TRUE(nested);
            EXPECT_EQ(nested->bitmapResult, E_FAIL);
            EXPECT_EQ(nested->bitmap, 0u);
            EXPECT_EQ(nested->bitmapFile, S_FALSE);
            EXPECT_EQ(nested->metafile, S_FALSE);
            EXPECT_EQ(nested->print, S_FALSE);
            EXPECT_EQ(nested->page, 0);
            EXPECT_FALSE(bitmapFile.Exists());
            EXPECT_FALSE(metafile.Exists());
            EXPECT_TRUE(printer.TakeJob().pages.empty());
        }
    // A filled value keeps the handler quiet, so this page is drawn without nested calls.
    nested.emplace();
    EXPECT_GT(FirstPage().pixels.Count(kRed), 1000) << "outside a paint, the page has its items";
}
