/*
 * Builds both step lists from the link ends in one pass. A link with one free end is still listed
 * at its other end, with kNoNode as the far node.
 */
#include "layout/digraph.h"

Digraph::Digraph(int nodeCount, std::vector<LinkEnds> links)
    : ends(std::move(links)), outgoing(nodeCount), incoming(nodeCount)
{
    for (int link = 0; link < LinkCount(); ++link)
    {
        const auto [origin, destination] = ends[link];
        if (origin != kNoNode)
            outgoing[origin].push_back({link, destination});
        if (destination != kNoNode)
            incoming[destination].push_back({link, origin});
    }
}
