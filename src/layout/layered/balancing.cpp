// The positions of the nodes within each layer, whose order is settled.
#include "layout/layered/layered_graph.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <ranges>
#include <tuple>
#include <utility>

namespace
{
constexpr int kBalancingPasses = 2;
constexpr double kNearEnough = 0.25001;
constexpr float kHalfStep = 0.5f;

// A float holds every whole number of half steps up to this many, so sums that stay within it are exact.
constexpr int64_t kExactHalfSteps = int64_t{1} << 24;
// Far beyond any pull, and small enough that the sums of a whole layer cannot overflow.
constexpr float kMostHalfSteps = 0x1p40f;
// A walk goes this far by itself before it asks the exact sums, which cost more than a short walk.
constexpr int kLeastPlainSteps = 128;

// How far, in sum, a node's neighbours lie to its right.
float GetPull(const LayeredGraph& graph, int node)
{
    const LayeredNodeData& data = graph.nodes[node];
    float pull = 0;
    for (const LayeredNeighbour& neighbour : data.neighbours)
        if (neighbour.pulls)
            pull += graph.nodes[neighbour.node].Position - data.Position;
    return pull;
}

// One bit for each index, with the search for the nearest one that is set.
class IndexBits
{
public:
    void Reset(int count)
    {
        words.assign((static_cast<size_t>(count) + 63) / 64, 0);
        this->count = count;
    }

    void Set(int index, bool value = true)
    {
        const uint64_t bit = uint64_t{1} << (index % 64);
        words[index / 64] = value ? words[index / 64] | bit : words[index / 64] & ~bit;
    }

    bool Test(int index) const { return (words[index / 64] >> (index % 64) & 1) != 0; }

    // The first index from `from` on that is set, or the count when none is.
    int NextFrom(int from) const
    {
        if (from >= count)
            return count;
        size_t word = from / 64;
        uint64_t bits = words[word] & (~uint64_t{0} << (from % 64));
        while (bits == 0 && ++word < words.size())
            bits = words[word];
        return bits == 0 ? count : std::min(count, static_cast<int>(word * 64) + std::countr_zero(bits));
    }

    // The last index up to `from` that is set, or -1 when none is.
    int PreviousFrom(int from) const
    {
        if (from < 0)
            return -1;
        ptrdiff_t word = from / 64;
        uint64_t bits = words[word] & (~uint64_t{0} >> (63 - from % 64));
        while (bits == 0 && --word >= 0)
            bits = words[word];
        return bits == 0 ? -1 : static_cast<int>(word * 64) + 63 - std::countl_zero(bits);
    }

private:
    std::vector<uint64_t> words;
    int count = 0;
};

// A row of whole numbers in blocks. Each block knows its total and the least and greatest running sum from either of
// its ends, so that a running sum passes a whole block at once unless it leaves the band inside it.
class RunningSums
{
public:
    void Reset(int count)
    {
        numbers.assign(count, 0);
        blocks.assign((numbers.size() + kBlock - 1) / kBlock, {});
    }

    void Set(int index, int64_t number)
    {
        numbers[index] = number;
        blocks[index / kBlock].current = false;
    }

    // Adds to `sum` the numbers from `first` to `last`, both included and in that order, which may run either way.
    // Answers the index of the first number that takes the sum out of [least, most], and leaves in `sum` what came
    // before it; nothing when the sum stays within.
    std::optional<int> FindExit(int first, int last, int64_t& sum, int64_t least, int64_t most)
    {
        const int direction = first <= last ? 1 : -1;
        for (int at = first; at != last + direction;)
        {
            // A block is passed whole when the walk enters it at one end and leaves at the other.
            const int blockEnd = at + direction * (kBlock - 1);
            if (at % kBlock == (direction > 0 ? 0 : kBlock - 1) && direction * (last - blockEnd) >= 0)
            {
                const Block& block = Summary(at / kBlock);
                const int64_t lowest = direction > 0 ? block.leastFromStart : block.leastFromEnd;
                const int64_t highest = direction > 0 ? block.mostFromStart : block.mostFromEnd;
                if (sum + lowest >= least && sum + highest <= most)
                {
                    sum += block.total;
                    at = blockEnd + direction;
                    continue;
                }
            }
            if (sum + numbers[at] < least || sum + numbers[at] > most)
                return at;
            sum += numbers[at];
            at += direction;
        }
        return std::nullopt;
    }

private:
    static constexpr int kBlock = 64;

