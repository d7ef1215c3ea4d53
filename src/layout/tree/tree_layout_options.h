// The TreeLayout object that a host fills in and passes to ArrangeDiagram. It keeps whatever it is given.
#pragma once

#include "diagrex_idl.h"
#include "platform/dispatch.h"
#include "platform/object_safety.h"
#include "platform/plain_property.h"
#include "platform/variant.h"

// Holds one field for each property, with defaults that make a complete request. Setters do not
// check values or combinations; TreeLayoutManager reads the properties through the getters when it
// is constructed, so a later put does not reach that manager. A refusal, as of tltCentralized with
// tlaPerpendicular2, comes only when the layout runs.
class CTreeLayout final : public ComObject<Dual<ITreeLayout>, ObjectSafety>
{
public:
    STDMETHODIMP get_Root(IDispatch** out) override { return Return(out, Root); }
    STDMETHODIMP put_Root(IDispatch* value) override { return Store(Root, value); }
    STDMETHODIMP get_type(ETreeLayoutType* out) override { return Return(out, type); }
    STDMETHODIMP put_type(ETreeLayoutType value) override { return Store(type, value); }
    STDMETHODIMP get_Direction(ETreeLayoutDirection* out) override { return Return(out, Direction); }
    STDMETHODIMP put_Direction(ETreeLayoutDirection value) override { return Store(Direction, value); }
    STDMETHODIMP get_ArrowStyle(ETreeLayoutArrows* out) override { return Return(out, ArrowStyle); }
    STDMETHODIMP put_ArrowStyle(ETreeLayoutArrows value) override { return Store(ArrowStyle, value); }
    STDMETHODIMP get_NodeSpacing(long* out) override { return Return(out, NodeSpacing); }
    STDMETHODIMP put_NodeSpacing(long value) override { return Store(NodeSpacing, value); }
    STDMETHODIMP get_LevelSpacing(long* out) override { return Return(out, LevelSpacing); }
    STDMETHODIMP put_LevelSpacing(long value) override { return Store(LevelSpacing, value); }
    STDMETHODIMP get_KeepRootPos(VARIANT_BOOL* out) override { return Return(out, KeepRootPos); }
    // The manager compares with VARIANT_FALSE, so 1 counts as true just as -1 does. The same goes
    // for the other three flags.
    STDMETHODIMP put_KeepRootPos(VARIANT_BOOL value) override { return Store(KeepRootPos, value); }
    STDMETHODIMP get_reversedArrows(VARIANT_BOOL* out) override { return Return(out, reversedArrows); }
    STDMETHODIMP put_reversedArrows(VARIANT_BOOL value) override { return Store(reversedArrows, value); }
    STDMETHODIMP get_borderGap(long* out) override { return Return(out, borderGap); }
    STDMETHODIMP put_borderGap(long value) override { return Store(borderGap, value); }
    STDMETHODIMP get_KeepGroupLayout(VARIANT_BOOL* out) override { return Return(out, KeepGroupLayout); }
    STDMETHODIMP put_KeepGroupLayout(VARIANT_BOOL value) override { return Store(KeepGroupLayout, value); }
    STDMETHODIMP get_Symmetric(VARIANT_BOOL* out) override { return Return(out, Symmetric); }
    STDMETHODIMP put_Symmetric(VARIANT_BOOL value) override { return Store(Symmetric, value); }
    STDMETHODIMP get_ArrowAnchoring(EAnchoring* out) override { return Return(out, ArrowAnchoring); }
    STDMETHODIMP put_ArrowAnchoring(EAnchoring value) override { return Store(ArrowAnchoring, value); }
    STDMETHODIMP get_MultipleGraphsPlacement(EMultipleGraphsPlacement* out) override
    {
        return Return(out, MultipleGraphsPlacement);
    }
    STDMETHODIMP put_MultipleGraphsPlacement(EMultipleGraphsPlacement value) override
    {
        return Store(MultipleGraphsPlacement, value);
    }

private:
    // A counted reference, so the object given as root lives at least as long as this one holds
    // it.
    ComPtr<IDispatch> Root;
    ETreeLayoutType type = tltCentralized;
    ETreeLayoutDirection Direction = tldTopToBottom;
    ETreeLayoutArrows ArrowStyle = tlaStraight;
    // The radial layout does not use this to place its items; their angles come from the number of
    // children.
    long NodeSpacing = 30;
    // In the radial layout this is added between circles. If root and children are all 80 by 40,
    // each level has size (80 + 40) / 4 = 30, and the first circle gets radius (30 + 30) / 2 + 40
    // = 70.
    long LevelSpacing = 40;
    VARIANT_BOOL KeepRootPos = VARIANT_FALSE;
    VARIANT_BOOL reversedArrows = VARIANT_FALSE;
    // One number serves both axes: 15 becomes the point (15, 15).
    long borderGap = 15;
    VARIANT_BOOL KeepGroupLayout = VARIANT_FALSE;
    // The radial layout turns this off for itself, since its one pass already goes all the way
    // round.
    VARIANT_BOOL Symmetric = VARIANT_FALSE;
    EAnchoring ArrowAnchoring = ancIgnore;
    // This goes to the manager's Layout base and not into TreeSettings, as it concerns several
    // trees and not the inside of one.
    EMultipleGraphsPlacement MultipleGraphsPlacement = mgpHorizontal;
};
