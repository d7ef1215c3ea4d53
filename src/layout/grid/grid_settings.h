// What a host can set for the grid layout, with the defaults.
#pragma once

#include "diagrex_idl.h"
#include "platform/com_ptr.h"

struct GridSettings
{
    long NumIterations = 3000;
    long GridSize = 80;
    long XGap = 30;
    long YGap = 30;
    EAnchoring ArrowAnchoring = ancIgnore;
    ComPtr<IDispatch> StartNode;
    ComPtr<IDispatch> EndNode;
    long RandomSeed = 0;  // 0 takes the tick count
    VARIANT_BOOL RouteArrows = VARIANT_TRUE;
};
