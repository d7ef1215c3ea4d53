// The object in which a host keeps its options for the circular layout.
#pragma once

#include "diagrex_idl.h"
#include "platform/dispatch.h"
#include "platform/object_safety.h"
#include "platform/plain_property.h"
#include "platform/variant.h"

class CircularLayout : public ComObject<Dual<ICircularLayout>, ObjectSafety>
{
public:
    STDMETHODIMP get_Radius(long* value) override { return Return(value, Radius); }
    STDMETHODIMP put_Radius(long value) override { return Store(Radius, value); }
    STDMETHODIMP get_SiftingRounds(long* value) override { return Return(value, SiftingRounds); }
    STDMETHODIMP put_SiftingRounds(long value) override { return Store(SiftingRounds, value); }
    STDMETHODIMP get_MultipleGraphsPlacement(EMultipleGraphsPlacement* value) override
    {
        return Return(value, MultipleGraphsPlacement);
    }
    STDMETHODIMP put_MultipleGraphsPlacement(EMultipleGraphsPlacement value) override
    {
        return Store(MultipleGraphsPlacement, value);
    }
    STDMETHODIMP get_SplitGraph(VARIANT_BOOL* value) override { return Return(value, SplitGraph); }
    STDMETHODIMP put_SplitGraph(VARIANT_BOOL value) override { return Store(SplitGraph, value); }

private:
    long Radius = 250;
    long SiftingRounds = 1;
    EMultipleGraphsPlacement MultipleGraphsPlacement = mgpHorizontal;
    VARIANT_BOOL SplitGraph = 1;  // true, though not VARIANT_TRUE, and hosts read it as it is
};
