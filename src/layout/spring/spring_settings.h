// What a host can set for the spring layout, with the defaults.
#pragma once

#include "diagrex_idl.h"

struct SpringSettings
{
    long NumIterations = 150;
    long NodeDistance = 50;
    VARIANT_BOOL MinimizeCrossings = VARIANT_FALSE;
    EAnchoring ArrowAnchoring = ancIgnore;
    VARIANT_BOOL EnableClusters = VARIANT_FALSE;
};
