// A drawing engine makes the canvases, buffers and image files of one graphics interface. What it has made stays usable
// after the engine is gone, for an event sink may switch engines in the middle of a paint or a drag.
#pragma once

#include "graphics/canvas.h"

#include <functional>
#include <memory>
#include <string>

namespace Tessel
{
// An off-screen surface for a target, addressed like the target from (0, 0). Its owner draws all of it first.
class DrawingBuffer
{
public:
    virtual ~DrawingBuffer() = default;

    virtual Canvas& GetCanvas() = 0;
    virtual void Flush(HDC target, const Rect& rect) = 0;
};

class GraphicsEngine
{
public:
    // Shuts the engine down.
    virtual ~GraphicsEngine() = default;

    virtual bool StartUp() { return true; }
    // What really runs, which after a fall-back is not what was asked for.
    virtual EGraphicsEngine GetType() const = 0;

    // A change affects only canvases made afterwards.
    virtual bool GetAntiAliasing() const { return false; }
    virtual void SetAntiAliasing(bool) {}

    // For converting coordinates: the mapping is applied. Without a device context the canvas has one like the screen.
    virtual std::unique_ptr<Canvas> CreateCanvasOnDC(HDC dc, const Mapping& mapping) = 0;
    std::unique_ptr<Canvas> CreateCanvas(const Mapping& mapping) { return CreateCanvasOnDC(nullptr, mapping); }

    // For drawing and measuring: the device context keeps its mapping, and its font is the canvas's current font.
    virtual std::unique_ptr<Canvas> CreateCanvasOnDCForRect(HDC dc, const Rect& rect, CanvasKind kind) = 0;
    std::unique_ptr<Canvas> CreateCanvasForRect(const Rect& rect, CanvasKind kind)
    {
        return CreateCanvasOnDCForRect(nullptr, rect, kind);
    }

    // `font` may be null, and must outlive the buffer.
    virtual std::unique_ptr<DrawingBuffer> CreateDrawingBuffer(HDC target, const Rect& rect, HFONT font) = 0;

    // GDI always writes BMP; GDI+ goes by the extension. The bitmap must not be selected into a device context.
    virtual bool ExportBitmap(const std::wstring& path, HBITMAP bitmap) = 0;

    // Records what `draw` draws as an EMF+ metafile with a frame in pixels. Only GDI+ can; null on failure.
    virtual EnhMetafile RecordEmfPlus(HDC /*reference*/, const Rect& /*frame*/, HFONT /*font*/,
                                      const std::function<void(Canvas&)>& /*draw*/)
    {
        return {};
    }
};

// Not yet started. GDI for any type but geGdiPlus.
std::unique_ptr<GraphicsEngine> CreateEngine(EGraphicsEngine type);
}  // namespace Tessel
