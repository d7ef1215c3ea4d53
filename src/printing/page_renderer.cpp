#include "printing/page_renderer.h"

#include "geometry/units.h"
#include "graphics/canvas_scopes.h"
#include "graphics/colors.h"
#include "graphics/device.h"
#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "model/backdrop.h"
#include "model/chart_object.h"
#include "model/document.h"
#include "model/item_lists.h"
#include "model/settings.h"
#include "nodes/plugin_manager.h"
#include "printing/print_options.h"
#include "printing/printed_diagram.h"

#include <climits>

namespace
{
constexpr COLORREF kInk = RGB(0, 0, 0);
constexpr long kHeaderBoxHeight = 30;
constexpr int kHeaderPenWidth = 2;

// Each placeholder is replaced once, and in this order: a later one is also found in what an earlier one inserted.
std::wstring FormatPageHeader(const PrintOptions& options, const PageGrid& grid, int64_t number)
{
    const std::pair<std::wstring_view, std::wstring> placeholders[] = {
        {L"%C", std::to_wstring(number + 1)},
        {L"%N", std::to_wstring(grid.Count())},
        {L"%X", std::to_wstring(grid.ColumnOf(number) + 1)},
        {L"%Y", std::to_wstring(grid.RowOf(number) + 1)},
        {L"%P", options.HeaderStrPage},
        {L"%D", options.Title},
    };
    std::wstring text = options.HeaderFormat;
    for (const auto& [placeholder, value] : placeholders)
        if (const size_t position = text.find(placeholder); position != std::wstring::npos)
            text.replace(position, placeholder.size(), value);
    return text;
}

RenderOptions RenderingOn(Tessel::CanvasKind kind, RenderOptions options)
{
    if (kind == Tessel::CanvasKind::ForeignPage)
        options.Header = options.Frame = false;
    return options;
}

PointF Magnification(float percent, PointF resolution)
{
    const PointF screen = ResolutionOf(WindowDC());
    return {percent / 100 * resolution.x / screen.x, percent / 100 * resolution.y / screen.y};
}

// How far from its item a shadow can fall. An item's repaint rectangle holds its shadow only if the screen shows it.
long ShadowReach(const ItemLists& items)
{
    int64_t reach = 0;
    for (const CChartObject* item : items.ZOrder())
        reach = std::max({reach, std::abs(int64_t{item->ShadowOffsetX}), std::abs(int64_t{item->ShadowOffsetY})});
    return Saturate(reach);
}

// A unit finer than the device's pixels may not hold a host's target as large as a rectangle holds; such a sheet is
// held to the largest that the unit holds, where the device's mapping would overflow.
Size DocSizeOf(const Tessel::Canvas& canvas, Size pixels)
{
    constexpr long kProbe = 1 << 16;
    const Size probe = canvas.DeviceToDocSize({kProbe, kProbe});
    const auto units = [](long length, long perProbe) { return int64_t{length} * perProbe / kProbe; };
    if (units(pixels.cx, probe.cx) < INT_MAX && units(pixels.cy, probe.cy) < INT_MAX)
        return canvas.DeviceToDocSize(pixels);
    return {Saturate(units(pixels.cx, probe.cx)), Saturate(units(pixels.cy, probe.cy))};
}

void MapOnto(HDC dc, const Rect& logical, const Rect& device)
{
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, logical.left, logical.top, nullptr);
    SetWindowExtEx(dc, logical.Width(), logical.Height(), nullptr);
    SetViewportOrgEx(dc, device.left, device.top, nullptr);
    SetViewportExtEx(dc, device.Width(), device.Height(), nullptr);
}
}  // namespace

PageRenderer::PageRenderer(IPrintedDiagram& diagram, HDC dc, const PrintGeometry& geometry)
    : PageRenderer(diagram, dc, geometry, {}, Tessel::CanvasKind::Printer)
{}

PageRenderer::PageRenderer(IPrintedDiagram& diagram, HDC dc, const Rect& target)
    : PageRenderer(diagram, dc, {.dpi = ResolutionOf(dc), .page = target.Extent()}, target.TopLeft(),
                   Tessel::CanvasKind::ForeignPage)
{}

PageRenderer::PageRenderer(IPrintedDiagram& diagram, HDC dc, const PrintGeometry& geometry, Point corner,
                           Tessel::CanvasKind kind)
    : document(diagram.Document()), options(diagram.GetPrintOptions()), kind(kind),
      rendering(RenderingOn(kind, options.rendering)), geometry(geometry),
      corner(corner), scaled{document.GetSettings().MeasureUnit, static_cast<float>(options.ScaleFactor)},
      magnification(Magnification(scaled.zoom, geometry.dpi)),
      grid(document.GetContentBounds(IDocument::Content::Printable), MeasurePage(dc)),
      shadowReach(rendering.Shadows ? ShadowReach(document.Items()) : 0)
{}

