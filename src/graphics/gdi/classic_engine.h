// The GDI engine. It has no state and always starts.
#pragma once

#include "graphics/engine.h"

namespace Tessel
{
class ClassicEngine final : public GraphicsEngine
{
public:
    EGraphicsEngine GetType() const override { return geClassic; }
    std::unique_ptr<Canvas> CreateCanvasOnDC(HDC dc, const Mapping& mapping) override;
    std::unique_ptr<Canvas> CreateCanvasOnDCForRect(HDC dc, const Rect& rect, CanvasKind kind) override;
    std::unique_ptr<DrawingBuffer> CreateDrawingBuffer(HDC target, const Rect& rect, HFONT font) override;
    bool ExportBitmap(const std::wstring& path, HBITMAP bitmap) override;
};
}  // namespace Tessel
