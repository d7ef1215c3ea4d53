// The properties that decide how the user scrolls and edits.
#include "control/diagrex.h"

namespace
{
constexpr long kMinRoutingGridSize = 4;
constexpr long kMaxRoutingGridSize = 256;
}  // namespace

STDMETHODIMP CDiagrex::get_ScrollRate(short* result) { return Return(result, settings.ScrollRate); }
STDMETHODIMP CDiagrex::put_ScrollRate(short value) { return PutPositive(settings.ScrollRate, value); }

STDMETHODIMP CDiagrex::get_ScrollZoneSize(short* result) { return Return(result, settings.ScrollZoneSize); }
STDMETHODIMP CDiagrex::put_ScrollZoneSize(short value) { return Put(settings.ScrollZoneSize, value); }

STDMETHODIMP CDiagrex::get_AutoScroll(VARIANT_BOOL* result) { return Return(result, settings.AutoScroll); }
STDMETHODIMP CDiagrex::put_AutoScroll(VARIANT_BOOL value)
{
    if (!value)
        StopAutoScroll();
    return Put(settings.AutoScroll, value);
}

STDMETHODIMP CDiagrex::get_DisableNoScroll(VARIANT_BOOL* result) { return Return(result, settings.DisableNoScroll); }
STDMETHODIMP CDiagrex::put_DisableNoScroll(VARIANT_BOOL value)
{
    return Put(settings.DisableNoScroll, value, Then::Nothing);
}

STDMETHODIMP CDiagrex::get_StaticMode(VARIANT_BOOL* result) { return Return(result, settings.StaticMode); }
STDMETHODIMP CDiagrex::put_StaticMode(VARIANT_BOOL value) { return Put(settings.StaticMode, value); }

STDMETHODIMP CDiagrex::get_SelectAfterCreate(VARIANT_BOOL* result)
{
    return Return(result, settings.SelectAfterCreate);
}
STDMETHODIMP CDiagrex::put_SelectAfterCreate(VARIANT_BOOL value) { return Put(settings.SelectAfterCreate, value); }

STDMETHODIMP CDiagrex::get_SelectAfterPaste(VARIANT_BOOL* result) { return Return(result, settings.SelectAfterPaste); }
STDMETHODIMP CDiagrex::put_SelectAfterPaste(VARIANT_BOOL value)
{
    settings.SelectAfterPaste = value;
    return React(Then::Modify);
}

STDMETHODIMP CDiagrex::get_AllowMultiSel(VARIANT_BOOL* result) { return Return(result, settings.AllowMultiSel); }
STDMETHODIMP CDiagrex::put_AllowMultiSel(VARIANT_BOOL value) { return Put(settings.AllowMultiSel, value); }

STDMETHODIMP CDiagrex::get_MultiSelStyle(EMultiSelStyle* result) { return Return(result, settings.MultiSelStyle); }
STDMETHODIMP CDiagrex::put_MultiSelStyle(EMultiSelStyle value) { return Put(settings.MultiSelStyle, value); }

STDMETHODIMP CDiagrex::get_ModificationStart(EModificationStyle* result)
{
    return Return(result, settings.ModificationStart);
}
STDMETHODIMP CDiagrex::put_ModificationStart(EModificationStyle value)
{
    highlights.hovered = {};
    return Put(settings.ModificationStart, value);
}

STDMETHODIMP CDiagrex::get_RestrObjsToDoc(ERestrictToDoc* result) { return Return(result, settings.RestrObjsToDoc); }
STDMETHODIMP CDiagrex::put_RestrObjsToDoc(ERestrictToDoc value) { return Put(settings.RestrObjsToDoc, value); }

STDMETHODIMP CDiagrex::get_AutoSizeDoc(VARIANT_BOOL* result) { return Return(result, settings.AutoSizeDoc); }
STDMETHODIMP CDiagrex::put_AutoSizeDoc(VARIANT_BOOL value) { return Put(settings.AutoSizeDoc, value, Then::Nothing); }

STDMETHODIMP CDiagrex::get_SnapStyle(ESnapStyle* result) { return Return(result, settings.SnapStyle); }
STDMETHODIMP CDiagrex::put_SnapStyle(ESnapStyle value) { return Put(settings.SnapStyle, value); }

STDMETHODIMP CDiagrex::get_SnapDistance(long* result) { return Return(result, settings.SnapDistance); }
STDMETHODIMP CDiagrex::put_SnapDistance(long value) { return Put(settings.SnapDistance, value); }

STDMETHODIMP CDiagrex::get_SnapToAnchor(ESnapToAnchor* result) { return Return(result, settings.SnapToAnchor); }
STDMETHODIMP CDiagrex::put_SnapToAnchor(ESnapToAnchor value)
{
    return Put(settings.SnapToAnchor, value, Then::Nothing);
}

