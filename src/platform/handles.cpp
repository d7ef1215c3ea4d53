#include "platform/handles.h"

#include <algorithm>
#include <new>

GlobalMemory CopyToGlobalMemory(std::span<const BYTE> bytes)
{
    GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    if (!memory)
        throw std::bad_alloc();
    std::copy_n(bytes.data(), bytes.size(), LockedMemory(memory).As<BYTE>());
    return memory;
}
