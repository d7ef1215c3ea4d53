// Does for scripts what they cannot do themselves: make OLE fonts and pictures, and call members with out parameters.
#pragma once

#include "automation/automation_objects.h"
#include "platform/dispatch.h"

class ScriptHelper final : public ComObject<Dual<IScriptHelper>>
{
public:
    explicit ScriptHelper(AutomationObjects& owner) : owner(owner) {}

    STDMETHODIMP CreateFont(BSTR name, CY size, VARIANT_BOOL bold, VARIANT_BOOL italic, VARIANT_BOOL underline,
                            IFontDisp** font) override;
    STDMETHODIMP LoadImageFromUrl(BSTR url, IPictureDisp** picture) override;
    STDMETHODIMP DocToClientX(long x, long y, long* out) override;
    STDMETHODIMP DocToClientY(long x, long y, long* out) override;
    STDMETHODIMP ClientToDocX(long x, long y, long* out) override;
    STDMETHODIMP ClientToDocY(long x, long y, long* out) override;

private:
    using Conversion = decltype(&IDiagrex::DocPtToClientPt);
    HRESULT Convert(Conversion conversion, POINT point, long POINT::*coordinate, long* out) const;

    WeakRef<AutomationObjects> owner;
};
