// Describes the nodes of a diagram as an HTML image map, to go with an exported picture.
#pragma once

#include "diagrex_idl.h"
#include "platform/dispatch.h"

#include <string>

class HtmlBuilder final : public ComObject<Dual<IHtmlBuilder>>
{
public:
    STDMETHODIMP CreateImageMap(BSTR mapName, BSTR* html) override;
    STDMETHODIMP get_Document(IDiagrex** diagram) override;
    STDMETHODIMP put_Document(IDiagrex* diagram) override;
    STDMETHODIMP get_LinkTarget(BSTR* target) override;
    STDMETHODIMP put_LinkTarget(BSTR target) override;

private:
    static constexpr wchar_t kDefaultTarget[] = L"_self";

    ComPtr<IDiagrex> Document;
    std::wstring LinkTarget = kDefaultTarget;
};
