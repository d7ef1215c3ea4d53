// IObjectSafety for an object that is safe for untrusted callers and untrusted data. A base for ComObject.
#pragma once

#include "platform/com_object.h"

class ObjectSafety : public IObjectSafety
{
public:
    STDMETHODIMP GetInterfaceSafetyOptions(REFIID iid, DWORD* supported, DWORD* enabled) override;
    STDMETHODIMP SetInterfaceSafetyOptions(REFIID iid, DWORD mask, DWORD enabled) override;

    void* CastInterface(REFIID iid) { return CastToBases<IObjectSafety>(this, iid); }

protected:
    bool Implements(REFIID iid);
    bool HasUntrustedCaller() const { return safetyOptions & INTERFACESAFE_FOR_UNTRUSTED_CALLER; }

    // One set for all of the object's interfaces.
    DWORD safetyOptions = 0;
};
