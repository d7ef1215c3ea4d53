// IDispatch over the module's type library. The library is read from the module's own resources on first use, so it
// always matches the code, whatever is registered.
#pragma once

#include "platform/com_object.h"

// These throw when the library cannot be loaded or lacks the type.
ITypeLib& ModuleTypeLibrary();
ITypeInfo& TypeInfoOf(REFGUID type);

namespace detail
{
HRESULT GetTypeInfo(REFIID type, UINT index, ITypeInfo** out) noexcept;
HRESULT GetIDsOfNames(REFIID type, LPOLESTR* names, UINT count, DISPID* ids) noexcept;
HRESULT Invoke(REFIID type, IDispatch* object, DISPID id, WORD flags, DISPPARAMS* arguments, VARIANT* result,
               EXCEPINFO* exception, UINT* badArgument) noexcept;
}  // namespace detail

// A base for ComObject that implements the IDispatch half of a dual interface.
template <class Interface>
class Dual : public Interface
{
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 1;
        return S_OK;
    }

    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override
    {
        return detail::GetTypeInfo(__uuidof(Interface), index, info);
    }

    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
    {
        return detail::GetIDsOfNames(__uuidof(Interface), names, count, ids);
    }

    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArgument) override
    {
        return detail::Invoke(__uuidof(Interface), this, id, flags, arguments, result, exception, badArgument);
    }

    void* CastInterface(REFIID iid) { return CastToBases<Interface>(this, iid); }
};
