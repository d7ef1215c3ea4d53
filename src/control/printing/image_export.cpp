// Pictures of the diagram outside its window: bitmaps, image files and metafiles.
#include "automation/values.h"
#include "control/diagrex.h"
#include "graphics/bitmaps.h"
#include "graphics/colors.h"
#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "model/backdrop.h"
#include "platform/scope.h"
#include "printing/image_export_options.h"
#include "printing/metafile_recording.h"

namespace
{
constexpr COLORREF kPaper = RGB(255, 255, 255);

// `viewArea` is where a background picture goes that is not placed in the document.
void DrawExport(CDiagrex& control, Tessel::Canvas& canvas, const Rect& area, const Rect& viewArea,
                const RenderOptions& options)
{
    const Settings& settings = control.GetSettings();
    canvas.SetAntiAliasing(false);
    canvas.FillRect(Tessel::SolidBrush(options.Background ? OleColorToColorref(settings.BackColor) : kPaper), area);
    canvas.SetAntiAliasing(control.GetGraphics().GetEngine().GetAntiAliasing());

    if (options.BkgrImage)
        DrawBackgroundPicture(canvas, settings, viewArea);
    control.DrawItemsWithShadows(canvas, area, options, CDiagrex::ScreenExtras::Omit);
}

Tessel::Mapping MappingOf(const Settings& settings, Point origin, long scale = 100)
{
    return {settings.MeasureUnit, static_cast<float>(scale), ToFloat(origin)};
}

Rect InPixels(CDiagrex& control, const Rect& area) { return control.CreateMeasuringCanvas()->DocToDeviceRect(area); }

EnhMetafile RenderToMetafile(CDiagrex& control, const ImageExportOptions& options, std::wstring description)
{
    if (control.IsDrawingItems())
        return {};
    const Settings& settings = control.GetSettings();
    const Rect area = options.GetExportRect(settings.DocBounds);
    const Size pixels = InPixels(control, area).Extent();
    const auto reference = control.GetDC();
    const Rect frame = MetafileFrame(reference, pixels);

    // Windows reads a description up to two NULs.
    const wchar_t* storedDescription = description.empty() ? nullptr : description.append(1, L'\0').c_str();
    MetafileRecording dc(CreateEnhMetaFileW(reference, nullptr, &frame, storedDescription));
    if (!dc)
        return {};
    // What lies outside the frame would never show, and the painter leaves out what it knows does not.
    IntersectClipRect(dc, 0, 0, pixels.cx, pixels.cy);
    {
        const ComPtr<IFontDisp> font = settings.Font;  // a sink may replace it
        const SelectedFont selectedFont(dc, font.Get());
        const auto canvas = control.GetGraphics().GetEngine().CreateCanvasOnDCForRect(dc, {0, 0, pixels.cx, pixels.cy},
                                                                                      Tessel::CanvasKind::Offscreen);
        canvas->Map(MappingOf(settings, area.TopLeft()));
        DrawExport(control, *canvas, area, settings.DocBounds, RenderOptions(options.rendering));
    }
    return FinishRecording(std::move(dc));
}

EnhMetafile RenderToEmfPlus(CDiagrex& control, const ImageExportOptions& options)
{
    if (control.IsDrawingItems())
        return {};
    const Settings& settings = control.GetSettings();
    const Rect area = options.GetExportRect(settings.DocBounds);
    const ComPtr<IFontDisp> font = settings.Font;
    return control.GetGraphics().GetEngine().RecordEmfPlus(
        control.GetDC(), InPixels(control, area), FontHandle(Query<IFont>(font).Get()), [&](Tessel::Canvas& canvas) {
            canvas.Map(MappingOf(settings, {}));
            DrawExport(control, canvas, area, settings.DocBounds, RenderOptions(options.rendering));
        });
}
}  // namespace

// An item asks while it is being drawn, for the area behind its picture, with options that keep the area's items from
// asking again.
GdiObject<HBITMAP> CDiagrex::RenderToBitmap(const Rect& area, int scale, const RenderOptions& options)
{
    const ScopedValue partOfThePaint(drawingItems, false);
    return RenderBitmap(area, scale, options);
}

GdiObject<HBITMAP> CDiagrex::RenderBitmap(const Rect& area, int scale, const RenderOptions& options)
{
    if (scale <= 0)
        return {};
    const Size pixels =
        graphics->GetEngine().CreateCanvas(MappingOf(settings, {}, scale))->DocToDeviceSize(area.Extent());
    if (pixels.cx <= 0 || pixels.cy <= 0)
        return {};
    MemoryDC dc(nullptr, pixels);
    if (!dc.IsValid())
        return {};
    {
        const ComPtr<IFontDisp> font = settings.Font;  // a sink may replace it
        const SelectedFont selectedFont(dc, font.Get());
        const auto canvas = graphics->GetEngine().CreateCanvasOnDCForRect(dc, {0, 0, pixels.cx, pixels.cy},
                                                                          Tessel::CanvasKind::Offscreen);
        canvas->Map(MappingOf(settings, area.TopLeft(), scale));
        DrawExport(*this, *canvas, area, {0, 0, area.right, area.bottom}, options);
    }
    return dc.TakeBitmap();
}

GdiObject<HBITMAP> CDiagrex::RenderExportBitmap()
{
    if (drawingItems)
        return {};
    return RenderBitmap(exportOptions->GetExportRect(settings.DocBounds), exportOptions->ScaleFactor,
                        RenderOptions(exportOptions->rendering));
}

EnhMetafile CDiagrex::RenderExportMetafile() { return RenderToMetafile(*this, *exportOptions, {}); }

STDMETHODIMP CDiagrex::get_ImageExportOptions(IImageExportOptions** result) { return Return(result, exportOptions); }

STDMETHODIMP CDiagrex::CreateBitmap(ULONG_PTR* result)
{
    if (!result)
        return Answer(E_POINTER);
    *result = 0;
    return Command([&] {
        if (drawingItems)
            return E_FAIL;
        *result = reinterpret_cast<ULONG_PTR>(RenderExportBitmap().Detach());
        return S_OK;
    });
}

STDMETHODIMP CDiagrex::SaveToBitmap(BSTR filePath, long leftEdge, long topEdge, long rightEdge, long bottomEdge)
{
    return Command([&] {
        RefuseUntrustedCaller();
        exportOptions->area = {leftEdge == -1 ? 0 : leftEdge, topEdge == -1 ? 0 : topEdge, rightEdge, bottomEdge};
        const auto bitmap = RenderExportBitmap();
        return bitmap && graphics->GetEngine().ExportBitmap(std::wstring(TextOf(filePath)), bitmap) ? S_OK : S_FALSE;
    });
}

STDMETHODIMP CDiagrex::SaveToMetaFile(BSTR filePath, BSTR fileDescription)
{
    return Command([&] {
        RefuseUntrustedCaller();
        const EnhMetafile metafile = exportOptions->GdiPlusExtensions && graphics->IsGdiPlusRunning()
                                         ? RenderToEmfPlus(*this, *exportOptions)
                                         : RenderToMetafile(*this, *exportOptions, std::wstring(View(fileDescription)));
        return SaveMetafile(std::wstring(TextOf(filePath)), metafile) ? S_OK : S_FALSE;
    });
}
