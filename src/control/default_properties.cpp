// The properties that new boxes, tables and arrows start with.
#include "automation/results.h"
#include "control/diagrex.h"

// Gives a host the defaults for new items, each property as a getter and a setter over one field
// of the shared settings. Getters hand the field to Return. Setters mostly go through Put, which
// stores the value, stops there if nothing changed and otherwise does what the Then argument asks,
// Then::Modify if none is given. Some setters first limit or refuse the value. Arrow style and
// segment count depend on each other, so the setter of either one looks at both.
STDMETHODIMP CDiagrex::get_BoxStyle(EBoxStyle* result) { return Return(result, settings.BoxStyle); }
STDMETHODIMP CDiagrex::put_BoxStyle(EBoxStyle value) { return Put(settings.BoxStyle, value); }

STDMETHODIMP CDiagrex::get_BoxFillColor(OLE_COLOR* result) { return Return(result, settings.BoxFillColor); }
STDMETHODIMP CDiagrex::put_BoxFillColor(OLE_COLOR value) { return Put(settings.BoxFillColor, value); }

STDMETHODIMP CDiagrex::get_BoxFillColorAlpha(short* result) { return Return(result, settings.BoxFillColorAlpha); }
// An alpha outside the range is not refused: ClampAlpha brings it into range first and the clamped
// number is stored, so the getter may return something other than what the host passed. Put
// compares after the clamping, so a value that clamps to the present setting counts as no change.
STDMETHODIMP CDiagrex::put_BoxFillColorAlpha(short value)
{
    // Then::Nothing leaves out the modified mark that the neighbouring colour setters ask for. Put
    // still notes that the items' extents may have changed, as it does for each changed setting.
    return Put(settings.BoxFillColorAlpha, ClampAlpha(value), Then::Nothing);
}

STDMETHODIMP CDiagrex::get_BoxFillStyle(EFillStyle* result) { return Return(result, settings.BoxFillStyle); }
STDMETHODIMP CDiagrex::put_BoxFillStyle(EFillStyle value) { return Put(settings.BoxFillStyle, value); }

STDMETHODIMP CDiagrex::get_BoxFillColor2(OLE_COLOR* result) { return Return(result, settings.BoxFillColor2); }
STDMETHODIMP CDiagrex::put_BoxFillColor2(OLE_COLOR value) { return Put(settings.BoxFillColor2, value); }

STDMETHODIMP CDiagrex::get_BoxFrameColor(OLE_COLOR* result) { return Return(result, settings.BoxFrameColor); }
STDMETHODIMP CDiagrex::put_BoxFrameColor(OLE_COLOR value) { return Put(settings.BoxFrameColor, value); }

STDMETHODIMP CDiagrex::get_BoxCustomDraw(ECustomDraw* result) { return Return(result, settings.BoxCustomDraw); }
STDMETHODIMP CDiagrex::put_BoxCustomDraw(ECustomDraw value) { return Put(settings.BoxCustomDraw, value); }

STDMETHODIMP CDiagrex::get_BoxSelStyle(ESelStyle* result) { return Return(result, settings.BoxSelStyle); }
STDMETHODIMP CDiagrex::put_BoxSelStyle(ESelStyle value) { return Put(settings.BoxSelStyle, value); }

STDMETHODIMP CDiagrex::get_BoxIncmAnchor(EArrowAnchor* result) { return Return(result, settings.BoxIncmAnchor); }
STDMETHODIMP CDiagrex::put_BoxIncmAnchor(EArrowAnchor value) { return Put(settings.BoxIncmAnchor, value); }

STDMETHODIMP CDiagrex::get_BoxOutgAnchor(EArrowAnchor* result) { return Return(result, settings.BoxOutgAnchor); }
STDMETHODIMP CDiagrex::put_BoxOutgAnchor(EArrowAnchor value) { return Put(settings.BoxOutgAnchor, value); }

STDMETHODIMP CDiagrex::get_BoxPicturePos(EPicturePos* result) { return Return(result, settings.BoxPicturePos); }
STDMETHODIMP CDiagrex::put_BoxPicturePos(EPicturePos value) { return Put(settings.BoxPicturePos, value); }

STDMETHODIMP CDiagrex::get_BoxText(BSTR* result) { return Return(result, settings.BoxText); }
// Texts take PutAndModify instead of Put, because the setting is a std::wstring and the value a
// BSTR. The two also differ for equal input: Put answers S_OK and does nothing more, while this
// one marks the document modified again.
STDMETHODIMP CDiagrex::put_BoxText(BSTR value) { return PutAndModify(settings.BoxText, value); }

