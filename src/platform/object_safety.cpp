#include "platform/object_safety.h"

void ObjectSafety::SetSafetyRules(const SafetyRules& own)
{
    rules = &own;
    options = own.initialOptions;
}

bool ObjectSafety::Implements(REFIID iid)
{
    ComPtr<IUnknown> answer;
    return SUCCEEDED(QueryInterface(iid, &answer));
}

STDMETHODIMP ObjectSafety::GetInterfaceSafetyOptions(REFIID iid, DWORD* supported, DWORD* enabled)
{
    if (!supported || !enabled)
        return rules->nullPointerAnswer;
    *supported = *enabled = 0;
    if (!Implements(iid))
        return E_NOINTERFACE;
    *supported = rules->supportedBy(iid);
    *enabled = EnabledFor(iid);
    return *supported ? S_OK : E_FAIL;
}

STDMETHODIMP ObjectSafety::SetInterfaceSafetyOptions(REFIID iid, DWORD mask, DWORD enabled)
{
    if (rules->change == SafetyChange::OnlyAdded && !mask && !enabled)
        return E_FAIL;
    if (!Implements(iid))
        return E_NOINTERFACE;
    return Change(iid, mask, enabled);
}

HRESULT ObjectSafety::Change(REFIID iid, DWORD mask, DWORD enabled)
{
    switch (rules->change)
    {
    case SafetyChange::OnlyAdded: options |= mask & enabled; break;
    case SafetyChange::WithinMask:
        if (mask & ~rules->supportedBy(iid))
            return E_FAIL;
        options = (options & ~mask) | (enabled & mask);
        break;
    }
    return S_OK;
}
