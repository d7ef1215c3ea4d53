#include "platform/error.h"

#include "platform/com_ptr.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

namespace
{
const struct
{
    HRESULT result;
    const wchar_t* description;
} kDescriptions[] = {
    {E_FAIL, L"The request could not be carried out."},
    {E_INVALIDARG, L"An argument is out of range, or is not something that this member takes."},
    {E_POINTER, L"A pointer that must not be null is null."},
    {E_OUTOFMEMORY, L"There is not enough memory."},
    {E_UNEXPECTED, L"The request met a state that it cannot handle."},
    {E_NOTIMPL, L"This is not supported."},
    {E_NOINTERFACE, L"An object lacks an interface that the request needs."},
    {E_ACCESSDENIED, L"This is refused to an untrusted caller or for untrusted data."},
    {DISP_E_BADVARTYPE, L"A value is of a type that cannot be stored."},
    {STG_E_MEDIUMFULL, L"There is no room left to write to."},
    {CO_E_OBJNOTCONNECTED, L"The object has lost what it stood for."},
};

std::wstring DescriptionOf(HRESULT result)
{
    for (const auto& [known, description] : kDescriptions)
        if (known == result)
            return description;
    wchar_t text[64];
    std::swprintf(text, std::size(text), L"The request failed with error 0x%08lX.", static_cast<unsigned long>(result));
    return text;
}

// The reason of the last failure that the thread met, until it is reported or overtaken. Plain data: a thread-local
// object with a destructor would keep the DLL from ever unloading.
struct PendingReason
{
    HRESULT result;
    size_t length;
    wchar_t text[1024];

    void Clear() { result = S_OK, length = 0; }
    std::wstring_view Text() const { return {text, length}; }
};
thread_local constinit PendingReason pendingReason{};
thread_local constinit int hostCalls = 0;

void NoteReason(const ComError& error) noexcept
{
    if (!error.reason.empty())
    {
        pendingReason.result = error.result;
        pendingReason.length = std::min(error.reason.size(), std::size(pendingReason.text));
        std::copy_n(error.reason.begin(), pendingReason.length, pendingReason.text);
    }
    // A rethrow of the same result, as ThrowIfFailed makes, keeps the reason that it stands for.
    else if (error.result != pendingReason.result)
        pendingReason.Clear();
}

void LeaveErrorInfo(HRESULT result, const wchar_t* source, REFIID iid)
{
    ComPtr<ICreateErrorInfo> creator;
    if (FAILED(CreateErrorInfo(&creator)))
        return ClearErrorInfo();
    const std::wstring description =
        result == pendingReason.result ? std::wstring(pendingReason.Text()) : DescriptionOf(result);
    creator->SetGUID(iid);
    creator->SetSource(const_cast<wchar_t*>(source));
    creator->SetDescription(const_cast<wchar_t*>(description.c_str()));
    SetErrorInfo(0, Query<IErrorInfo>(creator).Get());
}
}  // namespace

HRESULT ResultOfCurrentException() noexcept
{
    try
    {
        throw;
    }
    catch (const ComError& error)
    {
        NoteReason(error);
        return error.result;
    }
    catch (...)
    {
        pendingReason.Clear();
        try
        {
            throw;
        }
        catch (const std::bad_alloc&)
        {
            return E_OUTOFMEMORY;
        }
        catch (const std::length_error&)
        {
            return E_OUTOFMEMORY;
        }
        catch (...)
        {
            return E_FAIL;
        }
    }
}

void ClearErrorInfo() noexcept { SetErrorInfo(0, nullptr); }

HRESULT ReportToHost(HRESULT result, const wchar_t* source, REFIID iid) noexcept
{
    if (FAILED(result))
        Guard([&] { LeaveErrorInfo(result, source, iid); });
    else
        ClearErrorInfo();
    if (hostCalls == 0)
        pendingReason.Clear();
    return result;
}

HostCall::HostCall() noexcept
{
    if (hostCalls++ > 0 && pendingReason.length > 0)
    {
        try
        {
            outerReason.assign(pendingReason.Text());
            outerResult = pendingReason.result;
        }
        catch (...)
        {}
    }
    pendingReason.Clear();
}

HostCall::~HostCall()
{
    pendingReason.Clear();
    if (--hostCalls > 0 && outerResult != S_OK)
        NoteReason(ComError(outerResult, std::move(outerReason)));
}
