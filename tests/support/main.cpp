// The entry point of both test programs: an apartment with OLE, as a host has.
#include "platform/win32.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (FAILED(OleInitialize(nullptr)))
        return EXIT_FAILURE;
    const int result = RUN_ALL_TESTS();
    OleUninitialize();
    return result;
}
