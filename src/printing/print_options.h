// Every setting of printing, of the preview and of the page markers. A host may keep the object longer than its
// control: the properties then still work, and the methods that measure the diagram fail.
#pragma once

#include "diagrex_idl.h"
#include "graphics/render_options.h"
#include "platform/bstr.h"
#include "platform/dispatch.h"
#include "platform/plain_property.h"
#include "platform/variant.h"
#include "printing/printer.h"

#include <array>

// A forward declaration is enough here, as the header only takes a reference and stores a pointer.
class IDocument;

// The height of the band at the top of a page, in pixels of the screen and whatever the scale.
inline constexpr int kHeaderBandHeight = 40;

// Holds the settings as public fields that the printing code reads directly, with COM properties
// laid over them for the host. Writing a field directly skips the work of its setter: a change to
// the printer, the paper or the header also has to measure the page again, and a new scale has to
// repaint the markers. Plain settings have no such effect and are just stored.
class PrintOptions : public ComObject<Dual<IPrintOptions>>
{
public:
    // Valid indexes run from 0 to 8. Both arrays below take their length from this; a larger count
    // also needs more values in the initializer of `PreviewBtnEnabled`, because entries left out
    // start as false.
    static constexpr size_t kPreviewButtonCount = 9;

    // Keeps a bare pointer that does not hold the document alive, so Detach must be called before
    // the document goes.
    explicit PrintOptions(IDocument& document) : owner(&document) {}
    // May come while a host still holds this object. The methods test `owner` before they use it,
    // so they stay callable afterwards.
    void Detach() { owner = nullptr; }

    // The preferred or the default printer, with the orientation and the paper applied.
    std::optional<Printer> OpenPrinter() const;
    // Edits the DEVMODE of the given printer, as ApplyPaperSize does. PrintDocument and
    // UpdatePageSetup therefore create the device context only after both have run.
    void ApplyOrientation(Printer& printer) const;
    // Custom paper with both sides set goes before a standard size; pszUseDefault changes nothing.
    void ApplyPaperSize(Printer& printer) const;
    // The driver's page, unless custom paper is to overrule it. `dc` is a device context of the printer.
    PrintGeometry MeasurePage(const Printer& printer, HDC dc) const;

    // The unscaled page of the markers in document units; 0 by 0 until a printer has been measured or a size fixed.
    Size GetPageSize(EUnit unit) const;
    // Works from a page that the caller has already measured, so unlike the overload for the host
    // it opens no printer. It must run before the renderer is built, as PrintDocument does.
    void ScaleToPage(const PrintGeometry& geometry);

    // What is printed.
    STDMETHODIMP get_Interior(VARIANT_BOOL* on) override { return Return(on, rendering.Interior); }
    // This switch and its neighbours do not alter the size of the page, so they are stored without
    // asking a printer. Header is the exception among the fields of `rendering`.
    STDMETHODIMP put_Interior(VARIANT_BOOL on) override { return Store(rendering.Interior, on); }
    STDMETHODIMP get_Background(VARIANT_BOOL* on) override { return Return(on, rendering.Background); }
    STDMETHODIMP put_Background(VARIANT_BOOL on) override { return Store(rendering.Background, on); }
    STDMETHODIMP get_Images(VARIANT_BOOL* on) override { return Return(on, rendering.Images); }
    STDMETHODIMP put_Images(VARIANT_BOOL on) override { return Store(rendering.Images, on); }
    STDMETHODIMP get_BkgrImage(VARIANT_BOOL* on) override { return Return(on, rendering.BkgrImage); }
    STDMETHODIMP put_BkgrImage(VARIANT_BOOL on) override { return Store(rendering.BkgrImage, on); }
    STDMETHODIMP get_Frame(VARIANT_BOOL* on) override { return Return(on, rendering.Frame); }
    STDMETHODIMP put_Frame(VARIANT_BOOL on) override { return Store(rendering.Frame, on); }
    STDMETHODIMP get_Shadows(VARIANT_BOOL* on) override { return Return(on, rendering.Shadows); }
    STDMETHODIMP put_Shadows(VARIANT_BOOL on) override { return Store(rendering.Shadows, on); }
    STDMETHODIMP get_SelHandles(VARIANT_BOOL* on) override { return Return(on, rendering.SelHandles); }
    STDMETHODIMP put_SelHandles(VARIANT_BOOL on) override { return Store(rendering.SelHandles, on); }
    STDMETHODIMP get_HandleTransparentImages(VARIANT_BOOL* on) override
    {
        return Return(on, rendering.HandleTransparentImages);
    }
    STDMETHODIMP put_HandleTransparentImages(VARIANT_BOOL on) override
    {
        return Store(rendering.HandleTransparentImages, on);
    }

