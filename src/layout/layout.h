// The base of the layout engines, and the frame that runs one over a diagram. An engine lives for one ArrangeDiagram.
// It reads its settings once, through the getters of the host's option object, which need not be one of ours.
#pragma once

#include "diagrex_idl.h"
#include "layout/layout_graph.h"
#include "layout/layout_run.h"
#include "platform/com_ptr.h"
#include "platform/error.h"

class Layout
{
public:
    virtual ~Layout() = default;

    // Moves the nodes of one component and shapes its arrows. Repainting, undo and the modified mark are seen to.
    virtual void Arrange(const LayoutGraph& component, LayoutRun& run) = 0;

    // Runs once, when all components are in their places and arrows may be routed again.
    virtual void Finish(LayoutRun&) {}

    EMultipleGraphsPlacement MultipleGraphsPlacement = mgpHorizontal;
    bool SplitGraph = true;
    GroupTies groupTies = GroupTies::Ignore;
    bool KeepRootPos = false;  // the components stay where Arrange left them
    ComPtr<IDispatch> Root;    // when it is an item, only its component is arranged
};

// `root` is the item behind the engine's Root, or null.
void ApplyLayout(Layout& layout, const CChartObject* root, LayoutRun& run);

// ReadOption(options, &ITreeLayout::get_NodeSpacing). A getter that fails throws.
template <class Options, class Value>
Value ReadOption(Options& options, HRESULT (STDMETHODCALLTYPE Options::*getter)(Value*))
{
    Value value{};
    ThrowIfFailed((options.*getter)(&value));
    return value;
}

template <class Options>
ComPtr<IDispatch> ReadOption(Options& options, HRESULT (STDMETHODCALLTYPE Options::*getter)(IDispatch**))
{
    ComPtr<IDispatch> object;
    ThrowIfFailed((options.*getter)(&object));
    return object;
}
