/*
 * Turns directed links into undirected neighbour lists and then inverts these to fill `listing`.
 */
#include "layout/circular/circular_order.h"

Neighbourhoods::Neighbourhoods(const Digraph& graph) : of(graph.NodeCount()), listing(graph.NodeCount())
{
    for (int node = 0; node < NodeCount(); ++node)
    {
        for (const Step& step : graph.incoming[node])
            of[node].push_back(step.node);
        // A loop has already been entered through the incoming links.
        for (const Step& step : graph.outgoing[node])
            if (step.node != node)
                of[node].push_back(step.node);

        for (int neighbour : of[node])
            if (neighbour != kNoNode)
                listing[neighbour].push_back(node);
    }
}
