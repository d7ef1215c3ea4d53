// The shapes of new boxes: templates, the default polygon, and shape libraries.
#include "control/diagrex.h"
#include "model/anchor_pattern.h"
#include "nodes/polygon_argument.h"
#include "nodes/predefined_shapes.h"
#include "nodes/shape_template.h"
#include "platform/registration.h"

namespace
{
using _PluginSystem::Status;

// What is not found is null, or the empty text, and S_FALSE.
template <class Interface, class T>
HRESULT ReturnFound(Interface** result, ComPtr<T> object)
{
    const bool found = object.Get() != nullptr;
    ThrowIfFailed(Return(result, std::move(object)));
    return found ? S_OK : S_FALSE;
}

HRESULT ReturnFound(BSTR* result, const std::optional<std::wstring>& text)
{
    ThrowIfFailed(Return(result, text.value_or(std::wstring())));
    return text ? S_OK : S_FALSE;
}

ComPtr<ShapeTemplate> FindShape(VARIANT nameOrNumber)
{
    Variant key;
    if (FAILED(VariantCopyInd(&key, &nameOrNumber)))
        return nullptr;
    if (key.vt == VT_BSTR)
        return ShapeTemplateRegistry::Find(View(key.bstrVal));
    const std::optional<Variant> number = ChangeType(key, VT_I4);
    return number ? ShapeTemplateRegistry::At(number->lVal) : nullptr;
}
}  // namespace

STDMETHODIMP CDiagrex::get_Shapes(VARIANT nameOrNumber, IShapeTemplate** result)
{
    return Command([&] { return ReturnFound(result, FindShape(nameOrNumber)); });
}

STDMETHODIMP CDiagrex::get_AnchorPatterns(BSTR patternName, IAnchorPattern** result)
{
    return Command([&] { return ReturnFound(result, FindAnchorPattern(View(patternName))); });
}

STDMETHODIMP CDiagrex::get_DefaultShape(IShapeTemplate** result) { return Return(result, settings.DefaultShape); }

// Boxes read the template's own data, which a host's implementation of the interface does not have.
STDMETHODIMP CDiagrex::put_DefaultShape(IShapeTemplate* value)
{
    return Command([&] {
        if (!Unwrap<ShapeTemplate>(value))
            return E_FAIL;
        settings.DefaultShape = value;
        return S_OK;
    });
}

void CDiagrex::SetDefaultPolygon(std::span<const BYTE> coordinates)
{
    settings.PolyShape.assign(coordinates.begin(), coordinates.end());
    SetModified();
}

STDMETHODIMP CDiagrex::SetPolyShape(short pointCount, BYTE* coordinates)
{
    return Command([&] {
        RefuseUntrustedCaller();
        SetDefaultPolygon(PolygonBytes(pointCount, coordinates));
    });
}

STDMETHODIMP CDiagrex::SetPolyShapeArray(SAFEARRAY** coordinates)
{
    return Command([&] { SetDefaultPolygon(PolygonBytes(coordinates)); });
}

STDMETHODIMP CDiagrex::LoadPredefShape(long shapeNumber)
{
    const std::span<const BYTE> polygon = PredefinedPolygon(shapeNumber);
    return polygon.empty() ? Answer(S_FALSE) : Command([&] { SetDefaultPolygon(polygon); });
}

STDMETHODIMP CDiagrex::SetDefLibShape(BSTR libraryGuid, long shapeNumber)
{
    const std::optional<GUID> library = ParseGuid(libraryGuid);
    if (!library)
        return Answer(S_FALSE);
    settings.DefLibShapeLibrary = *library;
    settings.DefLibShapeIndex = shapeNumber;
    return Answer(S_OK);
}

STDMETHODIMP CDiagrex::GetDefLibShape(BSTR* libraryGuid, long* shapeNumber)
{
    if (!libraryGuid || !shapeNumber)
        return Answer(E_INVALIDARG);
    *shapeNumber = settings.DefLibShapeIndex;
    return Command([&] { return Return(libraryGuid, GuidToString(settings.DefLibShapeLibrary)); });
}

STDMETHODIMP CDiagrex::get_ShapeLibCount(long* result) { return Return(result, shapeLibraries.GetLibraryCount()); }

// Loading a library runs its code, which an untrusted caller must not choose.
STDMETHODIMP CDiagrex::LoadShapeLib(BSTR filePath, BSTR* result)
{
    if (!result)
        return Answer(E_POINTER);
    return Command([&] {
        if (IsLockedForUntrustedCallers() ||
            shapeLibraries.LoadShapeLibrary(std::wstring(View(filePath))) != Status::Done)
            return ReturnFound(result, std::nullopt);
        return GetShapeLibGUID(filePath, result);
    });
}

STDMETHODIMP CDiagrex::UnloadShapeLib(BSTR libraryGuid)
{
    const std::optional<GUID> library = ParseGuid(libraryGuid);
    return Command(
        [&] { return library && shapeLibraries.UnloadShapeLibrary(*library) == Status::Done ? S_OK : S_FALSE; });
}

STDMETHODIMP CDiagrex::UnloadAllShapeLibs()
{
    return Command([&] { shapeLibraries.UnloadAllLibraries(); });
}

STDMETHODIMP CDiagrex::GetShapeLibGUID(BSTR filePath, BSTR* result)
{
    return Command([&] {
        const std::optional<GUID> library = shapeLibraries.GetLibraryGuid(View(filePath));
        return ReturnFound(result, library ? std::optional(GuidToString(*library)) : std::nullopt);
    });
}

STDMETHODIMP CDiagrex::GetShapeLibName(BSTR libraryGuid, BSTR* result)
{
    const std::optional<GUID> library = ParseGuid(libraryGuid);
    return Command(
        [&] { return ReturnFound(result, library ? shapeLibraries.GetLibraryName(*library) : std::nullopt); });
}

STDMETHODIMP CDiagrex::GetShapeCount(BSTR libraryGuid, long* result)
{
    const std::optional<GUID> library = ParseGuid(libraryGuid);
    return Command([&] {
        const std::optional<long> count = library ? shapeLibraries.GetShapeCount(*library) : std::nullopt;
        ThrowIfFailed(Return(result, count.value_or(0)));
        return count ? S_OK : S_FALSE;
    });
}
