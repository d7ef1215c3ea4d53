// Makes the nodes and arrows that rigid arrows tie to a moving node move with it. A Rigid arrow passes on the whole
// movement of its node, a horizontal one (asHRigid) the vertical part, and a vertical one (asVRigid) the horizontal.
#pragma once

#include "geometry/geometry.h"
#include "model/item_ref.h"
#include "model/item_types.h"

#include <unordered_map>
#include <vector>

class Interaction;
class Node;

class ChangePropagator
{
public:
    // The first node becomes the root, if anything is tied to it; later ones extend the collection.
    void BeginPropagation(Node& node, Interaction* interaction);

    // These three act only for the root. Only the displacement of its top left corner is passed on.
    void Propagate(Node& node);
    bool EndPropagation(Node& node);  // true when the last collection found nodes to move
    void CancelPropagation(Node& node, Interaction* interaction);

    bool enabled = true;

private:
    // Which coordinates of the root's displacement an item follows.
    enum class Mark
    {
        None,
        Both,
        Vertical,
        Horizontal
    };

    void Collect(Node& first);
    Node* CollectByArrow(CArrow& arrow, ArrowEnd nearEnd);
    bool TieRigidly(CArrow& arrow, Node& nearNode, Node& farNode);
    bool TieAlongAxis(Mark axis, Node& nearNode, Node& farNode);
    void MarkNode(Node& node, Mark mark);
    Mark MarkOf(const CChartObject& item) const;
    bool FollowsItsMaster(const Node& node) const;
    Point ShareOf(const CChartObject& item, Point displacement) const;
    std::vector<WeakRef<Node>> Finish();

    WeakRef<Node> root;
    Rect rootBounds{};
    WeakRef<Interaction> interaction;
    std::vector<WeakRef<CArrow>> rigidArrows;
    std::vector<WeakRef<Node>> movedNodes;
    std::unordered_map<uint32_t, Mark> marks;  // by serial number

    // While a collection runs, the nodes whose start it caused wait here, so that a long chain needs no deep stack.
    std::vector<Node*>* started = nullptr;
};
