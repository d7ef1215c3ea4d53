// The engine that puts the centres of the nodes on a circle, at equal angles.
#pragma once

#include "layout/layout.h"

class _CircularLayout final : public Layout
{
public:
    explicit _CircularLayout(ICircularLayout& options);

    void Arrange(const LayoutGraph& component, LayoutRun& run) override;

private:
    const long radius;
    const long siftingRounds;
};
