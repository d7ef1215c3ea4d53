// The GDI+ engine. Nothing of GDI+ is touched until one starts, and only a started one may be used.
#pragma once

#include "graphics/engine.h"

namespace Tessel
{
class GdiPlusLibrary;

class GdiPlusEngine final : public GraphicsEngine
{
public:
    ~GdiPlusEngine() override;

    bool StartUp() override;
    EGraphicsEngine GetType() const override { return geGdiPlus; }
    bool GetAntiAliasing() const override { return antiAliasing; }
    void SetAntiAliasing(bool on) override { antiAliasing = on; }

    std::unique_ptr<Canvas> CreateCanvasOnDC(HDC dc, const Mapping& mapping) override;
    std::unique_ptr<Canvas> CreateCanvasOnDCForRect(HDC dc, const Rect& rect, CanvasKind kind) override;
    std::unique_ptr<DrawingBuffer> CreateDrawingBuffer(HDC target, const Rect& rect, HFONT font) override;
    bool ExportBitmap(const std::wstring& path, HBITMAP bitmap) override;
    EnhMetafile RecordEmfPlus(HDC reference, const Rect& frame, HFONT font,
                              const std::function<void(Canvas&)>& draw) override;

private:
    std::shared_ptr<GdiPlusLibrary> library;
    bool antiAliasing = true;
};
}  // namespace Tessel
