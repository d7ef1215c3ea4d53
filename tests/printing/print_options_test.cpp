/*
 * Checks the print options themselves: their initial values, the values they refuse, the scales
 * they compute and the page markers they put on the screen. Scales are set through ScaleTo and
 * ScaleToPage and read back, and for the latter a real print confirms that one page is enough.
 * Markers are painted red and found again in a screenshot. The test of initial values uses a
 * fixture of its own, since the shared one has already chosen a printer.
 */
#include "printing/print_fixture.h"

namespace
{
class PrintSettings : public PrintTest
{
protected:
    // Where the page markers cross a row or a column of the control.
    std::vector<long> Markers(Point start, Point step)
    {
        // Walks one line of pixels from the start until it leaves the picture. The markers must
        // have been coloured red beforehand, and nothing else on the line may be red.
        const Pixels pixels = Screenshot();
        std::vector<long> positions;
        for (Point at = start; PointInRect(at, pixels.Bounds()); at += step)
            if (pixels.At(at) == kRed)
                positions.push_back(step.x ? at.x : at.y);
        return positions;
    }
    // Walks along y = 7, not 0, because a horizontal marker lies on row 0 and would make every
    // pixel there a hit. Rows keeps off column 0 for the same reason.
    std::vector<long> Columns() { return Markers({0, 7}, {1, 0}); }
    std::vector<long> Rows() { return Markers({7, 0}, {0, 1}); }
};

using Positions = std::vector<long>;
using FreshPrintOptions = DiagramTestIn<Hosting::None>;

template <class Value>
struct Property
{
    HRESULT (IPrintOptions::*get)(Value*);
    HRESULT (IPrintOptions::*put)(Value);
    // A string's initial value is kept as a plain literal, which the tables can hold without
    // allocating a BSTR.
    std::conditional_t<std::is_same_v<Value, BSTR>, const wchar_t*, Value> initial;
};
using P = IPrintOptions;
}  // namespace

