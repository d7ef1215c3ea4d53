// The engine behind ITreeLayout and the control's TreeLayout: it checks a request and runs the variant asked for.
#pragma once

#include "layout/layout.h"
#include "layout/tree/tree_settings.h"

namespace _LayoutSystem
{
class TreeLayoutManager final : public Layout
{
public:
    explicit TreeLayoutManager(ITreeLayout& options);
    explicit TreeLayoutManager(const TreeSettings& settings) : settings(settings) {}

    // The root is the component's first node.
    void Arrange(const LayoutGraph& component, LayoutRun& run) override;

    // Without a root it looks for one. False when the request is refused; then nothing has changed.
    bool ArrangeFrom(Node* root, LayoutRun& run);

private:
    TreeSettings settings;
    bool arrowsLoosened = false;
};
}  // namespace _LayoutSystem
