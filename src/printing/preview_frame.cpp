/*
 * Runs the preview window. Open creates the frame, the toolbar and the page view, measures the
 * printer and records the first page as a metafile for the view to show. Toolbar commands arrive
 * through ProcessWindowMessage and record a page anew, change the zoom or close the window.
 * Fitting to the page changes the ScaleFactor of the diagram's own options, so the value found at
 * construction is kept and put back when the window goes. A requested print job runs only while
 * the window is being destroyed.
 */
#include "printing/preview_frame.h"

#include "model/document.h"
#include "printing/metafile_recording.h"
#include "printing/page_renderer.h"
#include "printing/print_job.h"
#include "printing/print_options.h"
#include "printing/printed_diagram.h"

namespace
{
// The toolbar is transparent, and shows this background.
const WindowClass kWindowClass{.name = L"DGR_PREVIEW", .style = 0, .backgroundColor = COLOR_BTNFACE};

constexpr Point kSmallestFrame(500, 350);
constexpr Size kSheetWithoutPrinter(2878, 3816);
constexpr long kZoomSteps[] = {0, 200, 400, 800};
constexpr long kLargestZoomStep = std::end(kZoomSteps)[-1];

long ZoomedIn(long zoom)
{
    // The first step above the zoom: 200 and 300 both give 400. From 800 on there is none, and the
    // zoom stays.
    const auto next = std::ranges::upper_bound(kZoomSteps, std::max(zoom, 0L));
    return next == std::end(kZoomSteps) ? zoom : *next;
}

long ZoomedOut(long zoom)
{
    // The last step below the zoom: 300 gives 200, and 1000 is first held to 800 and gives 400. A
    // zoom above 0 finds at least the second step, so there is always one before it.
    return zoom <= 0 ? zoom : std::ranges::lower_bound(kZoomSteps, std::min(zoom, kLargestZoomStep))[-1];
}

Rect DefaultBounds()
{
    constexpr Size kSpare(42, 64);
    return RectFromXYWH(CW_USEDEFAULT, CW_USEDEFAULT, GetSystemMetrics(SM_CXMAXIMIZED) - kSpare.cx,
                        GetSystemMetrics(SM_CYMAXIMIZED) - kSpare.cy);
}
}  // namespace

PrintPreviewFrame::PrintPreviewFrame(IPrintedDiagram& diagram)
    : diagram(diagram), options(&diagram.GetPrintOptions()), printer(options->OpenPrinter()),
      savedScale(options->ScaleFactor)
{}

// By now weak_from_this is empty, so ProcessWindowMessage ignores the WM_DESTROY of a window that
// is still open. OnDestroy does not run then, and the scale has to be put back here.
PrintPreviewFrame::~PrintPreviewFrame()
{
    if (window)
        RestoreScale();
}

// The object must already belong to a shared_ptr, or ProcessWindowMessage would ignore its
// messages. A failure in one of the steps closes the half-made window, and the window is shown
// only once its first page is ready.
bool PrintPreviewFrame::Open(const Rect& bounds)
{
    const HRESULT created = Guard([&] {
        window.Create(kWindowClass, {.bounds = bounds == Rect() ? DefaultBounds() : bounds,
                                     .style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                     .extendedStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE,
                                     .title = options->PreviewWndTitle.c_str()});
        toolbar.Create(window, *options);
        preview.Create(window);
        LayOut();
        MeasurePrinter();
        RebuildPreview();
    });
    if (FAILED(created))
        Close();
    if (window)
        SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    return window != nullptr;
}

MessageResult PrintPreviewFrame::ProcessWindowMessage(const Message& message)
{
    // Keeps the frame alive until the message is handled, even if an event sink lets go of it
    // meanwhile.
    const auto self = weak_from_this().lock();
    if (!self)  // being destroyed
        return std::nullopt;
    switch (message.id)
    {
    case WM_COMMAND: OnCommand(static_cast<PreviewCommand>(LOWORD(message.wParam))); return 0;
    case WM_SIZE: LayOut(); return 0;
    case WM_SETFOCUS: SetFocus(preview.Handle()); return 0;
    case WM_SHOWWINDOW: UpdateButtons(); break;
    case WM_GETMINMAXINFO: reinterpret_cast<MINMAXINFO*>(message.lParam)->ptMinTrackSize = kSmallestFrame; return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    }
    return std::nullopt;
}

void PrintPreviewFrame::OnCommand(PreviewCommand command)
{
    const auto keepAlive = diagram.Document().HoldControl();
    switch (command)
    {
    // Print only leaves a note for OnDestroy and then closes like Close. The message is posted, so
    // this command ends before the window goes.
    case PreviewCommand::Print: printRequested = true; [[fallthrough]];
    case PreviewCommand::Close: PostMessageW(window, WM_CLOSE, 0, 0); break;
    case PreviewCommand::ZoomIn: SetZoom(ZoomedIn(Zoom())); break;
    case PreviewCommand::ZoomOut: SetZoom(ZoomedOut(Zoom())); break;
    // GoToPage drops a number outside the pages, so neither this step nor the next needs a check.
    case PreviewCommand::PrevPage: GoToPage(int64_t{currentPage} - 1); break;
    case PreviewCommand::NextPage: GoToPage(int64_t{currentPage} + 1); break;
    case PreviewCommand::Landscape: Turn(poLandscape); break;
    case PreviewCommand::Portrait: Turn(poPortrait); break;
    case PreviewCommand::FitPage: ToggleFitToPage(); break;
    }
}

