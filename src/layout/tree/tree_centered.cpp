// The centralized tree layout. It works from the deepest level up, and across the levels only.
#include "layout/tree/tree_arrows.h"
#include "layout/tree/tree_layout_base.h"

#include <algorithm>

namespace _LayoutSystem
{
namespace
{
// A stretch across the levels.
struct Span
{
    int64_t low;
    int64_t high;

    Span operator+(int64_t shift) const { return {low + shift, high + shift}; }
    Span operator|(Span other) const { return {std::min(low, other.low), std::max(high, other.high)}; }
};

// What some subtrees cover at each depth below their roots, which are at depth 0.
class Contour
{
public:
    size_t Height() const { return spans.size(); }
    Span At(size_t depth) const { return spans[Height() - 1 - depth] + shift; }

    void Shift(int64_t by) { shift += by; }
    void AddRoot(Span span) { spans.push_back(span + -shift); }

    // It takes time only for the depths that both have.
    void Unite(Contour other)
    {
        if (other.Height() > Height())
            std::swap(*this, other);
        for (size_t depth = 0; depth < other.Height(); ++depth)
            spans[Height() - 1 - depth] = (At(depth) | other.At(depth)) + -shift;
    }

    // The smallest gap to the subtree that follows. Below the roots, nothing counts as ending before 0.
    int64_t GapTo(const Contour& next) const
    {
        int64_t gap = next.At(0).low - At(0).high;
        for (size_t depth = 1; depth < std::min(Height(), next.Height()); ++depth)
            gap = std::min(gap, next.At(depth).low - std::max<int64_t>(At(depth).high, 0));
        return gap;
    }

private:
    std::vector<Span> spans;  // the deepest first
    int64_t shift = 0;
};

class Spreader
{
public:
    Spreader(LayoutTree& tree, const TreeSettings& settings) : tree(tree), settings(settings), places(tree.items.size())
    {}

    void PutInRow(const std::vector<int>& level)
    {
        int64_t cursor = 0;
        for (const int item : level)
        {
            PlaceAt(item, cursor);
            cursor += SizeOf(item) + settings.nodeSpacing;
        }
    }

    void CenterAndSeparate(const std::vector<int>& level)
    {
        Contour earlier;
        for (const int item : level)
        {
            CenterOverChildren(item);
            Place& place = places[item];
            if (item != level.front())
            {
                place.shift = std::max<int64_t>(settings.nodeSpacing - earlier.GapTo(place.contour), 0);
                place.contour.Shift(place.shift);
            }
            if (item != level.back())
                earlier.Unite(place.contour);
        }
    }

    // Only now do the shifts reach the descendants.
    void MoveItems()
    {
        for (size_t item = 0; item < places.size(); ++item)
        {
            tree.items[item].rect += settings.PointAt(0, Saturate(places[item].low + places[item].shift));
            for (const int child : tree.items[item].children)
                places[child].shift += places[item].shift;
        }
    }

private:
    struct Place
    {
        int64_t low = 0;
        int64_t shift = 0;  // of the item with its whole subtree
        Contour contour;    // until the parent takes it over
    };

    int64_t SizeOf(int item) const { return settings.SizeAcross(tree.items[item].rect); }

    void PlaceAt(int item, int64_t low)
    {
        places[item].low = low;
        places[item].contour.AddRoot({low, low + SizeOf(item)});
    }

    void CenterOverChildren(int item)
    {
        Contour& contour = places[item].contour;
        for (const int child : tree.items[item].children)
            contour.Unite(std::move(places[child].contour));
        PlaceAt(item, contour.Height() == 0 ? 0 : (contour.At(0).low + contour.At(0).high) / 2 - SizeOf(item) / 2);
    }

    LayoutTree& tree;
    const TreeSettings& settings;
    std::vector<Place> places;
};
}  // namespace

long CenterTreeLayout::PlaceItems(LayoutTree& tree, const Rect& rootBounds)
{
    const long levelCount = static_cast<long>(tree.levels.size());
    Spreader spreader(tree, settings);
    spreader.PutInRow(tree.levels.back());
    run.Progress(0, levelCount);
    for (long done = 1; done < levelCount; ++done)
    {
        run.Progress(done, levelCount);
        spreader.CenterAndSeparate(tree.levels[levelCount - 1 - done]);
    }
    spreader.MoveItems();

    StackLevels(tree);
    tree.Offset(settings.keepRootPosition ? rootBounds.TopLeft() - tree.items[0].rect.TopLeft() : settings.gap);
    return levelCount;
}

// The items of a level line up on the side of the root.
void CenterTreeLayout::StackLevels(LayoutTree& tree) const
{
    const bool backwards = settings.GrowsBackwards();
    long offset = 0;
    for (size_t i = 0; i < tree.levels.size(); ++i)
    {
        const std::vector<int>& level = tree.levels[backwards ? tree.levels.size() - 1 - i : i];
        const long thickness = tree.ThicknessOf(level, settings);
        for (const int item : level)
        {
            Rect& rect = tree.items[item].rect;
            rect += settings.PointAt(backwards ? Add(offset, thickness - settings.SizeAlongLevels(rect)) : offset, 0);
        }
        offset = Add(offset, Add(thickness, settings.levelSpacing));
    }
}

void CenterTreeLayout::ShapeArrow(CArrow& arrow) const
{
    TreeArrow shape(arrow, settings);
    switch (settings.arrowStyle)
    {
    case tlaStraight: return shape.MakeStraight(shape.FrontSide());
    case tlaPerpendicular3: return shape.MakeStep();
    case tlaRounded: return shape.MakeWave();
    case tlaDontChangeStyle: return shape.KeepStyle(shape.FrontSide());
    default: return;
    }
}
}  // namespace _LayoutSystem
