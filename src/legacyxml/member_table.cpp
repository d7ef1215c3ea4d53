/*
 * Describes the members of one interface by lower-case name and calls them through
 * IDispatch::Invoke. The table's constructor walks the functions in the type info, and Add files
 * each as a method or a property, with KindOf reducing the declared type of a property to a
 * DispValueKind. What a lookup returns carries the dispid for its own call, so the object is not
 * asked to resolve names. BuildEnumConstantMap works apart from this and gathers the constants of
 * a whole library under names that keep their case.
 */
#include "legacyxml/member_table.h"

#include "platform/bstr.h"
#include "platform/error.h"
#include "platform/scope.h"
#include "storage/value_codecs.h"

#include <algorithm>

namespace
{
constexpr GUID kOleColor = {0x66504301, 0xBE0F, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};

// GetTypeAttr lends memory that has to go back to the same type info exactly once, hence no
// copies. Only a reference to the type info is held, so it must outlive this object;
// KindOfNamedType declares its ComPtr first for that reason.
class TypeAttributes
{
public:
    explicit TypeAttributes(ITypeInfo& type) : type(type) { ThrowIfFailed(type.GetTypeAttr(&attributes)); }
    TypeAttributes(const TypeAttributes&) = delete;
    ~TypeAttributes() { type.ReleaseTypeAttr(attributes); }

    const TYPEATTR* operator->() const { return attributes; }

private:
    ITypeInfo& type;
    TYPEATTR* attributes = nullptr;
};

// GetNames puts the member's own name first and its parameters after it, so room for one name is
// enough.
std::wstring NameOf(ITypeInfo& type, MEMBERID member)
{
    Bstr name;
    UINT count = 0;
    type.GetNames(member, name.Receive(), 1, &count);
    return name.Text();
}

DispValueKind KindOf(ITypeInfo& owner, const TYPEDESC& type);

// The colour test must come before the alias is followed. OLE_COLOR is itself an alias, and
// unwinding it first would give the kind of the integer beneath it.
DispValueKind KindOfNamedType(ITypeInfo& owner, HREFTYPE reference)
{
    ComPtr<ITypeInfo> type;
    if (FAILED(owner.GetRefTypeInfo(reference, &type)))
        return DispValueKind::None;
    const TypeAttributes attributes(*type);
    if (attributes->guid == kOleColor)
        return DispValueKind::Color;
    // The alias target is described relative to the alias's own type info, so that one becomes the
    // owner for the next step.
    if (attributes->typekind == TKIND_ALIAS)
        return KindOf(*type, attributes->tdescAlias);
    return attributes->typekind == TKIND_ENUM ? DispValueKind::Enumeration : DispValueKind::None;
}

DispValueKind KindOf(ITypeInfo& owner, const TYPEDESC& type)
{
    switch (type.vt)
    {
    case VT_VARIANT: return DispValueKind::Variant;
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_INT: return DispValueKind::Integer;
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UINT: return DispValueKind::Unsigned;
    case VT_R4:
    case VT_R8: return DispValueKind::Float;
    case VT_BSTR: return DispValueKind::String;
    case VT_BOOL: return DispValueKind::Boolean;
    case VT_PTR: return DispValueKind::Pointer;
    case VT_USERDEFINED: return KindOfNamedType(owner, type.hreftype);
    default: return DispValueKind::None;
    }
}

void AddConstants(ITypeInfo& enumeration, EnumConstantMap& constants)
{
    const TypeAttributes attributes(enumeration);
    for (UINT index = 0; index < attributes->cVars; ++index)
    {
        VARDESC* variable = nullptr;
        if (FAILED(enumeration.GetVarDesc(index, &variable)))
            continue;
        const ScopeExit release([&] { enumeration.ReleaseVarDesc(variable); });
        // Constants that do not convert to a long are left out. If two enumerations share a
        // constant name, the one read last wins.
        if (const auto value = variable->varkind == VAR_CONST ? ChangeType(*variable->lpvarValue, VT_I4) : std::nullopt)
            constants[NameOf(enumeration, variable->memid)] = value->lVal;
    }
}

Variant Invoke(IDispatch& object, DISPID member, WORD kind, std::span<Variant> arguments)
{
    // DISPPARAMS wants the last argument first. A put of (index, value) becomes (value, index),
    // and the single named argument, DISPID_PROPERTYPUT, then applies to the value in front.
    std::ranges::reverse(arguments);
    const bool puts = kind == DISPATCH_PROPERTYPUT;
    DISPID valueName = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{arguments.data(), puts ? &valueName : nullptr, static_cast<UINT>(arguments.size()), puts};
    Variant result;
    const HRESULT answer =
        object.Invoke(member, IID_NULL, LOCALE_NEUTRAL, kind, &parameters, puts ? nullptr : &result, nullptr, nullptr);
    return SUCCEEDED(answer) ? std::move(result) : Variant();
}

template <class Member>
const Member* Find(const std::unordered_map<std::wstring, Member>& members, std::wstring_view name)
{
    const auto found = members.find(ToLowerString(name));
    return found == members.end() ? nullptr : &found->second;
}
}  // namespace

