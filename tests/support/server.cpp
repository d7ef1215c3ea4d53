/*
 * Finds the loaded DLL's checking exports by name, and examines the DLL when a fixture is
 * destroyed. An absent DLL or allocator export gives an empty optional, which the destructor
 * accepts. Its order matters: simulated memory failures end, the checks that need the loaded DLL
 * run, the DLL is unloaded, and then the leak report is read.
 */
#include "support/server.h"

#include "platform/checking_allocator.h"

namespace
{
HMODULE LoadedServer() { return GetModuleHandleW(L"diagrex.dll"); }

// An export of the checked allocator, while the DLL is loaded.
template <class Function>
Function* AllocatorEntry(const char* name)
{
    const HMODULE server = LoadedServer();
    return server ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(server, name))) : nullptr;
}

std::optional<long> BlockCount(const char* name)
{
    const auto entry = AllocatorEntry<BlockCountFunction>(name);
    return entry ? std::optional(entry()) : std::nullopt;
}
}  // namespace

ServerTest::~ServerTest()
{
    FailBlocksAfter(-1);
    EXPECT_EQ(BlockCount(kWrittenAfterDeleteExport).value_or(0), 0) << "blocks of memory were written after delete";

    // A DLL that one test left locked would fail all later ones too.
    static bool stuck = false;
    if (stuck)
        return;
    stuck = CanUnload() != S_OK;
    EXPECT_FALSE(stuck) << "a COM object of the DLL was leaked";

    // A delay of 0 unloads at once. The exports are then gone, so the leak count is read from an
    // environment variable; length 0 means that none was set.
    CoFreeUnusedLibrariesEx(0, 0);
    wchar_t blocks[16]{};
    EXPECT_EQ(GetEnvironmentVariableW(kLeakedBlocksVariable, blocks, std::size(blocks)), 0u)
        << blocks << " blocks of memory were leaked";
    // Otherwise the next test would report the same count.
    SetEnvironmentVariableW(kLeakedBlocksVariable, nullptr);
    EXPECT_TRUE(stuck || !LoadedServer()) << "the DLL was not unloaded";
}

HRESULT ServerTest::CanUnload()
{
    const HMODULE server = LoadedServer();
    if (!server)
        return S_OK;
    const auto entry = reinterpret_cast<void*>(GetProcAddress(server, "DllCanUnloadNow"));
    return reinterpret_cast<LPFNCANUNLOADNOW>(entry)();
}

std::optional<long> ServerTest::LiveBlocks() { return BlockCount(kLiveBlocksExport); }

std::optional<long> ServerTest::FailBlocksAfter(long count)
{
    const auto entry = AllocatorEntry<FailBlocksFunction>(kFailBlocksAfterExport);
    return entry ? std::optional(entry(count)) : std::nullopt;
}
