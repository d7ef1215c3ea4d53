// The owning interface pointer, and the two things done with it all the time.
#pragma once

#include "platform/win32.h"

using Microsoft::WRL::ComPtr;

// Null when `object` is null or lacks the interface.
template <class Interface>
ComPtr<Interface> Query(IUnknown* object)
{
    void* answer = nullptr;
    ComPtr<Interface> result;
    if (object && SUCCEEDED(object->QueryInterface(__uuidof(Interface), &answer)))
        result.Attach(static_cast<Interface*>(answer));
    return result;
}

template <class Interface, class T>
ComPtr<Interface> Query(const ComPtr<T>& object)
{
    void* answer = nullptr;
    ComPtr<Interface> result;
    if (object && SUCCEEDED(object->QueryInterface(__uuidof(Interface), &answer)))
        result.Attach(static_cast<Interface*>(answer));
    return result;
}

// Hands a reference, or null, to the caller of a COM method.
template <class Interface, class T>
HRESULT Return(Interface** out, ComPtr<T> object)
{
    if (!out)
        return E_POINTER;
    *out = object.Detach();
    return S_OK;
}
