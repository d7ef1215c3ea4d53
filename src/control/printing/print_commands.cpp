// The control's members for printing and for the preview.
#include "control/diagrex.h"
#include "printing/preview_frame.h"
#include "printing/print_job.h"
#include "printing/print_options.h"
#include "printing/print_preview.h"

STDMETHODIMP CDiagrex::get_PrintOptions(IPrintOptions** result) { return Return(result, printOptions); }

STDMETHODIMP CDiagrex::PrintDiagram()
{
    return Command([&] { return !drawingItems && PrintDocument(*this, {.closePreview = true}) ? S_OK : S_FALSE; });
}

STDMETHODIMP CDiagrex::PrintChart(VARIANT_BOOL withInterior, VARIANT_BOOL withImages, VARIANT_BOOL withFrame,
                                  VARIANT_BOOL withHeader, VARIANT_BOOL withShadows, BSTR jobTitle)
{
    return PrintOnDev(nullptr, nullptr, withInterior, withImages, withFrame, withHeader, withShadows, jobTitle);
}

// The arguments stay in the options.
STDMETHODIMP CDiagrex::PrintOnDev(BSTR /*driverName*/, BSTR printerName, VARIANT_BOOL withInterior,
                                  VARIANT_BOOL withImages, VARIANT_BOOL withFrame, VARIANT_BOOL withHeader,
                                  VARIANT_BOOL withShadows, BSTR jobTitle)
{
    return Command([&] {
        ThrowIfFailed(printOptions->put_PreferredDevice(printerName));
        ThrowIfFailed(printOptions->put_Title(jobTitle));
        ThrowIfFailed(printOptions->put_Header(withHeader));
        printOptions->rendering.Interior = withInterior;
        printOptions->rendering.Images = withImages;
        printOptions->rendering.Frame = withFrame;
        printOptions->rendering.Shadows = withShadows;
        return PrintDiagram();
    });
}

STDMETHODIMP CDiagrex::PreviewDiagram() { return OpenPreviewWindow(0, 0, 0, 0, nullptr); }

STDMETHODIMP CDiagrex::OpenPreviewWindow(long screenX, long screenY, long frameWidth, long frameHeight,
                                         IPrintPreview** result)
{
    if (result)
        *result = nullptr;
    return Command([&] {
        if (previewFrame && previewFrame->Handle())
        {
            BringWindowToTop(previewFrame->Handle());
            return S_FALSE;
        }
        const auto frame = previewFrame = std::make_shared<PrintPreviewFrame>(*this);
        if (!frame->Open(RectFromXYWH(screenX, screenY, frameWidth, frameHeight)))
            return S_FALSE;
        if (result)
            *result = MakeCom<PrintPreview>(frame).Detach();
        return S_OK;
    });
}

void CDiagrex::ClosePreview()
{
    if (const auto frame = std::exchange(previewFrame, nullptr))
        frame->Close();
}
