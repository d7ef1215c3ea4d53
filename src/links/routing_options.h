// The automation object behind the control's RoutingOptions. A host may keep it after the control has gone.
#pragma once

#include "links/routing_settings.h"
#include "platform/dispatch.h"
#include "platform/variant.h"

struct Settings;

// The values live in the RoutingSettings base, so the object can be handed over as plain settings,
// and what a host sets through a property is what the routing code reads from the fields.
class RoutingOptions : public ComObject<Dual<IRoutingOptions>>, public RoutingSettings
{
public:
    // Keeps the address of the settings, not a copy, so they must exist until Detach. The object
    // starts in the default mode.
    explicit RoutingOptions(const Settings& settings);

    // From now on the modes use the measure unit that the control had last.
    void Detach();

    // Gives GridSize and NodeVicinitySize their defaults for the control's measure unit.
    void ResetGridSize();

    // GridSize, or the default when it is below 1.
    long GetCellSize() const { return GridSize > 0 ? GridSize : GetDefaultGridSize(); }

    // Each of the three modes also replaces GridSize and NodeVicinitySize, so a host that wants
    // its own sizes has to set them afterwards. The trigger, the orientations and the anchoring
    // stay as they are.
    STDMETHODIMP SetDefaultMode() override;
    STDMETHODIMP SetQuickMode() override;
    STDMETHODIMP SetMinSegmentsMode() override;
    STDMETHODIMP get_GridSize(short* size) override { return Return(size, GridSize); }
    // Zero and negative sizes are stored and read back as they are; GetCellSize puts the default
    // in their place when a cell size is needed.
    STDMETHODIMP put_GridSize(short size) override { return Put(GridSize, size); }
    STDMETHODIMP get_NodeVicinitySize(short* size) override { return Return(size, NodeVicinitySize); }
    // A value smaller than one cell leaves nodes without a dearer surrounding, because RoutingGrid
    // divides it by the cell size to count the rings.
    STDMETHODIMP put_NodeVicinitySize(short size) override { return Put(NodeVicinitySize, size); }
    STDMETHODIMP get_CrossingCost(BYTE* cost) override { return Return(cost, CrossingCost); }
    // At 0 RoutingGrid does not enter arrows at all.
    STDMETHODIMP put_CrossingCost(BYTE cost) override { return Put(CrossingCost, cost); }
    STDMETHODIMP get_LengthCost(BYTE* cost) override { return Return(cost, LengthCost); }
    STDMETHODIMP put_LengthCost(BYTE cost) override { return Put(LengthCost, cost); }
    STDMETHODIMP get_NodeVicinityCost(BYTE* cost) override { return Return(cost, NodeVicinityCost); }
    STDMETHODIMP put_NodeVicinityCost(BYTE cost) override { return Put(NodeVicinityCost, cost); }
    STDMETHODIMP get_TurnCost(BYTE* cost) override { return Return(cost, TurnCost); }
    STDMETHODIMP put_TurnCost(BYTE cost) override { return Put(TurnCost, cost); }
    STDMETHODIMP get_DontOptimizeLongRoutes(VARIANT_BOOL* value) override;
    STDMETHODIMP put_DontOptimizeLongRoutes(VARIANT_BOOL value) override;
    STDMETHODIMP get_TriggerRerouting(ERerouteArrow* when) override { return Return(when, TriggerRerouting); }
    STDMETHODIMP put_TriggerRerouting(ERerouteArrow when) override { return Put(TriggerRerouting, when); }
    STDMETHODIMP get_StartOrientation(EPrpStartOrientation* value) override { return Return(value, StartOrientation); }
    STDMETHODIMP put_StartOrientation(EPrpStartOrientation value) override { return Put(StartOrientation, value); }
    STDMETHODIMP get_EndOrientation(EPrpStartOrientation* value) override { return Return(value, EndOrientation); }
    STDMETHODIMP put_EndOrientation(EPrpStartOrientation value) override { return Put(EndOrientation, value); }
    STDMETHODIMP get_Anchoring(EAnchoring* value) override { return Return(value, Anchoring); }
    STDMETHODIMP put_Anchoring(EAnchoring value) override { return Put(Anchoring, value); }

private:
    struct Mode;

    // Checks no range and cannot fail. T is deduced from both arguments, so their types must match
    // exactly; that is why the VARIANT_BOOL setter compares first and passes a bool.
    template <class T>
    static HRESULT Put(T& field, T value)
    {
        field = value;
        return S_OK;
    }

    HRESULT SetMode(const Mode& mode);
    short GetDefaultGridSize() const;

    // Not owned. Null after Detach, and from then on lastUnit takes its place.
    const Settings* settings;
    // Has no effect before Detach, which overwrites the initial value.
    EUnit lastUnit = uPixel;
};