    struct Block
    {
        int64_t total = 0;
        int64_t leastFromStart = 0, mostFromStart = 0;
        int64_t leastFromEnd = 0, mostFromEnd = 0;
        bool current = false;
    };

    // Only for a full block.
    const Block& Summary(int index)
    {
        Block& block = blocks[index];
        if (!block.current)
        {
            const auto row = std::span(numbers).subspan(static_cast<size_t>(index) * kBlock, kBlock);
            std::tie(block.total, block.leastFromStart, block.mostFromStart) = Extremes(row);
            std::tie(std::ignore, block.leastFromEnd, block.mostFromEnd) = Extremes(std::views::reverse(row));
            block.current = true;
        }
        return block;
    }

    // The total of a row that is not empty, and the least and greatest of its running sums.
    static std::tuple<int64_t, int64_t, int64_t> Extremes(const std::ranges::range auto& row)
    {
        int64_t sum = 0, least = INT64_MAX, most = INT64_MIN;
        for (const int64_t number : row)
        {
            sum += number;
            least = std::min(least, sum);
            most = std::max(most, sum);
        }
        return {sum, least, most};
    }

    std::vector<int64_t> numbers;
    std::vector<Block> blocks;
};

// Moves the nodes of each layer in half steps towards their barycenters, each together with the nodes that it touches
// on that side, as long as the pulls along that row allow it.
//
// The pulls of a row are float sums taken in the order of the walk, which may be long. Positions start as whole numbers
// and move in half steps, so every pull and every float sum of pulls is a whole number of half steps, and such a sum is
// exact while it stays within kExactHalfSteps: there the exact running sums of RunningSums answer for long stretches of
// the row at once. Where a sum goes past that, its rounding is followed one addition at a time. Should a pull not be
// whole half steps after all, the rows of that layer are walked.
class Balancer
{
public:
    explicit Balancer(LayeredGraph& graph) : graph(graph) {}

    void BalanceLayer(int layer)
    {
        Start(layer);
        turns.resize(order.size());
        std::iota(turns.begin(), turns.end(), 0);
        std::ranges::stable_sort(turns, std::greater(), [&](int index) { return pulls[index]; });

        for (int index : turns)
            MoveToBarycenter(index);
        graph.ComputeLowerBarycenters(layer - 1);
        graph.ComputeUpperBarycenters(layer + 1);
    }

private:
    void Start(int layer)
    {
        order = graph.Layers[layer];
        const int count = static_cast<int>(order.size());
        exact = true;
        for (IndexBits* bits : {&followers, &stale, &gaps})
            bits->Reset(count);
        sums.Reset(count);

        pulls.resize(count);
        for (int index = 0; index < count; ++index)
        {
            Refresh(index);
            if (FollowsLayer(order[index], layer))
            {
                followers.Set(index);
                stale.Set(index);
            }
            NoteGap(index);
        }
    }

    void MoveToBarycenter(int index)
    {
        const LayeredNodeData& data = graph.nodes[order[index]];
        const float target = data.GetBarycenter();
        if (std::abs(data.Position - target) < kNearEnough)
            return;

        const int direction = target > data.Position ? 1 : -1;
        while (direction > 0 ? data.Position < target : data.Position > target)
            if (!Shift(index, direction))
                return;
    }

    // Moves a node half a step to the right (1) or to the left (-1), and with it the nodes that it touches on that
    // side. False, with nothing moved, when somewhere along that row the pulls add up against the direction.
    bool Shift(int index, int direction)
    {
        const int last = direction > 0 ? gaps.NextFrom(index) : gaps.PreviousFrom(index - 1) + 1;
        if (last != index && !PullsAllow(index, last - direction, direction))
            return false;

        const auto [first, end] = std::minmax(index, last);
        const auto sign = static_cast<float>(direction);
        for (int at = first; at <= end; ++at)
        {
            position(at) += sign * kHalfStep;
            stale.Set(at);
        }
        for (int at = first - 1; at <= end; ++at)
            NoteGap(at);
        return true;
    }

    // Whether no running sum of the pulls from `first` to `last`, in that order, turns against the direction.
    bool PullsAllow(int first, int last, int direction)
    {
        const auto sign = static_cast<float>(direction);
        float pull = 0;
        for (int at = first, steps = 1;; at += direction, ++steps)
        {
            if (stale.Test(at))
                Refresh(at);
            pull += pulls[at];
            if (sign * pull < 0)
                return false;
            if (at == last)
                return true;

            if (steps >= kLeastPlainSteps && exact && std::abs(pull) * 2 <= kExactHalfSteps)
            {
                auto sum = static_cast<int64_t>(pull * 2);
                const std::optional<int> exit = FindExit(at + direction, last, sum, direction);
                if (!exit)
                    return true;
                at = *exit - direction;
                pull = static_cast<float>(sum) * kHalfStep;
                steps = 0;
            }
        }
    }