// Each value is checked after all before it were changed, which also shows two properties that share a field.
TEST_F(FreshPrintOptions, EachPropertyHasItsInitialValueAndKeepsANewOneAfterTheControlIsGone)
{
    const auto options = Get(diagram, &IDiagrex::get_PrintOptions);
    // The options must go on working without their diagram, so everything below runs after its
    // release.
    ReleaseDiagram();

    for (const auto& [get, put, initial] : std::initializer_list<Property<BSTR>>{
             {&P::get_Title, &P::put_Title, L"- Untitled -"},
             {&P::get_HeaderStrPage, &P::put_HeaderStrPage, L"Page"},
             {&P::get_HeaderFormat, &P::put_HeaderFormat, L"%D   %P %C / %N [%X : %Y]"},
             {&P::get_PreferredDevice, &P::put_PreferredDevice, L""},
             {&P::get_PreviewWndTitle, &P::put_PreviewWndTitle, L"Preview"},
             {&P::get_PreviewStrPrint, &P::put_PreviewStrPrint, L"Print"},
             {&P::get_PreviewStrZoomIn, &P::put_PreviewStrZoomIn, L"Zoom In"},
             {&P::get_PreviewStrZoomOut, &P::put_PreviewStrZoomOut, L"Zoom Out"},
             {&P::get_PreviewStrPrevPage, &P::put_PreviewStrPrevPage, L"Prev Page "},
             {&P::get_PreviewStrNextPage, &P::put_PreviewStrNextPage, L"Next Page "},
             {&P::get_PreviewStrLandscape, &P::put_PreviewStrLandscape, L"Landscape"},
             {&P::get_PreviewStrPortrait, &P::put_PreviewStrPortrait, L"Portrait"},
             {&P::get_PreviewStrFitPage, &P::put_PreviewStrFitPage, L"Fit Page"},
             {&P::get_PreviewStrClose, &P::put_PreviewStrClose, L"Close"}})
    {
        EXPECT_EQ(Get(options, get), initial);
        (*options.*put)(Bstr(L"new"));
        EXPECT_EQ(Get(options, get), L"new") << initial;
    }
    for (const auto& [get, put, initial] : std::initializer_list<Property<VARIANT_BOOL>>{
             {&P::get_Interior, &P::put_Interior, VARIANT_TRUE},
             {&P::get_Background, &P::put_Background, VARIANT_FALSE},
             {&P::get_Images, &P::put_Images, VARIANT_TRUE},
             {&P::get_BkgrImage, &P::put_BkgrImage, VARIANT_FALSE},
             {&P::get_Frame, &P::put_Frame, VARIANT_TRUE},
             {&P::get_Header, &P::put_Header, VARIANT_TRUE},
             {&P::get_Shadows, &P::put_Shadows, VARIANT_FALSE},
             {&P::get_SelHandles, &P::put_SelHandles, VARIANT_TRUE},
             {&P::get_HandleTransparentImages, &P::put_HandleTransparentImages, VARIANT_FALSE},
             {&P::get_ShowPageMarkers, &P::put_ShowPageMarkers, VARIANT_FALSE},
             {&P::get_QueryDriverForPaperSize, &P::put_QueryDriverForPaperSize, VARIANT_TRUE}})
    {
        // Any nonzero value must count as true and be read back as VARIANT_TRUE. The low byte of
        // 256 is zero, so narrowing it to a byte would turn it into false.
        EXPECT_EQ(Get(options, get), initial);
        (*options.*put)(initial ? 0 : 256);
        EXPECT_EQ(Get(options, get), ToVariantBool(!initial));
    }
    for (const auto& [get, put, initial] :
         std::initializer_list<Property<long>>{{&P::get_PageMarkersWidth, &P::put_PageMarkersWidth, 1},
                                               {&P::get_PageMarkersFixedWidth, &P::put_PageMarkersFixedWidth, -1},
                                               {&P::get_PageMarkersFixedHeight, &P::put_PageMarkersFixedHeight, -1},
                                               {&P::get_PaperLength, &P::put_PaperLength, 0},
                                               {&P::get_PaperWidth, &P::put_PaperWidth, 0}})
    {
        // 70000 needs more than 16 bits: kept in a short, it would come back as 4464.
        EXPECT_EQ(Get(options, get), initial);
        (*options.*put)(70000);
        EXPECT_EQ(Get(options, get), 70000);
    }
    EXPECT_EQ(Get(options, &P::get_HeaderTextStyle), 2085);
    EXPECT_EQ(Get(options, &P::get_PageMarkersColor), 0x808080u);
    // Both scale a diagram to fit, so they fail once it is gone, unlike the plain properties.
    EXPECT_EQ(options->ScaleToPage(), E_FAIL);
    EXPECT_EQ(options->ScaleTo(100, 100, VARIANT_FALSE), E_FAIL);
}

TEST_F(PrintSettings, ValuesOutOfRangeAreRefused)
{
    // A scale of zero is dropped without an error and the old one stays, whereas a bad button
    // index is reported.
    EXPECT_EQ(options->put_ScaleFactor(0), S_OK);
    EXPECT_EQ(PrintScale(), 100);
    for (const long index : {-1, 9})
    {
        VARIANT_BOOL enabled;
        EXPECT_EQ(options->get_PreviewBtnEnabled(index, &enabled), E_INVALIDARG);
        EXPECT_EQ(options->put_PreviewBtnEnabled(index, VARIANT_FALSE), E_INVALIDARG);
        EXPECT_EQ(options->put_PreviewTbarPicture(index, nullptr), E_INVALIDARG);
    }
}

