// Writes and removes the registry entries of a server's classes and of its type library.
#pragma once

#include "platform/class_factory.h"

#include <optional>
#include <span>
#include <string>

struct ServerDescription
{
    std::span<const CreatableClass> classes;
    const wchar_t* version;  // ends each programmatic identifier
};

// Both stop at the first failure, which they throw.
void RegisterServer(const ServerDescription& server);
void UnregisterServer(const ServerDescription& server);

// "{XXXXXXXX-...}"
std::wstring GuidToString(REFGUID guid);
std::optional<GUID> ParseGuid(const wchar_t* text);

// The path of a class's key below HKEY_CLASSES_ROOT.
std::wstring ClassKeyPath(REFCLSID clsid);
