// The object in which a host keeps its options for the spring layout.
#pragma once

#include "layout/component_options.h"
#include "layout/spring/spring_settings.h"

// The private base holds the values and their defaults, so a host reaches them through the
// property methods alone. The engine fills the same struct from these getters, which keeps the
// defaults in one place. A new option needs a field there, a pair of methods here and a line in
// ReadSettings.
class SpringLayout : public ComponentOptions<ISpringLayout>, private SpringSettings
{
public:
    SpringLayout() : ComponentOptions(VARIANT_FALSE) {}

    STDMETHODIMP get_NumIterations(long* value) override { return Return(value, NumIterations); }
    STDMETHODIMP put_NumIterations(long value) override { return Store(NumIterations, value); }
    STDMETHODIMP get_NodeDistance(long* value) override { return Return(value, NodeDistance); }
    STDMETHODIMP put_NodeDistance(long value) override { return Store(NodeDistance, value); }
    STDMETHODIMP get_MinimizeCrossings(VARIANT_BOOL* value) override { return Return(value, MinimizeCrossings); }
    STDMETHODIMP put_MinimizeCrossings(VARIANT_BOOL value) override { return Store(MinimizeCrossings, value); }
    STDMETHODIMP get_ArrowAnchoring(EAnchoring* value) override { return Return(value, ArrowAnchoring); }
    STDMETHODIMP put_ArrowAnchoring(EAnchoring value) override { return Store(ArrowAnchoring, value); }
    STDMETHODIMP get_Root(IDispatch** value) override { return Return(value, Root); }
    STDMETHODIMP put_Root(IDispatch* value) override { return Store(Root, value); }
    STDMETHODIMP get_EnableClusters(VARIANT_BOOL* value) override { return Return(value, EnableClusters); }
    STDMETHODIMP put_EnableClusters(VARIANT_BOOL value) override { return Store(EnableClusters, value); }

private:
    // Kept apart from SpringSettings, as the engine also stores its root outside them. The ComPtr
    // holds a reference, so the host's object stays alive while it is set here.
    ComPtr<IDispatch> Root;
};
