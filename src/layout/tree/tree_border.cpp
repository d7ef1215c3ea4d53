// The border-aligned tree layout.
#include "layout/tree/tree_arrows.h"
#include "layout/tree/tree_layout_base.h"
#include "model/document.h"
#include "model/settings.h"

namespace _LayoutSystem
{
Point BorderTreeLayout::GetRootCorner(const Rect& rootBounds) const
{
    if (settings.keepRootPosition)
        return rootBounds.TopLeft();

    // Leaves room for the root and the gap: with a right edge at 1000, a gap of 20 and a width of
    // 80, the root starts at 900. Only the axis along which the tree grows backwards uses this
    // corner.
    const Point farCorner = run.document.GetSettings().DocBounds.BottomRight() - settings.gap -
                            Point(rootBounds.Width(), rootBounds.Height());
    return {settings.direction == tldRightToLeft ? farCorner.x : settings.gap.x,
            settings.direction == tldBottomToTop ? farCorner.y : settings.gap.y};
}

long BorderTreeLayout::PlaceItems(LayoutTree& tree, const Rect& rootBounds)
{
    // Entry i is where level i starts. Thicknesses of 40 and 30 with a spacing of 20 give 0, 60
    // and 110.
    std::vector<long> levelOffsets{0};
    for (const std::vector<int>& level : tree.levels)
        levelOffsets.push_back(Add(levelOffsets.back(), Add(tree.ThicknessOf(level, settings), settings.levelSpacing)));

    ScaledProgress progress(run, std::ssize(tree.items));
    const Point rootCorner = GetRootCorner(rootBounds);
    const long rootSize = settings.SizeAlongLevels(rootBounds);
    long across = 0;
    for (int index = 0; index < std::ssize(tree.items); ++index)
    {
        progress.Reach(index);
        if (!settings.HasKnownDirection())
            continue;

        Rect& rect = tree.items[index].rect;
        const long offset = levelOffsets[tree.items[index].level];
        // Growing backwards, the sides nearest the root line up. With a root of 40 and an offset
        // of 60, a child of 30 starts at 40 - (30 + 60) = -50 and ends at -20, 20 short of the
        // root.
        const long along =
            settings.GrowsBackwards() ? Subtract(rootSize, Add(settings.SizeAlongLevels(rect), offset)) : offset;
        rect += rootCorner + settings.PointAt(along, across);
        // This runs on through all levels, so each item gets its own stretch, in depth-first
        // order.
        across = Add(across, Add(settings.SizeAcross(rect), settings.nodeSpacing));
    }
    return progress.Total();
}

void BorderTreeLayout::ShapeArrow(CArrow& arrow) const
{
    TreeArrow shape(arrow, settings);
    // Descendants lie further across than their parent, so arrows leave from the side that faces
    // that way. MakeStep uses the front instead.
    const EArrowAnchor parentSide = settings.IsHorizontal() ? aaBottomCenter : aaRightCenter;
    switch (settings.arrowStyle)
    {
    case tlaStraight: return shape.MakeStraight(parentSide);
    case tlaPerpendicular2: return shape.MakeElbow(parentSide);
    case tlaPerpendicular3: return shape.MakeStep();
    case tlaRounded: return shape.MakeArc(parentSide);
    case tlaDontChangeStyle: return shape.KeepStyle(parentSide);
    }
}
}  // namespace _LayoutSystem
