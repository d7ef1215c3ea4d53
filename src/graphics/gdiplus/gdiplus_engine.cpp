/*
 * Starts GDI+ and makes the canvases, off-screen buffers, image files and metafiles that draw with
 * it. StartUp has to succeed first, since everything made here takes the library reference it
 * stores. Canvases and buffers share that reference and so may outlive the engine. A buffer is
 * drawn on through its canvas and shows on the target only after Flush.
 */
#include "graphics/gdiplus/gdiplus_engine.h"

#include "graphics/bitmaps.h"
#include "graphics/gdiplus/gdiplus_canvas.h"
#include "graphics/gdiplus/native_images.h"

namespace Tessel
{
namespace
{
NativeGraphics GraphicsOn(HDC dc) { return Make<NativeGraphics>(GdipCreateFromHDC, dc); }

class GdiPlusDrawingBuffer final : public DrawingBuffer
{
public:
    GdiPlusDrawingBuffer(std::shared_ptr<GdiPlusLibrary> running, HDC target, const Rect& rect, HFONT font)
        : library(std::move(running)),
          bitmap(Make<NativeImage>(GdipCreateBitmapFromGraphics, rect.Width(), rect.Height(), GraphicsOn(target))),
          canvas(library, bitmap, rect, font)
    {}

    Canvas& GetCanvas() override { return canvas; }

    void Flush(HDC target, const Rect& rect) override
    {
        // Waits for pending drawing, so that the bitmap is complete when it is read below.
        GdipFlush(static_cast<gp::GpGraphics*>(canvas.GetHandle()), gp::FlushIntentionSync);
        // Source and destination are the same rectangle: a pixel at (10, 20) in the bitmap lands
        // at (10, 20) on the target.
        GdipDrawImageRectRectI(GraphicsOn(target), bitmap, rect.left, rect.top, rect.Width(), rect.Height(), rect.left,
                               rect.top, rect.Width(), rect.Height(), gp::UnitPixel, nullptr, nullptr, nullptr);
    }

private:
    // The order matters: members go in reverse, the canvas before its bitmap and both before the
    // library.
    std::shared_ptr<GdiPlusLibrary> library;
    NativeImage bitmap;
    GdiPlusCanvas canvas;
};
}  // namespace

GdiPlusEngine::~GdiPlusEngine()
{
    // Null if StartUp never ran or failed. Others may still hold the library, so dropping our
    // reference alone need not free the images.
    if (library)
        library->RemoveAllImages();
}

bool GdiPlusEngine::StartUp()
{
    library = GdiPlusLibrary::Start();
    return library != nullptr;
}

std::unique_ptr<Canvas> GdiPlusEngine::CreateCanvasOnDC(HDC dc, const Mapping& mapping)
{
    return std::make_unique<GdiPlusCanvas>(library, dc, mapping);
}

std::unique_ptr<Canvas> GdiPlusEngine::CreateCanvasOnDCForRect(HDC dc, const Rect& rect, CanvasKind kind)
{
    auto canvas = std::make_unique<GdiPlusCanvas>(library, dc, rect, kind);
    canvas->SetAntiAliasing(antiAliasing);
    return canvas;
}

std::unique_ptr<DrawingBuffer> GdiPlusEngine::CreateDrawingBuffer(HDC target, const Rect& rect, HFONT font)
{
    return std::make_unique<GdiPlusDrawingBuffer>(library, target, rect, font);
}

// The image reads the rows where they lie.
bool GdiPlusEngine::ExportBitmap(const std::wstring& path, HBITMAP bitmap)
{
    std::optional<Dib> dib = ReadDibForFile(bitmap, 32);
    return dib && SaveImage(Make<NativeImage>(GdipCreateBitmapFromGdiDib, reinterpret_cast<BITMAPINFO*>(&dib->header),
                                              dib->bits.data()),
                            path);
}

EnhMetafile GdiPlusEngine::RecordEmfPlus(HDC reference, const Rect& frame, HFONT font,
                                         const std::function<void(Canvas&)>& draw)
{
    // Drawing raises events, and a sink may end this engine.
    const std::shared_ptr<GdiPlusLibrary> running = library;
    const gp::RectF box = ToNative(frame);
    const auto metafile = Make<NativeMetafile>(GdipRecordMetafile, reference, gp::EmfTypeEmfPlusOnly, &box,
                                               gp::MetafileFrameUnitPixel, nullptr);
    // If recording cannot start, `draw` is not called and the result is empty.
    if (!metafile)
        return {};
    {
        // The recording ends with its canvas.
        GdiPlusCanvas canvas(running, metafile, frame, font);
        draw(canvas);
    }
    // GDI+ hands the handle over to the caller and leaves its own metafile object unusable.
    return Make<EnhMetafile>(GdipGetHemfFromMetafile, metafile);
}
}  // namespace Tessel
