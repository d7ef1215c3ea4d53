// What the DLL sets up when it is loaded, for a unit test that makes the control itself.
#pragma once

#include "model/anchor_pattern.h"
#include "nodes/predefined_shapes.h"

struct SharedTables
{
    SharedTables()
    {
        CreateBuiltInAnchorPatterns();
        BuildPredefinedShapes();
    }
    ~SharedTables()
    {
        FreePredefinedShapes();
        ReleaseAnchorPatterns();
    }
};
