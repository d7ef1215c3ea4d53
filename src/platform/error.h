// Inside the module a failure is an exception. Guard turns it back into a result at every border that an exception must
// not cross: COM methods, window procedures and callbacks.
#pragma once

#include "platform/win32.h"

#include <exception>
#include <type_traits>

class ComError : public std::exception
{
public:
    explicit ComError(HRESULT result) : result(result) {}
    const char* what() const noexcept override { return "COM error"; }

    HRESULT result;
};

inline void ThrowIfFailed(HRESULT result)
{
    if (FAILED(result))
        throw ComError(result);
}

// The result that stands for the exception being handled. Call it only from a catch block.
HRESULT ResultOfCurrentException() noexcept;

// The error object that hosts such as Basic and .NET read after a failed call. A failure leaves one that names the
// source and says what went wrong; a success leaves none, so that what another component left cannot pass for ours.
// Answers the result.
HRESULT ReportToHost(HRESULT result, const wchar_t* source, REFIID iid) noexcept;
void ClearErrorInfo() noexcept;

// Runs `body`, which answers an HRESULT or nothing (S_OK).
template <class Body>
HRESULT Guard(Body&& body) noexcept
{
    try
    {
        if constexpr (std::is_void_v<decltype(body())>)
        {
            body();
            return S_OK;
        }
        else
            return body();
    }
    catch (...)
    {
        return ResultOfCurrentException();
    }
}
