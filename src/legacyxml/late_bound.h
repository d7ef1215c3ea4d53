// An automation object used by the names of its members, as a script uses it:
//
//     table.Put(L"CellRowSpan", column, row, span);      long height = LongOf(table.Call(L"GetRowHeight", row));
//
// A null object, a member that it lacks and a call that it refuses all do nothing and give an empty value. So an item
// that an event sink has deleted needs no check.
#pragma once

#include "legacyxml/member_table.h"
#include "platform/com_ptr.h"

#include <array>
#include <deque>

// Zero, empty or null for a value of another sort. A boolean is 0 or -1, and a colour keeps its bits.
long LongOf(const VARIANT& value);
double DoubleOf(const VARIANT& value);
std::wstring StringOf(const VARIANT& value);
ComPtr<IDispatch> ObjectOf(const VARIANT& value);

class LateBound
{
public:
    LateBound() = default;
    LateBound(ComPtr<IDispatch> object, const DispMemberTable& members) : object(std::move(object)), members(&members)
    {}

    explicit operator bool() const { return static_cast<bool>(object); }
    IDispatch* Dispatch() const { return object.Get(); }

    template <class Interface>
    bool Is() const
    {
        return object && members->iid == __uuidof(Interface);
    }

    const DispMember* FindProperty(std::wstring_view name) const;

    Variant Get(std::wstring_view name, const auto&... indexes) const
    {
        std::array<Variant, sizeof...(indexes)> arguments{Argument(indexes)...};
        const DispMember* property = FindProperty(name);
        return property ? property->GetProperty(*object, arguments) : Variant();
    }

    long GetLong(std::wstring_view name, const auto&... indexes) const { return LongOf(Get(name, indexes...)); }

    void Put(std::wstring_view name, const auto&... indexesAndValue) const
    {
        std::array arguments{Argument(indexesAndValue)...};
        if (const DispMember* property = FindProperty(name))
            property->PutProperty(*object, arguments);
    }

    Variant Call(std::wstring_view name, const auto&... inputs) const
    {
        std::array<Variant, sizeof...(inputs)> arguments{Argument(inputs)...};
        return CallMethod(name, arguments);
    }

    // For a method whose last parameters are out parameters, of the types given. Answers what it wrote to them.
    template <size_t count>
    std::array<Variant, count> CallForOutputs(std::wstring_view name, const VARTYPE (&types)[count],
                                              const auto&... inputs) const
    {
        std::array<Variant, count> outputs;
        std::array<Variant, sizeof...(inputs) + count> arguments{Argument(inputs)...};
        for (size_t index = 0; index < count; ++index)
            SetVariantByRef(arguments[sizeof...(inputs) + index], outputs[index], types[index]);
        CallMethod(name, arguments);
        return outputs;
    }

private:
    template <class Value>
    static Variant Argument(const Value& value)
    {
        return Variant(value);
    }
    template <class Interface>
    static Variant Argument(const ComPtr<Interface>& value)
    {
        return Variant(Query<IDispatch>(value).Get());
    }
    static Variant Argument(const LateBound& value) { return Variant(value.Dispatch()); }
    static Variant Argument(OLE_COLOR color);

    static void SetVariantByRef(Variant& argument, Variant& output, VARTYPE type);
    Variant CallMethod(std::wstring_view name, std::span<Variant> arguments) const;

    ComPtr<IDispatch> object;
    const DispMemberTable* members = nullptr;
};

// The member tables of the module's own type library, for one read or write. It must outlive what it binds.
class TypeLibHolder
{
public:
    // Throws when the library cannot be loaded or lacks the interface.
    const DispMemberTable& GetMemberTable(REFIID iid);

    template <class Interface>
    LateBound Bind(ComPtr<IDispatch> object)
    {
        return {std::move(object), GetMemberTable(__uuidof(Interface))};
    }

    template <class Interface>
    LateBound Bind(const VARIANT& value)
    {
        return Bind<Interface>(ObjectOf(value));
    }

private:
    std::deque<DispMemberTable> tables;
};
