// How the values of the object model are kept in items, and handed out again.
#pragma once

#include "graphics/pictures.h"
#include "platform/bstr.h"
#include "platform/variant.h"

// A text ends at its first NUL, and any VARIANT_BOOL but 0 is true.
inline std::wstring_view TextOf(BSTR text) { return text ? text : L""; }

template <class Stored, class Value>
std::remove_const_t<Stored> FromHost(Value value)
{
    if constexpr (std::is_same_v<Value, BSTR>)
        return Stored(TextOf(value));
    else
        return static_cast<std::remove_const_t<Stored>>(value);
}

// A font of the item's own; null for what is not a font.
ComPtr<IFontDisp> CloneFont(IUnknown* font);

// A value that cannot be copied leaves the tag holding the error.
HRESULT StoreTag(Variant& tag, const VARIANT& value);

// S_FALSE, and no picture, when none was loaded.
HRESULT LoadPictureMember(OwnedPicture& picture, BSTR fileName);
HRESULT LoadPictureMember(OwnedPicture& picture, ULONG_PTR module, BSTR resourceName, BSTR resourceType);

inline HRESULT Return(IPictureDisp** out, const OwnedPicture& picture) { return Return(out, picture.Dispatch()); }
