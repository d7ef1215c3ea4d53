/*
 * Turns a component into bodies and springs, moves the bodies step by step and writes the result
 * back to the nodes. The constructor copies the host's options once, so later changes to them do
 * not reach the engine. During the steps only the system's own vertices move; the nodes get their
 * new centres when the loop has ended, and the arrows are reset after that, when their nodes are
 * in place.
 */
#include "layout/spring/spring_layout.h"

#include "layout/item_moves.h"
#include "layout/random_sequence.h"
#include "layout/spring/spring_system.h"
#include "links/arrow.h"
#include "model/document.h"
#include "model/node.h"
#include "model/settings.h"

namespace
{
constexpr long kFenceInNodeDistances = 50;
// With the default 150 steps the search runs at steps 10, 20 and so on up to 90, because the limit
// of 2 * 150 / 3 = 100 is itself excluded.
constexpr int64_t kStepsPerUntangling = 10;

SpringSettings ReadSettings(ISpringLayout& options)
{
    // A negative count becomes 0, so that the loop in Arrange runs no step.
    return {.NumIterations = std::max(ReadOption(options, &ISpringLayout::get_NumIterations), 0L),
            .NodeDistance = ReadOption(options, &ISpringLayout::get_NodeDistance),
            .MinimizeCrossings = ReadOption(options, &ISpringLayout::get_MinimizeCrossings),
            .ArrowAnchoring = ReadOption(options, &ISpringLayout::get_ArrowAnchoring),
            .EnableClusters = ReadOption(options, &ISpringLayout::get_EnableClusters)};
}

// The system of a component's items without IgnoreLayout.
class ComponentSystem : public SpringSystem
{
public:
    explicit ComponentSystem(const LayoutGraph& component)
    {
        // There is one entry per node, in the component's order, so that the index in a link end
        // also finds the vertex. If the second of three nodes has IgnoreLayout, the entries are 0,
        // kNoNode, 1.
        for (const Node* node : component.Nodes)
            vertexOf.push_back(node->IgnoreLayout ? kNoNode : AddVertex(*node));

        for (int link = 0; link < component.LinkCount(); ++link)
        {
            const LinkEnds ends = component.ends[link];
            if (component.Links[link]->IgnoreLayout || !ends.AreOnNodes())
                continue;
            const int origin = vertexOf[ends.origin], destination = vertexOf[ends.destination];
            const bool isSpring = component.TakesPart(ends.origin) && component.TakesPart(ends.destination);
            if (origin != kNoNode && destination != kNoNode)
                edges.push_back({origin, destination, isSpring});
        }
    }

    std::vector<Point> GetNodeCenters() const
    {
        std::vector<Point> centers;
        // Ignored nodes get a default point, which keeps the list in step with the component's
        // nodes.
        for (int vertex : vertexOf)
            centers.push_back(vertex == kNoNode ? Point() : vertices[vertex].GetDocumentCenter());
        return centers;
    }

private:
    int AddVertex(const Node& node)
    {
        const Point center = node.GetCenter();
        vertices.push_back({.center = {static_cast<double>(center.x), static_cast<double>(center.y)},
                            .radius = node.GetMeanRadius(),
                            .linkCount = node.GetLinkCount()});
        return static_cast<int>(vertices.size()) - 1;
    }

    std::vector<int> vertexOf;  // by node
};
}  // namespace

_SpringLayout::_SpringLayout(ISpringLayout& options) : settings(ReadSettings(options))
{
    MultipleGraphsPlacement = ReadOption(options, &ISpringLayout::get_MultipleGraphsPlacement);
    // VARIANT_TRUE is -1, so the test is against VARIANT_FALSE and takes any other value as true.
    SplitGraph = ReadOption(options, &ISpringLayout::get_SplitGraph) != VARIANT_FALSE;
    Root = ReadOption(options, &ISpringLayout::get_Root);
}

void _SpringLayout::Arrange(const LayoutGraph& component, LayoutRun& run)
{
    LoosenRigidArrows(component);
    // Measured before the nodes move, since the fence and the final corner both depend on where
    // the component was.
    const Rect before = component.GetBounds(LayoutGraph::Arrows::Exclude);
    const Rect fence = before.Inflated(Scale(settings.NodeDistance, kFenceInNodeDistances));
    ComponentSystem system(component);
    RandomSequence random(GetTickCount());

    // In 64 bits, 2 * steps below cannot overflow, even for the largest 32-bit count.
    const int64_t steps = settings.NumIterations;
    ScaledProgress progress(run, steps);
    for (int64_t step = 1; step <= steps; ++step)
    {
        progress.Reach(step);
        ApplyForces(system, settings, fence, random);
        // The last third of the steps is left for the forces to settle.
        if (settings.MinimizeCrossings && step % kStepsPerUntangling == 0 && step < 2 * steps / 3)
            ImproveWorstNode(system, settings.NodeDistance, run.document.GetSettings().DocBounds);
    }

    MoveCenters(component, system.GetNodeCenters());
    MoveToCorner(component, before.TopLeft());
    ResetArrows(component, settings.ArrowAnchoring);
    progress.Finish();
}
