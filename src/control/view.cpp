// How the document lies in the control: the unit, the zoom, and conversions between document units and pixels.
#include "automation/results.h"
#include "control/diagrex.h"
#include "graphics/device.h"
#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "graphics/text_measurer.h"
#include "model/chart_object.h"

#include <limits>

namespace
{
// The two limits are tested against the current zoom, not the result, so a step may pass them: 495
// goes on to 505, and 25 down to 15.
constexpr short kZoomStep = 10;
constexpr short kZoomInBelow = 500;
constexpr short kZoomOutAbove = 20;
// Taken off the percentage itself, so it weighs more at low zooms: a fit of 100 becomes 95, one of
// 20 becomes 15.
constexpr float kFitMargin = 5;  // percent points

// Both pointers are tested before `convert` runs, and both results are written after it, so a
// conversion that throws leaves the caller's variables as they were.
HRESULT ReturnPoint(CDiagrex& control, long* x, long* y, auto convert)
{
    if (!x || !y)
        return control.Answer(E_INVALIDARG);
    return control.Command([&] {
        const Point point = convert();
        *x = point.x;
        *y = point.y;
    });
}
}  // namespace

Tessel::Mapping CDiagrex::ViewMapping() const
{
    return {settings.MeasureUnit,
            static_cast<float>(settings.ZoomFactor),
            {static_cast<float>(settings.ScrollX), static_cast<float>(settings.ScrollY)}};
}

void CDiagrex::MapToView(Tessel::Canvas& canvas) const { canvas.Map(ViewMapping()); }

// Only the unit is set. Zoom and origin keep the defaults of Mapping, so what is measured here
// does not depend on the current view.
std::unique_ptr<Tessel::Canvas> CDiagrex::CreateMeasuringCanvas()
{
    return graphics->GetEngine().CreateCanvas({.unit = settings.MeasureUnit});
}

// Conversions go through a canvas so that they round exactly as drawing does. It is checked against the settings at
// each use, so nothing that changes them has to remember it.
Tessel::Canvas& CDiagrex::ConversionCanvas()
{
    Tessel::GraphicsEngine& engine = graphics->GetEngine();
    const Tessel::Mapping mapping = ViewMapping();
    // The engine's type is compared as well as the mapping, because a change of engine can leave
    // the mapping equal while the canvas belongs to the old engine.
    if (!conversionCanvas || conversionEngine != engine.GetType() || conversionCanvas->GetMapping() != mapping)
    {
        conversionCanvas = engine.CreateCanvas(mapping);
        conversionEngine = engine.GetType();
    }
    // The reference holds until a later call finds other settings and replaces the canvas, so
    // callers use it at once and do not keep it.
    return *conversionCanvas;
}

Rect CDiagrex::DocToClientRect(const Rect& rect) { return ConversionCanvas().DocToDeviceRect(rect); }
Point CDiagrex::DocToClientPoint(Point point) { return ConversionCanvas().DocToDevicePoint(point); }
Rect CDiagrex::ClientToDocRect(const Rect& rect) { return ConversionCanvas().DeviceToDocRect(rect); }
Point CDiagrex::ClientToDocPoint(Point point) { return ConversionCanvas().DeviceToDocPoint(point); }
Size CDiagrex::ClientToDocSize(Size size) { return ConversionCanvas().DeviceToDocSize(size); }

// Measured from the origin, so that rounding does not make it vary with the scroll position.
Size CDiagrex::GetViewSizeInDoc()
{
    // Before the control has a window, its size comes from the position the container gave it.
    const Rect view = ControlWindow() ? GetClientRect() : PositionRect();
    Tessel::Mapping mapping = ViewMapping();
    mapping.origin = {};
    return graphics->GetEngine().CreateCanvas(mapping)->DeviceToDocSize(view.Extent());
}

// Where the control's corner lies in the window that shows it.
Point CDiagrex::ClientOrigin() const { return IsWindowless() ? Rect(PositionRect()).TopLeft() : Point(); }

// The global function gives the position in the container's window, and taking off ClientOrigin
// makes it relative to the control. The `::` is needed because this member hides the function of
// the same name.
Point CDiagrex::ScreenToClientPoint(Point point) const
{
    return ::ScreenToClientPoint(point, GetContainerWindow()) - ClientOrigin();
}

// Messages of a windowless control carry positions in the window that shows it. With the control's
// corner at (100, 50), a press at (130, 90) is converted as (30, 40).
Point CDiagrex::MessagePointToDoc(const Message& message)
{
    return ClientToDocPoint(Point(message.Position()) - ClientOrigin());
}

Point CDiagrex::GetCursorDocPoint()
{
    Point cursor;
    GetCursorPos(&cursor);
    return ScreenToDocPoint(cursor);
}

// Hosts work in the coordinates of the window that shows the control, so the origin is added here
// and taken off in ClientPtToDocPt. The two must stay opposites.
STDMETHODIMP CDiagrex::DocPtToClientPt(long docX, long docY, long* clientX, long* clientY)
{
    return ReturnPoint(*this, clientX, clientY, [&] { return DocToClientPoint({docX, docY}) + ClientOrigin(); });
}

STDMETHODIMP CDiagrex::ClientPtToDocPt(long clientX, long clientY, long* docX, long* docY)
{
    return ReturnPoint(*this, docX, docY, [&] { return ClientToDocPoint(Point(clientX, clientY) - ClientOrigin()); });
}

