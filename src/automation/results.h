// The results that are peculiar to the object model.
#pragma once

#include "platform/error.h"

// What an object answers once the item or the control behind it is gone.
inline constexpr HRESULT kDetached = CO_E_OBJNOTCONNECTED;

// Bare Win32 codes, which count as success. Hosts compare with these numbers, so they stay.
inline constexpr HRESULT kBadParameter = ERROR_INVALID_PARAMETER;
inline constexpr HRESULT kBadIndex = ERROR_INVALID_INDEX;
// What the getters of the active item of one kind answer when the active item is of another.
inline constexpr HRESULT kNoSuchActiveItem = ERROR_INVALID_ACCESS;

// Refuses the arguments of the member that is running.
inline void Require(bool condition)
{
    if (!condition)
        throw ComError(E_INVALIDARG);
}