STDMETHODIMP CDiagrex::get_BoxWindowFrame(ECellBorders* result) { return Return(result, settings.BoxWindowFrame); }
STDMETHODIMP CDiagrex::put_BoxWindowFrame(ECellBorders value) { return Put(settings.BoxWindowFrame, value); }

STDMETHODIMP CDiagrex::get_BoxesExpandable(VARIANT_BOOL* result) { return Return(result, settings.BoxesExpandable); }
STDMETHODIMP CDiagrex::put_BoxesExpandable(VARIANT_BOOL value) { return Put(settings.BoxesExpandable, value); }

STDMETHODIMP CDiagrex::get_ExpandBtnPos(EExpandBtnPos* result) { return Return(result, settings.ExpandBtnPos); }
STDMETHODIMP CDiagrex::put_ExpandBtnPos(EExpandBtnPos value)
{
    // Unlike the defaults around it, this one asks for a repaint besides the modified mark, so a
    // change of the button position is meant to show on the items that already exist and not just
    // on new boxes.
    return Put(settings.ExpandBtnPos, value, Then::ModifyAndRepaint);
}

STDMETHODIMP CDiagrex::get_TextStyle(ETextStyle* result) { return Return(result, settings.TextStyle); }
STDMETHODIMP CDiagrex::put_TextStyle(ETextStyle value) { return Put(settings.TextStyle, value); }

STDMETHODIMP CDiagrex::get_IconTextWidth(long* result) { return Return(result, settings.IconTextWidth); }
// The width and height for icon text are stored without a modified mark or a repaint. Code that
// relies on the dirty flag to notice changed settings will not notice these two.
STDMETHODIMP CDiagrex::put_IconTextWidth(long value) { return Put(settings.IconTextWidth, value, Then::Nothing); }

STDMETHODIMP CDiagrex::get_IconTextHeight(long* result) { return Return(result, settings.IconTextHeight); }
STDMETHODIMP CDiagrex::put_IconTextHeight(long value) { return Put(settings.IconTextHeight, value, Then::Nothing); }

STDMETHODIMP CDiagrex::get_ShapeOrientation(short* result) { return Return(result, settings.ShapeOrientation); }
STDMETHODIMP CDiagrex::put_ShapeOrientation(short value)
{
    // The value is tested before anything is stored: if IsShapeOrientation rejects it, PutIf
    // answers E_INVALIDARG and the former orientation stays. An accepted value is stored quietly,
    // without a modified mark.
    return PutIf(IsShapeOrientation(value), settings.ShapeOrientation, value, Then::Nothing);
}

STDMETHODIMP CDiagrex::get_TextColor(OLE_COLOR* result) { return Return(result, settings.TextColor); }
STDMETHODIMP CDiagrex::put_TextColor(OLE_COLOR value) { return Put(settings.TextColor, value); }

STDMETHODIMP CDiagrex::get_PenStyle(EPenStyle* result) { return Return(result, settings.PenStyle); }
STDMETHODIMP CDiagrex::put_PenStyle(EPenStyle value) { return Put(settings.PenStyle, value); }

STDMETHODIMP CDiagrex::get_PenWidth(long* result) { return Return(result, settings.PenWidth); }
STDMETHODIMP CDiagrex::put_PenWidth(long value) { return Put(settings.PenWidth, value); }

STDMETHODIMP CDiagrex::get_TableFillColor(OLE_COLOR* result) { return Return(result, settings.TableFillColor); }
STDMETHODIMP CDiagrex::put_TableFillColor(OLE_COLOR value) { return Put(settings.TableFillColor, value); }

STDMETHODIMP CDiagrex::get_TableFillColorAlpha(short* result) { return Return(result, settings.TableFillColorAlpha); }
STDMETHODIMP CDiagrex::put_TableFillColorAlpha(short value)
{
    // Handled like the box alpha: limited first, then compared and stored, with no modified mark.
    // Keep the three alpha setters of boxes, tables and arrows alike, since a host would expect
    // one rule for them.
    return Put(settings.TableFillColorAlpha, ClampAlpha(value), Then::Nothing);
}

STDMETHODIMP CDiagrex::get_TableFrameColor(OLE_COLOR* result) { return Return(result, settings.TableFrameColor); }
STDMETHODIMP CDiagrex::put_TableFrameColor(OLE_COLOR value) { return Put(settings.TableFrameColor, value); }

STDMETHODIMP CDiagrex::get_TableRowsCount(long* result) { return Return(result, settings.TableRowsCount); }
STDMETHODIMP CDiagrex::put_TableRowsCount(long value) { return Put(settings.TableRowsCount, value); }

STDMETHODIMP CDiagrex::get_TableColumnsCount(long* result) { return Return(result, settings.TableColumnsCount); }
STDMETHODIMP CDiagrex::put_TableColumnsCount(long value) { return Put(settings.TableColumnsCount, value); }

