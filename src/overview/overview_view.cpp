// How the diagram lies in the Overview's window, and drawing it there. Without a diagram none of this does anything.
#include "overview/overview.h"

#include "graphics/back_buffer.h"
#include "graphics/colors.h"
#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "graphics/scroll_bar.h"
#include "model/backdrop.h"
#include "model/document.h"
#include "model/settings.h"
#include "platform/scope.h"

namespace
{
// The most that a diagram's own zoom can hold. A stored scale may ask for more, and drawing would then not end.
constexpr float kLargestZoom = SHRT_MAX;

void Fill(HDC dc, const RECT& area, OLE_COLOR color)
{
    // The temporary brush lives until FillRect returns, and is then deleted.
    FillRect(dc, &area, GdiObject<HBRUSH>(CreateSolidBrush(OleColorToColorref(color))));
}

// Moves the frame into the document, and cuts one that is too large.
Rect KeptInside(Rect frame, const Rect& document)
{
    // Right and bottom go first, so left and top win when the frame is too large. In a document
    // from 0 to 100, a frame from 90 to 130 becomes 60 to 100; one from 0 to 150 moves to -50,
    // back to 0, and is cut at 100.
    frame -=
        {std::max(Subtract(frame.right, document.right), 0L), std::max(Subtract(frame.bottom, document.bottom), 0L)};
    frame += {std::max(Subtract(document.left, frame.left), 0L), std::max(Subtract(document.top, frame.top), 0L)};
    return {frame.left, frame.top, std::min(frame.right, document.right), std::min(frame.bottom, document.bottom)};
}

// A document of 1000 with 300 visible gives 701. One smaller than the window can give a negative
// number, which callers have to allow for.
long LastScrollPosition(long documentSize, long visibleSize) { return Add(Subtract(documentSize, visibleSize), 1); }
}  // namespace

// Needs a diagram. With a diagram zoom of 200 and a scale of 25 the result is 50. Taking centring
// off the origin puts it outside the document, which moves the document towards the middle.
Tessel::Mapping Overview::ViewMapping() const
{
    const Settings& settings = diagram->GetSettings();
    const PointF corner = ToFloat(settings.DocBounds.TopLeft() + scroll);
    return {settings.MeasureUnit,
            std::min(settings.ZoomFactor * state.ScaleFactor / 100, kLargestZoom),
            {corner.x - centring.x, corner.y - centring.y}};
}

// The canvas keeps the mapping of this moment. After a change of scale, scroll or centring it has
// to be mapped again or made anew.
std::unique_ptr<Tessel::Canvas> Overview::ConversionCanvas() const
{
    return diagram->GetGraphics().GetEngine().CreateCanvas(ViewMapping());
}

Size Overview::VisibleDocSize(const Tessel::Canvas& canvas) const
{
    return canvas.DeviceToDocRect(GetClientRect()).Extent();
}

ScrollBar Overview::Bar(int axis) const { return {ControlWindow(), axis}; }

// The order matters: the fit sets the scale, the scale decides how much is visible, and that
// decides centring and the scroll range. Those steps may change scroll and centring, so the canvas
// is mapped again before the frame is turned into pixels.
void Overview::Recalculate()
{
    if (!diagram)
        return;
    const auto canvas = ConversionCanvas();
    UpdateFitScale(*canvas);
    const Size visible = VisibleDocSize(*canvas);
    UpdateCentring(visible);
    UpdateScrollBars(visible);
    canvas->Map(ViewMapping());
    UpdateVisibleFrame(*canvas);
}

// For changes that leave scale and document alone: just the frame is worked out again.
void Overview::FollowDiagram()
{
    if (diagram)
        UpdateVisibleFrame(*ConversionCanvas());
    Repaint();
}

// The canvas takes on the new scale.
void Overview::UpdateFitScale(Tessel::Canvas& canvas)
{
    const Size client = Rect(GetClientRect()).Extent();
    // A client size of 1 would divide by zero below.
    if (!state.FitAll || client.cx < 2 || client.cy < 2)
        return;
    // Measures the document at the diagram's own zoom, for which the scale has to be 100 for the
    // moment.
    state.ScaleFactor = 100;
    canvas.Map(ViewMapping());
    const Size document = canvas.DocToDeviceRect(diagram->GetSettings().DocBounds).Extent();
    // A document of 800 by 300 pixels in a window of 201 by 101 gives 4 and 3; the larger one
    // makes the scale 25.
    const float ratio = std::max(static_cast<float>(document.cx) / static_cast<float>(client.cx - 1),
                                 static_cast<float>(document.cy) / static_cast<float>(client.cy - 1));
    // The ratio is at least 1, so a small document is not enlarged beyond 100 percent.
    state.ScaleFactor = 100 / std::max(ratio, 1.0f);
    canvas.Map(ViewMapping());
}

void Overview::UpdateCentring(Size visible)
{
    const Size document = diagram->GetSettings().DocBounds.Extent();
    const auto center = [](long& position, long visibleSize, long documentSize) {
        if (documentSize >= visibleSize)
            return 0.0f;
        // With 500 visible and a document of 300, the scroll goes to 0 and the shift is 100.
        position = 0;
        return static_cast<float>(Subtract(visibleSize, documentSize)) * 0.5f;
    };
    centring = {center(scroll.x, visible.cx, document.cx), center(scroll.y, visible.cy, document.cy)};
}

