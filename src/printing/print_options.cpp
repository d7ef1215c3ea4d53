/*
 * Turns the stored settings into a printer's mode, a measured page and a scale. A setter that
 * touches the page goes through RemeasureMarkers, which opens the printer while the markers show
 * and leaves the measure in `pageInScreenPixels`; GetPageSize converts that to document units, and
 * ScaleToPage fits the diagram to it. Setters work without an owner, while the two scaling methods
 * of the COM interface then answer E_FAIL.
 */
#include "printing/print_options.h"

#include "automation/values.h"
#include "graphics/colors.h"
#include "graphics/device.h"
#include "model/document.h"
#include "model/settings.h"

namespace
{
constexpr float kTenthsOfMillimetrePerInch = 254;
constexpr long kScaleToMargin = 20;

// The cast turns a negative index into a huge one, so a single comparison checks both ends.
bool IsPreviewButton(long index) { return static_cast<unsigned long>(index) < PrintOptions::kPreviewButtonCount; }

GdiObject<HBITMAP> CopyBitmapOf(IPicture* picture)
{
    if (PictureType(picture) != PICTYPE_BITMAP)
        return {};
    // A copy, so the slot owns its bitmap and does not depend on the life of the host's picture.
    return GdiObject<HBITMAP>(
        static_cast<HBITMAP>(CopyImage(PictureHandle(picture), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}
}  // namespace

std::optional<Printer> PrintOptions::OpenPrinter() const
{
    auto printer = Printer::Open(PreferredDevice);
    if (printer)
    {
        ApplyOrientation(*printer);
        ApplyPaperSize(*printer);
    }
    return printer;
}

void PrintOptions::ApplyOrientation(Printer& printer) const
{
    // With poUseDefault the orientation already in the mode stays.
    if (DEVMODEW* mode = printer.Mode(); mode && (PageOrientation == poPortrait || PageOrientation == poLandscape))
        mode->dmOrientation = PageOrientation == poPortrait ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
}

void PrintOptions::ApplyPaperSize(Printer& printer) const
{
    // Custom paper that lacks a length or a width takes neither branch and leaves the mode as it
    // was.
    if (HasCustomPaper())
        printer.UseCustomPaper({PaperWidth, PaperLength});
    else if (DEVMODEW* mode = printer.Mode(); mode && PaperSize != pszUseDefault && PaperSize != pszCustom)
        mode->dmPaperSize = static_cast<short>(PaperSize);
}

PrintGeometry PrintOptions::MeasurePage(const Printer& printer, HDC dc) const
{
    PrintGeometry geometry = GeometryOf(dc);
    if (QueryDriverForPaperSize || !HasCustomPaper())
        return geometry;
    // The orientation decides which side runs across, not the order in which the sides were given.
    // A side of 2100 tenths of a millimetre at 600 dpi makes 2100 / 254 * 600, or 4960 pixels.
    const auto [shorter, longer] = std::minmax(PaperWidth, PaperLength);
    const Size paper = printer.Orientation() == DMORIENT_LANDSCAPE ? Size(longer, shorter) : Size(shorter, longer);
    geometry.page = {Truncate(paper.cx / kTenthsOfMillimetrePerInch * geometry.dpi.x),
                     Truncate(paper.cy / kTenthsOfMillimetrePerInch * geometry.dpi.y)};
    return geometry;
}

// False when there is no printer to ask.
bool PrintOptions::UpdatePageSetup()
{
    // With both sizes fixed GetPageSize ignores the measured page, so no printer is opened for it.
    if (PageMarkersFixedWidth != kFromPrinter || PageMarkersFixedHeight != kFromPrinter)
        return true;
    const auto printer = OpenPrinter();
    // Without a printer the context is empty too, so the test below also guards the use of
    // `*printer`.
    const OwnedDC dc = printer ? printer->CreateContext() : OwnedDC();
    if (!dc)
        return false;
    ComputePageSize(MeasurePage(*printer, dc));
    return true;
}

void PrintOptions::ComputePageSize(const PrintGeometry& geometry)
{
    pageInScreenPixels = PageInScreenPixels(geometry);
    if (rendering.Header)
        pageInScreenPixels.cy -= kHeaderBandHeight;
}

Size PrintOptions::GetPageSize(EUnit unit) const
{
    const Size printed = ScreenPixelsToUnits(pageInScreenPixels, unit);
    return {PageMarkersFixedWidth == kFromPrinter ? printed.cx : PageMarkersFixedWidth,
            PageMarkersFixedHeight == kFromPrinter ? printed.cy : PageMarkersFixedHeight};
}

void PrintOptions::ScaleToFit(Size content, Size room)
{
    if (content.cx <= 0 || content.cy <= 0 || room.cx <= 0 || room.cy <= 0)
        return;
    // The tighter direction wins: content of 1000 by 500 in a room of 500 by 400 gives 0.5 and
    // 0.8, hence 50 percent. The cap keeps the factor for tiny content from overflowing a short.
    const float ratio = std::min(static_cast<float>(room.cx) / content.cx, static_cast<float>(room.cy) / content.cy);
    put_ScaleFactor(static_cast<short>(std::min<long>(Truncate(ratio * 100), INT16_MAX)));
}

void PrintOptions::ScaleToPage(const PrintGeometry& geometry)
{
    ComputePageSize(geometry);
    if (owner)
        ScaleToFit(owner->GetContentBounds(IDocument::Content::Printable).Extent(),
                   GetPageSize(owner->GetSettings().MeasureUnit));
}

STDMETHODIMP PrintOptions::ScaleToPage()
{
    if (!owner)
        return E_FAIL;
    return owner->Command([&] {
        const Rect area = owner->GetContentBounds(IDocument::Content::Printable);
        // The area is tested first, so an empty diagram opens no printer. S_FALSE tells the host
        // that nothing was scaled.
        if (area.IsEmpty() || !UpdatePageSetup())
            return S_FALSE;
        ScaleToFit(area.Extent(), GetPageSize(owner->GetSettings().MeasureUnit));
        return S_OK;
    });
}

STDMETHODIMP PrintOptions::ScaleTo(short width, short height, VARIANT_BOOL contentOnly)
{
    if (!owner)
        return E_FAIL;
    return owner->Command([&] {
        const Rect area =
            contentOnly ? owner->GetContentBounds(IDocument::Content::Printable) : owner->GetSettings().DocBounds;
        if (area.IsEmpty())
            return S_FALSE;
        // The margin is added to the content, not taken from the room: 480 units count as 500,
        // which a width of 1000 shows at 200 percent.
        ScaleToFit({Add(area.Width(), kScaleToMargin), Add(area.Height(), kScaleToMargin)}, {width, height});
        return S_OK;
    });
}

HRESULT PrintOptions::RepaintMarkers() { return ShowPageMarkers ? Repaint() : S_OK; }

HRESULT PrintOptions::Repaint()
{
    return owner ? owner->Command([&] { owner->InvalidateAll(); }) : S_OK;
}

// Asking a printer can take seconds, so it is done only while the answer shows.
HRESULT PrintOptions::RemeasureMarkers()
{
    return Guard([&] {
        // Without a printer the old measure stays and the setter goes on to repaint.
        if (owner && ShowPageMarkers)
            UpdatePageSetup();
        return RepaintMarkers();
    });
}

HRESULT PrintOptions::StoreText(std::wstring& field, BSTR text)
{
    return Guard([&] { field = TextOf(text); });
}

STDMETHODIMP PrintOptions::put_Header(VARIANT_BOOL on)
{
    // The band takes its height from the page, so switching it calls for a new page size.
    rendering.Header = on;
    return RemeasureMarkers();
}

STDMETHODIMP PrintOptions::put_PreferredDevice(BSTR text)
{
    return Guard([&] { return PutSetup(PreferredDevice, std::wstring(TextOf(text))); });
}

STDMETHODIMP PrintOptions::put_ScaleFactor(short percent)
{
    // A factor below 1 is passed over without an error, which keeps `ScaleFactor` positive.
    if (percent < 1)
        return S_OK;
    ScaleFactor = percent;
    return RepaintMarkers();
}

STDMETHODIMP PrintOptions::put_ShowPageMarkers(VARIANT_BOOL on)
{
    ShowPageMarkers = on;
    // RepaintMarkers does nothing once the flag is off, so hiding the markers has to call Repaint
    // directly.
    return on ? RemeasureMarkers() : Repaint();
}

STDMETHODIMP PrintOptions::put_PageMarkersColor(OLE_COLOR color)
{
    PageMarkersColor = OleColorToColorref(color);
    return RemeasureMarkers();
}

STDMETHODIMP PrintOptions::put_PageMarkersWidth(long width)
{
    PageMarkersWidth = width;
    return RemeasureMarkers();
}

STDMETHODIMP PrintOptions::put_PageMarkersStyle(EPenStyle style)
{
    PageMarkersStyle = style;
    return RemeasureMarkers();
}

STDMETHODIMP PrintOptions::put_PageMarkersFixedWidth(long width)
{
    PageMarkersFixedWidth = width;
    return RepaintMarkers();
}

STDMETHODIMP PrintOptions::put_PageMarkersFixedHeight(long height)
{
    PageMarkersFixedHeight = height;
    return RepaintMarkers();
}

STDMETHODIMP PrintOptions::put_PreviewTbarPicture(long index, IPictureDisp* picture)
{
    if (!IsPreviewButton(index))
        return E_INVALIDARG;
    // A picture that is no bitmap empties the slot.
    toolbarPictures[index] = CopyBitmapOf(Query<IPicture>(picture).Get());
    return S_OK;
}

STDMETHODIMP PrintOptions::get_PreviewBtnEnabled(long index, VARIANT_BOOL* on)
{
    return IsPreviewButton(index) ? Return(on, PreviewBtnEnabled[index]) : E_INVALIDARG;
}

STDMETHODIMP PrintOptions::put_PreviewBtnEnabled(long index, VARIANT_BOOL on)
{
    return IsPreviewButton(index) ? Store(PreviewBtnEnabled[index], on) : E_INVALIDARG;
}
