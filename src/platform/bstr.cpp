/*
 * Copies texts into newly allocated BSTRs, reporting failure by exception in the constructor and
 * by HRESULT in Return.
 */
#include "platform/bstr.h"

#include "platform/error.h"

Bstr::Bstr(std::wstring_view text) { ThrowIfFailed(Return(&value, text)); }

HRESULT Return(BSTR* out, std::wstring_view text) noexcept
{
    if (!out)
        return E_POINTER;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // Even an empty text gets an allocated BSTR, so null means that memory ran out.
    return *out ? S_OK : E_OUTOFMEMORY;
}
