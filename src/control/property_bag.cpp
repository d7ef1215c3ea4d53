// The form in which designers and web pages keep the control's settings: by name, through the same setters that a host
// calls. The items are not part of it.
#include "control/diagrex.h"
#include "platform/late_binding.h"

namespace
{
// clang-format off
constexpr const wchar_t* kPersistedProperties[] = {
    L"Font", L"Picture", L"BoxFillColor", L"BoxFrameColor", L"ArrowColor", L"AlignToGrid", L"ShowGrid", L"GridColor",
    L"GridSize", L"BoxStyle", L"BackColor", L"ShowShadows", L"ShadowColor", L"TextStyle", L"PicturePos", L"TextColor",
    L"ArrowStyle", L"ArrowSegments", L"StaticMode", L"ScrollX", L"ScrollY", L"ZoomFactor", L"ShowToolTips",
    L"ToolTipStyle", L"AllowRefLinks", L"PenStyle", L"PenWidth", L"Behavior", L"ArrowHead", L"SelectAfterCreate",
    L"BoxCustomDraw", L"ShadowOffsetX", L"ShadowOffsetY", L"RestrObjsToDoc", L"DynamicArrows", L"AutoScroll",
    L"TableFillColor", L"TableFrameColor", L"TableRowsCount", L"TableColumnsCount", L"MultiSelStyle",
    L"ModificationStart", L"TableColWidth", L"TableRowHeight", L"TableCaptionHeight", L"TableCaption",
    L"PrpArrowStartOrnt", L"TableCellBorders", L"UndoDepth", L"SelectAfterPaste", L"DragDropMode", L"KbdActive",
    L"ActiveMnpColor", L"SelMnpColor", L"DisabledMnpColor", L"BoxSelStyle", L"TableSelStyle", L"ArrowHeadSize",
    L"ShowDisabledHandles", L"ExpandOnIncoming", L"BoxesExpandable", L"TablesScrollable", L"RecursiveExpand",
    L"ShadowsStyle", L"ArrowEndsMovable", L"BoxIncmAnchor", L"BoxOutgAnchor", L"ArrowBase", L"ArrowBaseSize",
    L"IntermArrowHead", L"IntermHeadSize", L"ExtrnDragDrop", L"SnapStyle", L"SnapDistance", L"BoxFillStyle",
    L"BoxFillColor2", L"ArrowFillColor", L"AutoSizeDoc", L"FeedbackColor", L"FeedbackPenStyle", L"FeedbackPenWidth",
    L"LayoutGap", L"LayoutStyle", L"FeedbackOnDragOver", L"InplaceEditAllowed", L"ShowFocusFrame", L"ExpandBtnPos",
    L"ArrowsSplittable", L"KbdBehavior", L"FireMouseMove", L"AxControlId", L"AllowMultiSel", L"AllowLinksRepeat",
    L"GridStyle", L"ShapeOrientation", L"ShowAnchors", L"SnapToAnchor", L"IconTextWidth", L"ArrowCrossings",
    L"CrossRadius", L"TableLinkStyle", L"RouteArrows", L"IconTextHeight", L"HighSpeedRouting", L"HostedAxActivation",
    L"EnableStyledText", L"AllowUnconnectedArrows", L"ScrollRate", L"BoxFillColorAlpha", L"ArrowFillColorAlpha",
    L"TableFillColorAlpha", L"ShadowColorAlpha", L"TableStyle", L"RerouteArrows", L"RoutingGridSize",
    L"MinimizeRouteSegments", L"ArrowText", L"BoxText", L"ArrowsSnapToNodeBorders", L"ArrowTextStyle",
    L"ScrollZoneSize", L"HitTestPriority", L"ArrowSelStyle", L"BoxWindowFrame", L"AllowUnanchoredArrows",
    L"MeasureUnit", L"SelHandleSize", L"SelectionOnTop", L"ToolTipDelay", L"BoxPicture", L"BoxPicturePos",
    L"MergeThreshold", L"ControlPadding", L"MiddleButtonAction", L"RoundedArrows", L"RoundedArrowsRadius",
    L"DisableNoScroll", L"ToolTipAutoPop", L"DrawAxBoxShapes", L"InplaceEditAcceptOnEnter", L"InplaceEditCancelOnEsc"};
// clang-format on

// Setting it resets RoutingGridSize, so it is loaded before the others.
constexpr std::wstring_view kLoadedFirst = L"MeasureUnit";

// The type is a wish that a bag need not grant. Nothing when the bag lacks the name.
std::optional<Variant> Read(IPropertyBag& bag, const wchar_t* name, VARTYPE type, IErrorLog* log)
{
    Variant value;
    value.vt = type;
    if (FAILED(bag.Read(name, &value, log)))
        return std::nullopt;
    return value.vt == type ? value : ChangeType(value, type).value_or(value);
}

// A value that the setter refuses is logged, and does not keep the others from loading.
void LoadProperty(IDispatch& object, IPropertyBag& bag, const wchar_t* name, IErrorLog* log)
{
    std::optional<Variant> value = Read(bag, name, GetProperty(object, name).vt, log);
    if (!value)
        return;
    EXCEPINFO error{.scode = PutProperty(object, name, *value)};
    if (FAILED(error.scode) && log)
        log->AddError(name, &error);
}

void LoadLength(IPropertyBag& bag, const wchar_t* name, LONG& length, IErrorLog* log)
{
    if (const std::optional<Variant> value = Read(bag, name, VT_UI4, log); value && value->vt == VT_UI4)
        length = value->ulVal;
}

void SaveLength(IPropertyBag& bag, const wchar_t* name, LONG length)
{
    Variant value(length);
    value.vt = VT_UI4;
    ThrowIfFailed(bag.Write(name, &value));
}
}  // namespace

STDMETHODIMP CDiagrex::Load(IPropertyBag* bag, IErrorLog* log)
{
    if (!bag)
        return Answer(E_POINTER);
    return Command([&] {
        IDiagrex& self = *this;
        LoadLength(*bag, L"_cx", extent.cx, log);
        LoadLength(*bag, L"_cy", extent.cy, log);
        LoadProperty(self, *bag, kLoadedFirst.data(), log);
        for (const wchar_t* name : kPersistedProperties)
            if (name != kLoadedFirst)
                LoadProperty(self, *bag, name, log);
        requiresSave = false;
    });
}

STDMETHODIMP CDiagrex::Save(IPropertyBag* bag, BOOL clearDirty, BOOL)
{
    if (!bag)
        return Answer(E_POINTER);
    return Command([&] {
        IDiagrex& self = *this;
        SaveLength(*bag, L"_cx", extent.cx);
        SaveLength(*bag, L"_cy", extent.cy);
        for (const wchar_t* name : kPersistedProperties)
            if (Variant value = GetProperty(self, name); value.vt != VT_DISPATCH || value.pdispVal)
                ThrowIfFailed(bag->Write(name, &value));
        if (clearDirty)
            requiresSave = false;
    });
}
