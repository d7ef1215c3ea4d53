#include "layout/layout_graph.h"

#include "links/arrow.h"
#include "model/group.h"
#include "model/item_lists.h"
#include "nodes/box.h"
#include "nodes/table.h"

LayoutGraph::LayoutGraph(std::vector<Node*> nodes, std::vector<CArrow*> links)
    : Nodes(std::move(nodes)), Links(std::move(links))
{
    outgoing.resize(Nodes.size());
    incoming.resize(Nodes.size());
    nodeIndexes.reserve(Nodes.size());
    for (int node = 0; node < NodeCount(); ++node)
        nodeIndexes.emplace(Nodes[node], node);

    std::unordered_map<const CArrow*, int> linkIndexes(Links.size());
    for (const CArrow* arrow : Links)
    {
        linkIndexes.emplace(arrow, LinkCount());
        ends.push_back({IndexOf(&arrow->GetOriginNode()), IndexOf(&arrow->GetDestinationNode())});
    }

    for (int node = 0; node < NodeCount(); ++node)
        for (const Node::LinkedArrow& linked : Nodes[node]->GetLinkedArrows())
        {
            const auto found = linkIndexes.find(linked.arrow.Get());
            if (found == linkIndexes.end())
                continue;
            const int link = found->second;
            if (linked.end == ArrowEnd::Origin)
                outgoing[node].push_back({link, ends[link].destination, linked.row});
            else
                incoming[node].push_back({link, ends[link].origin, linked.row});
        }
}

LayoutGraph LayoutGraph::InListOrder(const ItemLists& items)
{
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

int LayoutGraph::IndexOf(const CChartObject* node) const
{
    const auto found = nodeIndexes.find(node);
    return found == nodeIndexes.end() ? kNoNode : found->second;
}

bool LayoutGraph::TakesPart(int node) const
{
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
    for (const CGroup* group : {master.SubordinateGroup, master.ContainedItems.get()})
        if (group)
            for (const auto& kind : {group->GetAttachedBoxes(), group->GetAttachedTables()})
                for (CChartObject* item : kind)
                    nodes.push_back(static_cast<Node*>(item));
    return nodes;
}
