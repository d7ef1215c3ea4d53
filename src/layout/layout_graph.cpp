/*
 * Turns a diagram's items into the numbered structure that layout and path code work on. The
 * constructor reads the arrows listed at each node, gives them their link numbers and joins the
 * two ends of each link; the two factories choose the items and their order, and thereby the
 * numbers. The structure stays as it was built, whereas bounds and the test for taking part read
 * the items anew at each call.
 */
#include "layout/layout_graph.h"

#include "links/arrow.h"
#include "model/group.h"
#include "model/item_lists.h"
#include "nodes/box.h"
#include "nodes/table.h"

namespace
{
// Without the nodes at their other ends.
std::vector<Step> StepsAt(const Node& node, ArrowEnd end, const ItemIndex& links)
{
    std::vector<Step> steps;
    const auto add = [&](const CArrow* arrow, long row) {
        // A negative place marks an arrow that is not among the links. The node at the other end
        // is not known yet, so the constructor fills it in later.
        if (const int link = links.PlaceOf(arrow); link >= 0)
            steps.push_back({link, kNoNode, row});
    };

    steps.reserve(node.Arrows(end).size());
    for (const CArrow* arrow : node.Arrows(end))
        add(arrow, kWholeTable);
    // Steps for single rows follow those added above and keep their row number. Entries for the
    // whole table are passed over, as the loop above already deals in kWholeTable.
    if (node.GetType() == ItemType::Table)
        for (const Node::LinkedArrow& linked : node.GetLinkedArrows())
            if (linked.end == end && linked.row != kWholeTable)
                add(linked.arrow.Get(), linked.row);
    return steps;
}
}  // namespace

LayoutGraph::LayoutGraph(std::vector<Node*> nodes, std::vector<CArrow*> links)
    : Nodes(std::move(nodes)), Links(std::move(links)), nodeIndexes(Nodes)
{
    ends.resize(Links.size());
    outgoing.resize(Nodes.size());
    incoming.resize(Nodes.size());

    // The nodes' lists tell the ends of every arrow, so the arrows themselves need not be fetched from memory.
    const ItemIndex linkIndexes(Links);
    for (int node = 0; node < NodeCount(); ++node)
    {
        outgoing[node] = StepsAt(*Nodes[node], ArrowEnd::Origin, linkIndexes);
        incoming[node] = StepsAt(*Nodes[node], ArrowEnd::Destination, linkIndexes);
        for (const Step& step : outgoing[node])
            ends[step.link].origin = node;
        for (const Step& step : incoming[node])
            ends[step.link].destination = node;
    }

    // This needs a pass of its own, because the far end of a link may be listed at a later node.
    // For link 0 from node 0 to node 2, the first pass learns the origin at node 0 but the
    // destination only at node 2; now outgoing[0] gets node 2 and incoming[2] gets node 0.
    for (int node = 0; node < NodeCount(); ++node)
    {
        for (Step& step : outgoing[node])
            step.node = ends[step.link].destination;
        for (Step& step : incoming[node])
            step.node = ends[step.link].origin;
    }
}

LayoutGraph LayoutGraph::InListOrder(const ItemLists& items)
{
    // With three boxes and two tables, the boxes become nodes 0 to 2 and the tables nodes 3 and 4.
    std::vector<Node*> nodes(items.boxes.begin(), items.boxes.end());
    nodes.insert(nodes.end(), items.tables.begin(), items.tables.end());
    return {std::move(nodes), items.arrows};
}

LayoutGraph LayoutGraph::InDrawingOrder(const ItemLists& items)
{
    std::vector<Node*> nodes;
    std::vector<CArrow*> links;
    for (CChartObject* item : items.ZOrder())
        if (item->IsNode())
            nodes.push_back(static_cast<Node*>(item));
        else if (item->GetType() == ItemType::Arrow)
            links.push_back(static_cast<CArrow*>(item));
    return {std::move(nodes), std::move(links)};
}

bool LayoutGraph::TakesPart(int node) const
{
    // The test for kNoNode must come first, since it guards the index. Callers can thus pass the
    // far node of a step whose end is free.
    return node != kNoNode && !Nodes[node]->IgnoreLayout && Nodes[node]->IsBoxOrTable();
}

std::vector<bool> LayoutGraph::GetNodesTakingPart() const
{
    std::vector<bool> takingPart(Nodes.size());
    for (int node = 0; node < NodeCount(); ++node)
        takingPart[node] = TakesPart(node);
    return takingPart;
}

Rect LayoutGraph::GetBounds(Arrows arrows) const
{
    Rect bounds;
    for (const Node* node : Nodes)
        if (!node->IgnoreLayout)
            bounds = UnionAreas(bounds, node->GetBoundingRect());
    if (arrows == Arrows::Exclude)
        return bounds;

    // The first arrow replaces empty bounds instead of being joined with them, which could draw in
    // the origin. A flag is kept because the rectangle of a level arrow has no height and would
    // look empty, though it counts.
    bool begun = !bounds.IsEmpty();
    for (const CArrow* arrow : Links)
    {
        const Rect points = PointsBoundingRect(arrow->Points);
        bounds = std::exchange(begun, true) ? UnionRects(bounds, points) : points;
    }
    return bounds;
}

std::vector<Node*> SubordinatesOf(const CChartObject& master)
{
    std::vector<Node*> nodes;
    // Either group may be null; an item with neither yields an empty list.
    for (const CGroup* group : {master.SubordinateGroup, master.ContainedItems.get()})
        if (group)
            for (const auto& kind : {group->GetAttachedBoxes(), group->GetAttachedTables()})
                for (CChartObject* item : kind)
                    nodes.push_back(static_cast<Node*>(item));
    return nodes;
}
