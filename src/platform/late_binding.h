// The properties of any automation object, by name.
#pragma once

#include "platform/variant.h"

// Throws what the object answers.
Variant GetProperty(IDispatch& object, const wchar_t* name);

// `kind` is DISPATCH_PROPERTYPUT or DISPATCH_PROPERTYPUTREF.
HRESULT PutProperty(IDispatch& object, const wchar_t* name, const VARIANT& value, WORD kind = DISPATCH_PROPERTYPUT);
