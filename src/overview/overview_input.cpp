// The mouse, the wheel and the scroll bars of the Overview.
#include "overview/overview.h"

#include "graphics/scroll_bar.h"
#include "model/document.h"
#include "model/settings.h"

namespace
{
constexpr long kLineStep = 4, kAutoScrollStep = 8;  // document units
constexpr UINT kAutoScrollPeriod = 100;             // milliseconds
constexpr int kWheelDeltaPerPercent = 100;

// With a range of 0 to 200, -3 gives -8, 205 gives 8 and 200 itself gives 0, although PtInRect
// counts that edge as outside.
long StepToward(long position, long low, long high)
{
    return position < low ? -kAutoScrollStep : position > high ? kAutoScrollStep : 0;
}
}  // namespace

MessageResult Overview::ProcessWindowMessage(const Message& message)
{
    switch (message.id)
    {
    case WM_LBUTTONDOWN: StartDrag(message.Position()); break;
    case WM_RBUTTONDOWN: CancelDrag(); break;
    case WM_CAPTURECHANGED: EndDrag(); break;
    case WM_MOUSEWHEEL: OnWheel(GET_WHEEL_DELTA_WPARAM(message.wParam)); break;
    case WM_HSCROLL: OnScroll(SB_HORZ, LOWORD(message.wParam)); break;
    case WM_VSCROLL: OnScroll(SB_VERT, LOWORD(message.wParam)); break;
    // Claims the erasing as done, since OnDraw covers its whole area; erasing first would flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_MOUSEMOVE:
        DragTo(message.Position());
        CheckAutoScroll(message.Position());
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        // After a right click has cancelled the drag, both calls find none and do nothing.
        DragTo(message.Position());
        EndDrag();
        break;
    case WM_SIZE:
        FitPositionToClientArea();
        // An empty window, as when minimized, keeps the last layout.
        if (!Rect(GetClientRect()).IsEmpty())
            Recalculate();
        break;
    default: return std::nullopt;
    }
    return 0;
}

void Overview::StartDrag(Point point)
{
    if (!diagram)
        return;
    SetCapture();
    // The diagram's position is noted before ApplyFrame can scroll it, so that CancelDrag can
    // return there.
    drag = {point, scroll, diagram->ScrollPosition()};
    if (!PtInRect(&frameInPixels, point))
    {
        const Size size = frameInPixels.Extent();
        // A click beside the frame centres it there: one of 40 by 20 clicked at (100, 50) starts
        // at (80, 40).
        ApplyFrame(RectFromXYWH(point.x - size.cx / 2, point.y - size.cy / 2, size.cx, size.cy));
    }
}

// A mere click on the frame must not round the diagram's scroll position to the Overview's coarse pixels.
void Overview::DragTo(Point point)
{
    if (!drag || (point == drag->lastPoint && scroll == drag->lastScroll))
        return;
    drag->lastScroll = scroll;
    // Moves by the step since the last point: from (50, 50) to (57, 48) is (7, -2). If just the
    // picture has scrolled, the step is zero, but the same pixels now mean another place in the
    // document.
    ApplyFrame(frameInPixels + (point - std::exchange(drag->lastPoint, point)));
}

void Overview::CancelDrag()
{
    if (!drag)
        return;
    // Copied first, as EndDrag empties drag.
    const Point start = drag->diagramScrollAtStart;
    EndDrag();
    ComPtr(Document)->ScrollTo(start.x, start.y);
    FollowDiagram();
}

void Overview::EndDrag()
{
    autoScrollTimer.Stop();
    // Emptied before ReleaseCapture, which sends WM_CAPTURECHANGED and so calls EndDrag again;
    // that call finds no drag and returns.
    const auto ended = std::exchange(drag, std::nullopt);
    if (!ended)
        return;
    // The picture has scrolled since the frame was last placed, so its pixels are out of date.
    if (ended->lastScroll != scroll)
        FollowDiagram();
    ReleaseCapture();
}

void Overview::CheckAutoScroll(Point point)
{
    const Rect client = GetClientRect();
    if (!drag || PtInRect(&client, point))
        return autoScrollTimer.Stop();
    autoScrollStep = {StepToward(point.x, client.left, client.right), StepToward(point.y, client.top, client.bottom)};
    // Steps at once, then with the timer; each further mouse move outside the window steps too.
    AutoScrollStep();
    autoScrollTimer.Start(kAutoScrollPeriod);
}

void Overview::AutoScrollStep()
{
    if (!diagram || state.FitAll)
        return;
    const Size client = Rect(GetClientRect()).Extent();
    // Compared in pixels, so that an axis on which the whole document fits stays still.
    const Size document = ConversionCanvas()->DocToDeviceRect(diagram->GetSettings().DocBounds).Extent();
    SetScrollPosition(
        scroll + Point(client.cx < document.cx ? autoScrollStep.x : 0, client.cy < document.cy ? autoScrollStep.y : 0));
}

void Overview::OnWheel(int delta)
{
    // A notch of 120 gives 120 / 100 = 1, so 25 becomes 26. put_ScaleFactor applies the limits.
    const long scale = Add(Truncate(state.ScaleFactor), std::min(delta / kWheelDeltaPerPercent, 1));
    put_ScaleFactor(static_cast<short>(std::min<long>(scale, SHRT_MAX)));
}

void Overview::OnScroll(int axis, int code)
{
    if (const auto position = Bar(axis).Move(code, kLineStep))
    {
        (axis == SB_HORZ ? scroll.x : scroll.y) = *position;
        FollowDiagram();
    }
}
