// The canvas on a GDI+ graphics object, which draws on a device context or into a GDI+ image.
#pragma once

#include "graphics/canvas.h"
#include "graphics/gdiplus/gdiplus_library.h"
#include "graphics/gdiplus/native_tools.h"

#include <memory>
#include <optional>
#include <vector>

namespace Tessel
{
// Figures are turned into GDI+ coordinates, filled first and outlined after, so that the pen
// covers the edge of the fill. Curved figures become paths and meet in PaintPath; straight ones
// offer their outline to StrokeCutDown and call GDI+ directly when it declines. Both ways measure
// the pen and the visible area in device pixels through the current world transform, so the
// transform must be in place before a figure is drawn. Cut paths are turned back into world
// coordinates before GDI+ gets them.
class GdiPlusCanvas final : public Canvas
{
public:
    using LibraryRef = std::shared_ptr<GdiPlusLibrary>;

    // Without a device context the canvas makes one like the screen. The second form only converts coordinates.
    GdiPlusCanvas(LibraryRef library, HDC target, const Rect& rect, CanvasKind kind);
    GdiPlusCanvas(LibraryRef library, HDC target, const Mapping& mapping);
    // The image must outlive the canvas. Without a font, text needs one of its own.
    GdiPlusCanvas(LibraryRef library, gp::GpImage* image, const Rect& rect, HFONT font);

    void* GetHandle() const override { return graphics; }

    bool GetAntiAliasing() const override;
    void SetAntiAliasing(bool on) override;
    ETextAntiAlias GetTextRenderingHint() const override;
    void SetTextRenderingHint(ETextAntiAlias hint) override;

    void ApplyDocMapping() override;
    void ResetMapping() override;
    Point DocToDevicePoint(Point point) const override;
    Point DeviceToDocPoint(Point point) const override;

    std::optional<Rect> GetVisibleArea() const override;
    Region GetClipRegion() const override;
    void SetClipRegion(HRGN region) override;
    // The region comes out in device coordinates, since GDI+ applies the transform of the graphics
    // object while making it.
    Region PathToRegion(const SegmentList& path, int angleOffset) override;

    void DrawWholeRect(const Pen& pen, const Brush& brush, const Rect& rect) override;
    void FillWholeRect(const Brush& brush, const Rect& rect) override;
    void FrameWholeRect(const Pen& pen, const Rect& rect) override;
    // A corner takes at most half of each side: with a corner of 8, a box 10 wide and 30 high gets
    // arcs 5 wide and 8 high.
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
    // The cycle is the style's length in pen widths times the pen's device width, taken as at
    // least one pixel. A psDash pen 3 units wide at 2 pixels a unit gives 4 * 6 = 24; a hairline
    // gives 4. Solid and fully transparent pens give zero.
    DeviceDashCycle DashCycleOf(const Pen& pen) const override;
    // From 0 to 90 degrees counter-clockwise becomes a clockwise sweep of 360 - 90 = 270 from the
    // same start. Equal angles sweep 360, the whole ellipse.
    void DrawWholeArc(const Pen& pen, const Rect& ellipse, Point from, Point to) override;
    void SetPixels(std::span<const long> columns, std::span<const long> rows, COLORREF color) override;

    // Draws a plain dashed frame in the pen's width and color, so a second call does not erase the
    // first.
    void InvertFrameRect(const Pen& pen, const Rect& rect) override;
    // The right and bottom bars lie just past the rectangle, at x + width and y + height.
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
    // Every text goes through here.
    void WriteText(std::wstring_view text, gp::GpFont* font, COLORREF color, const gp::RectF& box,
                   gp::GpStringFormat* format);

private:
    // GDI+ restores the world transform with its state, so the origin that describes this
    // transform has to come back with it.
    struct SavedGraphics
    {
        gp::GraphicsState state;
        PointF appliedOrigin;
    };

    void ApplyRotation() override;
    void SaveNativeState() override;
    void RestoreNativeState() override;
    // Draws the inner edge, one unit inside, and then the outer. Each is a full frame in the
    // shadow color whose bottom and right sides are then overdrawn in the light one.
    void DrawSunkenEdge(const Rect& rect) override;
    void DrawHostedControl(IUnknown* control, const Rect& rect) override;
    std::unique_ptr<Typesetter> CreateTypesetter(IFont* font, COLORREF color) override;

    void DrawDashFrame(const SelectionMarks& marks) override;
    void DrawBand(const SelectionMarks& marks) override;
    std::vector<PointF> LocateHandles(const SelectionMarks& marks) const override;
    void DrawHandle(HandleShape shape, PointF center, float radius, COLORREF color) override;
    void DrawHandleStem(PointF from, PointF to, COLORREF color) override;

    void OpenOn(HDC target);
    void SetUp();
    // Null when there is neither this font nor a default one.
    std::shared_ptr<const GdiPlusFont> FontFor(IFont* font);

    Point Transform(Point point, gp::CoordinateSpace to, gp::CoordinateSpace from) const;
    void PaintRect(const Pen& pen, const Brush& brush, const gp::RectF& box);
    void PaintEllipse(const Pen& pen, const Brush& brush, const gp::RectF& box);
    // A cut that holds a null path leaves out the outline but not the fill.
    void PaintPath(const Pen& pen, const Brush& brush, NativePath path);
    NativePath FlattenFarCurves(NativePath path, const Pen& pen) const;

    struct DeviceDashes
    {
        // Both in device pixels. The width is above 1, as thinner pens yield no DeviceDashes.
        double width;
        double cycle;
    };
    // Closed sets the close flag on the last point, from which CutDownDashes adds the line back to
    // the start.
    enum class Figure
    {
        Open,
        Closed
    };
    std::optional<DeviceDashes> DashesOnDevice(const Pen& pen) const;
    // The visible area grows by ten pen widths for sharp joins, 60 pixels for a pen of 6, before
    // anything is cut.
    std::optional<NativePath> CutDownDashes(const Pen& pen, gp::GpPath* path) const;
    // False, having drawn nothing, when the figure is to be drawn as it is.
    bool StrokeCutDown(const Pen& pen, std::span<const gp::PointF> points, Figure figure);
    // All four corners are transformed, because under a rotation two would not bound the area. A
    // pen of 3 units at 2 pixels a unit adds a margin of 6 + 2 pixels. Without a result, callers
    // must treat everything as visible.
    std::optional<gp::RectF> GetVisibleDeviceArea(const Pen& pen) const;
    // Fills each figure of the path cut down to its part about the view, its curves as lines.
    void FillCutDown(const Brush& brush, NativePath path);
    void FillTextOutlines(std::wstring_view text, gp::GpFont* font, COLORREF color, const gp::RectF& box,
                          gp::GpStringFormat* format);
    void FillBars(gp::GpBrush* brush, std::initializer_list<gp::RectF> bars);
    void DrawImage(const NativeImage& image, const gp::RectF& box);

    // Declared first and so released last: the graphics object and the font must go while GDI+
    // still runs.
    LibraryRef library;
    // Stands before the graphics object so that it outlives it.
    OwnedDC ownDC;
    NativeGraphics graphics;
    bool isRecording = false;     // into a metafile
    bool clipIsRecorded = false;  // and the metafile's player obeys the clip
    PointF appliedOrigin;         // the world transform is this shift and the rotation
    std::vector<SavedGraphics> savedStates;

    std::optional<LOGFONTW> defaultFont;
    LOGFONTW latestDescription{};
    std::shared_ptr<const GdiPlusFont> latestFont;
};
}  // namespace Tessel
