// GDI+ while it runs, with what all its canvases share. Every engine, canvas and buffer holds a reference, so the
// library is loaded for the first of them and stops only after the last.
#pragma once

#include "graphics/gdiplus/gdiplus_api.h"
#include "platform/com_ptr.h"

#include <memory>
#include <unordered_map>

namespace Tessel
{
class GdiPlusLibrary : public std::enable_shared_from_this<GdiPlusLibrary>
{
public:
    // Null when GDI+ is missing or does not start.
    static std::shared_ptr<GdiPlusLibrary> Start();
    // Null when nobody has started it.
    static std::shared_ptr<GdiPlusLibrary> Running();

    // The picture is converted once. One without a GDI+ form has an empty image; an unreadable one has none yet.
    std::shared_ptr<const NativeImage> ImageOf(IPicture& picture);
    void RemoveImage(IPicture* picture);
    void RemoveAllImages();

    gp::GpBrush* DiagonalBrush() const { return diagonalBrush; }
    gp::GpBrush* HalftoneBrush() const { return halftoneBrush; }

    GdiPlusLibrary() = default;
    ~GdiPlusLibrary();

private:
    // Declared before all GDI+ objects, so it stops GDI+ after they are gone.
    class Session
    {
    public:
        bool Open();
        ~Session();

    private:
        Library module;
        decltype(&gp::GdiplusShutdown) shutDown = nullptr;
        ULONG_PTR token = 0;
    };

    struct CachedImage
    {
        ComPtr<IPicture> picture;  // keeps its address from being reused, and a metafile's handle alive
        NativeImage image;
    };
    using GdiPlusImageCache = std::unordered_map<IPicture*, std::shared_ptr<const CachedImage>>;

    Session session;
    NativeBrush diagonalBrush;
    NativeBrush halftoneBrush;
    GdiPlusImageCache images;
};
}  // namespace Tessel
