// The object in which a host keeps its options for the grid layout.
#pragma once

#include "layout/component_options.h"
#include "layout/grid/grid_settings.h"

// The inherited GridSettings is the storage behind most of these properties and gives them their
// starting values. The inheritance is private, so a host reaches the fields only through the
// interface. The engine keeps a GridSettings of its own, filled through these getters, so a new
// setting needs a field there, accessors here and a line in ReadSettings.
class GridLayout : public ComponentOptions<IGridLayout>, private GridSettings
{
public:
    // Unless the host changes it, the engine reads SplitGraph as false, whereas the circular
    // layout starts with it on.
    GridLayout() : ComponentOptions(VARIANT_FALSE) {}

    STDMETHODIMP get_NumIterations(long* value) override { return Return(value, NumIterations); }
    // A negative count is raised to 0 only when ReadSettings reads it.
    STDMETHODIMP put_NumIterations(long value) override { return Store(NumIterations, value); }
    STDMETHODIMP get_GridSize(long* value) override { return Return(value, GridSize); }
    STDMETHODIMP put_GridSize(long value) override { return Store(GridSize, value); }
    STDMETHODIMP get_XGap(long* value) override { return Return(value, XGap); }
    STDMETHODIMP put_XGap(long value) override { return Store(XGap, value); }
    STDMETHODIMP get_YGap(long* value) override { return Return(value, YGap); }
    STDMETHODIMP put_YGap(long value) override { return Store(YGap, value); }
    STDMETHODIMP get_StartNode(IDispatch** value) override { return Return(value, StartNode); }
    // Takes effect only together with EndNode, and only if both are nodes of the document.
    STDMETHODIMP put_StartNode(IDispatch* value) override { return Store(StartNode, value); }
    STDMETHODIMP get_EndNode(IDispatch** value) override { return Return(value, EndNode); }
    STDMETHODIMP put_EndNode(IDispatch* value) override { return Store(EndNode, value); }
    STDMETHODIMP get_RandomSeed(long* value) override { return Return(value, RandomSeed); }
    // 0 asks for a seed that differs from run to run; set another value to fix it.
    STDMETHODIMP put_RandomSeed(long value) override { return Store(RandomSeed, value); }
    STDMETHODIMP get_Root(IDispatch** value) override { return Return(value, Root); }
    STDMETHODIMP put_Root(IDispatch* value) override { return Store(Root, value); }
    STDMETHODIMP get_ArrowAnchoring(EAnchoring* value) override { return Return(value, ArrowAnchoring); }
    STDMETHODIMP put_ArrowAnchoring(EAnchoring value) override { return Store(ArrowAnchoring, value); }
    STDMETHODIMP get_RouteArrows(VARIANT_BOOL* value) override { return Return(value, RouteArrows); }
    // Finish tests for nonzero, so 1 works as well as VARIANT_TRUE.
    STDMETHODIMP put_RouteArrows(VARIANT_BOOL value) override { return Store(RouteArrows, value); }

private:
    // Kept here because it is not part of GridSettings: the engine's constructor reads it
    // separately, next to the two component options.
    ComPtr<IDispatch> Root;
};
