/*
 * Opens the print preview window and works it as a user would, through its toolbar, its commands
 * and its scroll bars, and also through its automation object. Open stores the window handles that
 * the helpers use, so it comes before them and again after each close. What the window shows is
 * copied from its DC, and places on the page are converted to places on the sheet as displayed.
 * Tests cover zoom, paging, orientation and fitting, and what remains of the window, its object
 * and the print scale after closing.
 */
#include "printing/print_fixture.h"

namespace
{
// These values go out as command identifiers in toolbar and WM_COMMAND messages, so they must
// equal the control's own; 32774 is skipped.
enum Command
{
    kPrint = 32768,
    kZoomIn,
    kZoomOut,
    kPrevPage,
    kNextPage,
    kClose,
    kLandscape = 32775,
    kPortrait,
    kFitPage
};
using Commands = std::vector<Command>;

class Preview : public PrintTest
{
protected:
    // The stored handles keep their values after the window is gone, which lets a test ask
    // IsWindow(frame) about it, while Handle() asks the object anew and then gets null.
    void Open()
    {
        preview = Get(diagram, &IDiagrex::OpenPreviewWindow, 30, 40, 900, 700);
        frame = Handle();
        toolbar = GetDlgItem(frame, 59392);
        view = FindWindowExW(frame, nullptr, L"DGR_PREVIEW_PAGE", nullptr);
        Pump();
    }

    HWND Handle() const { return reinterpret_cast<HWND>(Get(preview, &IPrintPreview::get_WindowHandle)); }
    long Page() const { return Get(preview, &IPrintPreview::get_CurrentPage); }
    long Zoom() const { return Get(preview, &IPrintPreview::get_ZoomFactor); }

    Rect ButtonRect(Command command) const
    {
        Rect bounds;
        SendMessageW(toolbar, TB_GETRECT, command, reinterpret_cast<LPARAM>(&bounds));
        return bounds;
    }

    // Goes through the button, so a disabled one swallows the click. Tests that want the frame
    // itself to refuse a command send it WM_COMMAND directly.
    void Press(Command command)
    {
        const Point center = ButtonRect(command).Center();
        SendMessageW(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(center.x, center.y));
        SendMessageW(toolbar, WM_LBUTTONUP, 0, MAKELPARAM(center.x, center.y));
        Pump();
    }

    Commands ButtonsThat(UINT question, bool answer) const
    {
        // Expected lists must name the buttons in this order, since vectors are compared element
        // by element.
        Commands commands{kPrint, kZoomIn, kZoomOut, kPrevPage, kNextPage, kLandscape, kPortrait, kFitPage, kClose};
        std::erase_if(commands, [&](Command id) { return (SendMessageW(toolbar, question, id, 0) != 0) != answer; });
        return commands;
    }
    Commands Disabled() const { return ButtonsThat(TB_ISBUTTONENABLED, false); }
    Commands Checked() const { return ButtonsThat(TB_ISBUTTONCHECKED, true); }

    Pixels Shown(HWND window)
    {
        Pump();
        const Size size = Rect(ClientRectOf(window)).Extent();
        return Pixels(size, [&](HDC dc) { BitBlt(dc, 0, 0, size.cx, size.cy, WindowDC(window), 0, 0, SRCCOPY); });
    }

    // A rectangle of the printable page, given in pixels of the screen, as the preview shows it.
    static Rect OnSheet(const Rect& sheet, const Rect& rect)
    {
        // The printable page is 768 by 1008 pixels, inside a margin of 1/32 of the sheet's width
        // and 1/42 of its height. On a sheet of 320 by 420 at (0, 0) the page is 300 by 400, and x
        // = 384 lands at 384 * 300 / 768 + 10 = 160.
        const Rect page = sheet.Inflated(-sheet.Width() / 32, -sheet.Height() / 42);
        return Rect(rect.left * page.Width() / 768, rect.top * page.Height() / 1008, rect.right * page.Width() / 768,
                    rect.bottom * page.Height() / 1008) +
               page.TopLeft();
    }

    ComPtr<IPrintPreview> preview;
    HWND frame = nullptr, toolbar = nullptr, view = nullptr;
};
}  // namespace

