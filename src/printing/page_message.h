// The window message by which another program has the pages drawn into a device context of its own, one per message.
//
//     wParam 1, lParam 0    answers kRenderPageProbe
//     wParam 0, lParam 0    the same, and the next page is the first again
//     lParam a request      draws the next page; answers 1 while more follow, and -1 after the last
//
// Anything else answers 0. One page counter serves all controls of the process.
#pragma once

#include "geometry/geometry.h"
#include "platform/window.h"

class IPrintedDiagram;

inline constexpr UINT kRenderPageMessage = 0x47D;
inline constexpr LRESULT kRenderPageProbe = 0x44475250;  // "DGRP"

struct RenderPageRequest
{
    HDC dc;
    uint64_t reserved;
    Rect target;  // in device pixels; the last page moves its bottom up to where the content ends
};
static_assert(sizeof(RenderPageRequest) == 32);

LRESULT OnRenderPageMessage(IPrintedDiagram& diagram, const Message& message);
