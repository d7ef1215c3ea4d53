/*
 * Describes an interface's functions from the registered type library, and calls methods by name
 * through IDispatch. MembersOf picks the half of a dual interface to read, ReadMember turns a
 * function into a Member, and VariantTypeOf reduces its parameter types to VARTYPEs, following
 * pointers and aliases. Failures to read the type library are thrown, while CallByName returns the
 * failure of the call itself.
 */
#include "support/type_library.h"

#include "diagrex_idl.h"
#include "platform/bstr.h"
#include "platform/com_ptr.h"
#include "platform/error.h"
#include "platform/scope.h"

#include <algorithm>

namespace
{
template <class Read>
auto ReadAttributes(ITypeInfo& info, Read read)
{
    TYPEATTR* attributes = nullptr;
    ThrowIfFailed(info.GetTypeAttr(&attributes));
    const ScopeExit release([&] { info.ReleaseTypeAttr(attributes); });
    return read(*attributes);
}

// An interface itself, as against a pointer to one.
constexpr VARTYPE kInterface = VT_USERDEFINED;

VARTYPE VariantTypeOf(ITypeInfo& info, const TYPEDESC& type)
{
    if (type.vt == VT_PTR)
    {
        // For an interface IBoxItem, IBoxItem* gives VT_DISPATCH and IBoxItem** gives VT_BYREF |
        // VT_DISPATCH; long* gives VT_BYREF | VT_I4.
        const VARTYPE target = VariantTypeOf(info, *type.lptdesc);
        return target == kInterface ? VT_DISPATCH : VT_BYREF | target;
    }
    if (type.vt != VT_USERDEFINED)
        return type.vt;

    ComPtr<ITypeInfo> named;
    ThrowIfFailed(info.GetRefTypeInfo(type.hreftype, &named));
    return ReadAttributes(*named, [&](const TYPEATTR& attributes) -> VARTYPE {
        // The alias's own type references are relative to named, not to info.
        if (attributes.typekind == TKIND_ALIAS)
            return VariantTypeOf(*named, attributes.tdescAlias);
        return attributes.typekind == TKIND_ENUM ? VARTYPE{VT_I4} : kInterface;
    });
}

Member ReadMember(ITypeInfo& info, UINT index)
{
    FUNCDESC* function = nullptr;
    ThrowIfFailed(info.GetFuncDesc(index, &function));
    const ScopeExit release([&] { info.ReleaseFuncDesc(function); });
    Bstr name;
    ThrowIfFailed(info.GetDocumentation(function->memid, name.Receive(), nullptr, nullptr, nullptr));

    // oVft is a byte offset: with pointers of 8 bytes, 56 is slot 7, the first after IDispatch's 0
    // to 6.
    Member member{{View(name).begin(), View(name).end()}, function->invkind, function->oVft / sizeof(void*)};
    for (short parameter = 0; parameter < function->cParams; ++parameter)
        member.parameters.push_back(VariantTypeOf(info, function->lprgelemdescParam[parameter].tdesc));
    return member;
}
}  // namespace

std::vector<Member> MembersOf(REFGUID type)
{
    ComPtr<ITypeLib> library;
    ComPtr<ITypeInfo> info;
    ThrowIfFailed(LoadRegTypeLib(LIBID_DIAGREXLib, 1, 0, LOCALE_NEUTRAL, &library));
    ThrowIfFailed(library->GetTypeInfoOfGuid(type, &info));
    if (ReadAttributes(*info, [](const TYPEATTR& attributes) { return attributes.wTypeFlags & TYPEFLAG_FDUAL; }))
    {
        // The dispatch half of a dual interface also lists IDispatch's functions and hides the
        // HRESULT. Index -1 refers to the vtable half, which shows results as out parameters.
        const ComPtr<ITypeInfo> dispatchHalf = info;
        HREFTYPE vtableHalf = 0;
        ThrowIfFailed(dispatchHalf->GetRefTypeOfImplType(UINT(-1), &vtableHalf));
        ThrowIfFailed(dispatchHalf->GetRefTypeInfo(vtableHalf, &info));
    }

    std::vector<Member> members;
    const UINT count = ReadAttributes(*info, [](const TYPEATTR& attributes) { return attributes.cFuncs; });
    for (UINT index = 0; index < count; ++index)
        members.push_back(ReadMember(*info, index));
    return members;
}

HRESULT CallByName(IDispatch* object, const std::string& name, WORD kind, std::vector<Variant> arguments,
                   Variant* result)
{
    std::wstring wideName(name.begin(), name.end());
    LPOLESTR names = wideName.data();
    DISPID id = DISPID_UNKNOWN, value = DISPID_PROPERTYPUT;
    // A name that the object does not know throws here, before anything is called.
    ThrowIfFailed(object->GetIDsOfNames(IID_NULL, &names, 1, LOCALE_NEUTRAL, &id));

    // DISPPARAMS wants the last argument first. The value of a put thereby lands at index 0, where
    // the named DISPID_PROPERTYPUT marks it.
    std::ranges::reverse(arguments);
    const bool puts = kind == DISPATCH_PROPERTYPUT || kind == DISPATCH_PROPERTYPUTREF;
    DISPPARAMS parameters{arguments.data(), puts ? &value : nullptr, static_cast<UINT>(arguments.size()), puts};
    EXCEPINFO exception{};
    const HRESULT answer = object->Invoke(id, IID_NULL, LOCALE_NEUTRAL, kind, &parameters,
                                          result ? result->Receive() : nullptr, &exception, nullptr);
    // For an exception the method's own error code is in scode.
    return answer == DISP_E_EXCEPTION ? exception.scode : answer;
}
