// The shape libraries that one control has loaded, and the only code that calls them. What they export is declared in
// include/diagrex_shape_library.h. A question has no answer when its library is not loaded or lacks the export.
#pragma once

#include "graphics/brush.h"
#include "graphics/pictures.h"
#include "graphics/render_options.h"
#include "platform/gdi.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

enum class DrawPass;

namespace _PluginSystem
{
enum class Status
{
    Done = 0,
    LoadFailed = 2,
    ExportMissing = 3,
    NotLoaded = 4
};

struct LibraryShape
{
    CLSID library;
    long index;
};

class PluginManager
{
public:
    // The first file that is loaded under a CLSID stays; loading another is Done and changes nothing.
    Status LoadShapeLibrary(const std::wstring& fileName);
    Status UnloadShapeLibrary(REFCLSID library);
    void UnloadAllLibraries() { libraries.clear(); }

    long GetLibraryCount() const { return static_cast<long>(libraries.size()); }
    bool IsLoaded(REFCLSID library) const { return libraries.contains(library); }
    // The name must be exactly the one by which the library was loaded.
    std::optional<CLSID> GetLibraryGuid(std::wstring_view fileName) const;
    std::optional<std::wstring> GetLibraryName(REFCLSID library) const;
    std::optional<long> GetShapeCount(REFCLSID library) const;

    // The library's picture, and our copy of it that draws in the pen and brush of its target. Null for none.
    ComPtr<IPicture> CallGetPicture(const LibraryShape& shape) const;
    ComPtr<IPicture> GetShapePicture(const LibraryShape& shape) const;

    GdiObject<HRGN> CreateRegion(const LibraryShape& shape, const Rect& rect) const;
    std::optional<bool> ContainsPoint(const LibraryShape& shape, const Rect& rect, Point point) const;
    std::optional<Point> GetIntersection(const LibraryShape& shape, const Rect& rect, Point first, Point second) const;

    // What to draw with, and where. The device context is in document units.
    struct Drawing
    {
        HDC dc;
        const Tessel::Pen& pen;
        const Tessel::Brush& brush;
        Rect rect;
        DrawPass pass;
    };
    Status DrawShape(const LibraryShape& shape, const Drawing& drawing) const;
    Status PrintShape(const LibraryShape& shape, const Drawing& drawing, const RenderOptions& options) const;

    // Printer pixels for each screen pixel. Printing sets it before each page.
    PointF printScale{1, 1};

private:
    struct ShapeLibraryRecord
    {
        Library module;
        std::wstring fileName;
        std::vector<OwnedPicture> pictures;
    };

    struct CompareClsid
    {
        bool operator()(REFCLSID a, REFCLSID b) const;
    };

    template <class Function>
    Function* FindExport(REFCLSID library, const char* name) const;
    template <class Function, class Target>
    Status CallDrawing(const char* name, const Target& target, const LibraryShape& shape, const Drawing& drawing) const;

    std::map<CLSID, ShapeLibraryRecord, CompareClsid> libraries;
};
}  // namespace _PluginSystem
