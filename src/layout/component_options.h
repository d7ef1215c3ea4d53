// The options that every network layout's object offers for diagrams of several unconnected parts.
#pragma once

#include "diagrex_idl.h"
#include "platform/dispatch.h"
#include "platform/object_safety.h"
#include "platform/plain_property.h"
#include "platform/variant.h"

// `Interface` must declare both properties with these signatures, since the accessors here
// override them. The derived class adds those of its own layout.
template <class Interface>
class ComponentOptions : public ComObject<Dual<Interface>, ObjectSafety>
{
public:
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

protected:
    // The derived class chooses the starting value, and it may be something other than
    // VARIANT_TRUE, so test it against VARIANT_FALSE.
    explicit ComponentOptions(VARIANT_BOOL splitGraph) : SplitGraph(splitGraph) {}

private:
    EMultipleGraphsPlacement MultipleGraphsPlacement = mgpHorizontal;
    // Has no initializer of its own, so the constructor has to supply the value.
    VARIANT_BOOL SplitGraph;
};
