// How the results of a layout reach the items.
#pragma once

#include "diagrex_idl.h"
#include "layout/layout_graph.h"

#include <span>

struct NodeTarget
{
    Node* node;
    Rect rect;
};

// Every node ends at its target, also one that is attached to another or contained in it.
void MoveNodes(std::vector<NodeTarget> targets);

// For the nodes that take part; there is a centre for each node of the graph.
void MoveCenters(const LayoutGraph& graph, std::span<const Point> centers);

// Moves the nodes that take part all alike, so that their bounds begin at the corner.
void MoveToCorner(const LayoutGraph& graph, Point corner);

struct ComponentOffset
{
    const LayoutGraph& component;
    Point offset;
};

// Moves all nodes, with IgnoreLayout or without, and the bends of the arrows. Free ends stay.
void OffsetComponents(const std::vector<ComponentOffset>& offsets);

// The ends stay where they are; the inner points, if any, are the caller's to set.
void Restyle(CArrow& arrow, EArrowStyle style, long segments);

// Puts the end on the anchor point, also when it has that index already. Does nothing for kNoAnchor.
void PutEndOnAnchor(CArrow& arrow, ArrowEnd end, long anchor);

// These two leave arrows with IgnoreLayout alone. The first makes polylines of asHRigid and asVRigid arrows.
void LoosenRigidArrows(const LayoutGraph& graph);
void ResetArrows(const LayoutGraph& graph, EAnchoring anchoring);
