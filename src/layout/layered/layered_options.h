// The object in which a host keeps its options for the layered layout.
#pragma once

#include "layout/layered/layered_settings.h"
#include "platform/dispatch.h"
#include "platform/object_safety.h"
#include "platform/plain_property.h"
#include "platform/variant.h"

#include <algorithm>

class LayeredLayout : public ComObject<Dual<ILayeredLayout>, ObjectSafety>, private LayeredSettings
{
public:
    STDMETHODIMP get_Orientation(EOrientation* value) override { return Return(value, Orientation); }
    STDMETHODIMP put_Orientation(EOrientation value) override { return Store(Orientation, value); }
    STDMETHODIMP get_LayerDistance(long* value) override { return Return(value, LayerDistance); }
    STDMETHODIMP put_LayerDistance(long value) override { return Store(LayerDistance, value); }
    STDMETHODIMP get_NodeDistance(long* value) override { return Return(value, NodeDistance); }
    STDMETHODIMP put_NodeDistance(long value) override { return Store(NodeDistance, value); }
    STDMETHODIMP get_XGap(long* value) override { return Return(value, XGap); }
    STDMETHODIMP put_XGap(long value) override { return Store(XGap, value); }
    STDMETHODIMP get_YGap(long* value) override { return Return(value, YGap); }
    STDMETHODIMP put_YGap(long value) override { return Store(YGap, value); }
    STDMETHODIMP get_SplitLayers(VARIANT_BOOL* value) override { return Return(value, SplitLayers); }
    STDMETHODIMP put_SplitLayers(VARIANT_BOOL value) override { return Store(SplitLayers, value); }
    STDMETHODIMP get_ArrowAnchoring(EAnchoring* value) override { return Return(value, ArrowAnchoring); }
    STDMETHODIMP put_ArrowAnchoring(EAnchoring value) override { return Store(ArrowAnchoring, value); }
    STDMETHODIMP get_TimeLimit(long* value) override { return Return(value, TimeLimit); }
    STDMETHODIMP put_TimeLimit(long value) override { return Store(TimeLimit, value); }
    STDMETHODIMP get_CompactFactor(float* value) override { return Return(value, CompactFactor); }
    STDMETHODIMP put_CompactFactor(float value) override { return Store(CompactFactor, value); }
    STDMETHODIMP get_Root(IDispatch** value) override { return Return(value, Root); }
    STDMETHODIMP put_Root(IDispatch* value) override { return Store(Root, value); }
    STDMETHODIMP get_SwapPairsIterations(long* value) override { return Return(value, SwapPairsIterations); }
    STDMETHODIMP put_SwapPairsIterations(long value) override
    {
        return Store(SwapPairsIterations, std::clamp(value, 0L, kMaxSwapPairsIterations));
    }
    STDMETHODIMP get_IgnoreNodeSize(VARIANT_BOOL* value) override { return Return(value, IgnoreNodeSize); }
    STDMETHODIMP put_IgnoreNodeSize(VARIANT_BOOL value) override { return Store(IgnoreNodeSize, value); }
    STDMETHODIMP get_MultipleGraphsPlacement(EMultipleGraphsPlacement* value) override
    {
        return Return(value, MultipleGraphsPlacement);
    }
    STDMETHODIMP put_MultipleGraphsPlacement(EMultipleGraphsPlacement value) override
    {
        return Store(MultipleGraphsPlacement, value);
    }

private:
    ComPtr<IDispatch> Root;
    EMultipleGraphsPlacement MultipleGraphsPlacement = mgpHorizontal;
};