TEST_F(PrintSettings, ScaleToFitsTheDocumentOrItsContentWithAMargin)
{
    // The scale is the smaller of the two ratios after 20 is added to each side of the document:
    // 1000 / (1980 + 20) is 50 percent. The order of the cases matters. A width of 0 leaves the 25
    // of the case before, and so does 10 / 10000, which rounds down to a scale of zero. 30000 / 25
    // would be 120000 percent and is capped at the largest short.
    const struct
    {
        Size document;
        short width, height, scale;
    } cases[] = {{{980, 480}, 1000, 1000, 100}, {{1980, 480}, 1000, 1000, 50}, {{80, 980}, 1000, 250, 25},
                 {{80, 980}, 0, 1000, 25},      {{9980, 80}, 10, 10, 25},      {{5, 5}, 30000, 30000, 32767}};
    for (const auto& [document, width, height, scale] : cases)
    {
        diagram->SetDocSize(0, 0, document.cx, document.cy);
        EXPECT_EQ(options->ScaleTo(width, height, VARIANT_FALSE), S_OK);
        EXPECT_EQ(PrintScale(), scale);
    }

    diagram->SetDocSize(0, 0, 5000, 5000);
    // Without items there is no content to fit. The box then makes it about 2000 wide with the
    // margin, hence 50; fitting the document of 5000 would give about 20.
    EXPECT_EQ(options->ScaleTo(1000, 1000, VARIANT_TRUE), S_FALSE);
    RedBox({0, 0, 1970, 100});
    options->ScaleTo(1000, 1000, VARIANT_TRUE);
    EXPECT_NEAR(PrintScale(), 50, 1);
}

TEST_F(PrintSettings, ScaleToPageFindsTheLargestScaleThatNeedsOnePage)
{
    EXPECT_EQ(options->ScaleToPage(), S_FALSE);
    for (const Rendering& rendering : std::span(kRenderings).first(3))
    {
        SCOPED_TRACE(rendering.Name());
        StartOver(rendering);
        // The height decides: the content ends at 2410 pixels and a page holds 968, which is 40.2
        // percent, rounded down to 40. At 41 the page would hold only 2361.
        RedBox(rendering.InUnits({0, 0, 500, 2400}));
        EXPECT_EQ(options->ScaleToPage(), S_OK);
        EXPECT_EQ(PrintScale(), 40);
        diagram->PrintDiagram();
        EXPECT_EQ(printer.TakeJob().pages.size(), 1u);
    }

    options->put_PreferredDevice(Bstr(L"No such printer"));
    EXPECT_EQ(options->ScaleToPage(), S_FALSE);
    // With both sizes fixed, no printer is needed. They are in the diagram's unit, which the loop
    // left at uDocument: the box is 2400 * 3.125 = 7500 high, and 800 / 7500 is a little over 10
    // percent.
    options->put_PageMarkersFixedWidth(100000);
    options->put_PageMarkersFixedHeight(800);
    EXPECT_EQ(options->ScaleToPage(), S_OK);
    EXPECT_EQ(PrintScale(), 10);
}

TEST_F(PrintSettings, PageMarkersFollowThePrinterOrTheFixedSize)
{
    options->put_PageMarkersColor(kRed);
    // At 400 percent a page covers a quarter of its size in each direction: 768 by 968 becomes 192
    // by 242. Without the header the height is 1008 / 4 = 252, which landscape turns into the
    // width.
    options->put_ScaleFactor(400);
    EXPECT_EQ(Columns(), Positions{});

    options->put_ShowPageMarkers(VARIANT_TRUE);
    EXPECT_EQ(Columns(), (Positions{0, 192, 384, 576}));
    EXPECT_EQ(Rows(), (Positions{0, 242}));
    options->put_Header(VARIANT_FALSE);
    EXPECT_EQ(Rows(), (Positions{0, 252}));
    options->put_PageOrientation(poLandscape);
    EXPECT_EQ(Columns(), (Positions{0, 252, 504}));

    options->put_PageMarkersFixedWidth(1200);
    diagram->ScrollTo(1000, 0);
    // Markers now stand at multiples of 1200 / 4 = 300. Scrolled by 1000, those at 1200 and 1500
    // appear at 200 and 500.
    EXPECT_EQ(Columns(), (Positions{200, 500}));
    // 3 / 4 is less than a pixel, and then no markers are drawn at all, neither columns nor rows.
    options->put_PageMarkersFixedWidth(3);
    EXPECT_EQ(Screenshot().Count(kRed), 0);

    options->put_PageMarkersFixedWidth(1200);
    // Shows that the markers are back, without which the last check would prove nothing.
    ASSERT_GT(Screenshot().Count(kRed), 0);
    options->put_ShowPageMarkers(VARIANT_FALSE);
    EXPECT_EQ(Screenshot().Count(kRed), 0);
}