    // The header.
    STDMETHODIMP get_Header(VARIANT_BOOL* on) override { return Return(on, rendering.Header); }
    STDMETHODIMP put_Header(VARIANT_BOOL on) override;
    STDMETHODIMP get_Title(BSTR* text) override { return Return(text, Title); }
    STDMETHODIMP put_Title(BSTR text) override { return StoreText(Title, text); }
    STDMETHODIMP get_HeaderStrPage(BSTR* text) override { return Return(text, HeaderStrPage); }
    STDMETHODIMP put_HeaderStrPage(BSTR text) override { return StoreText(HeaderStrPage, text); }
    STDMETHODIMP get_HeaderFormat(BSTR* text) override { return Return(text, HeaderFormat); }
    STDMETHODIMP put_HeaderFormat(BSTR text) override { return StoreText(HeaderFormat, text); }
    STDMETHODIMP get_HeaderTextStyle(ETextStyle* style) override { return Return(style, HeaderTextStyle); }
    STDMETHODIMP put_HeaderTextStyle(ETextStyle style) override { return Store(HeaderTextStyle, style); }

    // Printer, paper and scale.
    STDMETHODIMP get_PreferredDevice(BSTR* text) override { return Return(text, PreferredDevice); }
    // Naming the same device again costs nothing, since PutSetup compares the texts first.
    STDMETHODIMP put_PreferredDevice(BSTR text) override;
    STDMETHODIMP get_PageOrientation(EPageOrientation* value) override { return Return(value, PageOrientation); }
    STDMETHODIMP put_PageOrientation(EPageOrientation value) override { return PutSetup(PageOrientation, value); }
    STDMETHODIMP get_PaperSize(EPaperSize* value) override { return Return(value, PaperSize); }
    STDMETHODIMP put_PaperSize(EPaperSize value) override { return PutSetup(PaperSize, value); }
    STDMETHODIMP get_PaperLength(long* value) override { return Return(value, PaperLength); }
    // Custom paper counts only once both sides are positive. A host that sets pszCustom, then a
    // length of 2970 and then a width of 2100 gets its own paper from the last call on.
    STDMETHODIMP put_PaperLength(long value) override { return PutSetup(PaperLength, value); }
    STDMETHODIMP get_PaperWidth(long* value) override { return Return(value, PaperWidth); }
    STDMETHODIMP put_PaperWidth(long value) override { return PutSetup(PaperWidth, value); }
    STDMETHODIMP get_QueryDriverForPaperSize(VARIANT_BOOL* on) override { return Return(on, QueryDriverForPaperSize); }
    STDMETHODIMP put_QueryDriverForPaperSize(VARIANT_BOOL on) override { return Store(QueryDriverForPaperSize, on); }
    STDMETHODIMP get_ScaleFactor(short* percent) override { return Return(percent, ScaleFactor); }
    // In percent: 100 is the natural size. Both ways of scaling to fit end here as well, so they
    // share its lower limit and its repaint.
    STDMETHODIMP put_ScaleFactor(short percent) override;
    // Answers S_FALSE and keeps the scale when there is nothing to print or no printer to measure.
    STDMETHODIMP ScaleToPage() override;
    // Fits to a room given by the caller and so needs no printer. The room is in the units of the
    // document's bounds; `contentOnly` chooses the printable content instead of the bounds set for
    // the document.
    STDMETHODIMP ScaleTo(short width, short height, VARIANT_BOOL contentOnly) override;

