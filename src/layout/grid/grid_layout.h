// The engine that puts the nodes into the cells of a square grid, linked ones next to each other.
#pragma once

#include "layout/grid/grid_settings.h"
#include "layout/layout.h"

class _GridLayout final : public Layout
{
public:
    explicit _GridLayout(IGridLayout& options);

    void Arrange(const LayoutGraph& component, LayoutRun& run) override;
    void Finish(LayoutRun& run) override;

private:
    const GridSettings settings;
};