void PrintPreviewFrame::OnDestroy()
{
    const auto keepAlive = diagram.Document().HoldControl();
    // The preview's own printer context is given up before the job starts. The flag is cleared as
    // it is read, and Guard holds back a failure of the job so that the scale is still restored.
    printerDC.Reset();
    if (std::exchange(printRequested, false))
        Guard([&] { PrintDocument(diagram, {.scaleToPage = fitToPage}); });
    RestoreScale();
}

void PrintPreviewFrame::LayOut() const
{
    // WM_SIZE can come while the frame is being created, before there is a view to place.
    if (!preview.Handle())
        return;
    const Rect client = ClientRectOf(window);
    const long top = toolbar.Dock();
    MoveWindow(preview.Handle(), 0, top, client.Width(), std::max(client.Height() - top, 0L), TRUE);
}

void PrintPreviewFrame::UpdateButtons() const
{
    if (!window)
        return;
    // Without a printer the orientation is 0, which leaves both orientation buttons unchecked.
    const short orientation = printer ? printer->Orientation() : 0;
    toolbar.Enable(PreviewCommand::Print, options->PreviewBtnEnabled.front());
    toolbar.Enable(PreviewCommand::PrevPage, currentPage > 0);
    // With no pages this compares 0 with -1, so the button is disabled.
    toolbar.Enable(PreviewCommand::NextPage, currentPage < pageCount - 1);
    toolbar.Enable(PreviewCommand::ZoomIn, Zoom() < kLargestZoomStep);
    toolbar.Enable(PreviewCommand::ZoomOut, Zoom() > 0);
    toolbar.Check(PreviewCommand::Landscape, orientation == DMORIENT_LANDSCAPE);
    toolbar.Check(PreviewCommand::Portrait, orientation == DMORIENT_PORTRAIT);
    toolbar.Check(PreviewCommand::FitPage, fitToPage);
}

void PrintPreviewFrame::GoToPage(int64_t number)
{
    // `currentPage` is a long, which has 32 bits on Windows, while the count has 64.
    if (number < 0 || number >= std::min<int64_t>(pageCount, INT32_MAX))
        return;
    const auto keepAlive = diagram.Document().HoldControl();
    RecordPage(static_cast<long>(number));
    UpdateButtons();
}

void PrintPreviewFrame::SetZoom(long zoom)
{
    preview.SetZoom(zoom);
    UpdateButtons();
}

// The new orientation stays in the options after the preview.
void PrintPreviewFrame::Turn(EPageOrientation orientation)
{
    const short wanted = orientation == poLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    if (!printer || !printer->Mode() || printer->Orientation() == wanted)
        return;
    // The order matters: the printer is turned by the options, the sheet is measured on the turned
    // printer, the scale is fitted to that sheet, and only then are the pages cut again.
    options->put_PageOrientation(orientation);
    options->ApplyOrientation(*printer);
    MeasurePrinter();
    if (fitToPage)
        options->ScaleToPage(geometry);
    RebuildPreview();
}

void PrintPreviewFrame::ToggleFitToPage()
{
    fitToPage = !fitToPage;
    if (fitToPage)
        options->ScaleToPage(geometry);
    else
        RestoreScale();
    // Another scale gives another grid, so the old page number means nothing and the preview
    // starts again at the first page.
    RebuildPreview();
}

void PrintPreviewFrame::RestoreScale()
{
    if (options->ScaleFactor != savedScale)
        options->put_ScaleFactor(savedScale);
}

void PrintPreviewFrame::MeasurePrinter()
{
    printerDC = printer ? printer->CreateContext() : OwnedDC();
    geometry = printerDC ? options->MeasurePage(*printer, printerDC) : PrintGeometry();
}

void PrintPreviewFrame::RebuildPreview()
{
    const WindowDC screen;
    pageCount = PageRenderer(diagram, printerDC ? printerDC.Get() : screen, geometry).Grid().Count();
    RecordPage(0);
    // Comes last because SetZoom also updates the buttons, which depend on the new count and page.
    SetZoom(0);
}

// The diagram stays editable beside the preview, so each page is cut from it as it is now.
void PrintPreviewFrame::RecordPage(long number)
{
    currentPage = number;
    const WindowDC screen;
    const HDC reference = printerDC ? printerDC.Get() : screen;
    // Measures on the reference device but draws into a metafile made for that same device, so the
    // measurements hold for the recording.
    const PageRenderer renderer(diagram, reference, geometry);
    PreviewPage page{.sheet = printerDC ? geometry.page : kSheetWithoutPrinter, .margin = geometry.offset};

    const Rect frame = MetafileFrame(reference, geometry.page);
    // If the recording cannot start or the grid has no column, `picture` stays empty and the sheet
    // is shown without it.
    if (MetafileRecording dc(CreateEnhMetaFileW(reference, nullptr, &frame, nullptr));
        dc && renderer.PrintPage(number, dc))
        page.picture = FinishRecording(std::move(dc));
    preview.Show(std::move(page));
}
