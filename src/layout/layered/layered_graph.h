// A graph on its way into layers, and the phases that take it there, in the order in which they run.
#pragma once

#include "geometry/geometry.h"
#include "layout/digraph.h"

#include <functional>
#include <span>

struct LayeredSettings;

inline constexpr int kNoLayer = -1;

// The other end of a link, or of a piece of one that has been broken at dummy nodes.
struct LayeredNeighbour
{
    int node;
    bool crosses = true;   // the link counts in crossings
    bool attracts = true;  // in the barycenters
    bool pulls = true;     // in the pull
};

struct LayeredNodeData
{
    float GetBarycenter() const;

    int Layer = kNoLayer;
    float Position = 0;  // the index in the layer, until balancing moves it in half steps
    // Not kept current: the phases renew them at certain moments, and the results depend on which.
    float UpperBarycenter = 0;
    float LowerBarycenter = 0;
    int UpperCount = 0;
    int LowerCount = 0;
    std::vector<LayeredNeighbour> neighbours;  // empty until InsertDummyNodes
};

// The dummy nodes of a link, one for each layer that it crosses, numbered in a row from its origin on.
struct DummyChain
{
    int Last() const { return first + count - 1; }

    int first = kNoNode;
    int count = 0;
};

struct LayeredGraph
{
    LayeredGraph(const Digraph& structure, std::vector<bool> nodesTakingPart, std::vector<bool> linksTakingPart);

    int LayerCount() const { return static_cast<int>(Layers.size()); }
    bool IsDummy(int node) const { return node >= structure.NodeCount(); }
    bool NodeTakesPart(int node) const { return node != kNoNode && nodesTakingPart[node]; }
    bool TakesPart(const Step& step) const { return linksTakingPart[step.link] && NodeTakesPart(step.node); }

    // Makes the positions in a layer equal to the indexes.
    void NumberPositions(int layer);
    // These do nothing for a layer that does not exist or has no layer on that side.
    void ComputeUpperBarycenters(int layer);
    void ComputeLowerBarycenters(int layer);

    const Digraph& structure;
    const std::vector<bool> nodesTakingPart;
    const std::vector<bool> linksTakingPart;

    std::vector<LayeredNodeData> nodes;  // those of the structure, then the dummies
    std::vector<std::vector<int>> Layers;
    std::vector<DummyChain> chains;  // by link
};

// layering.cpp. The spine is a path, and gets a layer for each of its nodes. What no link connects to it gets none.
void AssignLayers(LayeredGraph& graph, std::span<const int> spine);
void SplitLargeLayers(LayeredGraph& graph);
void ResolveLinksInsideLayers(LayeredGraph& graph);

// dummy_nodes.cpp. A chain starts at the centre of its origin, which in a table may lie on a row.
void InsertDummyNodes(LayeredGraph& graph, const std::vector<bool>& centerIsOnRow);

// crossing_reduction.cpp. `onSweep` is called before each walk through the layers.
// The crossings among the links between two layers, or 0 when the other layer does not exist.
int64_t CountCrossings(const LayeredGraph& graph, int layer, int otherLayer);
void ReduceCrossings(LayeredGraph& graph, const std::function<void()>& onSweep);
void SwapAdjacentPairs(LayeredGraph& graph, long iterations, const std::function<void()>& onSweep);

// balancing.cpp
void BalancePositions(LayeredGraph& graph);
void ApplyCompactFactor(LayeredGraph& graph, float factor);

// coordinates.cpp. Takes the rectangles of the structure's nodes, and answers the new ones, with the dummies' too.
std::vector<Rect> AssignCoordinates(const LayeredGraph& graph, std::vector<Rect> rects,
                                    const LayeredSettings& settings);