    // The page markers.
    STDMETHODIMP get_ShowPageMarkers(VARIANT_BOOL* on) override { return Return(on, ShowPageMarkers); }
    // Turning the markers on measures the page, because changes made while they were hidden did
    // not.
    STDMETHODIMP put_ShowPageMarkers(VARIANT_BOOL on) override;
    STDMETHODIMP get_PageMarkersColor(OLE_COLOR* color) override { return Return(color, PageMarkersColor); }
    STDMETHODIMP put_PageMarkersColor(OLE_COLOR color) override;
    STDMETHODIMP get_PageMarkersWidth(long* width) override { return Return(width, PageMarkersWidth); }
    STDMETHODIMP put_PageMarkersWidth(long width) override;
    STDMETHODIMP get_PageMarkersStyle(EPenStyle* style) override { return Return(style, PageMarkersStyle); }
    STDMETHODIMP put_PageMarkersStyle(EPenStyle style) override;
    STDMETHODIMP get_PageMarkersFixedWidth(long* width) override { return Return(width, PageMarkersFixedWidth); }
    // Taken as document units, without conversion. The two directions are independent: a fixed
    // width of 800 with the height left at -1 gives a page 800 wide and as high as the printer's.
    STDMETHODIMP put_PageMarkersFixedWidth(long width) override;
    STDMETHODIMP get_PageMarkersFixedHeight(long* height) override { return Return(height, PageMarkersFixedHeight); }
    STDMETHODIMP put_PageMarkersFixedHeight(long height) override;

    // The preview.
    STDMETHODIMP get_PreviewWndTitle(BSTR* text) override { return Return(text, PreviewWndTitle); }
    STDMETHODIMP put_PreviewWndTitle(BSTR text) override { return StoreText(PreviewWndTitle, text); }
    STDMETHODIMP get_PreviewStrPrint(BSTR* text) override { return Return(text, PreviewStrPrint); }
    STDMETHODIMP put_PreviewStrPrint(BSTR text) override { return StoreText(PreviewStrPrint, text); }
    STDMETHODIMP get_PreviewStrZoomIn(BSTR* text) override { return Return(text, PreviewStrZoomIn); }
    STDMETHODIMP put_PreviewStrZoomIn(BSTR text) override { return StoreText(PreviewStrZoomIn, text); }
    STDMETHODIMP get_PreviewStrZoomOut(BSTR* text) override { return Return(text, PreviewStrZoomOut); }
    STDMETHODIMP put_PreviewStrZoomOut(BSTR text) override { return StoreText(PreviewStrZoomOut, text); }
    STDMETHODIMP get_PreviewStrPrevPage(BSTR* text) override { return Return(text, PreviewStrPrevPage); }
    STDMETHODIMP put_PreviewStrPrevPage(BSTR text) override { return StoreText(PreviewStrPrevPage, text); }
    STDMETHODIMP get_PreviewStrNextPage(BSTR* text) override { return Return(text, PreviewStrNextPage); }
    STDMETHODIMP put_PreviewStrNextPage(BSTR text) override { return StoreText(PreviewStrNextPage, text); }
    STDMETHODIMP get_PreviewStrLandscape(BSTR* text) override { return Return(text, PreviewStrLandscape); }
    STDMETHODIMP put_PreviewStrLandscape(BSTR text) override { return StoreText(PreviewStrLandscape, text); }
    STDMETHODIMP get_PreviewStrPortrait(BSTR* text) override { return Return(text, PreviewStrPortrait); }
    STDMETHODIMP put_PreviewStrPortrait(BSTR text) override { return StoreText(PreviewStrPortrait, text); }
    STDMETHODIMP get_PreviewStrFitPage(BSTR* text) override { return Return(text, PreviewStrFitPage); }
    STDMETHODIMP put_PreviewStrFitPage(BSTR text) override { return StoreText(PreviewStrFitPage, text); }
    STDMETHODIMP get_PreviewStrClose(BSTR* text) override { return Return(text, PreviewStrClose); }
    STDMETHODIMP put_PreviewStrClose(BSTR text) override { return StoreText(PreviewStrClose, text); }
    // Copies the bitmap. An index outside 0 to 8 gives E_INVALIDARG and leaves the pictures
    // untouched.
    STDMETHODIMP put_PreviewTbarPicture(long index, IPictureDisp* picture) override;
    STDMETHODIMP get_PreviewBtnEnabled(long index, VARIANT_BOOL* on) override;
    STDMETHODIMP put_PreviewBtnEnabled(long index, VARIANT_BOOL on) override;

