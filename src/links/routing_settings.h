// The costs and switches by which arrows find their way around nodes. Any value may stand in any field.
#pragma once

#include "diagrex_idl.h"
#include "geometry/geometry.h"

// Estimates what remains to be paid from one cell of the routing grid to another.
using RouteHeuristic = long (*)(Point from, Point to);

long EuclideanDistance(Point from, Point to);
long SquaredDistance(Point from, Point to);
long ChebyshevDistance(Point from, Point to);

struct RoutingSettings
{
    short GridSize = 16;
    short NodeVicinitySize = 48;
    BYTE CrossingCost = 4;
    BYTE LengthCost = 2;
    BYTE NodeVicinityCost = 2;
    BYTE TurnCost = 4;
    bool DontOptimizeLongRoutes = false;
    ERerouteArrow TriggerRerouting = raWhenModified;
    EPrpStartOrientation StartOrientation = soAuto;
    EPrpStartOrientation EndOrientation = soAuto;
    EAnchoring Anchoring = ancIgnore;
    RouteHeuristic Heuristic = EuclideanDistance;
};
