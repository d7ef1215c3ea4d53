// The members of the control that answer E_NOTIMPL.
#include "control/diagrex.h"

// Each of these answers without touching its arguments. Out parameters such as the IPrintOptions
// pointer are not written, so a caller must look at the HRESULT before it reads them.
STDMETHODIMP CDiagrex::get_PrintOptions(IPrintOptions**) { return E_NOTIMPL; }
STDMETHODIMP CDiagrex::PrintDiagram() { return E_NOTIMPL; }
STDMETHODIMP CDiagrex::PrintChart(VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL, BSTR)
{
    return E_NOTIMPL;
}
STDMETHODIMP CDiagrex::PrintOnDev(BSTR, BSTR, VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL,
                                  BSTR)
{
    return E_NOTIMPL;
}
STDMETHODIMP CDiagrex::PreviewDiagram() { return E_NOTIMPL; }
STDMETHODIMP CDiagrex::OpenPreviewWindow(long, long, long, long, IPrintPreview**) { return E_NOTIMPL; }