TEST_F(Preview, OneWindowAtATimeAndItsObjectDiesWithIt)
{
    options->put_PreviewWndTitle(Bstr(L"Vorschau"));
    Open();
    EXPECT_EQ(FindWindowW(nullptr, L"Vorschau"), frame);
    Rect bounds;
    GetWindowRect(frame, &bounds);
    EXPECT_EQ(bounds, Rect(30, 40, 930, 740));
    preview->SetWindowRect(50, 60, 10, 10);
    GetWindowRect(frame, &bounds);
    // The size asked for is raised to a minimum of 500 by 350.
    EXPECT_EQ(bounds, Rect(50, 60, 550, 410));

    // Borrowed without a reference, only to have a value other than null that the refused call
    // must overwrite.
    IPrintPreview* second = preview.Get();
    EXPECT_EQ(diagram->OpenPreviewWindow(0, 0, 0, 0, &second), S_FALSE);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(diagram->PreviewDiagram(), S_FALSE);

    preview->SetWindowRect(50, 60, 900, 700);
    Press(kClose);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(diagram->PreviewDiagram(), S_OK);
    preview->put_ZoomFactor(200);
    // The old object stays cut off even though a new window is open by now: it has no handle, and
    // its zoom reads 0.
    EXPECT_EQ(Handle(), nullptr);
    EXPECT_EQ(Zoom(), 0);

    GetWindowRect(FindWindowW(nullptr, L"Vorschau"), &bounds);
    EXPECT_EQ(bounds.Width(), GetSystemMetrics(SM_CXMAXIMIZED) - 42);
    ReleaseDiagram();
    EXPECT_FALSE(FindWindowW(nullptr, L"Vorschau"));
}

TEST_F(Preview, EveryEngineAndUnitPutsItemsAndPicturesAtTheirPlaceOnThePage)
{
    constexpr COLORREF kBlue = RGB(0, 0, 255);
    options->put_ScaleFactor(50);
    for (const Rendering& rendering : kRenderings)
    {
        SCOPED_TRACE(rendering.Name());
        StartOver(rendering);
        const auto box = RedBox(rendering.InUnits({1200, 400, 2200, 1200}));
        box->put_Picture(PlainPicture({200, 200}, kBlue).Get());
        box->put_PicturePos(picCenter);
        Open();
        const Rect sheet = Shown(view).BoundsOf(kPaper);
        // Half scale puts the box at 600 to 1100 across, so the first page shows 600 to 768 and
        // the second 1100 - 768 = 332 pixels. Down the page, 200 to 600 is expected 40 lower. The
        // picture, 100 wide after scaling, is centred on 850 and so falls wholly on the second
        // page, at 32 to 132.
        EXPECT_TRUE(IsNear(Shown(view).BoundsOf(kRed), OnSheet(sheet, {600, 240, 768, 640}), 3));
        Press(kNextPage);
        EXPECT_TRUE(IsNear(Shown(view).BoundsOf(kRed), OnSheet(sheet, {0, 240, 332, 640}), 3));
        EXPECT_TRUE(IsNear(Shown(view).BoundsOf(kBlue), OnSheet(sheet, {32, 390, 132, 490}), 3));
        Press(kClose);
    }
}

TEST_F(Preview, TheFrameRunsAlongTheOuterPagesOnly)
{
    FillSixPages();
    Open();
    const Rect sheet = Shown(view).BoundsOf(kPaper);
    const std::pair<char, Rect> edges[] = {{'T', {300, 35, 400, 48}},
                                           {'L', {-6, 500, 6, 600}},
                                           {'B', {300, 1000, 400, 1014}},
                                           {'R', {760, 500, 774, 600}}};
    // Three pages across and two down. The letters come in the order of the edges above, so the
    // fourth page reads "LB" and not "BL".
    const char* const expected[] = {"TL", "T", "TR", "LB", "B", "BR"};
    for (long page = 0; page < 6; ++page)
    {
        preview->put_CurrentPage(page);
        const Pixels pixels = Shown(view);
        std::string found;
        for (const auto& [name, edge] : edges)
            if (pixels.Count(kInk, OnSheet(sheet, edge)) > 20)
                found += name;
        EXPECT_EQ(found, expected[page]);
    }
}

