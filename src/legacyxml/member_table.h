// The members of an automation interface as the type library describes them, and calls to them through IDispatch.
// A call that the object refuses is silent: it changes nothing and gives an empty value.
#pragma once

#include "platform/variant.h"

#include <span>
#include <string>
#include <unordered_map>

enum class DispValueKind
{
    None,
    Variant,
    Integer,
    Unsigned,
    Float,
    String,
    Boolean,
    Color,
    Enumeration,
    Pointer
};

// Arguments are in the order of their declaration, and the value of a put comes last. A call reverses them in place.
struct DispMember
{
    Variant GetProperty(IDispatch& object, std::span<Variant> indexes) const;
    void PutProperty(IDispatch& object, std::span<Variant> indexesAndValue) const;

    DISPID dispid;
    DispValueKind kind;
};

struct DispMethod
{
    Variant CallMethod(IDispatch& object, std::span<Variant> arguments) const;

    DISPID dispid;
    int paramCount;
    int optionalCount;
};

class DispMemberTable
{
public:
    DispMemberTable(REFIID iid, ITypeInfo& typeInfo);

    // Names may have any case. Null when there is no such member.
    const DispMember* FindProperty(std::wstring_view name) const;
    const DispMethod* FindMethod(std::wstring_view name) const;

    const IID iid;

private:
    void Add(ITypeInfo& typeInfo, const FUNCDESC& function);

    std::unordered_map<std::wstring, DispMember> properties;
    std::unordered_map<std::wstring, DispMethod> methods;
};

// Every constant of every enumeration in a library, by its exact name.
using EnumConstantMap = std::unordered_map<std::wstring, long>;
EnumConstantMap BuildEnumConstantMap(ITypeLib& library);
