// What calling the control's interfaces from C++ takes: a BSTR for the length of a call, and a check of each result.
#pragma once

#include <windows.h>

#include "diagrex_idl.h"

#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

// A failed result, thrown by Check and caught where the host can tell the user.
struct Failure
{
    HRESULT result;
};

inline void Check(HRESULT result)
{
    if (FAILED(result))
        throw Failure{result};
}

class Text
{
public:
    explicit Text(const wchar_t* text) : text(SysAllocString(text)) {}
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    ~Text() { SysFreeString(text); }

    operator BSTR() const { return text; }

    // The text as a VARIANT argument, which borrows it.
    VARIANT AsVariant() const
    {
        VARIANT value{};
        value.vt = VT_BSTR;
        value.bstrVal = text;
        return value;
    }

private:
    BSTR text;
};

template <class Interface>
ComPtr<Interface> CreateObject(REFCLSID clsid)
{
    ComPtr<Interface> object;
    Check(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&object)));
    return object;
}
