#include "nodes/plugin_manager.h"

#include "graphics/gdi_objects.h"
#include "model/events.h"
#include "platform/scope.h"

// Only the types of the exports are needed here.
#define DIAGREX_SHAPE_API
#include "diagrex_shape_library.h"

#include <tuple>

namespace _PluginSystem
{
namespace
{
template <class Function>
Function* GetPluginProc(HMODULE module, const char* name)
{
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Unless it is told not to, Windows shows a message box for a file that is no library.
Library LoadQuietly(const std::wstring& fileName)
{
    DWORD mode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &mode);
    const ScopeExit restore([&] { SetThreadErrorMode(mode, nullptr); });
    return Library(LoadLibraryW(fileName.c_str()));
}

std::vector<OwnedPicture> CopyPictures(HMODULE module)
{
    const auto getShapeCount = GetPluginProc<decltype(::GetShapeCount)>(module, "GetShapeCount");
    const auto getPicture = GetPluginProc<decltype(::GetPicture)>(module, "GetPicture");
    std::vector<OwnedPicture> pictures;
    for (int shape = 0, count = getShapeCount && getPicture ? getShapeCount() : 0; shape < count; ++shape)
        pictures.emplace_back(CopyMetafilePicture(getPicture(shape)));
    return pictures;
}
}  // namespace

bool PluginManager::CompareClsid::operator()(REFCLSID a, REFCLSID b) const
{
    const auto key = [](REFCLSID id) { return std::tuple(id.Data1, id.Data2, id.Data3, std::to_array(id.Data4)); };
    return key(a) < key(b);
}

template <class Function>
Function* PluginManager::FindExport(REFCLSID library, const char* name) const
{
    const auto found = libraries.find(library);
    return found == libraries.end() ? nullptr : GetPluginProc<Function>(found->second.module, name);
}

Status PluginManager::LoadShapeLibrary(const std::wstring& fileName)
{
    Library module = LoadQuietly(fileName);
    if (!module)
        return Status::LoadFailed;
    const auto getLibClsid = GetPluginProc<decltype(::GetLibCLSID)>(module, "GetLibCLSID");
    if (!getLibClsid)
        return Status::ExportMissing;

    CLSID id{};
    getLibClsid(&id);
    if (!IsLoaded(id))
    {
        auto pictures = CopyPictures(module);
        libraries.emplace(id, ShapeLibraryRecord{std::move(module), fileName, std::move(pictures)});
    }
    return Status::Done;
}

Status PluginManager::UnloadShapeLibrary(REFCLSID library)
{
    return libraries.erase(library) ? Status::Done : Status::NotLoaded;
}

std::optional<CLSID> PluginManager::GetLibraryGuid(std::wstring_view fileName) const
{
    for (const auto& [id, record] : libraries)
        if (record.fileName == fileName)
            return id;
    return std::nullopt;
}

std::optional<std::wstring> PluginManager::GetLibraryName(REFCLSID library) const
{
    const auto getLibName = FindExport<decltype(::GetLibName)>(library, "GetLibName");
    if (!getLibName)
        return std::nullopt;
    std::array<wchar_t, kShapeLibraryNameSize> name{};
    getLibName(name.data());
    name.back() = 0;
    return name.data();
}

std::optional<long> PluginManager::GetShapeCount(REFCLSID library) const
{
    if (const auto getShapeCount = FindExport<decltype(::GetShapeCount)>(library, "GetShapeCount"))
        return getShapeCount();
    return std::nullopt;
}

ComPtr<IPicture> PluginManager::CallGetPicture(const LibraryShape& shape) const
{
    const auto getPicture = FindExport<decltype(::GetPicture)>(shape.library, "GetPicture");
    return getPicture ? getPicture(shape.index) : nullptr;
}

ComPtr<IPicture> PluginManager::GetShapePicture(const LibraryShape& shape) const
{
    const auto found = libraries.find(shape.library);
    if (found == libraries.end() || shape.index < 0 || shape.index >= std::ssize(found->second.pictures))
        return nullptr;
    return found->second.pictures[shape.index].Get();
}

GdiObject<HRGN> PluginManager::CreateRegion(const LibraryShape& shape, const Rect& rect) const
{
    const auto createRegion = FindExport<decltype(::CreateRegion)>(shape.library, "CreateRegion");
    return GdiObject<HRGN>(createRegion ? createRegion(rect, shape.index) : nullptr);
}

std::optional<bool> PluginManager::ContainsPoint(const LibraryShape& shape, const Rect& rect, Point point) const
{
    if (const auto containsPoint = FindExport<decltype(::ContainsPoint)>(shape.library, "ContainsPoint"))
        return containsPoint(rect, point, shape.index) > 0;
    return std::nullopt;
}

std::optional<Point> PluginManager::GetIntersection(const LibraryShape& shape, const Rect& rect, Point first,
                                                    Point second) const
{
    if (const auto getIntersection = FindExport<decltype(::GetIntersection)>(shape.library, "GetIntersection"))
        return getIntersection(rect, first, second, shape.index);
    return std::nullopt;
}

template <class Function, class Target>
Status PluginManager::CallDrawing(const char* name, const Target& target, const LibraryShape& shape,
                                  const Drawing& drawing) const
{
    const auto draw = FindExport<Function>(shape.library, name);
    if (!draw)
        return IsLoaded(shape.library) ? Status::ExportMissing : Status::NotLoaded;

    const auto pen = Tessel::CreateGdiPen(drawing.pen);
    const auto brush = Tessel::CreateGdiBrush(drawing.brush);
    const SelectedObject selectedPen(drawing.dc, pen), selectedBrush(drawing.dc, brush);
    draw(target, drawing.rect, shape.index, drawing.pass == DrawPass::Shadow);
    return Status::Done;
}

Status PluginManager::DrawShape(const LibraryShape& shape, const Drawing& drawing) const
{
    return CallDrawing<decltype(::Draw)>("Draw", drawing.dc, shape, drawing);
}

Status PluginManager::PrintShape(const LibraryShape& shape, const Drawing& drawing, const RenderOptions& options) const
{
    const ShapePrintContext context{.dc = drawing.dc,
                                    .drawInteriors = options.Interior,
                                    .drawImages = options.Images,
                                    .drawShadows = options.Shadows,
                                    .scaleX = printScale.x,
                                    .scaleY = printScale.y};
    return CallDrawing<decltype(::Print)>("Print", context, shape, drawing);
}
}  // namespace _PluginSystem
