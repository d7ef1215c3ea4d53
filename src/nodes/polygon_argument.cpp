#include "nodes/polygon_argument.h"

#include "platform/error.h"
#include "platform/scope.h"

#include <limits>

std::vector<BYTE> PolygonBytes(short pointCount, const BYTE* coordinates)
{
    if (pointCount < 1)
        return {};
    if (!coordinates)
        throw ComError(E_INVALIDARG);
    return {coordinates, coordinates + 2 * pointCount};
}

std::vector<BYTE> PolygonBytes(SAFEARRAY** coordinates)
{
    SAFEARRAY* array = coordinates ? *coordinates : nullptr;
    if (!array || array->cDims != 1 || array->cbElements != 1)
        throw ComError(E_INVALIDARG);
    const ULONG pointCount = array->rgsabound[0].cElements / 2;
    if (pointCount > ULONG{std::numeric_limits<short>::max()})
        throw ComError(E_INVALIDARG);

    ThrowIfFailed(SafeArrayLock(array));
    const ScopeExit unlock([&] { SafeArrayUnlock(array); });
    return PolygonBytes(static_cast<short>(pointCount), static_cast<const BYTE*>(array->pvData));
}
