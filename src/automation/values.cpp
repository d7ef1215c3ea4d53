#include "automation/values.h"

#include "platform/error.h"
#include "storage/font_description.h"

ComPtr<IFontDisp> CloneFont(IUnknown* font)
{
    ComPtr<IFont> clone;
    if (const auto source = Query<IFont>(font); !source || FAILED(source->Clone(&clone)))
        return nullptr;
    LimitFontSize(*clone);
    return Query<IFontDisp>(clone);
}

HRESULT StoreTag(Variant& tag, const VARIANT& value)
{
    const HRESULT result = Guard([&] { tag = Variant(value); });
    if (FAILED(result))
    {
        tag.Receive()->vt = VT_ERROR;
        tag.scode = result;
    }
    return result;
}

HRESULT LoadPictureMember(OwnedPicture& picture, BSTR fileName)
{
    picture = LoadPictureFromFile(FromHost<std::wstring>(fileName));
    return picture ? S_OK : S_FALSE;
}

HRESULT LoadPictureMember(OwnedPicture& picture, ULONG_PTR module, BSTR resourceName, BSTR resourceType)
{
    picture = LoadPictureFromResource(reinterpret_cast<HMODULE>(module), resourceName, resourceType);
    return picture ? S_OK : S_FALSE;
}
