// The nodes and links of a graph as bodies and springs, and the two things that move them.
#pragma once

#include "geometry/geometry.h"
#include "layout/digraph.h"

class RandomSequence;
struct SpringSettings;

struct SpringVertexData
{
    Point GetDocumentCenter() const { return {Truncate(center.x), Truncate(center.y)}; }

    PointD center;
    PointD Velocity{};
    long radius;
    long linkCount;  // also of links that are not in the system
};

struct SpringEdgeData
{
    int origin;
    int destination;
    bool isSpring;  // a link with a free end pulls at nothing; it can only be crossed
};

struct SpringSystem
{
    std::vector<SpringVertexData> vertices;
    std::vector<SpringEdgeData> edges;
};

// The edges count as inside.
inline bool IsWithin(PointD point, const Rect& area)
{
    return point.x >= area.left && point.x <= area.right && point.y >= area.top && point.y <= area.bottom;
}

// forces.cpp. One step of the simulation. With EnableClusters no centre moves to a place outside the fence.
void ApplyForces(SpringSystem& system, const SpringSettings& settings, const Rect& fence, RandomSequence& random);

// untangling.cpp. Tries places nearby, within `area`, for the vertex whose edges are crossed most.
void ImproveWorstNode(SpringSystem& system, long stride, const Rect& area);