TEST_F(Preview, PagingStaysWithinTheDocument)
{
    FillSixPages();
    options->put_PreviewBtnEnabled(0, VARIANT_FALSE);
    options->put_PreviewBtnEnabled(1, VARIANT_FALSE);
    Open();
    EXPECT_EQ(Disabled(), (Commands{kPrint, kZoomOut, kPrevPage}));
    SendMessageW(frame, WM_COMMAND, kPrevPage, 0);
    preview->put_CurrentPage(6);
    EXPECT_EQ(Page(), 0);

    preview->put_CurrentPage(5);
    SendMessageW(frame, WM_COMMAND, kNextPage, 0);
    EXPECT_EQ(Disabled(), (Commands{kPrint, kZoomOut, kNextPage}));
    Press(kPrevPage);
    EXPECT_EQ(Page(), 4);
    EXPECT_EQ(Disabled(), (Commands{kPrint, kZoomOut}));
}

TEST_F(Preview, ZoomGoesInStepsAndScrolls)
{
    RedBox({300, 100, 400, 200});
    Open();
    const struct
    {
        // Zooming in goes to the next of 200, 400 and 800, zooming out to the next lower of 400,
        // 200 and 0, so 5000 falls to 400. Where there is no such step the value stays, even an
        // odd one like -7.
        long from, in, out;
    } steps[] = {{0, 200, 0},     {200, 400, 0},     {300, 400, 200}, {400, 800, 200},
                 {800, 800, 400}, {5000, 5000, 400}, {-7, 200, -7},   {LONG_MAX, LONG_MAX, 400}};
    for (const auto& [from, in, out] : steps)
        for (const auto& [command, expected] : {std::pair(kZoomIn, in), std::pair(kZoomOut, out)})
        {
            preview->put_ZoomFactor(from);
            Pump();
            SendMessageW(frame, WM_COMMAND, command, 0);
            EXPECT_EQ(Zoom(), expected) << from;
        }

    const auto position = [&] { return Point(GetScrollPos(view, SB_HORZ), GetScrollPos(view, SB_VERT)); };
    preview->put_ZoomFactor(0);
    const Rect whole = Shown(view).BoundsOf(kRed);
    Press(kZoomIn);
    EXPECT_EQ(position(), Point(100, 0));
    const Rect zoomed = Shown(view).BoundsOf(kRed);
    EXPECT_GT(zoomed.Width(), whole.Width() + 10);
    SendMessageW(view, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    SendMessageW(view, WM_HSCROLL, SB_PAGEDOWN, 0);
    // The wheel moved the view 60 down and the page command 100 across. Doubling the zoom below
    // doubles the position as well, which keeps the same part of the page in view.
    EXPECT_EQ(position(), Point(200, 60));
    EXPECT_TRUE(IsNear(Shown(view).BoundsOf(kRed), zoomed - Point(100, 60)));
    Press(kZoomIn);
    EXPECT_EQ(position(), Point(400, 120));
    Press(kZoomIn);
    EXPECT_EQ(Disabled(), (Commands{kZoomIn, kPrevPage, kNextPage}));
    preview->put_ZoomFactor(0);
    EXPECT_EQ(Shown(view).BoundsOf(kRed), whole);
}

TEST_F(Preview, TheOrientationOutlastsItButTheFittedScaleDoesNot)
{
    FillSixPages();
    Open();
    EXPECT_EQ(Checked(), Commands{kPortrait});
    Press(kFitPage);
    EXPECT_EQ(PrintScale(), 40);
    EXPECT_EQ(Disabled(), (Commands{kZoomOut, kPrevPage, kNextPage}));
    Press(kFitPage);
    EXPECT_EQ(PrintScale(), 100);

    Press(kFitPage);
    Press(kLandscape);
    EXPECT_EQ(Checked(), (Commands{kLandscape, kFitPage}));
    // Turning the paper while the page is fitted works out the scale afresh, from 40 to about 52.
    EXPECT_NEAR(PrintScale(), 52, 1);
    const Rect sheet = Shown(view).BoundsOf(kPaper);
    EXPECT_NEAR(sheet.Width(), sheet.Height() * 1008 / 768, 2);

    Press(kClose);
    EXPECT_FALSE(printer.output.Exists());
    EXPECT_EQ(PrintScale(), 100);
    EXPECT_EQ(Get(options, &IPrintOptions::get_PageOrientation), poLandscape);
    Open();
    EXPECT_EQ(Checked(), Commands{kLandscape});
}

TEST_F(Preview, PrintingClosesItFromWithinOrFromOutside)
{
    FillSixPages();
    Open();
    Press(kFitPage);
    Press(kPrint);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(printer.TakeJob().pages.size(), 1u);
    EXPECT_EQ(PrintScale(), 100);

    Open();
    Press(kFitPage);
    diagram->PrintDiagram();
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(Handle(), nullptr);
    // Printing from outside closes the preview first, which brings back the scale of 100, so six
    // pages come out and not the single fitted one.
    EXPECT_EQ(printer.TakeJob().pages.size(), 6u);

    EXPECT_EQ(LeakedGdiObjects([&] {
                  Open();
                  Press(kClose);
              }),
              0);
}

TEST_F(Preview, ItWorksWithoutAPrinter)
{
    options->put_PreferredDevice(Bstr(L"No such printer"));
    RedBox({0, 0, 1350, 100});
    Open();
    Press(kLandscape);
    // Without a printer neither orientation is shown as chosen, even after a press.
    EXPECT_EQ(Checked(), Commands{});
    Press(kNextPage);
    EXPECT_EQ(Disabled(), (Commands{kZoomOut, kNextPage}));
    const Pixels pixels = Shown(view);
    EXPECT_NEAR(pixels.BoundsOf(kRed).Width(), pixels.BoundsOf(kPaper).Width() * 0.47, 4);
}

TEST_F(Preview, TheHostReplacesTextsAndPictures)
{
    const auto framed = [](COLORREF color) {
        auto picture = PlainPicture({25, 25}, kPaper);
        OLE_HANDLE bitmap = 0;
        Query<IPicture>(picture)->get_Handle(&bitmap);
        const OwnedDC dc(CreateCompatibleDC(nullptr));
        const SelectedObject selected(dc, LongToHandle(bitmap));
        const Rect middle(5, 5, 15, 15);
        // Ten by ten pixels, as FillRect leaves out the right and bottom edges. The toolbar must
        // therefore show exactly 100 of them, which also means that the picture is not stretched.
        FillRect(dc, &middle, GdiObject<HBRUSH>(CreateSolidBrush(color)));
        return picture;
    };
    options->put_PreviewTbarPicture(7, framed(kRed).Get());
    options->put_PreviewTbarPicture(8, framed(kFill).Get());
    options->put_PreviewStrFitPage(Bstr(L"Ganze Seite"));
    Open();

    const Pixels pixels = Shown(toolbar);
    EXPECT_EQ(pixels.Count(kRed, ButtonRect(kClose)), 100);
    EXPECT_EQ(pixels.Count(kFill, ButtonRect(kFitPage)), 100);
    wchar_t text[32]{};
    // The message takes no buffer size, so text has to be long enough for the whole caption.
    SendMessageW(toolbar, TB_GETBUTTONTEXTW, kFitPage, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"Ganze Seite");
}

TEST_F(Preview, ASinkMayEndTheControlWhileAPageIsDrawn)
{
    // Lies beyond the first page's 768 pixels. Only fitting brings it onto page 0, so the event
    // comes when that page is drawn.
    Box(800, 10, 50, 50)->put_CustomDraw(cdAdditional);
    Open();
    Press(kFitPage);
    events->On(evCustomDraw, [&](const Event&) {
        events->Clear();
        ReleaseDiagram();
    });
    // The page is drawn within this call, and the handler ends the control in the middle of it.
    // The test's own references keep the preview and the options alive for the checks below.
    preview->put_CurrentPage(0);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(Handle(), nullptr);
    EXPECT_EQ(PrintScale(), 100);
}
