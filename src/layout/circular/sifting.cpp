// Takes a node once around the circle, past one other at a time, and leaves it where the crossings were fewest.
#include "layout/circular/circular_order.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace
{
// Both lists hold distances along the circle, ascending: of the neighbours of the node that moves, and of those of the
// node that it passes.
int64_t CrossingsAddedByPassing(std::span<const int> moving, std::span<const int> passed)
{
    int64_t added = 0;
    while (!moving.empty() && !passed.empty())
    {
        const bool movingAdvances = moving.front() <= passed.front(), passedAdvances = passed.front() <= moving.front();
        added += (passedAdvances ? std::ssize(moving) : 0) - (movingAdvances ? std::ssize(passed) : 0);
        moving = moving.subspan(movingAdvances);
        passed = passed.subspan(passedAdvances);
    }
    return added;
}

class Sifter
{
public:
    Sifter(const Neighbourhoods& neighbours, std::vector<int>& order)
        : neighbours(neighbours), order(order), size(neighbours.NodeCount()), neighbourPlaces(size)
    {
        FindNeighbourPlaces();
    }

    bool MoveToBestPlace(int node)
    {
        const int place = static_cast<int>(std::ranges::find(order, node) - order.begin());
        const int lastPassed = FindLastToPass(place);
        if (lastPassed == kNoNode)
            return false;

        order.erase(order.begin() + place);
        order.insert(order.begin() + (lastPassed < place ? lastPassed + 1 : lastPassed), node);
        FindNeighbourPlaces();
        return true;
    }

private:
    void FindNeighbourPlaces()
    {
        for (std::vector<int>& places : neighbourPlaces)
            places.clear();
        for (int place = 0; place < size; ++place)
            for (int neighbour : neighbours.of[order[place]])
                if (neighbour != kNoNode)
                    neighbourPlaces[neighbour].push_back(place);
    }

    // How far round from `start` the neighbours of the node at a place are, ascending, without the one at `excluded`.
    void MeasureNeighbours(int place, int start, int excluded, std::vector<int>& distances) const
    {
        const std::vector<int>& places = neighbourPlaces[order[place]];
        distances.clear();
        for (int other : places)
            if (other >= start && other != excluded)
                distances.push_back(other - start);
        for (int other : places)
            if (other < start && other != excluded)
                distances.push_back(other - start + size);
    }

    // The place of the node behind which this one is best off; kNoNode when it should stay.
    int FindLastToPass(int place)
    {
        const int before = (place + size - 1) % size;
        int best = before;
        int64_t added = 0, leastAdded = 0;
        for (int distance = 1; distance < size; ++distance)
        {
            const int passed = (place + distance) % size;
            MeasureNeighbours(place, passed, passed, ofMoving);
            MeasureNeighbours(passed, passed, place, ofPassed);
            added += CrossingsAddedByPassing(ofMoving, ofPassed);
            if (added < leastAdded)
            {
                leastAdded = added;
                best = passed;
            }
        }
        return best == before ? kNoNode : best;
    }

    const Neighbourhoods& neighbours;
    std::vector<int>& order;
    const int size;
    std::vector<std::vector<int>> neighbourPlaces;  // by node, ascending
    std::vector<int> ofMoving;                      // these two are kept for their memory
    std::vector<int> ofPassed;
};
}  // namespace

bool Sift(const Neighbourhoods& neighbours, std::vector<int>& order)
{
    Sifter sifter(neighbours, order);
    bool moved = false;
    for (int node = 0; node < neighbours.NodeCount(); ++node)
        moved |= sifter.MoveToBestPlace(node);
    return moved;
}
