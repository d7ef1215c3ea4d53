/*
 * Takes a diagram from the choice of a printer to the end of its print job. PrintDocument readies
 * the printer and the scale and only then builds the renderer, whose grid RunJob uses to limit the
 * selected pages. SendPages sets the order of the copies and SendPage sends a single page; a
 * failure there travels back as false and aborts the job.
 */
#include "printing/print_job.h"

#include "platform/scope.h"
#include "printing/page_renderer.h"
#include "printing/print_dialog.h"
#include "printing/print_options.h"
#include "printing/printed_diagram.h"

namespace
{
bool SendPage(HDC dc, const PageRenderer& renderer, int64_t number)
{
    if (StartPage(dc) <= 0)
        return false;
    const bool drawn = renderer.PrintPage(number, dc);
    // EndPage comes first in the test, so a page whose drawing failed is still closed.
    return EndPage(dc) > 0 && drawn;
}

// The dialog leaves to us the copies that the driver does not make.
bool SendPages(HDC dc, const PageRenderer& renderer, const PageSelection& pages)
{
    // Two copies of three pages go out as 1 2 3 1 2 3 when collated, and as 1 1 2 2 3 3 when not.
    const int sets = pages.collate ? pages.copies : 1;
    const int repeats = pages.collate ? 1 : pages.copies;
    for (int set = 0; set < sets; ++set)
        for (int64_t number = pages.first; number <= pages.last; ++number)
            for (int repeat = 0; repeat < repeats; ++repeat)
                if (!SendPage(dc, renderer, number))
                    return false;
    return true;
}

bool RunJob(HDC dc, const std::wstring& title, const PageRenderer& renderer, PageSelection pages)
{
    // With a count of 0 the last page becomes -1, and no document is started.
    pages.last = std::min(pages.last, renderer.Grid().Count() - 1);
    if (pages.first > pages.last)
        return true;

    const DOCINFOW document{sizeof document, title.c_str()};
    if (StartDocW(dc, &document) <= 0)
        return false;
    bool complete = false;
    // Covers an exception while drawing as well as a failed page.
    const ScopeExit abortUnlessComplete([&] {
        if (!complete)
            AbortDoc(dc);
    });
    complete = SendPages(dc, renderer, pages);
    return complete && EndDoc(dc) > 0;
}
}  // namespace

bool PrintDocument(IPrintedDiagram& diagram, const PrintRequest& request)
{
    PrintOptions& options = diagram.GetPrintOptions();
    std::optional<PrintChoice> choice = PrintChoice{Printer::Open(options.PreferredDevice)};
    if (choice->printer && options.PreferredDevice.empty())
        choice = AskForPrinter(*choice->printer);
    if (!choice)
        return true;
    if (!choice->printer)
        return false;
    if (request.closePreview)
        diagram.ClosePreview();

    Printer& printer = *choice->printer;
    options.ApplyOrientation(printer);
    options.ApplyPaperSize(printer);
    const OwnedDC dc = printer.CreateContext();
    if (!dc)
        return false;
    const PrintGeometry geometry = options.MeasurePage(printer, dc);
    if (request.scaleToPage)
        options.ScaleToPage(geometry);
    return RunJob(dc, options.Title, PageRenderer(diagram, dc, geometry), choice->pages);
}