    // The exact counterpart of walking on from `first` with `sum`: answers where the sum would leave the range in which
    // a float holds it exactly or turn against the direction, and leaves in `sum` what came before.
    std::optional<int> FindExit(int first, int last, int64_t& sum, int direction)
    {
        const auto [from, to] = std::minmax(first, last);
        for (int index = stale.NextFrom(from); index <= to; index = stale.NextFrom(index + 1))
            Refresh(index);
        // Refreshing may have found a pull that is not whole half steps; then the walk goes on as it is.
        if (!exact)
            return first;
        return direction > 0 ? sums.FindExit(first, last, sum, 0, kExactHalfSteps)
                             : sums.FindExit(first, last, sum, -kExactHalfSteps, 0);
    }

    void Refresh(int index)
    {
        pulls[index] = GetPull(graph, order[index]);
        const float halfSteps = pulls[index] * 2;
        exact = exact && std::abs(halfSteps) <= kMostHalfSteps && halfSteps == std::trunc(halfSteps);
        sums.Set(index, exact ? static_cast<int64_t>(halfSteps) : 0);
        stale.Set(index, followers.Test(index));
    }

    // A node pulled by another of its own layer has its pull taken again at every walk, as that one may have moved.
    bool FollowsLayer(int node, int layer) const
    {
        return std::ranges::any_of(graph.nodes[node].neighbours, [&](const LayeredNeighbour& neighbour) {
            return neighbour.pulls && neighbour.node != node && graph.nodes[neighbour.node].Layer == layer;
        });
    }

    // Whether the node at `index` is the last of its row, which the next one no longer touches. The rounding of the
    // moves may change any gap that they span.
    void NoteGap(int index)
    {
        const int count = static_cast<int>(order.size());
        if (index >= 0 && index < count)
            gaps.Set(index, index == count - 1 || !(position(index + 1) - position(index) <= 1));
    }

    float& position(int index) { return graph.nodes[order[index]].Position; }

    LayeredGraph& graph;
    std::span<const int> order;  // of the layer that is being balanced
    std::vector<int> turns;
    std::vector<float> pulls;  // by index in the layer
    bool exact = true;         // every pull is a whole number of half steps
    RunningSums sums;          // of the pulls, in half steps
    IndexBits followers, stale, gaps;
};

// Scales the gaps between the dummies of a range that runs outwards from the last real node of a layer.
template <class Iterator>
void CompactOuterDummies(LayeredGraph& graph, Iterator innermost, Iterator end, float factor)
{
    if (innermost == end)
        return;

    float before = graph.nodes[*innermost].Position, after = before;
    for (Iterator dummy = std::next(innermost); dummy != end; ++dummy)
    {
        float& position = graph.nodes[*dummy].Position;
        after += (position - before) * factor;
        before = std::exchange(position, after);
    }
}
}  // namespace

void BalancePositions(LayeredGraph& graph)
{
    Balancer balancer(graph);
    for (int pass = 0; pass < kBalancingPasses; ++pass)
    {
        for (int layer = graph.LayerCount() - 2; layer >= 0; --layer)
            balancer.BalanceLayer(layer);
        for (int layer = 1; layer < graph.LayerCount(); ++layer)
            balancer.BalanceLayer(layer);
    }

    float least = 0;
    for (const LayeredNodeData& data : graph.nodes)
        least = std::min(least, data.Position);
    for (LayeredNodeData& data : graph.nodes)
        data.Position -= least;
}

void ApplyCompactFactor(LayeredGraph& graph, float factor)
{
    const auto isDummy = [&](int node) { return graph.IsDummy(node); };
    for (const std::vector<int>& order : graph.Layers)
    {
        const auto firstReal = std::find_if_not(order.begin(), order.end(), isDummy);
        const auto lastReal = std::find_if_not(order.rbegin(), order.rend(), isDummy);
        CompactOuterDummies(graph, std::reverse_iterator(firstReal), order.rend(), factor);
        CompactOuterDummies(graph, lastReal.base(), order.end(), factor);
    }
}
