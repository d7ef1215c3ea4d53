// What a host such as Basic reads after a call: the thread's error object.
#pragma once

#include "platform/win32.h"

#include <optional>
#include <string>

struct ErrorObject
{
    std::wstring source, description;
    GUID iid = GUID_NULL;
};

// Takes the thread's error object, which leaves none.
std::optional<ErrorObject> TakeErrorObject();

// Leaves one of another component, which a call that succeeds must clear and one that fails must replace.
inline constexpr wchar_t kForeignDescription[] = L"Another component failed.";
void LeaveForeignErrorObject();
