/*
 * Lays out the branches below a root in one pass, or in two when symmetric. A pass builds its tree
 * from the nodes as they stand, has the variant place the items, and only then moves nodes and
 * shapes arrows.
 */
#include "layout/tree/tree_layout_base.h"

#include "links/arrow.h"
#include "model/node.h"

namespace _LayoutSystem
{
namespace
{
ETreeLayoutDirection SecondDirection(const TreeSettings& settings)
{
    switch (settings.direction)
    {
    case tldTopToBottom: return tldBottomToTop;
    case tldBottomToTop: return tldTopToBottom;
    case tldLeftToRight: return tldRightToLeft;
    case tldRightToLeft: return tldLeftToRight;
    default: return settings.reversed ? tldBottomToTop : tldTopToBottom;
    }
}
}  // namespace

void TreeLayoutBase::Arrange(Node& root)
{
    if (!settings.symmetric)
        return RunPass(root, Branches::All);

    RunPass(root, Branches::Even);
    settings.direction = SecondDirection(settings);
    // The second half must grow from where the first pass left the root, or the two would come
    // apart. Both changes stay in settings, so one object serves one symmetric Arrange.
    settings.keepRootPosition = true;
    RunPass(root, Branches::Odd);
}

void TreeLayoutBase::RunPass(Node& root, Branches branches)
{
    LayoutTree tree(root, settings, branches);
    if (tree.items.empty())
        return;

    const long total = PlaceItems(tree, TreeBoundsOf(root, settings));
    for (const TreeItem& item : tree.items)
    {
        // Only the difference is applied, so a node keeps its size: bounds at x 90 and an item at
        // x 100 move it by 10.
        const Point offset = item.rect.TopLeft() - TreeBoundsOf(*item.node, settings).TopLeft();
        if (item.node->IsAlive())
            item.node->SetRect(item.node->GetBoundingRect() + offset);
        if (item.arrow && item.arrow->IsAlive())
            ShapeArrow(*item.arrow);
    }
    run.Progress(total, total);
}
}  // namespace _LayoutSystem