// What a sheet holds below its header, in document units.
Size PageRenderer::MeasurePage(HDC dc) const
{
    if (magnification.x <= 0 || magnification.y <= 0)
        return {};

    Size sheet(Truncate(geometry.page.cx / magnification.x), Truncate(geometry.page.cy / magnification.y));
    int band = rendering.Header ? kHeaderBandHeight : 0;
    if (scaled.unit != uPixel)
    {
        const SavedDC saved(dc);
        sheet = DocSizeOf(*document.GetGraphics().GetEngine().CreateCanvasOnDC(dc, scaled), geometry.page);
        band = document.GetGraphics().GetEngine().CreateCanvas({scaled.unit})->DeviceToDocLength(band);
    }
    return {sheet.cx, Subtract(sheet.cy, Truncate(band / (scaled.zoom / 100)))};
}

// Where a page's content goes on the device.
Rect PageRenderer::ContentRect() const
{
    Rect content = RectFromXYWH(corner.x, corner.y, geometry.page.cx, geometry.page.cy);
    if (rendering.Header)
        content.top += Round(kHeaderBandHeight * Magnification(100, geometry.dpi).y);
    return content;
}

bool PageRenderer::PrintPage(int64_t number, HDC dc) const
{
    if (!grid.HasColumns())
        return false;
    const Rect page = grid.PageRect(number);

    const SavedDC saved(dc);
    const ComPtr<IFontDisp> font = document.GetSettings().Font;  // a sink may replace it
    const SelectedFont selectedFont(dc, font.Get());
    SetTextColor(dc, kInk);
    if (rendering.Header)
        DrawHeader(number, dc);

    document.ShapeLibraries().printScale = magnification;
    const auto canvas = CreatePageCanvas(dc, page);
    const Rect pixels = canvas->DocToDeviceRect(page);
    const Tessel::ScopedClip clip(*canvas, Tessel::Region(CreateRectRgnIndirect(&pixels)));
    DrawPrintPage(*canvas, page);
    if (rendering.Frame)
        DrawFrame(*canvas, page);
    return true;
}

void PageRenderer::DrawHeader(int64_t number, HDC dc) const
{
    const Size sheet = PageInScreenPixels(geometry);
    const GdiObject<HPEN> pen(CreatePen(PS_SOLID, kHeaderPenWidth, kInk));
    const SavedDC saved(dc);
    MapOnto(dc, {0, 0, sheet.cx, sheet.cy}, {0, 0, geometry.page.cx, geometry.page.cy});

    const Rect band(0, 0, sheet.cx, kHeaderBandHeight);
    FillRect(dc, &band, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    Rect box(0, 1, sheet.cx - 1, kHeaderBoxHeight);
    const SelectedObject selectedPen(dc, pen);
    Rectangle(dc, box.left, box.top, box.right, box.bottom);
    SetBkMode(dc, TRANSPARENT);
    // The style is any number that the host chose, and with this flag Windows would write into the text.
    DrawTextW(dc, FormatPageHeader(options, grid, number).c_str(), -1, &box,
              options.HeaderTextStyle & ~DT_MODIFYSTRING);
}

// GDI's canvas takes a pixel for a pixel of the device, so for that unit the device context does the scaling. GDI+ must
// do its own: on a scaled device context it would clip in the wrong place.
std::unique_ptr<Tessel::Canvas> PageRenderer::CreatePageCanvas(HDC dc, const Rect& page) const
{
    const Rect content = ContentRect();
    const bool dcScales = scaled.unit == uPixel && !document.GetGraphics().IsGdiPlusRunning();
    if (dcScales)
        MapOnto(dc, page, content);
    auto canvas = document.GetGraphics().GetEngine().CreateCanvasOnDCForRect(dc, page, kind);
    if (!dcScales)
    {
        canvas->Map(scaled);
        canvas->Map({scaled.unit, scaled.zoom, ToFloat(page.TopLeft() - canvas->DeviceToDocPoint(content.TopLeft()))});
    }
    return canvas;
}

void PageRenderer::DrawPrintPage(Tessel::Canvas& canvas, const Rect& page) const
{
    const Settings& settings = document.GetSettings();
    if (rendering.Background)
        canvas.FillRect(Tessel::SolidBrush(OleColorToColorref(settings.BackColor)), page);
    if (rendering.BkgrImage)
        DrawBackgroundPicture(canvas, settings, page);
    document.DrawItemsWithShadows(canvas, page.Inflated(shadowReach), rendering, IDocument::ScreenExtras::Omit);
}

// One frame around all pages, for when they are laid side by side.
void PageRenderer::DrawFrame(Tessel::Canvas& canvas, const Rect& page) const
{
    const Tessel::Pen pen{.width = Truncate(TwoPixelsInUnits(scaled.unit)), .color = kInk};
    const Rect& area = grid.Area();
    const Point last = page.BottomRight() - Point(1, 1);
    if (page.top <= area.top)
        canvas.DrawHorzLine(pen, page.top, page.left, last.x);
    if (page.left <= area.left)
        canvas.DrawVertLine(pen, page.left, page.top, last.y);
    if (page.bottom >= area.bottom)
        canvas.DrawHorzLine(pen, last.y, page.left, last.x);
    if (page.right >= area.right)
        canvas.DrawVertLine(pen, last.x, page.top, last.y);
}
