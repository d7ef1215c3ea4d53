// The first order. The node with the fewest unplaced neighbours comes next.
#include "layout/circular/circular_order.h"

#include <cstdint>
#include <deque>
#include <set>

namespace
{
class GreedyOrder
{
public:
    explicit GreedyOrder(const Neighbourhoods& neighbours)
        : neighbours(neighbours), unplacedNeighbours(neighbours.NodeCount()), listedAt(neighbours.NodeCount()),
          lastListedBy(neighbours.NodeCount(), kNoNode)
    {
        for (int node = 1; node < neighbours.NodeCount(); ++node)
            for (int other : neighbours.listing[node])
                ++unplacedNeighbours[other];
        for (int node = 1; node < neighbours.NodeCount(); ++node)
            ListCandidate(node);
    }

    std::vector<int> Build()
    {
        while (!Candidates.empty())
        {
            const int node = Candidates.extract(Candidates.begin()).value().second;
            UpdateNeighbours(node);
            if (InsertionCost(node, Order.begin(), Order.end()) < InsertionCost(node, Order.rbegin(), Order.rend()))
                Order.push_front(node);
            else
                Order.push_back(node);
        }
        return {Order.begin(), Order.end()};
    }

private:
    void ListCandidate(int node)
    {
        listedAt[node] = unplacedNeighbours[node];
        Candidates.emplace(listedAt[node], node);
    }

    void UpdateNeighbours(int placed)
    {
        for (int other : neighbours.listing[placed])
            --unplacedNeighbours[other];

        for (int other : neighbours.of[placed])
        {
            if (other == kNoNode)
                continue;
            lastListedBy[other] = placed;
            if (Candidates.erase({listedAt[other], other}))
                ListCandidate(other);
        }
    }

    // With the node at the end where the walk begins: how often its links to placed nodes would pass a link that is
    // still open, and so cross it later.
    template <class Iterator>
    int64_t InsertionCost(int node, Iterator next, Iterator end) const
    {
        int64_t linksGoingOn = std::ssize(neighbours.of[node]) - unplacedNeighbours[node];
        int64_t cost = 0;
        for (; next != end && linksGoingOn > 0; ++next)
        {
            linksGoingOn -= lastListedBy[*next] == node;
            cost += linksGoingOn * unplacedNeighbours[*next];
        }
        return cost;
    }

    const Neighbourhoods& neighbours;
    std::deque<int> Order{0};
    std::set<std::pair<int, int>> Candidates;  // the unplaced nodes, each after its count when it was last listed
    std::vector<int> unplacedNeighbours;
    std::vector<int> listedAt;
    std::vector<int> lastListedBy;  // the neighbour that was placed last
};
}  // namespace

std::vector<int> OrderGreedily(const Neighbourhoods& neighbours) { return GreedyOrder(neighbours).Build(); }
