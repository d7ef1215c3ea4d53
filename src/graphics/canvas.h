// The one drawing surface. An engine makes it for one drawing pass, on GDI or on GDI+.
//
// While the document mapping is applied, coordinates are document units; after ResetMapping they are device pixels.
// Regions are always in device pixels. Positive angles turn clockwise on the device. A null font is the target's
// current font. Drawing reports no failure.
#pragma once

#include "graphics/brush.h"
#include "graphics/figure_runs.h"
#include "graphics/segment_list.h"
#include "graphics/selection_marks.h"
#include "graphics/text_layout.h"
#include "platform/gdi.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Tessel
{
class Typesetter;

using Region = GdiObject<HRGN>;

enum class CanvasKind
{
    Window,
    Printer,
    Offscreen,    // an exported bitmap or metafile, or a surface for measuring
    ForeignPage,  // a device context that another program passed in
    Overview
};

// How the document lies on the device.
struct Mapping
{
    EUnit unit = uPixel;
    float zoom = 100;  // percent
    PointF origin{};   // the document point at the device's origin

    bool operator==(const Mapping&) const = default;
};

struct Rotation
{
    PointF center{};
    float angle = 0;
};

enum class FrameStyle
{
    Flat = 1,  // one unit up and left of FrameRect
    Sunken = 2
};

enum class LastLeg
{
    Draw,
    Omit
};

// Lines without styles are centred either way.
enum class LineAlignment
{
    Left,
    Center
};

// The part about the view to which a figure far larger than it is cut, in document units.
struct FigureCut : AreaD
{
    double flatness;       // how far the lines that stand for a curve may stray from it
    AreaD view{};          // what shows
    bool widePen = false;  // one too wide to hand the engines: what it covers of the view is drawn instead
};

// One cycle of a pen's dashes on the device, as an engine lays them out.
struct DeviceDashCycle
{
    double pixels = 0;  // 0 for a pen without dashes
    DashMeasure measure = DashMeasure::Length;
};

class Canvas
{
public:
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    virtual ~Canvas() = default;

    CanvasKind GetKind() const { return kind; }
    // What the canvas was made for. It does not clip.
    const Rect& GetRect() const { return area; }
    // What owner-draw events pass on: an HDC under GDI, a graphics object under GDI+.
    virtual void* GetHandle() const = 0;
    // The device context under GDI, null under GDI+.
    virtual HDC GetGdiDC() const { return nullptr; }
    virtual bool IsMetafile() const { return false; }

    virtual bool GetAntiAliasing() const { return false; }
    virtual void SetAntiAliasing(bool) {}
    virtual ETextAntiAlias GetTextRenderingHint() const { return taaSystemDefault; }
    virtual void SetTextRenderingHint(ETextAntiAlias) {}

    // Mapping.
    const Mapping& GetMapping() const { return mapping; }
    EUnit GetMeasureUnit() const { return mapping.unit; }
    PointF GetDocOrigin() const { return mapping.origin; }
    float GetZoom() const { return mapping.zoom; }
    // Stores the mapping and applies it. A zoom of 0 counts as 1.
    void Map(const Mapping& newMapping);
    virtual void ApplyDocMapping() = 0;
    virtual void ResetMapping() = 0;

    virtual Point DocToDevicePoint(Point point) const = 0;
    virtual Point DeviceToDocPoint(Point point) const = 0;
    Rect DocToDeviceRect(const Rect& rect) const;
    Rect DeviceToDocRect(const Rect& rect) const;
    Size DocToDeviceSize(Size size) const;
    Size DeviceToDocSize(Size size) const;
    int DeviceToDocLength(int length) const;

    // State; graphics/canvas_scopes.h has a guard for each pair. A rotation replaces the one before it.
    const Rotation& GetRotation() const { return rotation; }
    void SetRotation(const Rotation& newRotation);
    void ResetRotation() { SetRotation({}); }
    void SaveState();
    void RestoreState();

    // Drawing outside this shows nowhere. Nothing when the target, like a metafile, has no such limit.
    virtual std::optional<Rect> GetVisibleArea() const = 0;
    // Null stands for no clipping.
    virtual Region GetClipRegion() const = 0;
    virtual void SetClipRegion(HRGN region) = 0;
    // Clips to what both cover, or to `region` alone when `clip` is null. A null `region` changes nothing.
    void IntersectClipRegion(HRGN clip, Region region);
    // Null for a path without points.
    virtual Region PathToRegion(const SegmentList& path, int angleOffset) = 0;

    // Closed figures: Draw fills and outlines, Fill only fills, Frame only outlines. A figure that reaches far beyond
    // what shows is cut down to the part about the view first, since both engines take time and memory by the size of
    // the whole figure.
    void DrawRect(const Pen& pen, const Brush& brush, const Rect& rect);
    void FillRect(const Brush& brush, const Rect& rect);
    void FrameRect(const Pen& pen, const Rect& rect);
    void DrawRoundRect(const Pen& pen, const Brush& brush, const Rect& rect);
    void FillRoundRect(const Brush& brush, const Rect& rect) { DrawRoundRect(kNoPen, brush, rect); }
    void FrameRoundRect(const Pen& pen, const Rect& rect) { DrawRoundRect(pen, HollowBrush(), rect); }
    void DrawEllipse(const Pen& pen, const Brush& brush, const Rect& rect);
    void FrameEllipse(const Pen& pen, const Rect& rect) { DrawEllipse(pen, HollowBrush(), rect); }
    void DrawPolygon(const Pen& pen, const Brush& brush, std::span<const Point> points);
    void DrawDelayShape(const Pen& pen, const Brush& brush, const Rect& rect);
    virtual void FillGradientRect(COLORREF from, COLORREF to, Alpha alpha, EFillStyle style, const Rect& rect) = 0;

    // Paths. `angleOffset` is added to the start of every arc.
    void FillPath(const Pen& pen, const Brush& brush, const SegmentList& connected, int angleOffset);
    void StrokePath(const Pen& pen, const SegmentList& connected, int angleOffset);
    virtual void DrawPathElements(const Pen& pen, const SegmentList& elements, int angleOffset) = 0;

    // Lines. An open figure that reaches far beyond what shows is cut down to its runs through the area about the view,
    // each starting a whole number of dash cycles along the figure.
    void DrawLineBetween(const Pen& pen, Point from, Point to);
    void DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) { DrawLineBetween(pen, {x1, y1}, {x2, y2}); }
    void DrawHorzLine(const Pen& pen, int y, int x1, int x2) { DrawLine(pen, x1, y, x2, y); }
    void DrawVertLine(const Pen& pen, int x, int y1, int y2) { DrawLine(pen, x, y1, x, y2); }
    void DrawPolyline(const Pen& pen, std::span<const Point> points);
    void DrawBeziers(const Pen& pen, std::span<const Point> points);
    // Clockwise from the ray through `from` to the ray through `to`.
    void DrawArc(const Pen& pen, const Rect& ellipse, Point from, Point to);
    // Answers where the last leg starts; for a plain polyline (no corner, or no radius), the last point.
    Point DrawRoundedPolyline(const Pen& pen, std::span<const Point> points, float radius, LastLeg lastLeg);
    // One pixel wherever a column meets a row.
    virtual void SetPixels(std::span<const long> columns, std::span<const long> rows, COLORREF color) = 0;

    // Frames and marks.
    void DrawFrame(const Pen& pen, FrameStyle style, const Rect& rect);
    // GDI inverts the pixels, so a second call restores them; GDI+ draws dashes.
    virtual void InvertFrameRect(const Pen& pen, const Rect& rect) = 0;
    virtual void DrawFocusRect(const Rect& rect) = 0;
    void DrawSelectionHandles(const SelectionMarks& marks);

    // Pictures. Tiles and large pictures reach beyond the rectangle: the caller clips.
    virtual void DrawPicture(IPicture* picture, EPicturePos position, const Rect& rect, const Rotation& turn = {}) = 0;
    virtual void DrawDib(const Rect& destination, const Rect& source, const void* bits, const BITMAPINFO& info,
                         UINT colorUsage, DWORD rasterOperation) = 0;
    virtual void DrawIcon(int x, int y, HICON icon, int width, int height) = 0;
    // Nothing on the window, where a hosted control paints itself.
    void DrawControl(IUnknown* control, const Rect& rect);

    // Text. `format` holds the DT_ flags of DrawText. `bottomCenter` is also the centre of the turn.
    virtual void DrawTextAt(std::wstring_view text, IFont* font, COLORREF color, Point bottomCenter, float angle) = 0;
    virtual Size DrawTextCentered(std::wstring_view text, IFont* font, COLORREF color, Point center) = 0;
    virtual void DrawTextInRect(std::wstring_view text, IFont* font, COLORREF color, UINT format, const Rect& rect) = 0;
    virtual Size GetTextExtent(std::wstring_view text, IFont* font) = 0;
    // The rectangle that the text needs in the current font. GDI also draws it, unless `format` has DT_CALCRECT.
    virtual Rect DrawTextRect(std::wstring_view text, const Rect& rect, UINT format) = 0;

    // Text in a polygon. To try several polygons, measure once and call TextLayout::Fit.
    MeasuredText MeasureWords(const StyledText& text, IFont* font);
    bool LayoutTextInPolygon(TextLayout& layout, IFont* font, std::span<const Point> polygon, const StyledText& text,
                             VerticalAlignment alignment);
    // `topLeft` is where the bounds of the layout's polygon begin.
    void DrawLayoutText(const TextLayout& layout, IFont* font, COLORREF color, Point topLeft, LineAlignment alignment);

protected:
    enum class HandleShape
    {
        Square,
        Circle
    };

    Canvas(const Rect& area, CanvasKind kind) : area(area), kind(kind) {}

    // Takes zoom and origin from the mapping that a device context already has.
    void AdoptMappingOf(HDC dc);
    // Device pixels in one unit of the current mapping.
    double PixelsPerUnit() const;

    // Text whose glyphs would be taller than this on the device is filled as its outlines, cut to what shows. Both
    // engines make a bitmap of a whole glyph however little of it shows; this is more than a screen shows at once (4K
    // has 2160 rows), and keeps a glyph's bitmap within some megabytes.
    static constexpr double kLargestGlyphPixels = 2048;
    // `emHeight` is in the units of the current mapping.
    bool GlyphsAreTooLarge(double emHeight) const { return std::abs(emHeight) * PixelsPerUnit() > kLargestGlyphPixels; }

    // The figures as they are given.
    virtual void DrawWholeRect(const Pen& pen, const Brush& brush, const Rect& rect) = 0;
    virtual void FillWholeRect(const Brush& brush, const Rect& rect) = 0;
    virtual void FrameWholeRect(const Pen& pen, const Rect& rect) = 0;
    virtual void DrawWholeRoundRect(const Pen& pen, const Brush& brush, const Rect& rect) = 0;
    virtual void DrawWholeEllipse(const Pen& pen, const Brush& brush, const Rect& rect) = 0;
    virtual void DrawWholePolygon(const Pen& pen, const Brush& brush, std::span<const Point> points) = 0;
    virtual void DrawWholeDelayShape(const Pen& pen, const Brush& brush, const Rect& rect) = 0;
    virtual void FillWholePath(const Pen& pen, const Brush& brush, const SegmentList& connected, int angleOffset) = 0;
    virtual void StrokeWholePath(const Pen& pen, const SegmentList& connected, int angleOffset) = 0;
    virtual void DrawWholeLine(const Pen& pen, Point from, Point to) = 0;
    virtual void DrawWholePolyline(const Pen& pen, std::span<const Point> points) = 0;
    virtual void DrawWholeBeziers(const Pen& pen, std::span<const Point> points) = 0;
    virtual void DrawWholeArc(const Pen& pen, const Rect& ellipse, Point from, Point to) = 0;
    virtual DeviceDashCycle DashCycleOf(const Pen& pen) const = 0;

    virtual void ApplyRotation() = 0;
    virtual void SaveNativeState() = 0;
    virtual void RestoreNativeState() = 0;
    virtual void DrawSunkenEdge(const Rect& rect) = 0;
    virtual void DrawHostedControl(IUnknown* control, const Rect& rect) = 0;
    virtual std::unique_ptr<Typesetter> CreateTypesetter(IFont* font, COLORREF color) = 0;

    // The figures of the selection marks. Frame and band are drawn on a canvas that is already rotated.
    virtual void DrawDashFrame(const SelectionMarks& marks) = 0;
    virtual void DrawBand(const SelectionMarks& marks) = 0;
    virtual std::vector<PointF> LocateHandles(const SelectionMarks& marks) const = 0;
    virtual void DrawHandle(HandleShape shape, PointF center, float radius, COLORREF color) = 0;
    virtual void DrawHandleStem(PointF from, PointF to, COLORREF color) = 0;

private:
    void SetZoom(float percent) { mapping.zoom = percent == 0 ? 1 : percent; }
    // Nothing when a figure with these bounds is drawn whole.
    std::optional<FigureCut> CutFor(const Pen& pen, const Rect& bounds) const;
    void DrawRunsOf(const Pen& pen, std::span<const PointD> figure, const FigureCut& cut);
    void DrawCutOutline(const Pen& pen, const Brush& brush, std::vector<PointD> outline, const FigureCut& cut);
    void DrawSquareHandles(const SelectionMarks& marks);
    void DrawRotationHandle(const SelectionMarks& marks);

    Rect area;
    CanvasKind kind;
    Mapping mapping;
    Rotation rotation;
    std::vector<Rotation> savedRotations;
};
}  // namespace Tessel
