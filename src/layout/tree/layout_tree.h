// The tree that the tree layouts arrange: what a depth-first walk along the arrows reaches from a root. A node that has
// several parents hangs from the first to reach it.
#pragma once

#include "layout/tree/tree_settings.h"

#include <vector>

class Node;

namespace _LayoutSystem
{
struct TreeItem
{
    Node* node;     // that is moved to put the item in its place; of a group, the top master
    CArrow* arrow;  // through which it was reached; null for the root
    Rect rect;      // at first its size at the origin, later its place
    int level;
    std::vector<int> children;
};

// Which of the root's children, counted from 0, are in the tree with their descendants.
enum class Branches
{
    All,
    Even,
    Odd
};

struct LayoutTree
{
    // Empty when the root has IgnoreLayout.
    LayoutTree(Node& root, const TreeSettings& settings, Branches branches);

    void Offset(Point offset);
    // The largest extent of a level's items along the axis on which the levels follow one another.
    long ThicknessOf(const std::vector<int>& level, const TreeSettings& settings) const;

    std::vector<TreeItem> items;           // parents before their children, depth first; the root is the first
    std::vector<std::vector<int>> levels;  // in the order of the items
};

// Where the node lies now or, when groups are kept, its whole group.
Rect TreeBoundsOf(Node& node, const TreeSettings& settings);
}  // namespace _LayoutSystem