STDMETHODIMP CDiagrex::get_HitTestPriority(EHitTestPriority* result)
{
    return Return(result, settings.HitTestPriority);
}
STDMETHODIMP CDiagrex::put_HitTestPriority(EHitTestPriority value)
{
    return Put(settings.HitTestPriority, value, Then::Nothing);
}

STDMETHODIMP CDiagrex::get_MergeThreshold(float* result) { return Return(result, settings.MergeThreshold); }
STDMETHODIMP CDiagrex::put_MergeThreshold(float value) { return Put(settings.MergeThreshold, value); }

STDMETHODIMP CDiagrex::get_MiddleButtonAction(EMouseButtonAction* result)
{
    return Return(result, settings.MiddleButtonAction);
}
STDMETHODIMP CDiagrex::put_MiddleButtonAction(EMouseButtonAction value)
{
    return Put(settings.MiddleButtonAction, value, Then::Nothing);
}

STDMETHODIMP CDiagrex::get_FireMouseMove(VARIANT_BOOL* result) { return Return(result, settings.FireMouseMove); }
STDMETHODIMP CDiagrex::put_FireMouseMove(VARIANT_BOOL value) { return Put(settings.FireMouseMove, value); }

STDMETHODIMP CDiagrex::get_KbdActive(VARIANT_BOOL* result) { return Return(result, settings.KbdActive); }
STDMETHODIMP CDiagrex::put_KbdActive(VARIANT_BOOL value)
{
    settings.KbdActive = value;
    return React(Then::Modify);
}

STDMETHODIMP CDiagrex::get_KbdBehavior(EKbdBehavior* result) { return Return(result, settings.KbdBehavior); }
STDMETHODIMP CDiagrex::put_KbdBehavior(EKbdBehavior value) { return Put(settings.KbdBehavior, value); }

STDMETHODIMP CDiagrex::get_InplaceEditAllowed(VARIANT_BOOL* result)
{
    return Return(result, settings.InplaceEditAllowed);
}
STDMETHODIMP CDiagrex::put_InplaceEditAllowed(VARIANT_BOOL value) { return Put(settings.InplaceEditAllowed, value); }

STDMETHODIMP CDiagrex::get_InplaceEditAcceptOnEnter(VARIANT_BOOL* result)
{
    return Return(result, settings.InplaceEditAcceptOnEnter);
}
STDMETHODIMP CDiagrex::put_InplaceEditAcceptOnEnter(VARIANT_BOOL value)
{
    return Put(settings.InplaceEditAcceptOnEnter, value);
}

STDMETHODIMP CDiagrex::get_InplaceEditCancelOnEsc(VARIANT_BOOL* result)
{
    return Return(result, settings.InplaceEditCancelOnEsc);
}
STDMETHODIMP CDiagrex::put_InplaceEditCancelOnEsc(VARIANT_BOOL value)
{
    return Put(settings.InplaceEditCancelOnEsc, value);
}

STDMETHODIMP CDiagrex::get_ArrowEndsMovable(VARIANT_BOOL* result) { return Return(result, settings.ArrowEndsMovable); }
STDMETHODIMP CDiagrex::put_ArrowEndsMovable(VARIANT_BOOL value) { return Put(settings.ArrowEndsMovable, value); }

STDMETHODIMP CDiagrex::get_ArrowsSplittable(VARIANT_BOOL* result) { return Return(result, settings.ArrowsSplittable); }
STDMETHODIMP CDiagrex::put_ArrowsSplittable(VARIANT_BOOL value) { return Put(settings.ArrowsSplittable, value); }

STDMETHODIMP CDiagrex::get_AllowRefLinks(VARIANT_BOOL* result) { return Return(result, settings.AllowRefLinks); }
STDMETHODIMP CDiagrex::put_AllowRefLinks(VARIANT_BOOL value) { return Put(settings.AllowRefLinks, value); }

STDMETHODIMP CDiagrex::get_AllowLinksRepeat(VARIANT_BOOL* result) { return Return(result, settings.AllowLinksRepeat); }
STDMETHODIMP CDiagrex::put_AllowLinksRepeat(VARIANT_BOOL value) { return Put(settings.AllowLinksRepeat, value); }

STDMETHODIMP CDiagrex::get_AllowUnconnectedArrows(VARIANT_BOOL* result)
{
    return Return(result, settings.AllowUnconnectedArrows);
}
STDMETHODIMP CDiagrex::put_AllowUnconnectedArrows(VARIANT_BOOL value)
{
    return Put(settings.AllowUnconnectedArrows, value);
}

STDMETHODIMP CDiagrex::get_AllowUnanchoredArrows(VARIANT_BOOL* result)
{
    return Return(result, settings.AllowUnanchoredArrows);
}
STDMETHODIMP CDiagrex::put_AllowUnanchoredArrows(VARIANT_BOOL value)
{
    return Put(settings.AllowUnanchoredArrows, value);
}

