/*
 * Carries new positions over to the nodes and arrows of a document, where moving one item can drag
 * others along. Targets are worked out for all nodes before the first one moves, then applied with
 * masters ahead of their subordinates, and a last pass puts back attached nodes that were shifted
 * meanwhile. Bends that would not follow by themselves are saved beforehand and restored between
 * the two passes. The remaining functions change the style, anchors or points of single arrows.
 */
#include "layout/item_moves.h"

#include "links/arrow.h"
#include "model/document.h"
#include "model/link.h"

#include <algorithm>
#include <unordered_map>

namespace
{
// How many masters stand above an item. In a cycle of groups the count ends where the cycle closes.
class MasterDepths
{
public:
    // Climbs until it meets an item without a master or one already entered, then counts back down
    // the chain. For C under B under A, the chain is C, B and the depths become B = 1, C = 2; a
    // later call for B finds its 1 at once. The 0 entered on the way up is what stops the climb in
    // a cycle.
    int Of(const CChartObject& item)
    {
        std::vector<const CChartObject*> chain;
        const CChartObject* top = &item;
        for (; top->GetMaster() && depths.emplace(top, 0).second; top = top->GetMaster())
            chain.push_back(top);

        int depth = top->GetMaster() ? depths[top] : 0;
        for (; !chain.empty(); chain.pop_back())
            depths[chain.back()] = ++depth;
        return depth;
    }

private:
    std::unordered_map<const CChartObject*, int> depths;
};

// A master that moved later would drag its subordinates off their targets.
void SortMastersFirst(std::vector<NodeTarget>& targets)
{
    MasterDepths depths;
    // Stable, so targets of equal depth keep the order in which they were given.
    std::ranges::stable_sort(targets, {}, [&](const NodeTarget& target) { return depths.Of(*target.node); });
}

void MoveInOrder(const std::vector<NodeTarget>& targets)
{
    for (const auto& [node, rect] : targets)
        if (node->IsAlive())
            node->SetRect(rect);
}

// What is attached to an arrow moves with every change of that arrow.
void BringBackStrays(const std::vector<NodeTarget>& targets)
{
    // The targets are still sorted, so a subordinate dragged along by the return of its master is
    // put right after it.
    for (const auto& [node, rect] : targets)
        if (node->GetMaster() && node->GetBoundingRect() != rect)
            node->SetRect(rect);
}

// A loop moves as a whole with its node, a routed arrow finds new bends, and one between free ends does not move.
bool LeavesBendsBehind(const CArrow& arrow)
{
    const auto isRoutedFrom = [](const CLink& link) { return !link.IsFree() && link.row == kWholeTable; };
    const CLink &origin = arrow.GetOriginLink(), &destination = arrow.GetDestinationLink();
    // One end on a node as a whole is enough for routing. With each end either free or on a table
    // row, the arrow does not count as routed.
    const bool routed =
        arrow.AutoRoute && !arrow.document.IsRoutingSuspended() && (isRoutedFrom(origin) || isRoutedFrom(destination));
    return arrow.Points.size() > 2 && !arrow.Reflexive && !routed && !(origin.IsFree() && destination.IsFree());
}

// The inner points of an arrow at their new places, copied before any node moves. The arrow needs
// at least two points, which LeavesBendsBehind ensures.
struct Bends
{
    Bends(CArrow& arrow, Point offset) : arrow(arrow), points(arrow.Points.begin() + 1, arrow.Points.end() - 1)
    {
        for (Point& point : points)
            point += offset;
    }

    void Apply() const
    {
        // With another number of points than before, the saved ones no longer match: two saved
        // bends fit an arrow of four points and no other.
        if (!arrow.IsAlive() || arrow.Points.size() != points.size() + 2)
            return;
        std::ranges::copy(points, arrow.Points.begin() + 1);
        arrow.UpdateEndsFromNodes(FollowingEnds::All);
    }

    CArrow& arrow;
    std::vector<Point> points;
};

template <class OffsetOf>
void OffsetNodesTakingPart(const LayoutGraph& graph, OffsetOf offsetOf)
{
    // Collected in full before anything moves, because `offsetOf` may read the present place of a
    // node, which the move of its master could change.
    std::vector<NodeTarget> targets;
    for (int node = 0; node < graph.NodeCount(); ++node)
        if (graph.TakesPart(node))
            targets.push_back({graph.Nodes[node], graph.Nodes[node]->GetBoundingRect() + offsetOf(node)});
    MoveNodes(std::move(targets));
}
}  // namespace

void MoveNodes(std::vector<NodeTarget> targets)
{
    SortMastersFirst(targets);
    MoveInOrder(targets);
    BringBackStrays(targets);
}

void MoveCenters(const LayoutGraph& graph, std::span<const Point> centers)
{
    OffsetNodesTakingPart(graph, [&](int node) { return centers[node] - graph.Nodes[node]->GetCenter(); });
}

void MoveToCorner(const LayoutGraph& graph, Point corner)
{
    const Point offset = corner - graph.GetBounds(LayoutGraph::Arrows::Exclude).TopLeft();
    OffsetNodesTakingPart(graph, [&](int) { return offset; });
}

void OffsetComponents(const std::vector<ComponentOffset>& offsets)
{
    // One list for all components, so that a master in one is also moved before its subordinates
    // in another.
    std::vector<NodeTarget> targets;
    std::vector<Bends> bends;
    for (const auto& [component, offset] : offsets)
    {
        for (Node* node : component.Nodes)
            targets.push_back({node, node->GetBoundingRect() + offset});
        for (CArrow* arrow : component.Links)
            if (LeavesBendsBehind(*arrow))
                bends.emplace_back(*arrow, offset);
    }

    SortMastersFirst(targets);
    MoveInOrder(targets);
    // Bends go in once the nodes are in place, and before the strays are brought back, since
    // changing an arrow moves what is attached to it. MoveNodes leaves no room for this step.
    for (const Bends& ofArrow : bends)
        ofArrow.Apply();
    BringBackStrays(targets);
}

void Restyle(CArrow& arrow, EArrowStyle style, long segments)
{
    const Point last = arrow.Points.back();
    arrow.Style = style;
    arrow.SetSegmentCount(segments);
    arrow.Points.back() = last;
}

void PutEndOnAnchor(CArrow& arrow, ArrowEnd end, long anchor)
{
    if (anchor < 0)
        return;
    // The anchor is cleared first so that setting the index it already has still takes effect.
    const auto setAnchor = end == ArrowEnd::Origin ? &CArrow::SetOrgnAnchor : &CArrow::SetDestAnchor;
    (arrow.*setAnchor)(kNoAnchor);
    (arrow.*setAnchor)(anchor);
}

// A single segment leaves just the two ends, so earlier bends are dropped.
void LoosenRigidArrows(const LayoutGraph& graph)
{
    for (CArrow* arrow : graph.Links)
        if (!arrow->IgnoreLayout && !arrow->IsNonRigidStyle())
            Restyle(*arrow, asPolyline, 1);
}

void ResetArrows(const LayoutGraph& graph, EAnchoring anchoring)
{
    for (CArrow* arrow : graph.Links)
        if (!arrow->IgnoreLayout && arrow->IsAlive())
            arrow->ResetPoints(anchoring);
}
