// Splitting a graph into its connected parts.
#include "layout/layout_graph.h"

#include "links/arrow.h"
#include "model/node.h"

namespace
{
// Collects one component per call of ComponentOf. The taken marks last as long as the finder, so
// use a single finder for all components of a graph: that is what keeps a node or link out of a
// second one.
class ComponentFinder
{
public:
    ComponentFinder(const LayoutGraph& graph, GroupTies ties)
        : graph(graph), ties(ties), nodeTaken(graph.NodeCount()), linkTaken(graph.LinkCount())
    {}

    bool IsTaken(int node) const { return nodeTaken[node]; }

    // Ties are followed only when the arrows lead no further, so they do not disturb the breadth-first order.
    LayoutGraph ComponentOf(int first)
    {
        nodes.clear();
        links.clear();
        hasFreeEnd = false;
        Take(first);
        // `nodes` is both the result and the queue, and the three counters tell how far each kind
        // of walk has come. Ties can add nodes whose arrows are still to be followed, hence the
        // outer loop. If A links to B and C is tied to B, the first pass walks A and B, the ties
        // append C, and a second pass walks C.
        for (size_t walked = 0, tiedNodes = 0, tiedLinks = 0; walked < nodes.size();)
        {
            while (walked < nodes.size())
                FollowArrows(graph.IndexOf(nodes[walked++]));
            if (ties == GroupTies::Ignore)
                break;
            while (tiedNodes < walked)
                FollowTies(*nodes[tiedNodes++]);
            while (tiedLinks < links.size())
                FollowTies(*links[tiedLinks++]);
        }
        return {nodes, links};
    }

private:
    void Take(int node)
    {
        // Callers may pass any index, found or not, and the same one repeatedly.
        if (node == kNoNode || nodeTaken[node])
            return;
        nodeTaken[node] = true;
        nodes.push_back(graph.Nodes[node]);
    }

    void FollowArrows(int node)
    {
        if (node == kNoNode)
            return;
        for (const Step& step : graph.incoming[node])
            Follow(step, ArrowEnd::Origin);
        for (const Step& step : graph.outgoing[node])
            Follow(step, ArrowEnd::Destination);
    }

    void Follow(const Step& step, ArrowEnd farEnd)
    {
        CArrow* arrow = graph.Links[step.link];
        Node& farNode = arrow->GetNode(farEnd);
        // The node of free ends is added here without a taken mark, so that every component with
        // such an arrow can have it. `hasFreeEnd` limits this to one entry per component.
        if (farNode.GetType() == ItemType::DummyNode && !std::exchange(hasFreeEnd, true))
            nodes.push_back(&farNode);
        Take(step.node);
        // A link between two nodes is met from both of them, and a loop twice from the same one.
        if (!linkTaken[step.link])
            links.push_back(arrow);
        linkTaken[step.link] = true;
    }

    void FollowTies(const CChartObject& item)
    {
        for (const Node* subordinate : SubordinatesOf(item))
            Take(graph.IndexOf(subordinate));

        const CChartObject* master = item.GetMaster();
        // An arrow has no index among the nodes, so the nodes at its two ends stand in for it.
        if (master && master->GetType() == ItemType::Arrow)
            for (ArrowEnd end : {ArrowEnd::Origin, ArrowEnd::Destination})
                Take(graph.IndexOf(&static_cast<const CArrow*>(master)->GetNode(end)));
        else
            Take(graph.IndexOf(master));
    }

    const LayoutGraph& graph;
    const GroupTies ties;
    std::vector<bool> nodeTaken;
    std::vector<bool> linkTaken;

    std::vector<Node*> nodes;
    std::vector<CArrow*> links;
    bool hasFreeEnd = false;
};
}  // namespace

std::vector<LayoutGraph> SplitIntoComponents(const LayoutGraph& graph, GroupTies ties)
{
    // The first node of a component is the root of its tree, which a mere label on another item must not become.
    const auto waitsForMaster = [&](int node) {
        return ties == GroupTies::Connect && graph.Degree(node) == 0 && graph.Nodes[node]->GetMaster();
    };

    ComponentFinder finder(graph, ties);
    std::vector<LayoutGraph> components;
    // The first pass starts components only from nodes that do not wait. The second picks up
    // waiting ones that no tie has brought in. If label L comes first and is tied to B in A to B,
    // the first pass skips L and starts at A, and L joins after B.
    for (const bool waiting : {false, true})
        for (int node = 0; node < graph.NodeCount(); ++node)
            if (!finder.IsTaken(node) && waitsForMaster(node) == waiting)
                components.push_back(finder.ComponentOf(node));
    return components;
}
