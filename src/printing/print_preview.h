// Lets a host steer one preview window. Once that window is gone, it does nothing and answers zeros.
#pragma once

#include "diagrex_idl.h"
#include "platform/dispatch.h"

#include <memory>

class PrintPreviewFrame;

class PrintPreview : public ComObject<Dual<IPrintPreview>>
{
public:
    explicit PrintPreview(std::weak_ptr<PrintPreviewFrame> frame) : weakFrame(std::move(frame)) {}

    STDMETHODIMP get_WindowHandle(ULONG_PTR* window) override;
    STDMETHODIMP SetWindowRect(long left, long top, long width, long height) override;
    STDMETHODIMP get_CurrentPage(long* page) override;
    STDMETHODIMP put_CurrentPage(long page) override;
    STDMETHODIMP get_ZoomFactor(long* zoom) override;
    STDMETHODIMP put_ZoomFactor(long zoom) override;

private:
    std::shared_ptr<PrintPreviewFrame> OpenFrame() const;

    std::weak_ptr<PrintPreviewFrame> weakFrame;
};