STDMETHODIMP CDiagrex::get_TableColWidth(long* result) { return Return(result, settings.TableColWidth); }
STDMETHODIMP CDiagrex::put_TableColWidth(long value) { return Put(settings.TableColWidth, value); }

STDMETHODIMP CDiagrex::get_TableRowHeight(long* result) { return Return(result, settings.TableRowHeight); }
STDMETHODIMP CDiagrex::put_TableRowHeight(long value) { return Put(settings.TableRowHeight, value); }

STDMETHODIMP CDiagrex::get_TableCaptionHeight(long* result) { return Return(result, settings.TableCaptionHeight); }
STDMETHODIMP CDiagrex::put_TableCaptionHeight(long value) { return Put(settings.TableCaptionHeight, value); }

STDMETHODIMP CDiagrex::get_TableCaption(BSTR* result) { return Return(result, settings.TableCaption); }
// The same path as BoxText and ArrowText, so setting an equal caption marks the document modified
// too.
STDMETHODIMP CDiagrex::put_TableCaption(BSTR value) { return PutAndModify(settings.TableCaption, value); }

STDMETHODIMP CDiagrex::get_TableCellBorders(ECellBorders* result) { return Return(result, settings.TableCellBorders); }
STDMETHODIMP CDiagrex::put_TableCellBorders(ECellBorders value) { return Put(settings.TableCellBorders, value); }

STDMETHODIMP CDiagrex::get_TableSelStyle(ESelStyle* result) { return Return(result, settings.TableSelStyle); }
STDMETHODIMP CDiagrex::put_TableSelStyle(ESelStyle value) { return Put(settings.TableSelStyle, value); }

STDMETHODIMP CDiagrex::get_TableStyle(ETableStyle* result) { return Return(result, settings.TableStyle); }
STDMETHODIMP CDiagrex::put_TableStyle(ETableStyle value) { return Put(settings.TableStyle, value); }

STDMETHODIMP CDiagrex::get_TablesScrollable(VARIANT_BOOL* result) { return Return(result, settings.TablesScrollable); }
STDMETHODIMP CDiagrex::put_TablesScrollable(VARIANT_BOOL value) { return Put(settings.TablesScrollable, value); }

STDMETHODIMP CDiagrex::get_ArrowStyle(EArrowStyle* result) { return Return(result, settings.ArrowStyle); }
// A perpendicular arrow needs at least two segments, and this setter keeps that rule from the side
// of the style. With style asPerpendicular and a count of 1 the count becomes 2; a count of 3
// stays 3. Going back to another style does not bring the 1 back.
STDMETHODIMP CDiagrex::put_ArrowStyle(EArrowStyle value)
{
    // The count is raised before the style is stored, so whatever Put sets off already finds a
    // pair that fits together. It is written straight into the settings; the modified mark for
    // both fields comes from the Put of the style below.
    if (value == asPerpendicular && settings.ArrowSegments == 1)
        settings.ArrowSegments = 2;
    return Put(settings.ArrowStyle, value);
}

STDMETHODIMP CDiagrex::get_ArrowSegments(short* result) { return Return(result, settings.ArrowSegments); }
// The other half of the rule in put_ArrowStyle: while the style is perpendicular, a request for 1
// is turned into 2 and still succeeds, so the host reads back 2. With any other style 1 is kept as
// it is.
STDMETHODIMP CDiagrex::put_ArrowSegments(short value)
{
    // Zero and negative counts are refused before Put runs, so settings and notifications stay
    // untouched. This setter answers kBadParameter through Answer, where PutIf would have answered
    // E_INVALIDARG.
    if (value < 1)
        return Answer(kBadParameter);
    // The conditional yields an int, because 2 is one; PutIf casts it back to the short of the
    // setting. With a perpendicular style and a stored 2, passing 1 compares 2 with 2 and so
    // changes nothing.
    return Put(settings.ArrowSegments, settings.ArrowStyle == asPerpendicular && value == 1 ? 2 : value);
}

STDMETHODIMP CDiagrex::get_ArrowColor(OLE_COLOR* result) { return Return(result, settings.ArrowColor); }
STDMETHODIMP CDiagrex::put_ArrowColor(OLE_COLOR value) { return Put(settings.ArrowColor, value); }

STDMETHODIMP CDiagrex::get_ArrowFillColor(OLE_COLOR* result) { return Return(result, settings.ArrowFillColor); }
STDMETHODIMP CDiagrex::put_ArrowFillColor(OLE_COLOR value) { return Put(settings.ArrowFillColor, value); }

