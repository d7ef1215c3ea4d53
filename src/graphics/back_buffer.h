// The off-screen bitmap that the view is painted into. It is kept from one paint to the next while its size holds.
#pragma once

#include "graphics/bitmaps.h"
#include "platform/error.h"

class BackBuffer : public MemoryDC
{
public:
    BackBuffer(HDC like, Size size) : MemoryDC(like, size), size(size)
    {
        if (!IsValid())
            throw ComError(E_OUTOFMEMORY);
    }

    const Size size;
};
