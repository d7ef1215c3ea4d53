// Owners of kernel, user and registry handles, and of global memory.
#pragma once

#include "platform/win32.h"

#include <span>
#include <utility>

// Owns a handle that `Close` frees. Null is "none".
template <class Handle, auto& Close>
class UniqueHandle
{
public:
    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : handle(other.Detach()) {}
    UniqueHandle& operator=(UniqueHandle other) noexcept
    {
        std::swap(handle, other.handle);
        return *this;
    }
    ~UniqueHandle() { Reset(); }

    operator Handle() const { return handle; }
    Handle Get() const { return handle; }
    Handle Detach() { return std::exchange(handle, nullptr); }

    void Reset()
    {
        if (Handle old = Detach())
            Close(old);
    }

    // Empties the holder and answers the address for an out parameter.
    Handle* Receive()
    {
        Reset();
        return &handle;
    }

private:
    Handle handle = nullptr;
};

using KernelHandle = UniqueHandle<HANDLE, CloseHandle>;
using RegistryKey = UniqueHandle<HKEY, RegCloseKey>;
using Library = UniqueHandle<HMODULE, FreeLibrary>;
using GlobalMemory = UniqueHandle<HGLOBAL, GlobalFree>;
using Icon = UniqueHandle<HICON, DestroyIcon>;

// Locks a block of global memory for a scope. A null or invalid block has no bytes.
class LockedMemory
{
public:
    explicit LockedMemory(HGLOBAL memory) : memory(memory), data(memory ? GlobalLock(memory) : nullptr) {}
    LockedMemory(const LockedMemory&) = delete;
    LockedMemory& operator=(const LockedMemory&) = delete;
    ~LockedMemory()
    {
        if (data)
            GlobalUnlock(memory);
    }

    std::span<BYTE> Bytes() const { return {static_cast<BYTE*>(data), data ? GlobalSize(memory) : 0}; }

    template <class T>
    T* As() const
    {
        return static_cast<T*>(data);
    }

private:
    HGLOBAL memory;
    void* data;
};

// A movable block, as the clipboard and data objects take it. Throws when there is no memory.
GlobalMemory CopyToGlobalMemory(std::span<const BYTE> bytes);

// Owns what a data object handed out.
struct StorageMedium : STGMEDIUM
{
    StorageMedium() : STGMEDIUM{} {}
    StorageMedium(const StorageMedium&) = delete;
    StorageMedium& operator=(const StorageMedium&) = delete;
    ~StorageMedium() { ReleaseStgMedium(this); }
};
