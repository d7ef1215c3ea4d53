// The stock properties Font and Picture, which the container may veto, and the picture of new boxes.
#include "automation/values.h"
#include "control/diagrex.h"
#include "control/font_watch.h"
#include "storage/font_description.h"
#include "storage/picture_record.h"

namespace
{
constexpr int kDefaultFontPoints = 10;

// A picture that cannot be copied is shared rather than lost.
ComPtr<IPicture> ClonePicture(IPictureDisp* picture)
{
    const ComPtr<IPicture> copy = LoadPictureFromBytes(PersistPicture(picture));
    return copy ? copy : Query<IPicture>(picture);
}
}  // namespace

// Only this font is watched for changes, not one that a host or a document supplies.
void CDiagrex::CreateDefaultFont()
{
    wchar_t face[] = L"Arial";
    FONTDESC description{.cbSizeofstruct = sizeof description, .lpstrName = face, .sWeight = FW_NORMAL};
    description.cySize.int64 = kDefaultFontPoints * 10000;
    if (SUCCEEDED(OleCreateFontIndirect(&description, IID_IFontDisp, &settings.Font)))
        fontWatch = std::make_unique<FontWatch>(*settings.Font, [this] { FireViewChange(); });
}

void CDiagrex::SetFont(ComPtr<IFontDisp> font)
{
    if (font == settings.Font)
        return;
    fontWatch.reset();
    settings.Font = std::move(font);
}

HRESULT CDiagrex::ReplaceFont(ComPtr<IFontDisp> font)
{
    if (!FireOnRequestEdit(DISPID_FONT))
        return S_FALSE;
    SetFont(std::move(font));
    FireOnChanged(DISPID_FONT);
    SetModified();
    FireViewChange();
    return S_OK;
}

STDMETHODIMP CDiagrex::get_Font(IFontDisp** result) { return Return(result, settings.Font); }
STDMETHODIMP CDiagrex::put_Font(IFontDisp* value)
{
    return Command([&] { return ReplaceFont(CloneFont(value)); });
}
STDMETHODIMP CDiagrex::putref_Font(IFontDisp* value)
{
    return Command([&] { return ReplaceFont(WithinLargestSize(value)); });
}

HRESULT CDiagrex::ReplacePicture(ComPtr<IPicture> picture)
{
    if (!FireOnRequestEdit(DISPID_PICTURE))
        return S_FALSE;
    settings.Picture = PictureType(picture.Get()) > PICTYPE_NONE ? picture : nullptr;
    FireOnChanged(DISPID_PICTURE);
    FireViewChange();
    SetModified();
    return S_OK;
}

STDMETHODIMP CDiagrex::get_Picture(IPictureDisp** result) { return Return(result, settings.Picture.Dispatch()); }

STDMETHODIMP CDiagrex::put_Picture(IPictureDisp* value)
{
    return Command([&] { return ReplacePicture(ClonePicture(value)); });
}

STDMETHODIMP CDiagrex::putref_Picture(IPictureDisp* value)
{
    return Command([&] { return ReplacePicture(Query<IPicture>(value)); });
}

// A picture that cannot be loaded clears the background, and that is no failure.
STDMETHODIMP CDiagrex::LoadPicture(BSTR filePath)
{
    return Command([&] { ReplacePicture(LoadPictureFromFile(std::wstring(TextOf(filePath)))); });
}

STDMETHODIMP CDiagrex::LoadPicFromRes(ULONG_PTR resourceModule, BSTR resourceName, BSTR resourceType)
{
    const auto module = reinterpret_cast<HMODULE>(resourceModule);
    return Command([&] {
        RefuseUntrustedCaller();
        ReplacePicture(LoadPictureFromResource(module, resourceName, resourceType));
    });
}

STDMETHODIMP CDiagrex::get_BoxPicture(IPictureDisp** result) { return Return(result, settings.BoxPicture.Dispatch()); }
STDMETHODIMP CDiagrex::put_BoxPicture(IPictureDisp* value) { return putref_BoxPicture(value); }

STDMETHODIMP CDiagrex::putref_BoxPicture(IPictureDisp* value)
{
    return Command([&] {
        SetPictureMember(settings.BoxPicture, value);
        SetModified();
    });
}
