// The properties that decide how the view looks.
#include "control/diagrex.h"

STDMETHODIMP CDiagrex::get_BackColor(OLE_COLOR* result) { return Return(result, settings.BackColor); }
STDMETHODIMP CDiagrex::put_BackColor(OLE_COLOR value) { return Put(settings.BackColor, value, Then::RepaintAndModify); }

STDMETHODIMP CDiagrex::get_PicturePos(EPicturePos* result) { return Return(result, settings.PicturePos); }
STDMETHODIMP CDiagrex::put_PicturePos(EPicturePos value)
{
    return Put(settings.PicturePos, value, Then::RepaintAndModify);
}

STDMETHODIMP CDiagrex::get_ShowGrid(VARIANT_BOOL* result) { return Return(result, settings.ShowGrid); }
STDMETHODIMP CDiagrex::put_ShowGrid(VARIANT_BOOL value)
{
    return Put(settings.ShowGrid, value, Then::RepaintAndModify);
}

STDMETHODIMP CDiagrex::get_GridColor(OLE_COLOR* result) { return Return(result, settings.GridColor); }
STDMETHODIMP CDiagrex::put_GridColor(OLE_COLOR value) { return Put(settings.GridColor, value, Then::RepaintAndModify); }

STDMETHODIMP CDiagrex::get_GridSize(short* result) { return Return(result, settings.GridSize); }
STDMETHODIMP CDiagrex::put_GridSize(short value)
{
    return Put(settings.GridSize, std::max(value, kMinGridSize), Then::RepaintAndModify);
}

STDMETHODIMP CDiagrex::get_GridStyle(EGridStyle* result) { return Return(result, settings.GridStyle); }
STDMETHODIMP CDiagrex::put_GridStyle(EGridStyle value)
{
    return Put(settings.GridStyle, value, settings.ShowGrid ? Then::ModifyAndRepaint : Then::Modify);
}

STDMETHODIMP CDiagrex::get_AlignToGrid(VARIANT_BOOL* result) { return Return(result, settings.AlignToGrid); }
STDMETHODIMP CDiagrex::put_AlignToGrid(VARIANT_BOOL value) { return Put(settings.AlignToGrid, value); }

STDMETHODIMP CDiagrex::get_ShowShadows(VARIANT_BOOL* result) { return Return(result, settings.ShowShadows); }
STDMETHODIMP CDiagrex::put_ShowShadows(VARIANT_BOOL value)
{
    return Put(settings.ShowShadows, value, Then::RepaintAndModify);
}

STDMETHODIMP CDiagrex::get_ShadowColor(OLE_COLOR* result) { return Return(result, settings.ShadowColor); }
STDMETHODIMP CDiagrex::put_ShadowColor(OLE_COLOR value)
{
    return Put(settings.ShadowColor, value, Then::RepaintAndModify);
}

STDMETHODIMP CDiagrex::get_ShadowColorAlpha(short* result) { return Return(result, settings.ShadowColorAlpha); }
STDMETHODIMP CDiagrex::put_ShadowColorAlpha(short value)
{
    return Put(settings.ShadowColorAlpha, ClampAlpha(value), Then::Nothing);
}

STDMETHODIMP CDiagrex::get_ShadowOffsetX(long* result) { return Return(result, settings.ShadowOffsetX); }
STDMETHODIMP CDiagrex::put_ShadowOffsetX(long value)
{
    return Put(settings.ShadowOffsetX, value, Then::RepaintAndModify);
}

STDMETHODIMP CDiagrex::get_ShadowOffsetY(long* result) { return Return(result, settings.ShadowOffsetY); }
STDMETHODIMP CDiagrex::put_ShadowOffsetY(long value)
{
    return Put(settings.ShadowOffsetY, value, Then::RepaintAndModify);
}

STDMETHODIMP CDiagrex::get_ShadowsStyle(EShadowsStyle* result) { return Return(result, settings.ShadowsStyle); }
STDMETHODIMP CDiagrex::put_ShadowsStyle(EShadowsStyle value)
{
    return Put(settings.ShadowsStyle, value, Then::ModifyAndRepaint);
}

STDMETHODIMP CDiagrex::get_SelHandleSize(float* result) { return Return(result, settings.SelHandleSize); }
STDMETHODIMP CDiagrex::put_SelHandleSize(float value)
{
    return value > 0 ? Put(settings.SelHandleSize, value, Then::RepaintAndModify) : Answer(S_OK);
}

STDMETHODIMP CDiagrex::get_ActiveMnpColor(OLE_COLOR* result) { return Return(result, settings.ActiveMnpColor); }
STDMETHODIMP CDiagrex::put_ActiveMnpColor(OLE_COLOR value)
{
    return Put(settings.ActiveMnpColor, value, Then::ModifyAndRepaint);
}

