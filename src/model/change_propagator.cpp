/*
 * Spreads the movement of one root node over rigid arrows to the nodes tied to it.
 * BeginPropagation walks the arrows and gives each item it reaches a mark, the part of the
 * movement it follows; Propagate then applies each step by these marks, and EndPropagation or
 * CancelPropagation closes the round for the nodes still being modified. Items are held by weak
 * references, as a sink may delete them between or during the steps.
 */
#include "model/change_propagator.h"

#include "links/arrow.h"
#include "model/interaction.h"
#include "model/node.h"
#include "platform/scope.h"

#include <deque>
#include <ranges>

namespace
{
// A node whose arrows are being followed. It stays busy meanwhile, so that a cycle does not start it again.
struct Frame
{
    explicit Frame(Node& node) : busy(node), links(node.GetLinkedArrowsRigidFirst()) {}

    BusyScope busy;
    std::vector<Node::LinkedArrow> links;
    size_t next = 0;
};
}  // namespace

void ChangePropagator::BeginPropagation(Node& node, Interaction* driver)
{
    if (!enabled)
        return;
    // During a collection the node is only queued for the loop in Collect. With a root but no
    // collection, its arrows are followed at once under the marks already given.
    if (started)
        started->push_back(&node);
    else if (root)
        Collect(node);
    else
    {
        root = node;
        rootBounds = node.GetBoundingRect();
        interaction = driver;
        rigidArrows.clear();
        movedNodes.clear();
        // The root counts as following fully, so that rigid arrows pass everything on and
        // FollowsItsMaster also holds for nodes attached to the root.
        marks = {{node.serialNumber, Mark::Both}};
        Collect(node);
        // With nothing tied, the root is given up at once, and the next node to start can take its
        // place.
        if (movedNodes.empty())
            Finish();
    }
}

// Depth first.
void ChangePropagator::Collect(Node& first)
{
    std::vector<Node*> justStarted{&first};
    const ScopedValue collecting(started, &justStarted);
    // A deque does not relocate its frames as it grows at the back; each holds a BusyScope, which
    // must stay in place until it ends.
    std::deque<Frame> stack;
    // Matters when an exception leaves the loop: each scope restores the flag it found, so they
    // must end from the top down.
    const ScopeExit unwind([&] {
        while (!stack.empty())
            stack.pop_back();
    });

    do
    {
        // In reverse, so that the node started first lies on top and is followed first.
        for (Node* node : justStarted | std::views::reverse)
            stack.emplace_back(*node);
        justStarted.clear();

        Frame& frame = stack.back();
        if (frame.next == frame.links.size())
            stack.pop_back();
        else if (const auto& link = frame.links[frame.next++]; link.arrow)
        {
            if (Node* tied = CollectByArrow(*link.arrow, link.end))
            {
                // The start can lead back to BeginPropagation, which queues the node in
                // justStarted for the next round.
                tied->StartModify(interaction.Get());
                if (interaction)
                    interaction->AddItemRect(*tied, Dependants::Include);
            }
        }
    } while (!stack.empty());
}

// The far node, when it has to start, or to start again because it now follows more than it did.
Node* ChangePropagator::CollectByArrow(CArrow& arrow, ArrowEnd nearEnd)
{
    if (!arrow.Rigid && arrow.Style != asHRigid && arrow.Style != asVRigid)
        return nullptr;
    Node& nearNode = arrow.GetNode(nearEnd);
    Node& farNode = arrow.GetNode(Opposite(nearEnd));
    // The root drives the movement and must not be moved by it.
    if (root == &farNode)
        return nullptr;
    const Mark axis = arrow.Style == asHRigid ? Mark::Vertical : Mark::Horizontal;
    const bool starts = arrow.Rigid ? TieRigidly(arrow, nearNode, farNode) : TieAlongAxis(axis, nearNode, farNode);
    return starts ? &farNode : nullptr;
}