Variant DispMember::GetProperty(IDispatch& object, std::span<Variant> indexes) const
{
    return Invoke(object, dispid, DISPATCH_PROPERTYGET, indexes);
}

void DispMember::PutProperty(IDispatch& object, std::span<Variant> indexesAndValue) const
{
    Invoke(object, dispid, DISPATCH_PROPERTYPUT, indexesAndValue);
}

Variant DispMethod::CallMethod(IDispatch& object, std::span<Variant> arguments) const
{
    // With five parameters of which two are optional, fewer than three arguments give an empty
    // value without reaching the object.
    if (std::ssize(arguments) < paramCount - optionalCount)
        return {};
    return Invoke(object, dispid, DISPATCH_METHOD, arguments);
}

DispMemberTable::DispMemberTable(REFIID iid, ITypeInfo& typeInfo) : iid(iid)
{
    const TypeAttributes attributes(typeInfo);
    for (UINT index = 0; index < attributes->cFuncs; ++index)
    {
        FUNCDESC* function = nullptr;
        if (FAILED(typeInfo.GetFuncDesc(index, &function)))
            continue;
        const ScopeExit release([&] { typeInfo.ReleaseFuncDesc(function); });
        Add(typeInfo, *function);
    }
}

// The first accessor of a property decides its kind.
void DispMemberTable::Add(ITypeInfo& typeInfo, const FUNCDESC& function)
{
    const std::wstring name = ToLowerString(NameOf(typeInfo, function.memid));
    if (function.invkind == INVOKE_FUNC)
        methods.try_emplace(name, DispMethod{function.memid, function.cParams, function.cParamsOpt});
    else if (!properties.contains(name))
    {
        // A getter states the type of the value as its return type, a putter as a parameter. This
        // needs the dispatch view of the interface, because a vtable view would show HRESULT as
        // the return type.
        const ELEMDESC& value =
            function.invkind == INVOKE_PROPERTYGET ? function.elemdescFunc : function.lprgelemdescParam[0];
        properties[name] = {function.memid, KindOf(typeInfo, value.tdesc)};
    }
}

const DispMember* DispMemberTable::FindProperty(std::wstring_view name) const { return Find(properties, name); }
const DispMethod* DispMemberTable::FindMethod(std::wstring_view name) const { return Find(methods, name); }

EnumConstantMap BuildEnumConstantMap(ITypeLib& library)
{
    EnumConstantMap constants;
    for (UINT index = 0; index < library.GetTypeInfoCount(); ++index)
    {
        TYPEKIND kind{};
        ComPtr<ITypeInfo> type;
        if (SUCCEEDED(library.GetTypeInfoType(index, &kind)) && kind == TKIND_ENUM &&
            SUCCEEDED(library.GetTypeInfo(index, &type)))
            AddConstants(*type, constants);
    }
    return constants;
}
