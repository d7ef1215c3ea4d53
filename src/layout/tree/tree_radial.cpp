// The radial tree layout. Angles are in degrees, counter-clockwise on the screen. It is the items' top left corners
// that lie on the circles, around the root's.
#include "layout/tree/tree_arrows.h"
#include "layout/tree/tree_layout_base.h"

#include <algorithm>
#include <numbers>

namespace _LayoutSystem
{
namespace
{
constexpr double kFullCircle = 360;
constexpr double kWedgeMargin = 0.001;

double StartAngle(ETreeLayoutDirection direction)
{
    switch (direction)
    {
    case tldTopToBottom: return 270;
    case tldBottomToTop: return 90;
    case tldLeftToRight: return 180;
    default: return 0;
    }
}

std::vector<double> LevelRadii(const LayoutTree& tree, long levelSpacing)
{
    std::vector<double> radii;
    double innerSize = 0;
    for (const std::vector<int>& level : tree.levels)
    {
        double size = 0;
        for (const int item : level)
            size = std::max(size, (0.0 + tree.items[item].rect.Width() + tree.items[item].rect.Height()) / 4);
        radii.push_back(radii.empty() ? 0 : radii.back() + (innerSize + size) / 2 + levelSpacing);
        innerSize = size;
    }
    return radii;
}

// How far to either side of a point of the inner circle the outer one can be seen, as an angle at the centre.
double VisibleAngle(double inner, double outer)
{
    return outer > 0 && std::abs(inner) <= outer ? 90 - std::asin(inner / outer) * 180 / std::numbers::pi : 0;
}

class Circles
{
public:
    Circles(LayoutTree& tree, const TreeSettings& settings)
        : tree(tree), radii(LevelRadii(tree, settings.levelSpacing)), places(tree.items.size())
    {
        places[0].start = StartAngle(settings.direction);
        places[0].end = places[0].start + kFullCircle;
    }

    // Places the children of a level's items.
    void PlaceLevel(size_t level)
    {
        std::vector<int> nextParents;
        for (const int item : tree.levels[level])
        {
            PlaceChildren(item, radii[level + 1]);
            for (const int child : tree.items[item].children)
                if (!tree.items[child].children.empty())
                    nextParents.push_back(child);
        }
        for (size_t index = 0; index < nextParents.size(); ++index)
            SetWedge(nextParents, index, level + 1);
    }

private:
    struct Place
    {
        double angle = 0;
        double start = 0;  // of the wedge for the item's children
        double end = 0;
    };

    void PlaceChildren(int item, double radius)
    {
        const std::vector<int>& children = tree.items[item].children;
        if (children.empty())
            return;

        const Place& parent = places[item];
        const double step = (parent.end - parent.start) / static_cast<double>(children.size());
        double angle = item == 0 ? parent.start : children.size() == 1 ? parent.angle : parent.start + step / 2;
        for (const int child : children)
        {
            const double radians = angle * std::numbers::pi / 180;
            tree.items[child].rect += {Truncate(std::cos(radians) * radius), Truncate(-std::sin(radians) * radius)};
            places[child].angle = angle;
            angle += step;
        }
    }

    // A wedge reaches half way to the next items on the circle that have children too, and no further than is visible.
    void SetWedge(const std::vector<int>& parents, size_t index, size_t level)
    {
        const auto angleOf = [&](size_t parent) { return places[parents[parent]].angle; };
        const size_t last = parents.size() - 1;
        const double angle = angleOf(index);
        double low = (angle + (index == 0 ? angleOf(last) - kFullCircle : angleOf(index - 1))) / 2;
        double high = (angle + (index == last ? angleOf(0) + kFullCircle : angleOf(index + 1))) / 2;

        if (radii[level + 1] > 0)
        {
            const double visible = VisibleAngle(radii[level], radii[level + 1]);
            low = std::max(low, angle - visible) + kWedgeMargin;
            high = std::min(high, angle + visible) - kWedgeMargin;
        }
        places[parents[index]].start = std::min(low, high);
        places[parents[index]].end = std::max(low, high);
    }

    LayoutTree& tree;
    const std::vector<double> radii;
    std::vector<Place> places;
};
}  // namespace

long RadialTreeLayout::PlaceItems(LayoutTree& tree, const Rect& rootBounds)
{
    const long levelCount = static_cast<long>(tree.levels.size());
    Circles circles(tree, settings);
    run.Progress(0, levelCount);
    for (long level = 0; level + 1 < levelCount; ++level)
    {
        run.Progress(level + 1, levelCount);
        circles.PlaceLevel(level);
    }

    Rect bounds = tree.items[0].rect;
    for (const TreeItem& item : tree.items)
        bounds = UnionRects(bounds, item.rect);
    tree.Offset(settings.keepRootPosition ? rootBounds.TopLeft() : settings.gap - bounds.TopLeft());
    return levelCount;
}

void RadialTreeLayout::ShapeArrow(CArrow& arrow) const { TreeArrow(arrow, settings).MakeSpoke(); }
}  // namespace _LayoutSystem
