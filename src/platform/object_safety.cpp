#include "platform/object_safety.h"

namespace
{
constexpr DWORD kSupported = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;
}

bool ObjectSafety::Implements(REFIID iid)
{
    ComPtr<IUnknown> answer;
    return SUCCEEDED(QueryInterface(iid, &answer));
}

STDMETHODIMP ObjectSafety::GetInterfaceSafetyOptions(REFIID iid, DWORD* supported, DWORD* enabled)
{
    if (!supported || !enabled)
        return E_POINTER;
    const bool implemented = Implements(iid);
    *supported = implemented ? kSupported : 0;
    *enabled = implemented ? safetyOptions : 0;
    return implemented ? S_OK : E_NOINTERFACE;
}

STDMETHODIMP ObjectSafety::SetInterfaceSafetyOptions(REFIID iid, DWORD mask, DWORD enabled)
{
    if (!Implements(iid))
        return E_NOINTERFACE;
    if (mask & ~kSupported)
        return E_FAIL;
    safetyOptions = (safetyOptions & ~mask) | (enabled & mask);
    return S_OK;
}
