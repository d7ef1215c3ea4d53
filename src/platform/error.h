// Inside the module a failure is an exception. Guard turns it back into a result at every border that an exception must
// not cross: COM methods, window procedures and callbacks.
#pragma once

#include "platform/win32.h"

#include <exception>
#include <string>
#include <type_traits>

class ComError : public std::exception
{
public:
    explicit ComError(HRESULT result) : result(result) {}
    // A failure that says more than its result: the host reads the reason as the error's description.
    ComError(HRESULT result, std::wstring reason) : result(result), reason(std::move(reason)) {}
    const char* what() const noexcept override { return "COM error"; }

    HRESULT result;
    std::wstring reason;
};

inline void ThrowIfFailed(HRESULT result)
{
    if (FAILED(result))
        throw ComError(result);
}

// The result that stands for the exception being handled. Call it only from a catch block. The reason of a ComError
// that has one waits for the report of that result, through the Guards, clean-ups and calls back into the module on
// the way out; a later exception of another result, or the end of the host's call, drops it.
HRESULT ResultOfCurrentException() noexcept;

// The error object that hosts such as Basic and .NET read after a failed call. A failure leaves one that names the
// source and says what went wrong, in the words of its reason where one waits for it; a success leaves none, so that
// what another component left cannot pass for ours. Answers the result.
HRESULT ReportToHost(HRESULT result, const wchar_t* source, REFIID iid) noexcept;
void ClearErrorInfo() noexcept;

// Held by a member for the length of a call from its host. A reason met inside the call describes only that call: what
// waited for the report of an outer call, as when a sink calls in, waits aside meanwhile and comes back at the end.
class HostCall
{
public:
    HostCall() noexcept;
    HostCall(const HostCall&) = delete;
    HostCall& operator=(const HostCall&) = delete;
    ~HostCall();

private:
    HRESULT outerResult = S_OK;
    std::wstring outerReason;
};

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

// Runs `body`. A failure that leaves it, unless it says why already or memory ran out, becomes E_FAIL with the reason
// that `explain` makes.
template <class Body, class Explain>
void Explained(Body&& body, Explain&& explain)
{
    try
    {
        body();
    }
    catch (const ComError& error)
    {
        if (error.result == E_OUTOFMEMORY || !error.reason.empty())
            throw;
        throw ComError(E_FAIL, explain());
    }
    catch (...)
    {
        if (ResultOfCurrentException() == E_OUTOFMEMORY)
            throw;
        throw ComError(E_FAIL, explain());
    }
}
