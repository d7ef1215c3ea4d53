/*
 * Tests the control's properties, mostly by name through IDispatch and through the typed interface
 * where an index, an object or an exact result matters. A table gives each row's default and
 * expected side effects, and small helpers read and write the rows as doubles. The fixture reduces
 * side effects to two bits, a dirty document and a pending repaint, and clears both as it reads
 * them, so a check covers what happened since the check before. The same table then drives a round
 * trip through a property bag that keeps text.
 */
#include "support/diagram.h"

#include <map>

namespace
{
// Bits that a row combines. kStores is zero: neither the dirty flag nor the window may react.
// kEvenUnchanged only alters what is expected when the present value is written again, and
// TakeEffects does not return it.
constexpr int kStores = 0, kModifies = 1, kRepaints = 2, kEvenUnchanged = 4;

struct Property
{
    const wchar_t* name;
    // A double holds colours, enumerators, sizes and booleans exactly. VARIANT_TRUE is -1 here,
    // which is also what a boolean property gives when it is converted to a double.
    double initial;
    int effects;
    // ShapeOrientation, for example, goes from 0 to 270, because it refuses an angle such as 45.
    std::optional<double> other = {};  // for those that do not take just any
};

// The order of the rows matters, since the first test changes them one after another on the same
// control. ShowGrid has to come before GridStyle, whose change repaints only once the grid shows,
// and MeasureUnit comes before RoutingGridSize, whose value depends on it.
const Property kProperties[] = {
    {L"BackColor", 0xFFFFFF, kModifies | kRepaints},
    {L"PicturePos", picCenter, kModifies | kRepaints},
    {L"ShowGrid", VARIANT_FALSE, kModifies | kRepaints},
    {L"GridColor", 0x968C8C, kModifies | kRepaints},
    {L"GridSize", 16, kModifies | kRepaints},
    {L"GridStyle", gsPoints, kModifies},
    {L"AlignToGrid", VARIANT_TRUE, kModifies},
    {L"ShowShadows", VARIANT_TRUE, kModifies | kRepaints},
    {L"ShadowColor", 0xAAAAAA, kModifies | kRepaints},
    {L"ShadowColorAlpha", 150, kStores},
    {L"ShadowOffsetX", 3, kModifies | kRepaints},
    {L"ShadowOffsetY", 3, kModifies | kRepaints},
    {L"ShadowsStyle", shdOneLevel, kModifies | kRepaints},
    {L"SelHandleSize", 9.0, kModifies | kRepaints},
    {L"ActiveMnpColor", 0xFFFFFF, kModifies | kRepaints},
    {L"SelMnpColor", 0xAAAAAA, kModifies | kRepaints},
    {L"DisabledMnpColor", 0x0000C8, kModifies | kRepaints},
    {L"ShowDisabledHandles", VARIANT_TRUE, kModifies},
    {L"SelectionOnTop", VARIANT_TRUE, kModifies | kRepaints},
    {L"FeedbackColor", 0x0064C8, kModifies},
    {L"FeedbackPenStyle", psSolid, kModifies},
    {L"FeedbackPenWidth", 3, kModifies},
    {L"ShowFocusFrame", VARIANT_FALSE, kModifies},
    {L"ShowAnchors", saAuto, kRepaints},
    {L"ArrowCrossings", acStraight, kRepaints},
    {L"CrossRadius", 8, kRepaints},
    {L"RoundedArrows", VARIANT_FALSE, kModifies},
    {L"RoundedArrowsRadius", 40.0, kModifies},
    {L"EnableStyledText", VARIANT_FALSE, kStores},
    {L"DrawAxBoxShapes", VARIANT_FALSE, kModifies},
    {L"MeasureUnit", uPixel, kModifies | kRepaints, uPoint},
    {L"ZoomFactor", 100, kModifies | kRepaints},
    {L"ScrollX", 0, kModifies | kRepaints},
    {L"ScrollY", 0, kModifies | kRepaints},
    {L"ScrollRate", 1, kModifies},
    {L"ScrollZoneSize", 0, kModifies},
    {L"AutoScroll", VARIANT_TRUE, kModifies},
    {L"DisableNoScroll", VARIANT_TRUE, kStores},
    {L"ShowToolTips", VARIANT_FALSE, kModifies},
    {L"ToolTipStyle", 0, kModifies},
    {L"ToolTipAutoPop", -1, kModifies},
    {L"BoxStyle", bsRect, kModifies},
    {L"BoxFillColor", 0xF0CCCC, kModifies},
    {L"BoxFillColorAlpha", 255, kStores},
    {L"BoxFillStyle", fsSolid, kModifies},
    {L"BoxFillColor2", 0xF0CCCC, kModifies},
    {L"BoxFrameColor", 0x000000, kModifies},
    {L"BoxCustomDraw", cdNone, kModifies},
    {L"BoxSelStyle", sstSquareHandles, kModifies},
    {L"BoxIncmAnchor", aaNoAnchor, kModifies},
    {L"BoxOutgAnchor", aaNoAnchor, kModifies},
    {L"BoxPicturePos", picStretch, kModifies},
    {L"BoxWindowFrame", cbNone, kModifies},
    {L"BoxesExpandable", VARIANT_FALSE, kModifies},
    {L"ExpandBtnPos", ebpOuterRight, kModifies | kRepaints},
    {L"TextStyle", tsCenter, kModifies},
    {L"IconTextWidth", 100, kStores},
    {L"IconTextHeight", 50, kStores},
    {L"ShapeOrientation", 0, kStores, 270},
    {L"TextColor", 0x000000, kModifies},
    {L"PenStyle", psSolid, kModifies},
    {L"PenWidth", 1, kModifies},
    {L"TableFillColor", 0xA0A0B4, kModifies},
    {L"TableFillColorAlpha", 255, kStores},
    {L"TableFrameColor", 0x000000, kModifies},
    {L"TableRowsCount", 4, kModifies},
    {L"TableColumnsCount", 2, kModifies},
    {L"TableColWidth", 50, kModifies},
    {L"TableRowHeight", 22, kModifies},
    {L"TableCaptionHeight", 22, kModifies},
    {L"TableCellBorders", cbSystem3D, kModifies},
    {L"TableSelStyle", sstDashFrame, kModifies},
    {L"TableStyle", tsRect, kModifies},
    {L"TablesScrollable", VARIANT_FALSE, kModifies},
    {L"ArrowStyle", asPolyline, kModifies, asBezier},
    {L"ArrowSegments", 1, kModifies},
    {L"ArrowColor", 0x000000, kModifies},
    {L"ArrowFillColor", 0xFFFFFF, kModifies},
    {L"ArrowFillColorAlpha", 255, kStores},
    {L"ArrowHead", ahArrow, kModifies},
    {L"ArrowHeadSize", 15, kModifies},
    {L"ArrowBase", ahNone, kModifies},
    {L"ArrowBaseSize", 15, kModifies},
    {L"IntermArrowHead", ahNone, kModifies},
    {L"IntermHeadSize", 10, kModifies},
    {L"ArrowTextStyle", atsCenter, kModifies},
    {L"ArrowSelStyle", sstSquareHandles, kModifies},
    {L"PrpArrowStartOrnt", soAuto, kModifies},
    {L"DynamicArrows", VARIANT_FALSE, kModifies},
    {L"ArrowsSnapToNodeBorders", VARIANT_FALSE, kModifies},
    {L"StaticMode", VARIANT_FALSE, kModifies},
    {L"SelectAfterCreate", VARIANT_TRUE, kModifies},
    {L"SelectAfterPaste", VARIANT_TRUE, kModifies | kEvenUnchanged},
    {L"AllowMultiSel", VARIANT_TRUE, kModifies},
    {L"MultiSelStyle", msSelHandles, kModifies},
    {L"ModificationStart", mdSelectedOnly, kModifies},
    {L"RestrObjsToDoc", rdIntersection, kModifies},
    {L"AutoSizeDoc", VARIANT_FALSE, kStores},
    {L"SnapStyle", snpNone, kModifies},
    {L"SnapDistance", 20, kModifies},
    {L"SnapToAnchor", saOnCreate, kStores},
    {L"HitTestPriority", htpNodesBeforeArrows, kStores},
    {L"MergeThreshold", 0.0, kModifies},
    {L"MiddleButtonAction", mbaNone, kStores},
    {L"FireMouseMove", VARIANT_FALSE, kModifies},
    {L"KbdActive", VARIANT_TRUE, kModifies | kEvenUnchanged},
    {L"KbdBehavior", kbScrollView, kModifies},
    {L"InplaceEditAllowed", VARIANT_FALSE, kModifies},
    {L"InplaceEditAcceptOnEnter", VARIANT_FALSE, kModifies},
    {L"InplaceEditCancelOnEsc", VARIANT_TRUE, kModifies},
    {L"ArrowEndsMovable", VARIANT_TRUE, kModifies},
    {L"ArrowsSplittable", VARIANT_FALSE, kModifies},
    {L"AllowRefLinks", VARIANT_TRUE, kModifies},
    {L"AllowLinksRepeat", VARIANT_TRUE, kModifies},
    {L"AllowUnconnectedArrows", VARIANT_FALSE, kModifies},
    {L"AllowUnanchoredArrows", VARIANT_TRUE, kModifies},
    {L"TableLinkStyle", tlsRows, kModifies},
    {L"ExpandOnIncoming", VARIANT_FALSE, kModifies},
    {L"RecursiveExpand", VARIANT_FALSE, kModifies},
    {L"LayoutGap", 14, kModifies},
    {L"DragDropMode", drAutoAccept, kModifies | kEvenUnchanged},
    {L"ExtrnDragDrop", VARIANT_FALSE, kModifies},
    {L"FeedbackOnDragOver", VARIANT_FALSE, kModifies},
    {L"UndoDepth", 0, kStores},
    {L"RouteArrows", VARIANT_FALSE, kModifies},
    {L"RerouteArrows", raWhenModified, kStores},
    {L"RoutingGridSize", 16, kStores},
    {L"HostedAxActivation", caAlwaysActive, kModifies},
    {L"ControlPadding", 4, kModifies},
    {L"NowLoading", VARIANT_FALSE, kStores},
};

// GetIDsOfNames takes an array of names, so the address of the one pointer serves as an array of
// length 1. A name that the control does not know throws, so a misspelt row cannot pass unnoticed.
DISPID IdOf(IDispatch& object, const wchar_t* name)
{
    DISPID id;
    ThrowIfFailed(object.GetIDsOfNames(IID_NULL, const_cast<LPOLESTR*>(&name), 1, 0, &id));
    return id;
}

// Reads through Invoke with no arguments, and throws when the getter fails, so callers get a value
// or no result at all.
Variant ValueOf(IDispatch& object, const wchar_t* name)
{
    DISPPARAMS none{};
    Variant value;
    ThrowIfFailed(
        object.Invoke(IdOf(object, name), IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr));
    return value;
}

// Brings each type of property to VT_R8, so that one comparison serves them all.
double NumberOf(IDispatch& object, const wchar_t* name)
{
    return ChangeType(ValueOf(object, name), VT_R8).value().dblVal;
}

// The result of the setter itself.
HRESULT Set(IDispatch& object, const wchar_t* name, double number)
{
    // The value goes in as a double whatever the property's own type is, which leaves the
    // conversion to the control's Invoke.
    Variant value(number);
    // Automation wants the new value of a property put as a named argument with this identifier,
    // hence one argument and one name.
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS arguments{&value, &put, 1, 1};
    EXCEPINFO error{};
    const HRESULT result =
        object.Invoke(IdOf(object, name), IID_NULL, 0, DISPATCH_PROPERTYPUT, &arguments, nullptr, &error, nullptr);
    // Invoke reports a failing setter as DISP_E_EXCEPTION and keeps the setter's own code in
    // scode. Without this step a refused value would not show up as E_INVALIDARG.
    return result == DISP_E_EXCEPTION ? error.scode : result;
}

// Gives a value that differs from the row's default, not from the present value. From 255 up it
// steps down, because 255 + 1 would be clamped for an alpha: 255 gives 254, 0xFFFFFF gives
// 0xFFFFFE, and 16 gives 17.
double OtherValue(IDispatch& object, const Property& property)
{
    // The table holds only numbers, so the type has to come from the control. Adding 1 to
    // VARIANT_FALSE would write 1, which a boolean reads back as -1, and the comparison would
    // fail.
    if (ValueOf(object, property.name).vt == VT_BOOL)
        return property.initial ? VARIANT_FALSE : VARIANT_TRUE;
    return property.other.value_or(property.initial >= 255 ? property.initial - 1 : property.initial + 1);
}

// Like a web page's, it keeps every plain value as text.
class TextBag : public ComObject<IPropertyBag>
{
public:
    // A name that was not stored gives E_INVALIDARG, so a bag with a few entries stands for a page
    // that leaves the other properties out.
    STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override
    {
        return values.contains(name) ? Return(value, values[name]) : E_INVALIDARG;
    }