STDMETHODIMP CDiagrex::get_ArrowFillColorAlpha(short* result) { return Return(result, settings.ArrowFillColorAlpha); }
STDMETHODIMP CDiagrex::put_ArrowFillColorAlpha(short value)
{
    return Put(settings.ArrowFillColorAlpha, ClampAlpha(value), Then::Nothing);
}

STDMETHODIMP CDiagrex::get_ArrowHead(EArrowHead* result) { return Return(result, settings.ArrowHead); }
// Head, base and intermediate head all go through PutArrowHead, so one test decides for the three
// of them which kinds a host may set.
STDMETHODIMP CDiagrex::put_ArrowHead(EArrowHead value) { return PutArrowHead(settings.ArrowHead, value); }

STDMETHODIMP CDiagrex::get_ArrowHeadSize(short* result)
{
    // A null pointer is caught here and answered with E_INVALIDARG, without calling Return. The
    // getters of the base size and the intermediate head size do the same; the others leave null
    // to Return, so a change there does not reach these three.
    return result ? Return(result, settings.ArrowHeadSize) : Answer(E_INVALIDARG);
}
// The three size setters share PutPositive rather than Put, which keeps their range check in one
// place.
STDMETHODIMP CDiagrex::put_ArrowHeadSize(short value) { return PutPositive(settings.ArrowHeadSize, value); }

STDMETHODIMP CDiagrex::get_ArrowBase(EArrowHead* result) { return Return(result, settings.ArrowBase); }
STDMETHODIMP CDiagrex::put_ArrowBase(EArrowHead value) { return PutArrowHead(settings.ArrowBase, value); }

STDMETHODIMP CDiagrex::get_ArrowBaseSize(short* result)
{
    return result ? Return(result, settings.ArrowBaseSize) : Answer(E_INVALIDARG);
}
STDMETHODIMP CDiagrex::put_ArrowBaseSize(short value) { return PutPositive(settings.ArrowBaseSize, value); }

STDMETHODIMP CDiagrex::get_IntermArrowHead(EArrowHead* result) { return Return(result, settings.IntermArrowHead); }
STDMETHODIMP CDiagrex::put_IntermArrowHead(EArrowHead value) { return PutArrowHead(settings.IntermArrowHead, value); }

STDMETHODIMP CDiagrex::get_IntermHeadSize(short* result)
{
    return result ? Return(result, settings.IntermHeadSize) : Answer(E_INVALIDARG);
}
STDMETHODIMP CDiagrex::put_IntermHeadSize(short value) { return PutPositive(settings.IntermHeadSize, value); }

STDMETHODIMP CDiagrex::get_ArrowText(BSTR* result) { return Return(result, settings.ArrowText); }
STDMETHODIMP CDiagrex::put_ArrowText(BSTR value) { return PutAndModify(settings.ArrowText, value); }

STDMETHODIMP CDiagrex::get_ArrowTextStyle(EArrowTextStyle* result) { return Return(result, settings.ArrowTextStyle); }
STDMETHODIMP CDiagrex::put_ArrowTextStyle(EArrowTextStyle value) { return Put(settings.ArrowTextStyle, value); }

STDMETHODIMP CDiagrex::get_ArrowSelStyle(ESelStyle* result) { return Return(result, settings.ArrowSelStyle); }
STDMETHODIMP CDiagrex::put_ArrowSelStyle(ESelStyle value) { return Put(settings.ArrowSelStyle, value); }

STDMETHODIMP CDiagrex::get_PrpArrowStartOrnt(EPrpStartOrientation* result)
{
    return Return(result, settings.PrpArrowStartOrnt);
}
STDMETHODIMP CDiagrex::put_PrpArrowStartOrnt(EPrpStartOrientation value)
{
    // The value is taken without a range check, as with most enumerations here: COM passes an
    // enumeration as a plain number, so a host can store one that has no name. Code that switches
    // on such a setting has to cope with that.
    return Put(settings.PrpArrowStartOrnt, value);
}

STDMETHODIMP CDiagrex::get_DynamicArrows(VARIANT_BOOL* result) { return Return(result, settings.DynamicArrows); }
STDMETHODIMP CDiagrex::put_DynamicArrows(VARIANT_BOOL value) { return Put(settings.DynamicArrows, value); }

STDMETHODIMP CDiagrex::get_ArrowsSnapToNodeBorders(VARIANT_BOOL* result)
{
    return Return(result, settings.ArrowsSnapToNodeBorders);
}
STDMETHODIMP CDiagrex::put_ArrowsSnapToNodeBorders(VARIANT_BOOL value)
{
    // Put casts the VARIANT_BOOL to the type of the setting before it compares, so what counts as
    // a change is the stored form and not the number that the host passed.
    return Put(settings.ArrowsSnapToNodeBorders, value);
}