void Overview::UpdateScrollBars(Size visible)
{
    if (!scrollersShown || visible.cx < 1 || visible.cy < 1)
        return;
    const Size document = diagram->GetSettings().DocBounds.Extent();
    const auto update = [&](int axis, long& position, long visibleSize, long documentSize) {
        // Pulls the view back when the document has shrunk or the window has grown. The maximum is
        // taken last, so a negative limit ends as 0.
        position = std::max(std::min(position, LastScrollPosition(documentSize, visibleSize)), 0L);
        Bar(axis).Set(0, documentSize, visibleSize, position, ScrollBar::WhenNeedless::Disable);
    };
    update(SB_HORZ, scroll.x, visible.cx, document.cx);
    update(SB_VERT, scroll.y, visible.cy, document.cy);
}

// The canvas must carry the current mapping. The diagram's window may reach past the document, so
// right and bottom are cut there.
void Overview::UpdateVisibleFrame(const Tessel::Canvas& canvas)
{
    const Rect document = diagram->GetSettings().DocBounds;
    const Point first = diagram->ScrollPosition();
    const Point last = diagram->ClientToDocPoint(Rect(diagram->GetLocalRect()).BottomRight());
    frameInDoc = {first.x, first.y, std::min(last.x, document.right), std::min(last.y, document.bottom)};
    frameInPixels = canvas.DocToDeviceRect(frameInDoc);
}

void Overview::ApplyFrame(Rect rect)
{
    if (!diagram)
        return;
    const auto canvas = ConversionCanvas();
    frameInPixels = KeptInside(rect, canvas->DocToDeviceRect(diagram->GetSettings().DocBounds));
    // Taken back from the pixels, so the diagram scrolls to where the frame is drawn, to the
    // precision of one Overview pixel.
    frameInDoc = canvas->DeviceToDocRect(frameInPixels);
    Repaint();

    // Lets the scroll handler in Attach ignore this scroll; the flag is restored even if ScrollTo
    // throws.
    const ScopedValue ownDoing(selfScrolling, true);
    // The copied pointer holds the document through the call, even if Document is replaced
    // meanwhile.
    ComPtr(Document)->ScrollTo(frameInDoc.left, frameInDoc.top);
}

void Overview::SetScrollPosition(Point wanted)
{
    const Size visible = VisibleDocSize(*ConversionCanvas()), document = diagram->GetSettings().DocBounds.Extent();
    const auto take = [](long& position, long value, long last) {
        // A value out of range is refused, not cut to the limit. A position already past the end
        // may still move back: with a limit of 700, 720 may go to 712 but not to 728.
        if (value >= 0 && (value <= last || value < position))
            position = value;
    };
    take(scroll.x, wanted.x, LastScrollPosition(document.cx, visible.cx));
    take(scroll.y, wanted.y, LastScrollPosition(document.cy, visible.cy));
    UpdateScrollBars(visible);
    Repaint();
}

void Overview::OnDraw(const DrawInfo& info)
{
    // Cleared before drawing, so a change that arrives during it asks for another paint.
    contentChangePending = false;
    const Rect bounds = info.bounds;
    if (!diagram || IsWindowMissing() || info.metafile || bounds.IsEmpty())
        return Fill(info.dc, bounds, state.BackColor);

    // The buffer starts at (0, 0), wherever the control lies in the target DC.
    const Rect view = bounds - bounds.TopLeft();
    const BackBuffer buffer(info.dc, view.Extent());
    Fill(buffer, view, state.BackColor);
    DrawDiagram(buffer, view);
    BitBlt(info.dc, bounds.left, bounds.top, view.right, view.bottom, buffer, 0, 0, SRCCOPY);
}

void Overview::DrawDiagram(HDC dc, const Rect& view)
{
    // A sink that draws an item may give the Overview another document.
    IDocumentView& shown = *diagram;
    const ComPtr<IDiagrex> keepAlive = Document;
    const Settings& settings = shown.GetSettings();
    // Keeps the font alive while it is selected, even if the settings get another.
    const ComPtr<IFontDisp> font = settings.Font;
    const SavedDC saved(dc);
    const SelectedFont selectedFont(dc, font.Get());

    const auto canvas = shown.GetGraphics().GetEngine().CreateCanvasOnDCForRect(dc, view, Tessel::CanvasKind::Overview);
    canvas->Map(ViewMapping());
    // One unit wider on each side, so that rounding does not drop an item at the edge.
    const Rect visible = canvas->DeviceToDocRect(view).Inflated(1);
    const Rect paper = canvas->DocToDeviceRect(settings.DocBounds);
    // CreateRectRgn leaves out its right and bottom edges, hence the extra pixel.
    canvas->SetClipRegion(
        Tessel::Region(CreateRectRgn(paper.left, paper.top, Add(paper.right, 1), Add(paper.bottom, 1))));

    canvas->FillRect(Tessel::SolidBrush(OleColorToColorref(settings.BackColor)), visible);
    if (state.rendering.BkgrImage && settings.PicturePos >= picDocument)
        DrawBackgroundPicture(*canvas, settings, {});
    shown.DrawItemsWithShadows(*canvas, visible, RenderOptions(state.rendering), IDocumentView::ScreenExtras::Omit);
    // Drawn last, so that items do not cover it.
    canvas->FrameRect({.width = 0, .color = RGB(0, 0, 0)}, frameInDoc);
}
