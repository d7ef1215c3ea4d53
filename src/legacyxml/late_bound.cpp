/*
 * Converts variants to plain values and carries out calls by member name, with an empty result in
 * place of an error. Tables of members are made on first use and shared by the objects bound to
 * them.
 */
#include "legacyxml/late_bound.h"

#include "platform/bstr.h"
#include "platform/dispatch.h"

long LongOf(const VARIANT& value)
{
    // Going through 64 bits lets an unsigned colour convert without overflow; the cast then keeps
    // its low 32 bits, so 0x80000005 becomes -2147483643.
    const auto number = ChangeType(value, VT_I8);
    return number ? static_cast<long>(number->llVal) : 0;
}

double DoubleOf(const VARIANT& value)
{
    const auto number = ChangeType(value, VT_R8);
    return number ? number->dblVal : 0;
}

std::wstring StringOf(const VARIANT& value) { return std::wstring(value.vt == VT_BSTR ? View(value.bstrVal) : L""); }

ComPtr<IDispatch> ObjectOf(const VARIANT& value)
{
    return value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN ? Query<IDispatch>(value.punkVal) : nullptr;
}

const DispMember* LateBound::FindProperty(std::wstring_view name) const
{
    return object ? members->FindProperty(name) : nullptr;
}

Variant LateBound::CallMethod(std::wstring_view name, std::span<Variant> arguments) const
{
    const DispMethod* method = object ? members->FindMethod(name) : nullptr;
    return method ? method->CallMethod(*object, arguments) : Variant();
}

Variant LateBound::Argument(OLE_COLOR color)
{
    Variant value;
    value.vt = VT_UI4;
    value.ulVal = color;
    return value;
}

void LateBound::SetVariantByRef(Variant& argument, Variant& output, VARTYPE type)
{
    output.vt = type;
    output.llVal = 0;
    argument.vt = VT_BYREF | type;
    // The argument now points into output, which must stay where it is until the call is over.
    argument.byref = &output.llVal;
}

const DispMemberTable& TypeLibHolder::GetMemberTable(REFIID iid)
{
    for (const DispMemberTable& table : tables)
        if (table.iid == iid)
            return table;
    // Bound objects keep pointers to these tables. A deque leaves its elements in place when it
    // grows at the end, where a vector could move them.
    return tables.emplace_back(iid, TypeInfoOf(iid));
}
