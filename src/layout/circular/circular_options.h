// The object in which a host keeps its options for the circular layout.
#pragma once

#include "layout/component_options.h"

class CircularLayout : public ComponentOptions<ICircularLayout>
{
public:
    // True, though not VARIANT_TRUE, and hosts read it as it is.
    CircularLayout() : ComponentOptions(1) {}

    STDMETHODIMP get_Radius(long* value) override { return Return(value, Radius); }
    STDMETHODIMP put_Radius(long value) override { return Store(Radius, value); }
    STDMETHODIMP get_SiftingRounds(long* value) override { return Return(value, SiftingRounds); }
    STDMETHODIMP put_SiftingRounds(long value) override { return Store(SiftingRounds, value); }

private:
    long Radius = 250;
    long SiftingRounds = 1;
};
