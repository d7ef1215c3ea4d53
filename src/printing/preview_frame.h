// The top-level window of the print preview: a toolbar above one page. An object serves one window, and is shared so
// that it survives whatever an event sink does while a page is drawn or printed.
#pragma once

#include "diagrex_idl.h"
#include "platform/com_ptr.h"
#include "printing/preview_toolbar.h"
#include "printing/preview_window.h"
#include "printing/printer.h"

#include <memory>

class IPrintedDiagram;

class PrintPreviewFrame : public std::enable_shared_from_this<PrintPreviewFrame>
{
public:
    explicit PrintPreviewFrame(IPrintedDiagram& diagram);
    // Takes an open window away without printing.
    ~PrintPreviewFrame();

    // Bounds of all zeros stand for most of the screen. False when there is no window afterwards.
    bool Open(const Rect& bounds);
    void Close() { window.Close(); }
    HWND Handle() const { return window; }

    long CurrentPage() const { return currentPage; }
    // A page that does not exist is ignored.
    void GoToPage(int64_t number);
    long Zoom() const { return preview.Zoom(); }
    void SetZoom(long zoom);

private:
    MessageResult ProcessWindowMessage(const Message& message);
    void OnCommand(PreviewCommand command);
    void OnDestroy();
    void LayOut() const;
    void UpdateButtons() const;

    void Turn(EPageOrientation orientation);
    void ToggleFitToPage();
    void RestoreScale();
    void MeasurePrinter();
    void RebuildPreview();
    void RecordPage(long number);

    IPrintedDiagram& diagram;
    ComPtr<PrintOptions> options;
    std::optional<Printer> printer;
    OwnedDC printerDC;  // null without a printer that works; the screen stands in then
    PrintGeometry geometry;
    int64_t pageCount = 0;
    long currentPage = 0;
    short savedScale;
    bool fitToPage = false;
    bool printRequested = false;

    PreviewToolbar toolbar;
    Window window{[this](const Message& message) { return ProcessWindowMessage(message); }};
    CPrintPreviewWindowEx preview;
};
