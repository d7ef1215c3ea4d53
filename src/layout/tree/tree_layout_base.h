// The three variants of the tree layout, and the pass that they share: build the tree, give each item its place, then
// move the nodes and shape the arrows.
#pragma once

#include "layout/layout_run.h"
#include "layout/tree/layout_tree.h"

namespace _LayoutSystem
{
class TreeLayoutBase
{
public:
    TreeLayoutBase(const TreeSettings& settings, LayoutRun& run) : settings(settings), run(run) {}
    virtual ~TreeLayoutBase() = default;

    // A symmetric tree takes two passes, each with every other branch, in opposite directions.
    void Arrange(Node& root);

protected:
    // Sets the items' rectangles and reports its progress, all but the last event. Answers the total that it reported.
    virtual long PlaceItems(LayoutTree& tree, const Rect& rootBounds) = 0;
    virtual void ShapeArrow(CArrow& arrow) const = 0;

    TreeSettings settings;  // of the pass under way
    LayoutRun& run;

private:
    void RunPass(Node& root, Branches branches);
};

// Each node has a column of its own, after its parent's, like the lines of an indented outline.
class BorderTreeLayout final : public TreeLayoutBase
{
public:
    using TreeLayoutBase::TreeLayoutBase;

private:
    long PlaceItems(LayoutTree& tree, const Rect& rootBounds) override;
    void ShapeArrow(CArrow& arrow) const override;
    Point GetRootCorner(const Rect& rootBounds) const;
};

// Each parent is centred over its children, and subtrees keep their distance at every depth.
class CenterTreeLayout final : public TreeLayoutBase
{
public:
    using TreeLayoutBase::TreeLayoutBase;

private:
    long PlaceItems(LayoutTree& tree, const Rect& rootBounds) override;
    void ShapeArrow(CArrow& arrow) const override;
    void StackLevels(LayoutTree& tree) const;
};

// The levels lie on circles around the root, and each subtree within a wedge of its own.
class RadialTreeLayout final : public TreeLayoutBase
{
public:
    RadialTreeLayout(const TreeSettings& request, LayoutRun& run) : TreeLayoutBase(request, run)
    {
        settings.symmetric = false;
    }

private:
    long PlaceItems(LayoutTree& tree, const Rect& rootBounds) override;
    void ShapeArrow(CArrow& arrow) const override;
};
}  // namespace _LayoutSystem
