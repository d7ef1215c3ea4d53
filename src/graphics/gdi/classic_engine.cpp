/*
 * Gives out the GDI canvases and buffers the rest of the program draws on. A canvas works straight
 * on the device context it is handed, whereas a buffer collects drawing on a memory surface, and
 * nothing reaches the target until Flush copies the rectangle across. Exporting a bitmap is passed
 * on to WriteBitmapFile.
 */
#include "graphics/gdi/classic_engine.h"

#include "graphics/bitmaps.h"
#include "graphics/gdi/classic_canvas.h"

namespace Tessel
{
namespace
{
class ClassicDrawingBuffer final : public DrawingBuffer
{
public:
    ClassicDrawingBuffer(HDC target, const Rect& rect, HFONT font)
        : surface(target, rect.Extent()), selectedFont(surface, font), canvas(surface, rect, CanvasKind::Window)
    {}

    Canvas& GetCanvas() override { return canvas; }

    void Flush(HDC target, const Rect& rect) override
    {
        // The rectangle is in pixels, whatever mapping the last drawing left.
        const SavedDC saved(surface);
        canvas.ResetMapping();
        BitBlt(target, rect.left, rect.top, rect.Width(), rect.Height(), surface, rect.left, rect.top, SRCCOPY);
    }

private:
    // Declared first because the font and the canvas both work on it: members are built in this
    // order and destroyed in reverse.
    MemoryDC surface;
    SelectedObject selectedFont;
    ClassicCanvas canvas;
};
}  // namespace

std::unique_ptr<Canvas> ClassicEngine::CreateCanvasOnDC(HDC dc, const Mapping& mapping)
{
    return std::make_unique<ClassicCanvas>(dc, mapping);
}

std::unique_ptr<Canvas> ClassicEngine::CreateCanvasOnDCForRect(HDC dc, const Rect& rect, CanvasKind kind)
{
    return std::make_unique<ClassicCanvas>(dc, rect, kind);
}

std::unique_ptr<DrawingBuffer> ClassicEngine::CreateDrawingBuffer(HDC target, const Rect& rect, HFONT font)
{
    return std::make_unique<ClassicDrawingBuffer>(target, rect, font);
}

bool ClassicEngine::ExportBitmap(const std::wstring& path, HBITMAP bitmap) { return WriteBitmapFile(path, bitmap); }
}  // namespace Tessel
