/*
 * Takes and sets the calling thread's COM error object, so that a test can plant a stranger's
 * error before a call and see what the call left.
 */
#include "support/error_object.h"

#include "platform/bstr.h"
#include "platform/com_ptr.h"
#include "platform/error.h"

std::optional<ErrorObject> TakeErrorObject()
{
    ComPtr<IErrorInfo> info;
    // GetErrorInfo also clears the thread's slot, so a second take in a row answers nullopt.
    if (GetErrorInfo(0, &info) != S_OK)
        return std::nullopt;
    Bstr source, description;
    ErrorObject taken;
    info->GetSource(source.Receive());
    info->GetDescription(description.Receive());
    info->GetGUID(&taken.iid);
    taken.source = source.Text();
    taken.description = description.Text();
    return taken;
}

void LeaveForeignErrorObject()
{
    ComPtr<ICreateErrorInfo> creator;
    ThrowIfFailed(CreateErrorInfo(&creator));
    creator->SetSource(const_cast<wchar_t*>(L"Other.Component"));
    creator->SetDescription(const_cast<wchar_t*>(kForeignDescription));
    SetErrorInfo(0, Query<IErrorInfo>(creator).Get());
}
