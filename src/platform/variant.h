// The owner of a VARIANT. It is a VARIANT and no larger, so an array of them can be passed as arguments.
#pragma once

#include "platform/win32.h"

#include <concepts>
#include <optional>
#include <string_view>

constexpr VARIANT_BOOL ToVariantBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

class Variant : public VARIANT
{
public:
    Variant() : VARIANT{} {}
    explicit Variant(bool value);
    explicit Variant(short value);
    explicit Variant(int value) : Variant(long{value}) {}
    explicit Variant(long value);
    explicit Variant(float value);
    explicit Variant(double value);
    explicit Variant(std::wstring_view value);
    explicit Variant(const wchar_t* value) : Variant(std::wstring_view(value ? value : L"")) {}
    explicit Variant(IDispatch* value);
    explicit Variant(IUnknown* value);

    // Copies what a by-reference VARIANT points to, so the copy never points into the caller.
    explicit Variant(const VARIANT& value);

    Variant(const Variant& other) : Variant(static_cast<const VARIANT&>(other)) {}
    Variant(Variant&& other) noexcept : VARIANT(other.Detach()) {}
    Variant& operator=(Variant other) noexcept;
    ~Variant() { VariantClear(this); }

    bool IsEmpty() const { return vt == VT_EMPTY; }
    VARIANT Detach() noexcept;

    // Empties the holder and answers the address for an out parameter.
    VARIANT* Receive();
};

// The value as another type, whatever the user's locale; nothing when it cannot be converted.
std::optional<Variant> ChangeType(const VARIANT& value, VARTYPE type);

// Hands a copy to the caller of a COM method, whose VARIANT may be uninitialised.
HRESULT Return(VARIANT* out, const VARIANT& value) noexcept;

// Hands a number or an enumeration to the caller of a COM method.
template <class T>
requires std::is_arithmetic_v<T> || std::is_enum_v<T> HRESULT Return(T* out, std::type_identity_t<T> value)
noexcept
{
    if (!out)
        return E_POINTER;
    *out = value;
    return S_OK;
}

HRESULT Return(VARIANT_BOOL* out, std::same_as<bool> auto value) noexcept
{
    return Return<VARIANT_BOOL>(out, ToVariantBool(value));
}
