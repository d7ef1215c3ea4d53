// The part of a diagram that an algorithm works on: its structure as it was when the graph was made, and the item that
// each number stands for. The items are not owned; a LayoutRun keeps them readable.
#pragma once

#include "geometry/geometry.h"
#include "layout/digraph.h"
#include "layout/item_index.h"

class ItemLists;
class Node;

class LayoutGraph : public Digraph
{
public:
    // Arrows of the nodes that are not among the links are left out of the structure.
    LayoutGraph(std::vector<Node*> nodes, std::vector<CArrow*> links);

    // The whole diagram: the boxes and then the tables, each in the order of their list; or all in drawing order.
    static LayoutGraph InListOrder(const ItemLists& items);
    static LayoutGraph InDrawingOrder(const ItemLists& items);

    // kNoNode for whatever is not one of Nodes.
    int IndexOf(const CChartObject* node) const { return nodeIndexes.PlaceOf(node); }
    bool ContainsNode(const CChartObject& node) const { return IndexOf(&node) != kNoNode; }

    // A box or a table without IgnoreLayout. False for kNoNode.
    bool TakesPart(int node) const;
    std::vector<bool> GetNodesTakingPart() const;

    enum class Arrows
    {
        Exclude,
        Include
    };
    // Of the nodes without IgnoreLayout, as they lie now. All zero when nothing counts.
    Rect GetBounds(Arrows arrows) const;

    // A component that has an arrow with a free end also holds the dummy node, which lists no links of its own.
    // In any other graph a free end is kNoNode.
    std::vector<Node*> Nodes;
    std::vector<CArrow*> Links;

private:
    ItemIndex nodeIndexes;
};

// Whether being attached to an item, or contained in it, connects as an arrow does.
enum class GroupTies
{
    Ignore,
    Connect
};

// The components come in the order of their first nodes. Within one, nodes and links are in breadth-first order,
// incoming arrows before outgoing ones.
std::vector<LayoutGraph> SplitIntoComponents(const LayoutGraph& graph, GroupTies ties);

// The boxes and then the tables that are attached to the item, and after them those that it contains.
std::vector<Node*> SubordinatesOf(const CChartObject& master);
