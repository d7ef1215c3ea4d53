// The setter of a property that only keeps its value; Return (variant.h) is its getter.
#pragma once

#include "platform/win32.h"

template <class Field, class Value>
HRESULT Store(Field& field, Value value)
{
    field = static_cast<Field>(value);
    return S_OK;
}
