// The owner of a BSTR. A null BSTR is the empty text, and texts may contain NUL characters.
#pragma once

#include "platform/win32.h"

#include <string>
#include <string_view>
#include <utility>

inline std::wstring_view View(BSTR text) { return {text ? text : L"", SysStringLen(text)}; }

class Bstr
{
public:
    Bstr() = default;
    explicit Bstr(std::wstring_view text);
    Bstr(Bstr&& other) noexcept : value(other.Detach()) {}
    Bstr& operator=(Bstr other) noexcept
    {
        std::swap(value, other.value);
        return *this;
    }
    ~Bstr() { SysFreeString(value); }

    operator BSTR() const { return value; }
    std::wstring Text() const { return std::wstring(View(value)); }
    BSTR Detach() { return std::exchange(value, nullptr); }

    // Empties the holder and answers the address for an out parameter.
    BSTR* Receive()
    {
        SysFreeString(Detach());
        return &value;
    }

private:
    BSTR value = nullptr;
};

// Hands a copy of a text to the caller of a COM method.
HRESULT Return(BSTR* out, std::wstring_view text) noexcept;