STDMETHODIMP CDiagrex::ScreenPtToDocPt(long screenX, long screenY, long* docX, long* docY)
{
    return ReturnPoint(*this, docX, docY, [&] { return ScreenToDocPoint({screenX, screenY}); });
}

TextMeasurer CDiagrex::CreateTextMeasurer(IUnknown* font)
{
    return {graphics->GetEngine(), GetDC(), ViewMapping(), EffectiveFont(font, settings.Font.Get())};
}

Rect CDiagrex::GetItemTextBounds(const CChartObject& item, std::wstring_view text, ETextStyle style)
{
    return CreateTextMeasurer(item.Font.Get()).GetItemTextBounds(text, style, item.GetBoundingRect(), item.PenWidth);
}

STDMETHODIMP CDiagrex::MeasureString(BSTR sampleText, IFontDisp* sampleFont, long* docWidth, long* docHeight)
{
    if (!docWidth || !docHeight)
        return Answer(E_POINTER);
    return Command([&] {
        // The caller's font goes in alone, without the control's own font that CreateTextMeasurer
        // passes along.
        TextMeasurer measurer(graphics->GetEngine(), GetDC(), ViewMapping(), Query<IFont>(sampleFont));
        const Size size = measurer.MeasureStringSize(View(sampleText));
        *docWidth = size.cx;
        *docHeight = size.cy;
    });
}

STDMETHODIMP CDiagrex::get_MeasureUnit(EUnit* result) { return Return(result, settings.MeasureUnit); }

// The items' coordinates stay as they are, and are read in the new unit.
STDMETHODIMP CDiagrex::put_MeasureUnit(EUnit value)
{
    // The new unit is stored before any of the steps below, since they work out positions and
    // extents from it.
    if (std::exchange(settings.MeasureUnit, value) == value)
        return Answer(S_OK);
    return Command([&] {
        RepositionHostedControls();
        UpdateScrollBars(Clamp::No);
        router.options->ResetGridSize();
        items.NoteAllExtentsChanged();
        SetModified();
        InvalidateAll();
        // Raised last, so that a handler finds the scroll bars, the grid and the hosted controls
        // already adapted to the new unit.
        notifications.measureUnit.Raise();
    });
}

// The range is the caller's duty: put_ZoomFactor refuses values below 1, and ZoomToDocRect clamps.
// An equal percentage changes nothing, and neither repaints nor raises the event.
void CDiagrex::SetZoom(short percent)
{
    if (std::exchange(settings.ZoomFactor, percent) == percent)
        return;
    InvalidateAll();
    RepositionHostedControls();
    UpdateScrollBars(Clamp::No);
    SetModified();
    notifications.zoom.Raise();
}

STDMETHODIMP CDiagrex::get_ZoomFactor(short* result) { return Return(result, settings.ZoomFactor); }

STDMETHODIMP CDiagrex::put_ZoomFactor(short value)
{
    return value < 1 ? Answer(kBadParameter) : Command([&] { SetZoom(value); });
}

STDMETHODIMP CDiagrex::ZoomIn()
{
    return settings.ZoomFactor < kZoomInBelow ? put_ZoomFactor(settings.ZoomFactor + kZoomStep) : Answer(S_OK);
}

STDMETHODIMP CDiagrex::ZoomOut()
{
    // A step starts at 21 or more, so the result is at least 11 and passes the test in
    // put_ZoomFactor.
    return settings.ZoomFactor > kZoomOutAbove ? put_ZoomFactor(settings.ZoomFactor - kZoomStep) : Answer(S_OK);
}

// Measures the rectangle without the current zoom and lets the tighter side decide. For 800 x 300
// pixels in a view of 400 x 300 the ratios are 2 and 1, so the zoom is 100 / 2 - 5 = 45. An empty
// view or rectangle leaves zoom and scroll alone, which also keeps the divisions below from a zero
// width or height.
void CDiagrex::ZoomToDocRect(const Rect& rect)
{
    const Rect view = GetLocalRect();
    if (view.IsEmpty() || rect.IsEmpty())
        return;

    const Size pixels = CreateMeasuringCanvas()->DocToDeviceSize(rect.Extent());
    // A rectangle that rounds to no pixels counts as one, so that `ratio` stays above zero.
    const float ratio = std::max(static_cast<float>(std::max(pixels.cx, 1L)) / view.Width(),
                                 static_cast<float>(std::max(pixels.cy, 1L)) / view.Height());
    // The clamp works on a long, before the value narrows to short. A ratio of 50 gives 2 - 5 = -3
    // and becomes 1, while a tiny rectangle in a large view may ask for more than a short holds.
    SetZoom(std::clamp<long>(Truncate(100 / ratio - kFitMargin), 1, std::numeric_limits<short>::max()));
    // After the zoom, so that the new position is set with the new scale in place.
    SetScroll(rect.TopLeft());
}

STDMETHODIMP CDiagrex::ZoomToFit()
{
    return Command([&] { ZoomToDocRect(GetContentBounds(Content::Visible)); });
}

STDMETHODIMP CDiagrex::ZoomToRect(long leftEdge, long topEdge, long rightEdge, long bottomEdge)
{
    return Command([&] {
        ZoomToDocRect({leftEdge, topEdge, rightEdge, bottomEdge});
        // SetZoom does not repaint when the percentage stays the same, so the repaint is asked for
        // here in any case.
        InvalidateAll();
    });
}
