// The canvas on a GDI device context. It gives the device context back as it found it, except for the mapping.
#pragma once

#include "graphics/canvas.h"
#include "graphics/gdi/dc_setting.h"
#include "graphics/gdi/drawing_tools.h"

#include <optional>

namespace Tessel
{
class ClassicCanvas final : public Canvas
{
public:
    // Without a device context the canvas makes one like the screen. The first form keeps the context's mapping.
    ClassicCanvas(HDC target, const Rect& rect, CanvasKind kind);
    ClassicCanvas(HDC target, const Mapping& mapping);

    void* GetHandle() const override { return dc; }
    HDC GetGdiDC() const override { return dc; }
    bool IsMetafile() const override { return isMetafile; }
    // A Windows metafile cannot be turned.
    bool IsTurned() const { return GetRotation().angle != 0 && !isMetafile; }
    // Whether the selected font's glyphs would be too large for bitmaps. Such text is taken down as a path, from
    // BeginTextPath on and on a device shrunk by the number that it answers, and then filled, cut to what shows, by
    // FillTextPath. The caller gives the device back its scale.
    bool TextNeedsOutlines() const;
    int BeginTextPath();
    void FillTextPath(int shrink);

    void ApplyDocMapping() override;
    void ResetMapping() override;
    Point DocToDevicePoint(Point point) const override;
    Point DeviceToDocPoint(Point point) const override;

    std::optional<Rect> GetVisibleArea() const override;
    Region GetClipRegion() const override;
    void SetClipRegion(HRGN region) override;
    Region PathToRegion(const SegmentList& path, int angleOffset) override;

    void DrawWholeRect(const Pen& pen, const Brush& brush, const Rect& rect) override;
    void FillWholeRect(const Brush& brush, const Rect& rect) override;
    void FrameWholeRect(const Pen& pen, const Rect& rect) override;
    void DrawWholeRoundRect(const Pen& pen, const Brush& brush, const Rect& rect) override;
    void DrawWholeEllipse(const Pen& pen, const Brush& brush, const Rect& rect) override;
    void DrawWholePolygon(const Pen& pen, const Brush& brush, std::span<const Point> points) override;
    void DrawWholeDelayShape(const Pen& pen, const Brush& brush, const Rect& rect) override;
    void FillGradientRect(COLORREF from, COLORREF to, Alpha alpha, EFillStyle style, const Rect& rect) override;

    void FillWholePath(const Pen& pen, const Brush& brush, const SegmentList& connected, int angleOffset) override;
    void StrokeWholePath(const Pen& pen, const SegmentList& connected, int angleOffset) override;
    void DrawPathElements(const Pen& pen, const SegmentList& elements, int angleOffset) override;

    void DrawWholeLine(const Pen& pen, Point from, Point to) override;
    void DrawWholePolyline(const Pen& pen, std::span<const Point> points) override;
    void DrawWholeBeziers(const Pen& pen, std::span<const Point> points) override;
    DeviceDashCycle DashCycleOf(const Pen& pen) const override;
    void DrawWholeArc(const Pen& pen, const Rect& ellipse, Point from, Point to) override;
    void SetPixels(std::span<const long> columns, std::span<const long> rows, COLORREF color) override;

    void InvertFrameRect(const Pen& pen, const Rect& rect) override;
    void DrawFocusRect(const Rect& rect) override;

    void DrawPicture(IPicture* picture, EPicturePos position, const Rect& rect, const Rotation& turn) override;
    void DrawDib(const Rect& destination, const Rect& source, const void* bits, const BITMAPINFO& info, UINT colorUsage,
                 DWORD rasterOperation) override;
    void DrawIcon(int x, int y, HICON icon, int width, int height) override;

    void DrawTextAt(std::wstring_view text, IFont* font, COLORREF color, Point bottomCenter, float angle) override;
    Size DrawTextCentered(std::wstring_view text, IFont* font, COLORREF color, Point center) override;
    void DrawTextInRect(std::wstring_view text, IFont* font, COLORREF color, UINT format, const Rect& rect) override;
    Size GetTextExtent(std::wstring_view text, IFont* font) override;
    Rect DrawTextRect(std::wstring_view text, const Rect& rect, UINT format) override;

private:
    bool ShrinkWindow(Size window, Size viewport, int shrink);
    void FillOutlines(COLORREF color, std::vector<std::vector<PointD>> figures, const AreaD& area);
    struct SelectedTools
    {
        SelectedObject pen;
        SelectedObject brush;
    };

    void ApplyRotation() override;
    void SaveNativeState() override;
    void RestoreNativeState() override;
    void DrawSunkenEdge(const Rect& rect) override;
    void DrawHostedControl(IUnknown* control, const Rect& rect) override;
    std::unique_ptr<Typesetter> CreateTypesetter(IFont* font, COLORREF color) override;

    void DrawDashFrame(const SelectionMarks& marks) override;
    void DrawBand(const SelectionMarks& marks) override;
    std::vector<PointF> LocateHandles(const SelectionMarks& marks) const override;
    void DrawHandle(HandleShape shape, PointF center, float radius, COLORREF color) override;
    void DrawHandleStem(PointF from, PointF to, COLORREF color) override;

    SelectedObject Select(const Pen& pen) { return {dc, tools.PenFor(pen)}; }
    SelectedTools Select(const Pen& pen, const Brush& brush) { return {Select(pen), {dc, tools.BrushFor(brush)}}; }

    // `mix` is R2_COPYPEN or R2_NOTCOPYPEN.
    void PaintRect(HBRUSH brush, const Rect& rect, int mix = R2_COPYPEN);
    void StrokeArc(const Rect& ellipse, Point from, Point to);
    bool BuildPath(const SegmentList& path, int angleOffset);
    void AddArcToPath(const Segment& arc);
    void RenderPicture(IPicture& picture, EPicturePos position, const Rect& rect, Size size, const Rotation& turn);

    OwnedDC ownDC;
    HDC dc;
    bool isMetafile = GetDeviceCaps(dc, TECHNOLOGY) == DT_METAFILE;
    bool isEnhancedMetafile = GetObjectType(dc) == OBJ_ENHMETADC;
    // Printers and players of metafiles cannot be trusted with the clockwise direction, nor with arcs in paths.
    bool counterclockwiseArcs = isEnhancedMetafile || GetKind() == CanvasKind::Printer;
    DCSetting<SetGraphicsMode> graphicsMode{dc, GM_ADVANCED};
    DCSetting<SetArcDirection> arcDirection{dc, counterclockwiseArcs ? AD_COUNTERCLOCKWISE : AD_CLOCKWISE};
    std::optional<DCSetting<SetBkMode>> backgroundMode;
    DrawingTools tools;
};
}  // namespace Tessel
