#include "platform/module.h"

#include <atomic>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace
{
std::atomic<long> lockCount;
}

HINSTANCE ModuleInstance() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

std::wstring ModulePath()
{
    for (std::wstring path(MAX_PATH, L'\0');; path.resize(path.size() * 2))
    {
        const DWORD length = GetModuleFileNameW(ModuleInstance(), path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size())
            return path.substr(0, length);
    }
}

void LockModule() { ++lockCount; }
void UnlockModule() { --lockCount; }
bool IsModuleLocked() { return lockCount != 0; }
