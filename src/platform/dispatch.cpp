#include "platform/dispatch.h"

#include <mutex>
#include <vector>

namespace
{
// Shared by all apartments; type libraries and their types may be used from any thread.
struct TypeCache
{
    std::recursive_mutex mutex;
    ComPtr<ITypeLib> library;
    std::vector<std::pair<GUID, ComPtr<ITypeInfo>>> types;
} cache;
}  // namespace

ITypeLib& ModuleTypeLibrary()
{
    const std::lock_guard lock(cache.mutex);
    if (!cache.library)
        ThrowIfFailed(LoadTypeLibEx(ModulePath().c_str(), REGKIND_NONE, &cache.library));
    return *cache.library.Get();
}

ITypeInfo& TypeInfoOf(REFGUID type)
{
    const std::lock_guard lock(cache.mutex);
    for (const auto& [guid, info] : cache.types)
        if (guid == type)
            return *info.Get();

    ComPtr<ITypeInfo> info;
    ThrowIfFailed(ModuleTypeLibrary().GetTypeInfoOfGuid(type, &info));
    cache.types.emplace_back(type, info);
    return *info.Get();
}

HRESULT detail::GetTypeInfo(REFIID type, UINT index, ITypeInfo** out) noexcept
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (index != 0)
        return DISP_E_BADINDEX;
    return Guard([&] { return Return(out, ComPtr<ITypeInfo>(&TypeInfoOf(type))); });
}

HRESULT detail::GetIDsOfNames(REFIID type, LPOLESTR* names, UINT count, DISPID* ids) noexcept
{
    return Guard([&] { return TypeInfoOf(type).GetIDsOfNames(names, count, ids); });
}

HRESULT detail::Invoke(REFIID type, IDispatch* object, DISPID id, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                       EXCEPINFO* exception, UINT* badArgument) noexcept
{
    if (!arguments)
        return E_INVALIDARG;
    // JScript asks for an enumerator as a method, though it is declared as a property.
    if (id == DISPID_NEWENUM)
        flags |= DISPATCH_PROPERTYGET;
    return Guard([&] {
        ITypeInfo& info = TypeInfoOf(type);
        // A failed member's error object fills `exception`, and one that another component left must not.
        ClearErrorInfo();
        const HRESULT answer = info.Invoke(object, id, flags, arguments, result, exception, badArgument);
        // Basic's "Set" asks for a put by reference, which most object properties do not tell from a plain put.
        if (answer == DISP_E_MEMBERNOTFOUND && flags == DISPATCH_PROPERTYPUTREF)
            return info.Invoke(object, id, DISPATCH_PROPERTYPUT, arguments, result, exception, badArgument);
        return answer;
    });
}
