/*
 * Makes fonts and pictures through OLE, and converts points between document and client
 * coordinates one coordinate at a time. The four conversions share Convert, which calls the
 * control through the owner and so works only while that is alive.
 */
#include "automation/script_helper.h"

#include "automation/results.h"
#include "model/document.h"
#include "platform/bstr.h"

STDMETHODIMP ScriptHelper::CreateFont(BSTR name, CY size, VARIANT_BOOL bold, VARIANT_BOOL italic,
                                      VARIANT_BOOL underline, IFontDisp** font)
{
    if (!font)
        return E_POINTER;
    *font = nullptr;
    // The fields left out, strikethrough among them, are zero. The cast is needed because
    // lpstrName is not const, though OLE only reads the name.
    FONTDESC description{
        .cbSizeofstruct = sizeof description,
        .lpstrName = const_cast<wchar_t*>(View(name).data()),
        .cySize = size,
        .sWeight = static_cast<short>(bold ? FW_BOLD : FW_NORMAL),
        .sCharset = ANSI_CHARSET,
        .fItalic = italic != VARIANT_FALSE,
        .fUnderline = underline != VARIANT_FALSE,
    };
    return OleCreateFontIndirect(&description, IID_IFontDisp, reinterpret_cast<void**>(font));
}

STDMETHODIMP ScriptHelper::LoadImageFromUrl(BSTR url, IPictureDisp** picture)
{
    if (!picture)
        return E_POINTER;
    *picture = nullptr;
    if (!url)
        return E_INVALIDARG;
    return OleLoadPicturePath(url, nullptr, 0, 0, IID_IPictureDisp, reinterpret_cast<void**>(picture));
}

// Both coordinates go in and one comes out, chosen by the pointer to member.
HRESULT ScriptHelper::Convert(Conversion conversion, POINT point, long POINT::*coordinate, long* out) const
{
    if (!out)
        return E_POINTER;
    *out = 0;
    // The helper holds its owner weakly, so a script may keep it for longer than the control
    // lives. It then gets kDetached and 0.
    if (!owner)
        return kDetached;
    // Starts at zero, so that the host never receives an uninitialised value.
    POINT converted{};
    const auto control = Query<IDiagrex>(owner->document.HoldControl());
    (control.Get()->*conversion)(point.x, point.y, &converted.x, &converted.y);
    *out = converted.*coordinate;
    return S_OK;
}

STDMETHODIMP ScriptHelper::DocToClientX(long x, long y, long* out)
{
    return Convert(&IDiagrex::DocPtToClientPt, {x, y}, &POINT::x, out);
}

STDMETHODIMP ScriptHelper::DocToClientY(long x, long y, long* out)
{
    return Convert(&IDiagrex::DocPtToClientPt, {x, y}, &POINT::y, out);
}

STDMETHODIMP ScriptHelper::ClientToDocX(long x, long y, long* out)
{
    return Convert(&IDiagrex::ClientPtToDocPt, {x, y}, &POINT::x, out);
}

STDMETHODIMP ScriptHelper::ClientToDocY(long x, long y, long* out)
{
    return Convert(&IDiagrex::ClientPtToDocPt, {x, y}, &POINT::y, out);
}
