// What a host can set for the layered layout, with the defaults.
#pragma once

#include "diagrex_idl.h"

inline constexpr long kMaxSwapPairsIterations = 5;

struct LayeredSettings
{
    EOrientation Orientation = orVertical;
    long LayerDistance = 30;
    long NodeDistance = 45;
    long XGap = 15;
    long YGap = 15;
    bool SplitLayers = false;
    EAnchoring ArrowAnchoring = ancIgnore;
    long TimeLimit = 10000;
    float CompactFactor = 1;
    long SwapPairsIterations = kMaxSwapPairsIterations;
    bool IgnoreNodeSize = true;
};
