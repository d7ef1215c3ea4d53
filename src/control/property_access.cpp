// What the setters of plain settings share, and the indexed properties.
#include "automation/values.h"
#include "control/diagrex.h"
#include "links/arrowhead.h"

namespace
{
// The index is unsigned, so a negative one is too large.
template <class Array, class Result>
HRESULT GetIndexed(CDiagrex& control, const Array& values, unsigned index, Result* result)
{
    return control.Command([&] { return index < values.size() ? Return(result, values[index]) : E_INVALIDARG; });
}

template <class Array>
HRESULT PutIndexed(CDiagrex& control, Array& values, unsigned index, typename Array::value_type value)
{
    return control.Command([&] {
        if (index >= values.size())
            return E_INVALIDARG;
        values[index] = value;
        return S_OK;
    });
}
}  // namespace

HRESULT CDiagrex::React(Then then)
{
    return Command([&] { Follow(then); });
}

void CDiagrex::Follow(Then then)
{
    switch (then)
    {
    case Then::Nothing: break;
    case Then::Modify: SetModified(); break;
    case Then::Repaint: InvalidateAll(); break;
    case Then::RepaintAndModify:
        InvalidateAll();
        SetModified();
        break;
    case Then::ModifyAndRepaint:
        SetModified();
        InvalidateAll();
        break;
    case Then::RedoCrossings:
        crossings.InvalidateAll();
        InvalidateAll();
        break;
    }
}

HRESULT CDiagrex::PutAndModify(std::wstring& setting, BSTR value)
{
    return Command([&] {
        setting = TextOf(value);
        SetModified();
    });
}

HRESULT CDiagrex::PutPositive(short& setting, short value) { return PutIf(value >= 1, setting, value); }

HRESULT CDiagrex::PutArrowHead(EArrowHead& setting, EArrowHead value)
{
    return PutIf(IsArrowHead(value), setting, value);
}

STDMETHODIMP CDiagrex::get_RenderFlags(ERenderFlag whichFlag, VARIANT_BOOL* result)
{
    return GetIndexed(*this, settings.RenderFlags, whichFlag, result);
}
// The flags change how the diagram looks, but not the document.
STDMETHODIMP CDiagrex::put_RenderFlags(ERenderFlag whichFlag, VARIANT_BOOL value)
{
    const auto index = static_cast<unsigned>(whichFlag);
    return Command([&] {
        return index < settings.RenderFlags.size() ? Put(settings.RenderFlags[index], value, Then::Repaint)
                                                   : E_INVALIDARG;
    });
}

STDMETHODIMP CDiagrex::get_Measures(EMeasure whichMeasure, long* result)
{
    return GetIndexed(*this, settings.Measures, whichMeasure, result);
}
STDMETHODIMP CDiagrex::put_Measures(EMeasure whichMeasure, long value)
{
    return PutIndexed(*this, settings.Measures, whichMeasure, value);
}

STDMETHODIMP CDiagrex::get_ClipboardFlags(EClipboardFlag whichFlag, VARIANT_BOOL* result)
{
    return GetIndexed(*this, settings.ClipboardFlags, whichFlag, result);
}
STDMETHODIMP CDiagrex::put_ClipboardFlags(EClipboardFlag whichFlag, VARIANT_BOOL value)
{
    return PutIndexed(*this, settings.ClipboardFlags, whichFlag, value);
}

STDMETHODIMP CDiagrex::get_KeyboardFlags(EKeyboardFlag whichFlag, VARIANT_BOOL* result)
{
    return GetIndexed(*this, settings.KeyboardFlags, whichFlag, result);
}
STDMETHODIMP CDiagrex::put_KeyboardFlags(EKeyboardFlag whichFlag, VARIANT_BOOL value)
{
    return PutIndexed(*this, settings.KeyboardFlags, whichFlag, value);
}

STDMETHODIMP CDiagrex::get_EventFlags(EEventFlag whichFlag, VARIANT_BOOL* result)
{
    return GetIndexed(*this, settings.EventFlags, whichFlag, result);
}
STDMETHODIMP CDiagrex::put_EventFlags(EEventFlag whichFlag, VARIANT_BOOL value)
{
    return PutIndexed(*this, settings.EventFlags, whichFlag, value);
}