STDMETHODIMP CDiagrex::get_SelMnpColor(OLE_COLOR* result) { return Return(result, settings.SelMnpColor); }
STDMETHODIMP CDiagrex::put_SelMnpColor(OLE_COLOR value)
{
    return Put(settings.SelMnpColor, value, Then::ModifyAndRepaint);
}

STDMETHODIMP CDiagrex::get_DisabledMnpColor(OLE_COLOR* result) { return Return(result, settings.DisabledMnpColor); }
STDMETHODIMP CDiagrex::put_DisabledMnpColor(OLE_COLOR value)
{
    return Put(settings.DisabledMnpColor, value, Then::ModifyAndRepaint);
}

STDMETHODIMP CDiagrex::get_ShowDisabledHandles(VARIANT_BOOL* result)
{
    return Return(result, settings.ShowDisabledHandles);
}
STDMETHODIMP CDiagrex::put_ShowDisabledHandles(VARIANT_BOOL value) { return Put(settings.ShowDisabledHandles, value); }

STDMETHODIMP CDiagrex::get_SelectionOnTop(VARIANT_BOOL* result) { return Return(result, settings.SelectionOnTop); }
STDMETHODIMP CDiagrex::put_SelectionOnTop(VARIANT_BOOL value)
{
    return Put(settings.SelectionOnTop, value, Then::RepaintAndModify);
}

STDMETHODIMP CDiagrex::get_FeedbackColor(OLE_COLOR* result) { return Return(result, settings.FeedbackColor); }
STDMETHODIMP CDiagrex::put_FeedbackColor(OLE_COLOR value) { return Put(settings.FeedbackColor, value); }

STDMETHODIMP CDiagrex::get_FeedbackPenStyle(EPenStyle* result) { return Return(result, settings.FeedbackPenStyle); }
STDMETHODIMP CDiagrex::put_FeedbackPenStyle(EPenStyle value) { return Put(settings.FeedbackPenStyle, value); }

STDMETHODIMP CDiagrex::get_FeedbackPenWidth(long* result) { return Return(result, settings.FeedbackPenWidth); }
STDMETHODIMP CDiagrex::put_FeedbackPenWidth(long value) { return Put(settings.FeedbackPenWidth, value); }

STDMETHODIMP CDiagrex::get_ShowFocusFrame(VARIANT_BOOL* result) { return Return(result, settings.ShowFocusFrame); }
STDMETHODIMP CDiagrex::put_ShowFocusFrame(VARIANT_BOOL value) { return Put(settings.ShowFocusFrame, value); }

STDMETHODIMP CDiagrex::get_ShowAnchors(EShowAnchors* result) { return Return(result, settings.ShowAnchors); }
STDMETHODIMP CDiagrex::put_ShowAnchors(EShowAnchors value) { return Put(settings.ShowAnchors, value, Then::Repaint); }

STDMETHODIMP CDiagrex::get_ArrowCrossings(EArrowCrossings* result) { return Return(result, settings.ArrowCrossings); }
STDMETHODIMP CDiagrex::put_ArrowCrossings(EArrowCrossings value)
{
    return Put(settings.ArrowCrossings, value, Then::RedoCrossings);
}

STDMETHODIMP CDiagrex::get_CrossRadius(long* result) { return Return(result, settings.CrossRadius); }
STDMETHODIMP CDiagrex::put_CrossRadius(long value)
{
    return value < 1 ? Answer(S_FALSE) : Put(settings.CrossRadius, value, Then::RedoCrossings);
}

STDMETHODIMP CDiagrex::get_RoundedArrows(VARIANT_BOOL* result) { return Return(result, settings.RoundedArrows); }
STDMETHODIMP CDiagrex::put_RoundedArrows(VARIANT_BOOL value) { return Put(settings.RoundedArrows, value); }

STDMETHODIMP CDiagrex::get_RoundedArrowsRadius(float* result) { return Return(result, settings.RoundedArrowsRadius); }
STDMETHODIMP CDiagrex::put_RoundedArrowsRadius(float value) { return Put(settings.RoundedArrowsRadius, value); }

STDMETHODIMP CDiagrex::get_EnableStyledText(VARIANT_BOOL* result) { return Return(result, settings.EnableStyledText); }
STDMETHODIMP CDiagrex::put_EnableStyledText(VARIANT_BOOL value)
{
    return Put(settings.EnableStyledText, value, Then::Nothing);
}

STDMETHODIMP CDiagrex::get_DrawAxBoxShapes(VARIANT_BOOL* result) { return Return(result, settings.DrawAxBoxShapes); }
STDMETHODIMP CDiagrex::put_DrawAxBoxShapes(VARIANT_BOOL value) { return Put(settings.DrawAxBoxShapes, value); }

// Unlike the two properties, this does not mark the document modified.
STDMETHODIMP CDiagrex::SetShadowOffset(long shadowX, long shadowY)
{
    settings.ShadowOffsetX = shadowX;
    settings.ShadowOffsetY = shadowY;
    return React(Then::Repaint);
}