    STDMETHODIMP Write(LPCOLESTR name, VARIANT* value) override
    {
        // An object such as the font stays an object. Everything else becomes a string, so loading
        // has to parse numbers and booleans from text.
        values[name] = value->vt == VT_DISPATCH ? Variant(*value) : ChangeType(*value, VT_BSTR).value();
        return writeResult;
    }

    std::map<std::wstring, Variant> values;
    // What each Write returns after storing its value. A test sets a failure here to make a save
    // fail.
    HRESULT writeResult = S_OK;
};

class Properties : public DiagramTest
{
protected:
    // What happened since the last call.
    int TakeEffects()
    {
        const bool modified = Get(diagram, &IDiagrex::get_Dirty);
        // Looks only at the window's pending update region, so nothing has to be painted. The last
        // argument keeps the call from erasing the background.
        const bool repainted = GetUpdateRect(InputWindow(), nullptr, FALSE);
        // Both resets come after both readings. Left out, an old mark or an old update region
        // would count for the next caller too.
        diagram->put_Dirty(VARIANT_FALSE);
        ValidateRect(InputWindow(), nullptr);
        return (modified ? kModifies : 0) | (repainted ? kRepaints : 0);
    }
};

TEST_F(Properties, StartWithTheirDefaultsAndMarkAndRepaintOnlyAsEachShould)
{
    // Only the dirty flag is checked, as a new window may still be waiting for its first painting.
    // The call also clears that repaint before the loop starts.
    EXPECT_FALSE(TakeEffects() & kModifies);
    // Not in the table, because this default depends on the user's system setting.
    EXPECT_EQ(NumberOf(*diagram, L"ToolTipDelay"), GetDoubleClickTime());

    // Each keeps its new value, so two names for one setting would show as a wrong default.
    for (const Property& property : kProperties)
    {
        SCOPED_TRACE(testing::PrintToString(property.name));
        const double before = NumberOf(*diagram, property.name);
        // Only the check of the default is skipped. MeasureUnit has already moved from uPixel to
        // uPoint when the loop gets here, but the row's setter and effects are still tested.
        // Comparing with a string view compares the text, where two plain pointers would compare
        // addresses.
        if (property.name != std::wstring_view(L"RoutingGridSize"))  // follows MeasureUnit
        {
            EXPECT_EQ(before, property.initial);
        }
        // Writing the present value must neither mark nor repaint. Rows with kEvenUnchanged are
        // the exception: SelectAfterPaste set from -1 to -1 still marks the document.
        EXPECT_EQ(Set(*diagram, property.name, before), S_OK);
        EXPECT_EQ(TakeEffects(), property.effects & kEvenUnchanged ? kModifies : kStores);

        const double other = OtherValue(*diagram, property);
        EXPECT_EQ(Set(*diagram, property.name, other), S_OK);
        EXPECT_EQ(NumberOf(*diagram, property.name), other);
        // The mask removes the bit that TakeEffects does not report: kModifies | kEvenUnchanged is
        // 5, and the expected result is 1.
        int expected = property.effects & ~kEvenUnchanged;
        if (property.name == std::wstring_view(L"GridStyle"))  // the grid is on by now
            expected |= kRepaints;
        EXPECT_EQ(TakeEffects(), expected);
    }
}

TEST_F(Properties, ClampOrRefuseValuesOutsideTheirRange)
{
    // The rows run in order on one control. With S_OK the value is replaced by one the control
    // allows, and with E_INVALIDARG the old one stays. 65540 is 65536 + 4, so cutting it to 16
    // bits would store 4 instead of the upper limit 256.
    const struct
    {
        const wchar_t* name;
        double given;
        HRESULT result;
        double stored;
    } cases[] = {
        {L"BoxFillColorAlpha", 300, S_OK, 255},
        {L"ArrowFillColorAlpha", -5, S_OK, 0},
        {L"TableFillColorAlpha", -1, S_OK, 0},
        {L"ShadowColorAlpha", 256, S_OK, 255},
        {L"RoutingGridSize", 65540, S_OK, 256},
        {L"RoutingGridSize", 2, S_OK, 4},
        {L"SelHandleSize", 0, S_OK, 9},
        {L"ShapeOrientation", 45, E_INVALIDARG, 0},
        {L"ArrowHeadSize", 0, E_INVALIDARG, 15},
        {L"ArrowBaseSize", -1, E_INVALIDARG, 15},
        {L"IntermHeadSize", 0, E_INVALIDARG, 10},
        {L"ScrollRate", 0, E_INVALIDARG, 1},
        {L"UndoDepth", -1, E_INVALIDARG, 0},
        {L"LayoutStyle", lsCustom, S_OK, lsVerticalCentered},
        {L"ArrowHead", 18, E_INVALIDARG, ahArrow},
        {L"ArrowBase", -3, E_INVALIDARG, ahNone},
        {L"IntermArrowHead", 100, E_INVALIDARG, ahNone},
    };
    // Drops the new window's pending repaint, which would otherwise be blamed on the first row.
    TakeEffects();
    for (const auto& [name, given, result, stored] : cases)
    {
        SCOPED_TRACE(testing::PrintToString(name));
        EXPECT_EQ(Set(*diagram, name, given), result);
        EXPECT_EQ(NumberOf(*diagram, name), stored);
        // No row may mark or repaint. Where a value does change, as when ShadowColorAlpha goes
        // from 150 to 255, the property is one that only stores.
        EXPECT_EQ(TakeEffects(), kStores);
    }

    // These two setters answer with 87, which is positive and so passes SUCCEEDED although nothing
    // changes. Only an exact comparison tells it from S_OK; the same goes for S_FALSE below.
    EXPECT_EQ(diagram->put_ZoomFactor(0), 87);
    EXPECT_EQ(diagram->put_ArrowSegments(0), 87);
    EXPECT_EQ(diagram->put_CrossRadius(0), S_FALSE);
    EXPECT_EQ(diagram->put_HighSpeedRouting(VARIANT_TRUE), S_FALSE);
    EXPECT_EQ(TakeEffects(), kStores);

    diagram->put_GridSize(2);
    EXPECT_EQ(Get(diagram, &IDiagrex::get_GridSize), 4);
}

TEST_F(Properties, KeepTwoSegmentsForPerpendicularArrows)
{
    // Choosing the style is enough to raise the count from its default of 1 to 2.
    diagram->put_ArrowStyle(asPerpendicular);
    EXPECT_EQ(Get(diagram, &IDiagrex::get_ArrowSegments), 2);
    // Going to 3 first shows that the 1 is raised to 2. From 2, a setter that ignored the 1 would
    // give the same result.
    diagram->put_ArrowSegments(3);
    diagram->put_ArrowSegments(1);
    EXPECT_EQ(Get(diagram, &IDiagrex::get_ArrowSegments), 2);
}

TEST_F(Properties, OfTextMarkEvenWhenUnchangedExceptTheControlId)
{
    TakeEffects();
    EXPECT_EQ(Get(diagram, &IDiagrex::get_TableCaption), L"Table");
    diagram->put_TableCaption(Bstr(L"Table"));
    EXPECT_EQ(TakeEffects(), kModifies);
    // A null BSTR counts as an empty string, so this clears the caption and does not bring the
    // default back.
    diagram->put_TableCaption(nullptr);
    EXPECT_EQ(Get(diagram, &IDiagrex::get_TableCaption), L"");

    diagram->put_AxControlId(Bstr(L"A.B"));
    EXPECT_EQ(TakeEffects(), kModifies);
    // Unlike the caption, the same identifier again must leave the document unmarked.
    diagram->put_AxControlId(Bstr(L"A.B"));
    EXPECT_EQ(TakeEffects(), kStores);
}

TEST_F(Properties, WithAnIndexHaveTenEntries)
{
    EXPECT_EQ(Get(diagram, &IDiagrex::get_Measures, meArrowHitTestZone), 15);
    EXPECT_EQ(Get(diagram, &IDiagrex::get_ClipboardFlags, fCopyAsBitmap), VARIANT_TRUE);
    EXPECT_EQ(Get(diagram, &IDiagrex::get_ClipboardFlags, fCopySubordinateGroups), VARIANT_FALSE);
    EXPECT_EQ(Get(diagram, &IDiagrex::get_KeyboardFlags, fHandleDelInTranslAcc), VARIANT_TRUE);
    EXPECT_EQ(Get(diagram, &IDiagrex::get_KeyboardFlags, fHandleKeyDownInTranslAcc), VARIANT_FALSE);

    // Index 9 is the last one, and 10 and -1 lie just outside either end. The flag is set with 1
    // but has to read back as VARIANT_TRUE, which is -1.
    EXPECT_EQ(diagram->put_EventFlags(EEventFlag(9), 1), S_OK);
    EXPECT_EQ(Get(diagram, &IDiagrex::get_EventFlags, EEventFlag(9)), VARIANT_TRUE);
    for (int index : {10, -1})
    {
        long measure;
        EXPECT_EQ(diagram->put_EventFlags(EEventFlag(index), VARIANT_TRUE), E_INVALIDARG);
        EXPECT_EQ(diagram->get_Measures(EMeasure(index), &measure), E_INVALIDARG);
    }
}

TEST_F(Properties, OfRenderingRepaintWithoutMarkingTheDocument)
{
    TakeEffects();
    EXPECT_EQ(Get(diagram, &IDiagrex::get_RenderFlags, fTransparentBoxDecorations), VARIANT_FALSE);
    // The first call changes the flag and repaints. The second writes the same value and must do
    // nothing, and neither may mark the document.
    EXPECT_EQ(diagram->put_RenderFlags(fTransparentBoxDecorations, VARIANT_TRUE), S_OK);
    EXPECT_EQ(TakeEffects(), kRepaints);
    EXPECT_EQ(diagram->put_RenderFlags(fTransparentBoxDecorations, VARIANT_TRUE), S_OK);
    EXPECT_EQ(TakeEffects(), kStores);
    EXPECT_EQ(Get(diagram, &IDiagrex::get_RenderFlags, fTransparentBoxDecorations), VARIANT_TRUE);

    EXPECT_EQ(diagram->put_RenderFlags(ERenderFlag(9), VARIANT_TRUE), S_OK);
    EXPECT_EQ(Get(diagram, &IDiagrex::get_RenderFlags, ERenderFlag(9)), VARIANT_TRUE);
    for (int index : {10, -1})
        EXPECT_EQ(diagram->put_RenderFlags(ERenderFlag(index), VARIANT_TRUE), E_INVALIDARG);
}

TEST_F(Properties, KeepATagByValue)
{
    long number = 7;
    VARIANT reference{};
    // The variant only points to the local number. The control has to copy the 7 when the tag is
    // set, because the variable becomes 8 before the tag is read.
    reference.vt = VT_I4 | VT_BYREF;
    reference.plVal = &number;
    diagram->put_VariantTag(reference);
    number = 8;

    VARIANT uninitialised;
    // Fills the variant with junk and then calls it an interface pointer. A getter that cleared
    // its output first would release a wild address, so it has to overwrite the variant without
    // looking at it.
    memset(&uninitialised, VT_BSTR, sizeof uninitialised);
    uninitialised.vt = VT_UNKNOWN;
    ASSERT_EQ(diagram->get_VariantTag(&uninitialised), S_OK);
    EXPECT_EQ(uninitialised.vt, VT_I4);
    EXPECT_EQ(uninitialised.lVal, 7);
}

TEST_F(Properties, ComeBackFromABagIntoACleanControl)
{
    // Moves the rows away from their defaults, since a value that was lost on the way would
    // otherwise look as if it had been restored.
    for (const Property& property : kProperties)
        Set(*diagram, property.name, OtherValue(*diagram, property));
    diagram->put_BoxText(Bstr(L"Step"));
    // The font is changed through the object that the control hands out, so the save has to pick
    // up a change made without put_Font.
    Query<IFont>(Get(diagram, &IDiagrex::get_Font))->put_Bold(TRUE);
    const auto bag = MakeCom<TextBag>();
    // The first TRUE asks the control to clear its dirty flag, which is checked next. The second
    // asks for every property, including those at their defaults.
    ASSERT_EQ(Query<IPersistPropertyBag>(diagram)->Save(bag.Get(), TRUE, TRUE), S_OK);
    EXPECT_FALSE(TakeEffects() & kModifies);
    // Pins the number of names that a full save writes, so a change to the set of saved properties
    // has to be counted here too.
    EXPECT_EQ(bag->values.size(), 2 + 141 - 2);  // the extent, and no pictures

    const auto loaded = CreateObject<IDiagrex>(CLSID_Diagrex);
    ASSERT_EQ(Query<IPersistPropertyBag>(loaded)->Load(bag.Get(), nullptr), S_OK);
    EXPECT_FALSE(Get(loaded, &IDiagrex::get_Dirty));
    EXPECT_EQ(Get(loaded, &IDiagrex::get_BoxText), L"Step");
    EXPECT_TRUE(Get(Query<IFont>(Get(loaded, &IDiagrex::get_Font)), &IFont::get_Bold));
    for (const Property& property : kProperties)
    {
        // NowLoading was switched on in the source but must not travel, so the loaded control
        // still shows the default.
        const bool persisted = property.name != std::wstring_view(L"NowLoading");
        EXPECT_EQ(NumberOf(*loaded, property.name), persisted ? NumberOf(*diagram, property.name) : property.initial)
            << property.name;
    }

    SIZEL saved, restored;
    Query<IOleObject>(diagram)->GetExtent(DVASPECT_CONTENT, &saved);
    Query<IOleObject>(loaded)->GetExtent(DVASPECT_CONTENT, &restored);
    EXPECT_EQ(Size(restored), Size(saved));
}

TEST_F(Properties, LoadPastBadValuesInABagAndStayDirtyWhenItFails)
{
    const auto bag = MakeCom<TextBag>();
    // "2" is raised to 4, "mauve" is no number and leaves the default, and "0" is a refused rate.
    // The good 9 has to arrive all the same, and the load as a whole succeeds.
    bag->values = {{L"GridSize", Variant(L"2")},
                   {L"BackColor", Variant(L"mauve")},
                   {L"ScrollRate", Variant(L"0")},
                   {L"ControlPadding", Variant(L"9")}};
    const auto persist = Query<IPersistPropertyBag>(diagram);
    EXPECT_EQ(persist->Load(bag.Get(), nullptr), S_OK);
    EXPECT_EQ(NumberOf(*diagram, L"GridSize"), 4);
    EXPECT_EQ(NumberOf(*diagram, L"BackColor"), 0xFFFFFF);
    EXPECT_EQ(NumberOf(*diagram, L"ControlPadding"), 9);

    // Marked first, because the failing save is also told to clear the flag and must not do so.
    diagram->put_Dirty(VARIANT_TRUE);
    bag->writeResult = STG_E_MEDIUMFULL;
    EXPECT_EQ(persist->Save(bag.Get(), TRUE, TRUE), STG_E_MEDIUMFULL);
    EXPECT_TRUE(Get(diagram, &IDiagrex::get_Dirty));
}
}  // namespace
