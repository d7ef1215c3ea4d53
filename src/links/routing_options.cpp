/*
 * Fills the routing settings from three presets and works out the default cell size from the
 * control's measure unit. Each preset goes through SetMode, which resets the sizes first and then
 * copies the costs.
 */
#include "links/routing_options.h"

#include "geometry/units.h"
#include "model/settings.h"

struct RoutingOptions::Mode
{
    RouteHeuristic estimate;
    BYTE crossing;
    BYTE length;
    BYTE vicinity;
    BYTE turn;
    bool hasty;
};

RoutingOptions::RoutingOptions(const Settings& settings) : settings(&settings) { SetDefaultMode(); }

// Reads the unit and forgets the settings in one go. It must be called just once, while the
// settings still exist, because it follows the pointer unchecked.
void RoutingOptions::Detach() { lastUnit = std::exchange(settings, nullptr)->MeasureUnit; }

short RoutingOptions::GetDefaultGridSize() const
{
    return static_cast<short>(DefaultRoutingGridSize(settings ? settings->MeasureUnit : lastUnit));
}

void RoutingOptions::ResetGridSize()
{
    GridSize = GetDefaultGridSize();
    // The vicinity is three cells wide, so a cell size of 16 gives 48.
    NodeVicinitySize = static_cast<short>(3 * GridSize);
}

HRESULT RoutingOptions::SetMode(const Mode& mode)
{
    ResetGridSize();
    Heuristic = mode.estimate;
    CrossingCost = mode.crossing;
    LengthCost = mode.length;
    NodeVicinityCost = mode.vicinity;
    TurnCost = mode.turn;
    DontOptimizeLongRoutes = mode.hasty;
    return S_OK;
}

STDMETHODIMP RoutingOptions::SetDefaultMode()
{
    return SetMode(
        {.estimate = EuclideanDistance, .crossing = 4, .length = 2, .vicinity = 2, .turn = 4, .hasty = false});
}

STDMETHODIMP RoutingOptions::SetQuickMode()
{
    return SetMode({.estimate = SquaredDistance, .crossing = 0, .length = 2, .vicinity = 1, .turn = 1, .hasty = true});
}

STDMETHODIMP RoutingOptions::SetMinSegmentsMode()
{
    // A turn costs 100 and length nothing, which favours long straight pieces over a shorter way
    // with more turns.
    return SetMode(
        {.estimate = ChebyshevDistance, .crossing = 8, .length = 0, .vicinity = 8, .turn = 100, .hasty = false});
}

STDMETHODIMP RoutingOptions::get_DontOptimizeLongRoutes(VARIANT_BOOL* value)
{
    return Return(value, DontOptimizeLongRoutes);
}

STDMETHODIMP RoutingOptions::put_DontOptimizeLongRoutes(VARIANT_BOOL value)
{
    // A host may pass 1 instead of VARIANT_TRUE, which is -1; whatever is not VARIANT_FALSE counts
    // as true.
    return Put(DontOptimizeLongRoutes, value != VARIANT_FALSE);
}
