// The registered DLL, as the tests that go through COM meet it.
#pragma once

#include "diagrex_idl.h"
#include "platform/com_ptr.h"
#include "platform/error.h"

#include <gtest/gtest.h>

#include <optional>

template <class Interface>
ComPtr<Interface> CreateObject(REFCLSID clsid)
{
    ComPtr<Interface> object;
    ThrowIfFailed(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, __uuidof(Interface), &object));
    return object;
}

// The base of every fixture that uses the DLL. After the test and its members are gone, it fails the test if a COM
// object or a block of memory is left, and unloads the DLL, so each test starts with fresh process-wide tables.
class ServerTest : public testing::Test
{
protected:
    ~ServerTest() override;

    // What DllCanUnloadNow answers; S_OK when the DLL is not loaded.
    static HRESULT CanUnload();

    // The blocks of memory that the loaded DLL holds. Only the checked build counts them.
    static std::optional<long> LiveBlocks();

    // Makes the loaded DLL's requests for memory fail, as on a machine without more, once `count` more blocks have been
    // taken; a negative count ends that. Answers how many of the blocks allowed before were left. Only the checked
    // build can do it.
    static std::optional<long> FailBlocksAfter(long count);
};