    // Starts from the defaults for printing. Its Header switch also decides whether
    // ComputePageSize takes off the band.
    RenderOptions rendering = kPrintRendering;
    std::wstring Title = L"- Untitled -";
    std::wstring HeaderStrPage = L"Page";
    std::wstring HeaderFormat = L"%D   %P %C / %N [%X : %Y]";
    // DT_NOPREFIX keeps an ampersand in the text as a character instead of underlining the one
    // after it. The cast is needed because joining the flags yields a plain number.
    ETextStyle HeaderTextStyle = static_cast<ETextStyle>(tsCenter | DT_NOPREFIX);

    std::wstring PreferredDevice;  // empty: the user is asked
    // A default value here or in `PaperSize` means that the printer's own setting is left alone.
    EPageOrientation PageOrientation = poUseDefault;
    EPaperSize PaperSize = pszUseDefault;
    long PaperLength = 0;  // of custom paper, in tenths of a millimetre
    long PaperWidth = 0;
    // While true, the page reported by the driver counts even if custom paper has been set.
    bool QueryDriverForPaperSize = true;
    short ScaleFactor = 100;  // at least 1

    // Off at first, so changing the paper or the device asks no printer until markers are wanted.
    bool ShowPageMarkers = false;
    COLORREF PageMarkersColor = RGB(128, 128, 128);
    long PageMarkersWidth = 1;
    EPenStyle PageMarkersStyle = psSolid;
    long PageMarkersFixedWidth = kFromPrinter;
    long PageMarkersFixedHeight = kFromPrinter;

    std::wstring PreviewWndTitle = L"Preview";
    std::wstring PreviewStrPrint = L"Print";
    std::wstring PreviewStrZoomIn = L"Zoom In";
    std::wstring PreviewStrZoomOut = L"Zoom Out";
    std::wstring PreviewStrPrevPage = L"Prev Page ";
    std::wstring PreviewStrNextPage = L"Next Page ";
    std::wstring PreviewStrLandscape = L"Landscape";
    std::wstring PreviewStrPortrait = L"Portrait";
    std::wstring PreviewStrFitPage = L"Fit Page";
    std::wstring PreviewStrClose = L"Close";
    // Owned copies, empty until the host sets a picture.
    std::array<GdiObject<HBITMAP>, kPreviewButtonCount> toolbarPictures;
    // Only the first, that of the Print button, has an effect.
    std::array<bool, kPreviewButtonCount> PreviewBtnEnabled{true, true, true, true, true, true, true, true, true};

private:
    // Marks a direction that follows the measured page. Only this exact value does so; a fixed
    // size of 0 is taken literally, and ScaleToFit then leaves the scale as it is.
    static constexpr long kFromPrinter = -1;

    static HRESULT StoreText(std::wstring& field, BSTR text);

    // For settings that change the page. The comparison spares a slow question to the printer when
    // nothing changes. Both arguments must have the same type, which is why put_PreferredDevice
    // builds a std::wstring before calling.
    template <class T>
    HRESULT PutSetup(T& field, T value)
    {
        if (field == value)
            return S_OK;
        field = std::move(value);
        return RemeasureMarkers();
    }

    // Redraws the whole diagram whether or not markers show, and succeeds without an owner.
    HRESULT Repaint();
    // For changes that leave the measured page valid, such as the scale or a fixed size.
    HRESULT RepaintMarkers();
    // For changes that may make the measured page stale; it measures first and repaints after, so
    // the markers are drawn with the new size.
    HRESULT RemeasureMarkers();
    // All three conditions matter: pszCustom with a length of 2970 and a width of 0 is not custom
    // paper yet.
    bool HasCustomPaper() const { return PaperSize == pszCustom && PaperLength > 0 && PaperWidth > 0; }
    // Opens the printer unless both marker sizes are fixed, so it can be slow. On failure the last
    // measure is kept.
    bool UpdatePageSetup();
    // The one place that writes `pageInScreenPixels`, so the header band is taken off exactly once
    // for each measure.
    void ComputePageSize(const PrintGeometry& geometry);
    // Both sizes must be in the same unit, as only their ratio counts. An empty size on either
    // side changes nothing, which also rules out a division by zero.
    void ScaleToFit(Size content, Size room);

    // Not owned; null after Detach.
    IDocument* owner;
    // Kept in pixels and converted at each call of GetPageSize, so a change of the document's unit
    // needs no new measure.
    Size pageInScreenPixels;  // below the header band
};
