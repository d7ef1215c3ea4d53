// The engine that arranges nodes as if their arrows were springs. Crowded nodes get random kicks, so runs may differ.
#pragma once

#include "layout/layout.h"
#include "layout/spring/spring_settings.h"

class _SpringLayout final : public Layout
{
public:
    explicit _SpringLayout(ISpringLayout& options);

    void Arrange(const LayoutGraph& component, LayoutRun& run) override;

private:
    const SpringSettings settings;
};
