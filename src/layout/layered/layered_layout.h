// The engine that arranges nodes in layers, so that most arrows point from one layer to the next.
#pragma once

#include "layout/layered/layered_settings.h"
#include "layout/layout.h"

class _LayeredLayout final : public Layout
{
public:
    explicit _LayeredLayout(ILayeredLayout& options);

    void Arrange(const LayoutGraph& component, LayoutRun& run) override;

private:
    const LayeredSettings settings;
};
