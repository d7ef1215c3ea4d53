/*
 * Lets a host steer the preview through COM, looking up the frame anew for each call. When no
 * preview window is open, the getters give 0, and the setters change nothing and answer S_OK.
 */
#include "printing/print_preview.h"

#include "platform/variant.h"
#include "printing/preview_frame.h"

std::shared_ptr<PrintPreviewFrame> PrintPreview::OpenFrame() const
{
    // The weak pointer does not keep the preview alive; the locked one holds it for the length of
    // a call. A frame without a window counts as closed.
    auto frame = weakFrame.lock();
    return frame && frame->Handle() ? frame : nullptr;
}

STDMETHODIMP PrintPreview::get_WindowHandle(ULONG_PTR* window)
{
    const auto frame = OpenFrame();
    return Return(window, frame ? reinterpret_cast<ULONG_PTR>(frame->Handle()) : 0);
}

STDMETHODIMP PrintPreview::SetWindowRect(long left, long top, long width, long height)
{
    if (const auto frame = OpenFrame())
        SetWindowPos(frame->Handle(), nullptr, left, top, width, height, SWP_NOZORDER);
    return S_OK;
}

STDMETHODIMP PrintPreview::get_CurrentPage(long* page)
{
    const auto frame = OpenFrame();
    return Return(page, frame ? frame->CurrentPage() : 0);
}

STDMETHODIMP PrintPreview::put_CurrentPage(long page)
{
    const auto frame = OpenFrame();
    return frame ? Guard([&] { frame->GoToPage(page); }) : S_OK;
}

STDMETHODIMP PrintPreview::get_ZoomFactor(long* zoom)
{
    const auto frame = OpenFrame();
    return Return(zoom, frame ? frame->Zoom() : 0);
}

STDMETHODIMP PrintPreview::put_ZoomFactor(long zoom)
{
    if (const auto frame = OpenFrame())
        frame->SetZoom(zoom);
    return S_OK;
}
