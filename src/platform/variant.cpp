/*
 * Fills, copies and hands over VARIANTs under one rule: the tag and the payload always agree,
 * because the destructor clears whatever the tag says is owned. The constructors start from an
 * empty value, and assignment, Detach and Receive leave an empty or valid one behind.
 */
#include "platform/variant.h"

#include "platform/bstr.h"
#include "platform/error.h"

static_assert(sizeof(Variant) == sizeof(VARIANT));

Variant::Variant(bool value) : Variant()
{
    vt = VT_BOOL;
    boolVal = ToVariantBool(value);
}

Variant::Variant(short value) : Variant()
{
    vt = VT_I2;
    iVal = value;
}

Variant::Variant(long value) : Variant()
{
    vt = VT_I4;
    lVal = value;
}

Variant::Variant(float value) : Variant()
{
    vt = VT_R4;
    fltVal = value;
}

Variant::Variant(double value) : Variant()
{
    vt = VT_R8;
    dblVal = value;
}

Variant::Variant(std::wstring_view value) : Variant()
{
    // The string is made before the tag is set, so if that throws, the destructor finds an empty
    // value.
    bstrVal = Bstr(value).Detach();
    vt = VT_BSTR;
}

// The other constructor has already taken the reference; both pointers share the same storage, so
// only the tag changes.
Variant::Variant(IDispatch* value) : Variant(static_cast<IUnknown*>(value)) { vt = VT_DISPATCH; }

Variant::Variant(IUnknown* value) : Variant()
{
    vt = VT_UNKNOWN;
    punkVal = value;
    if (value)
        value->AddRef();
}

Variant::Variant(const VARIANT& value) : Variant()
{
    if (value.vt != VT_EMPTY)
        ThrowIfFailed(VariantCopyInd(this, const_cast<VARIANT*>(&value)));
}

Variant& Variant::operator=(Variant other) noexcept
{
    // The parameter is already a copy, and its destructor frees the old value. Swapping as plain
    // VARIANTs keeps this operator from calling itself.
    std::swap<VARIANT>(*this, other);
    return *this;
}

VARIANT Variant::Detach() noexcept { return std::exchange<VARIANT>(*this, VARIANT{}); }

VARIANT* Variant::Receive()
{
    *this = Variant();
    return this;
}

std::optional<Variant> ChangeType(const VARIANT& value, VARTYPE type)
{
    Variant result;
    if (FAILED(VariantChangeTypeEx(&result, const_cast<VARIANT*>(&value), LOCALE_INVARIANT, 0, type)))
        return std::nullopt;
    return result;
}

HRESULT Return(VARIANT* out, const VARIANT& value) noexcept
{
    if (!out)
        return E_POINTER;
    // VariantCopy clears its target first and would try to free whatever an uninitialised one
    // seems to hold.
    VariantInit(out);
    return VariantCopy(out, const_cast<VARIANT*>(&value));
}