STDMETHODIMP CDiagrex::get_TableLinkStyle(ETableLinkStyle* result) { return Return(result, settings.TableLinkStyle); }
STDMETHODIMP CDiagrex::put_TableLinkStyle(ETableLinkStyle value) { return Put(settings.TableLinkStyle, value); }

STDMETHODIMP CDiagrex::get_ExpandOnIncoming(VARIANT_BOOL* result) { return Return(result, settings.ExpandOnIncoming); }
STDMETHODIMP CDiagrex::put_ExpandOnIncoming(VARIANT_BOOL value) { return Put(settings.ExpandOnIncoming, value); }

STDMETHODIMP CDiagrex::get_RecursiveExpand(VARIANT_BOOL* result) { return Return(result, settings.RecursiveExpand); }
STDMETHODIMP CDiagrex::put_RecursiveExpand(VARIANT_BOOL value) { return Put(settings.RecursiveExpand, value); }

STDMETHODIMP CDiagrex::get_LayoutGap(long* result) { return Return(result, settings.LayoutGap); }
STDMETHODIMP CDiagrex::put_LayoutGap(long value) { return Put(settings.LayoutGap, value); }

STDMETHODIMP CDiagrex::get_DragDropMode(EDragDropMode* result) { return Return(result, settings.DragDropMode); }
STDMETHODIMP CDiagrex::put_DragDropMode(EDragDropMode value)
{
    settings.DragDropMode = value;
    return React(Then::Modify);
}

STDMETHODIMP CDiagrex::get_ExtrnDragDrop(VARIANT_BOOL* result) { return Return(result, settings.ExtrnDragDrop); }
STDMETHODIMP CDiagrex::put_ExtrnDragDrop(VARIANT_BOOL value) { return Put(settings.ExtrnDragDrop, value); }

STDMETHODIMP CDiagrex::get_FeedbackOnDragOver(VARIANT_BOOL* result)
{
    return Return(result, settings.FeedbackOnDragOver);
}
STDMETHODIMP CDiagrex::put_FeedbackOnDragOver(VARIANT_BOOL value)
{
    if (settings.FeedbackOnDragOver && !value)
        highlights.dropTarget = {};
    return Put(settings.FeedbackOnDragOver, value);
}

STDMETHODIMP CDiagrex::get_RouteArrows(VARIANT_BOOL* result) { return Return(result, settings.RouteArrows); }
STDMETHODIMP CDiagrex::put_RouteArrows(VARIANT_BOOL value) { return Put(settings.RouteArrows, value); }

STDMETHODIMP CDiagrex::get_AxControlId(BSTR* result) { return Return(result, settings.AxControlId); }
STDMETHODIMP CDiagrex::put_AxControlId(BSTR value)
{
    return View(value) == settings.AxControlId ? Answer(S_OK) : PutAndModify(settings.AxControlId, value);
}

STDMETHODIMP CDiagrex::get_HostedAxActivation(EControlActivation* result)
{
    return Return(result, settings.HostedAxActivation);
}
STDMETHODIMP CDiagrex::put_HostedAxActivation(EControlActivation value)
{
    return Put(settings.HostedAxActivation, value);
}

STDMETHODIMP CDiagrex::get_ControlPadding(BYTE* result) { return Return(result, settings.ControlPadding); }
STDMETHODIMP CDiagrex::put_ControlPadding(BYTE value)
{
    if (std::exchange(settings.ControlPadding, value) == value)
        return Answer(S_OK);
    return Command([&] {
        RepositionHostedControls();
        SetModified();
    });
}

STDMETHODIMP CDiagrex::get_RerouteArrows(ERerouteArrow* result)
{
    return Answer(router.options->get_TriggerRerouting(result));
}
STDMETHODIMP CDiagrex::put_RerouteArrows(ERerouteArrow value)
{
    return Answer(router.options->put_TriggerRerouting(value));
}

STDMETHODIMP CDiagrex::get_RoutingGridSize(long* result) { return Return(result, router.options->GridSize); }
STDMETHODIMP CDiagrex::put_RoutingGridSize(long value)
{
    return Answer(router.options->put_GridSize(std::clamp(value, kMinRoutingGridSize, kMaxRoutingGridSize)));
}

// These three have no effect. They stay because hosts and stored property bags name them.
STDMETHODIMP CDiagrex::get_LayoutStyle(ELayoutStyle* result) { return Return(result, lsVerticalCentered); }
STDMETHODIMP CDiagrex::put_LayoutStyle(ELayoutStyle) { return Answer(S_OK); }

STDMETHODIMP CDiagrex::get_HighSpeedRouting(VARIANT_BOOL* result) { return Return(result, false); }
STDMETHODIMP CDiagrex::put_HighSpeedRouting(VARIANT_BOOL) { return Answer(S_FALSE); }

STDMETHODIMP CDiagrex::get_MinimizeRouteSegments(VARIANT_BOOL* result) { return Return(result, false); }
STDMETHODIMP CDiagrex::put_MinimizeRouteSegments(VARIANT_BOOL) { return Answer(S_FALSE); }
