// Paints the view and asks for it to be painted again.
#include "control/diagrex.h"
#include "graphics/back_buffer.h"
#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "model/backdrop.h"
#include "model/chart_object.h"
#include "printing/page_markers.h"

namespace
{
// The part of the bounds in which drawing shows, which during WM_PAINT is the update rectangle.
Rect VisiblePart(const DrawInfo& info)
{
    const DWORD type = GetObjectType(info.dc);
    Rect clip;
    if ((type == OBJ_DC || type == OBJ_MEMDC) && GetClipBox(info.dc, &clip) != ERROR)
        return IntersectRects(clip, info.bounds);
    return info.bounds;
}

// A canvas counts the right and bottom edges in, which would put two sides of the frame outside the view.
void DrawFocusFrame(Tessel::Canvas& canvas, const Rect& view)
{
    if (const HDC dc = canvas.GetGdiDC())
    {
        const SavedDC saved(dc);
        SetGraphicsMode(dc, GM_COMPATIBLE);
        DrawFocusRect(dc, &view);
    }
    else
        canvas.DrawFocusRect({view.left, view.top, view.right - 1, view.bottom - 1});
}
}  // namespace

void CDiagrex::OnDraw(const DrawInfo& info)
{
    if (info.metafile || IsWindowMissing())
        DrawDirectly(info);
    else
        DrawBuffered(info);
    notifications.paint.Raise();
}

// Without scroll position, zoom or unit: the target's own mapping decides the scale.
void CDiagrex::DrawDirectly(const DrawInfo& info)
{
    const Rect bounds = info.bounds;
    const Rect view = bounds - bounds.TopLeft();
    const SavedDC saved(info.dc);
    OffsetWindowOrgEx(info.dc, -bounds.left, -bounds.top, nullptr);
    if (!info.metafile)
        IntersectClipRect(info.dc, 0, 0, view.right, view.bottom);
    DrawScene(info.dc, view, view, SceneMapping::Target);
}

void CDiagrex::DrawBuffered(const DrawInfo& info)
{
    const Rect bounds = info.bounds;
    const Rect target = VisiblePart(info);
    if (target.IsEmpty())
        return;
    const Rect area = target - bounds.TopLeft();

    // The buffer is taken out while in use, because a sink that draws an item may make the control paint again.
    const bool onScreen = GetDeviceCaps(info.dc, TECHNOLOGY) == DT_RASDISPLAY;
    std::unique_ptr<BackBuffer> buffer = onScreen ? std::move(backBuffer) : nullptr;
    if (!buffer || buffer->size != bounds.Extent())
        buffer = std::make_unique<BackBuffer>(onScreen ? nullptr : info.dc, bounds.Extent());
    {
        const SavedDC saved(*buffer);
        IntersectClipRect(*buffer, area.left, area.top, area.right, area.bottom);
        DrawScene(*buffer, bounds - bounds.TopLeft(), area, SceneMapping::View);
    }
    BitBlt(info.dc, target.left, target.top, area.Width(), area.Height(), *buffer, area.left, area.top, SRCCOPY);
    if (onScreen)
        backBuffer = std::move(buffer);
}

void CDiagrex::DrawScene(HDC dc, const Rect& view, const Rect& area, SceneMapping mapping)
{
    const ComPtr<IFontDisp> font = settings.Font;  // a sink may replace it
    const SelectedFont selectedFont(dc, font.Get());
    Tessel::GraphicsEngine& engine = graphics->GetEngine();
    const auto canvas = engine.CreateCanvasOnDCForRect(dc, view, Tessel::CanvasKind::Window);
    canvas->SetAntiAliasing(engine.GetAntiAliasing());
    DrawLayers(*canvas, view, area, mapping,
               [&](const Rect& clip) { DrawItemsWithShadows(*canvas, clip, ScreenRendering(), ScreenExtras::Draw); });
}

void CDiagrex::DrawView(Tessel::Canvas& canvas)
{
    DrawLayers(canvas, GetLocalRect(), GetLocalRect(), SceneMapping::View,
               [&](const Rect& clip) { DrawItemsWithShadows(canvas, clip, ScreenRendering(), ScreenExtras::Omit); });
}

// Unless the selection is on top, the items are left to the drag, which must keep them in their order.
void CDiagrex::DrawViewBackground(Tessel::Canvas& canvas)
{
    DrawLayers(canvas, GetLocalRect(), GetLocalRect(), SceneMapping::View, [&](const Rect& clip) {
        DrawRestingShadows(canvas, clip, ScreenRendering());
        if (settings.SelectionOnTop)
            DrawRestingItems(canvas, clip, ScreenRendering());
    });
}

// Everything below and above the items, in the `area` of the `view`; both are in pixels.
void CDiagrex::DrawLayers(Tessel::Canvas& canvas, const Rect& view, const Rect& area, SceneMapping mapping,
                          const std::function<void(const Rect& clip)>& drawItems)
{
    DrawFixedBackdrop(canvas, settings, view, area);

    Rect clip = area;
    if (mapping == SceneMapping::View)
    {
        MapToView(canvas);
        // One unit more, for a unit can be several pixels wide and lie only partly in the area.
        clip = canvas.DeviceToDocRect(area).Inflated(1);
    }
    DrawDocumentBackdrop(canvas, settings, clip);
    drawItems(clip);
    DrawPageMarkers(canvas, settings, GetPrintOptions(), clip);

    if (mapping == SceneMapping::View)
        canvas.ResetMapping();
    if (settings.ShowFocusFrame && hasFocus)
        DrawFocusFrame(canvas, view);
}

void CDiagrex::InvalidateDocRect(const Rect& rect)
{
    if (settings.NowLoading)
        return;
    if (IsWindowMissing())
        FireViewChange();
    else
        InvalidateLocalRect(DocToClientRect(rect));
    notifications.content.Raise();
}

void CDiagrex::InvalidateAll()
{
    if (IsWindowMissing())
        FireViewChange();
    else
        InvalidateLocalRect(GetLocalRect());
    notifications.content.Raise();
}

void CDiagrex::AddShadowExtent(Rect& rect, const CChartObject& item) const
{
    if (settings.ShowShadows)
        ExtendRect(rect, item.ShadowOffsetX, item.ShadowOffsetY);
}

STDMETHODIMP CDiagrex::Repaint() { return React(Then::Repaint); }