bool ChangePropagator::TieRigidly(CArrow& arrow, Node& nearNode, Node& farNode)
{
    // Arrows share the map with nodes. The entry stays None, and the arrow gets no displacement,
    // unless the far node is tied below.
    if (marks.try_emplace(arrow.serialNumber, Mark::None).second)
        rigidArrows.emplace_back(arrow);

    const Mark nearMark = MarkOf(nearNode), farMark = MarkOf(farNode);
    // MarkOf gives None for an unknown node too, so only the entry tells whether the node was
    // reached before.
    if (farMark == nearMark && marks.contains(farNode.serialNumber))
        return false;
    // Two different parts add up: a Vertical near node and a Horizontal far one give Both.
    const Mark mark = farMark == Mark::None ? nearMark : Mark::Both;
    MarkNode(farNode, mark);
    marks[arrow.serialNumber] = mark;
    return true;
}

bool ChangePropagator::TieAlongAxis(Mark axis, Node& nearNode, Node& farNode)
{
    const Mark otherAxis = axis == Mark::Vertical ? Mark::Horizontal : Mark::Vertical;
    const Mark farMark = MarkOf(farNode);
    // Nothing to add if the far node has this axis already, or if the near one moves only along
    // the other.
    if (farMark == Mark::Both || farMark == axis || MarkOf(nearNode) == otherAxis)
        return false;
    MarkNode(farNode, farMark == otherAxis ? Mark::Both : axis);
    return true;
}

void ChangePropagator::MarkNode(Node& node, Mark mark)
{
    // True only for a new entry, so a node whose mark grows later is still listed once.
    if (marks.insert_or_assign(node.serialNumber, mark).second)
        movedNodes.emplace_back(node);
}

ChangePropagator::Mark ChangePropagator::MarkOf(const CChartObject& item) const
{
    const auto found = marks.find(item.serialNumber);
    return found == marks.end() ? Mark::None : found->second;
}

// Its group moves such a node already; a rigid arrow must not move it a second time.
bool ChangePropagator::FollowsItsMaster(const Node& node) const
{
    const CChartObject* master = node.GetMaster();
    return master && master->IsNode() && MarkOf(*master) == Mark::Both;
}

Point ChangePropagator::ShareOf(const CChartObject& item, Point displacement) const
{
    switch (MarkOf(item))
    {
    case Mark::Both: return displacement;
    case Mark::Vertical: return {0, displacement.y};
    case Mark::Horizontal: return {displacement.x, 0};
    default: return {};
    }
}

void ChangePropagator::Propagate(Node& node)
{
    if (!enabled || root != &node)
        return;
    const Rect now = node.GetBoundingRect();
    // The distance since the previous call, not since the start. From (100, 100) to (130, 110) it
    // is (30, 10), of which a Vertical item gets (0, 10).
    const Point displacement = now.TopLeft() - std::exchange(rootBounds, now).TopLeft();

    // Copies, because a move can raise events and a sink can start another propagation.
    for (const auto& arrow : std::vector(rigidArrows))
        if (arrow)
            arrow->OffsetPoints(ShareOf(*arrow, displacement));
    for (const auto& moved : std::vector(movedNodes))
    {
        if (moved && moved->modifying && !FollowsItsMaster(*moved))
            moved->MoveBy(ShareOf(*moved, displacement), FollowingEnds::All);
        // Tested again, because the move may have deleted the node.
        if (moved && interaction)
            interaction->AddItemRect(*moved, Dependants::Include);
    }
}

// Becomes idle, and answers the nodes that took part.
std::vector<WeakRef<Node>> ChangePropagator::Finish()
{
    root = {};
    marks.clear();
    // A copy, and made after the root is cleared: ending a node can start a new propagation, which
    // empties the list.
    return movedNodes;
}

// A root ends even when the propagator was switched off after its start; otherwise it would stay the root for good.
bool ChangePropagator::EndPropagation(Node& node)
{
    // Read before the nodes are ended, since that can begin a new collection. Finish itself leaves
    // the list filled.
    const bool foundNodes = enabled && !movedNodes.empty();
    if (root == &node)
        for (const auto& moved : Finish())
            if (moved && moved->modifying)
                moved->EndModify();
    return foundNodes;
}

void ChangePropagator::CancelPropagation(Node& node, Interaction* driver)
{
    if (root == &node)
        for (const auto& moved : Finish())
            if (moved && moved->modifying)
                moved->CancelModify(driver);
}
