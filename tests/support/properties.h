// Reads properties, and calls methods that answer one value, in an expression.
#pragma once

#include "platform/bstr.h"
#include "platform/com_ptr.h"
#include "platform/error.h"
#include "platform/variant.h"

#include <tuple>

// Get(box, &IBoxItem::get_Text), Get(arrow, &IArrowItem::get_CtrlPtX, 0). A BSTR comes as std::wstring, an interface
// as ComPtr and a VARIANT as Variant. A failure is thrown, and so fails the test.
template <class Pointer, class Interface, class... Parameters, class... Arguments>
auto Get(const Pointer& object, HRESULT (Interface::*member)(Parameters...), Arguments&&... arguments)
{
    using Value = std::remove_pointer_t<std::tuple_element_t<sizeof...(Parameters) - 1, std::tuple<Parameters...>>>;
    const auto call = [&](Value* out) {
        ThrowIfFailed(object ? ((*object).*member)(std::forward<Arguments>(arguments)..., out) : E_POINTER);
    };
    if constexpr (std::is_same_v<Value, BSTR>)
    {
        Bstr text;
        call(text.Receive());
        return text.Text();
    }
    else if constexpr (std::is_same_v<Value, VARIANT>)
    {
        Variant value;
        call(value.Receive());
        return value;
    }
    else if constexpr (std::is_convertible_v<Value, IUnknown*>)
    {
        ComPtr<std::remove_pointer_t<Value>> result;
        call(&result);
        return result;
    }
    else
    {
        Value value{};
        call(&value);
        return value;
    }
}

// Whether two pointers, of whatever interfaces, are the same COM object.
template <class First, class Second>
bool Same(const First& first, const Second& second)
{
    return Query<IUnknown>(first) == Query<IUnknown>(second);
}
