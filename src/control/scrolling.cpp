// The scroll position and the scroll bars.
#include "control/diagrex.h"
#include "graphics/scroll_bar.h"
#include "model/chart_object.h"
#include "model/events.h"

namespace
{
// Keeps a view inside a document; one that is too large for that stays at the document's corner.
Point ClampedToDocument(Point position, Size view, const Rect& document)
{
    return {std::max(std::min(position.x, Subtract(document.right, view.cx)), document.left),
            std::max(std::min(position.y, Subtract(document.bottom, view.cy)), document.top)};
}

// Reversed bounds count as huge.
bool Exceeds(long view, long document) { return static_cast<ULONG>(view) > static_cast<ULONG>(document); }
}  // namespace

void CDiagrex::SetScrollQuiet(Point position)
{
    if (position == ScrollPosition())
        return;
    settings.ScrollX = position.x;
    settings.ScrollY = position.y;
    InvalidateAll();
    RepositionHostedControls();
}

void CDiagrex::SetScroll(Point position)
{
    if (position == ScrollPosition())
        return;
    SetScrollQuiet(position);
    UpdateScrollBars(Clamp::No);
    SetModified();
    RaiseScroll();
}

void CDiagrex::ScrollToClamped(Point position)
{
    SetScroll(ClampedToDocument(position, GetViewSizeInDoc(), settings.DocBounds));
}

void CDiagrex::RaiseScroll()
{
    Events().Scroll(settings.ScrollX, settings.ScrollY);
    notifications.scroll.Raise();
}

// Scrolls to the document's edge in each direction in which the view is the larger; true if there is one.
bool CDiagrex::AlignOversizedView()
{
    const Size view = GetViewSizeInDoc();
    const Rect& document = settings.DocBounds;
    const bool wider = Exceeds(view.cx, document.Width());
    const bool taller = Exceeds(view.cy, document.Height());
    SetScrollQuiet({wider ? document.left : settings.ScrollX, taller ? document.top : settings.ScrollY});
    return wider || taller;
}

ScrollBar CDiagrex::GetScrollBar(int axis) const
{
    if (!IsWindowless() && ShowScrollersFlag)
        return {ControlWindow(), axis};
    return {externalScrollBars[axis], SB_CTL};
}

// The view is measured for each bar, because setting the first can show or hide it.
void CDiagrex::SetScrollBars()
{
    using enum ScrollBar::WhenNeedless;
    const auto whenNeedless = settings.DisableNoScroll ? Disable : Hide;
    const Rect& document = settings.DocBounds;
    if (const ScrollBar bar = GetScrollBar(SB_HORZ); bar.window)
        bar.Set(document.left, document.right, GetViewSizeInDoc().cx, settings.ScrollX, whenNeedless);
    if (const ScrollBar bar = GetScrollBar(SB_VERT); bar.window)
        bar.Set(document.top, document.bottom, GetViewSizeInDoc().cy, settings.ScrollY, whenNeedless);
}

void CDiagrex::UpdateScrollBars(Clamp clamp)
{
    if (clamp == Clamp::ToDocument)
        SetScrollQuiet(ClampedToDocument(ScrollPosition(), GetViewSizeInDoc(), settings.DocBounds));
    const bool aligned = AlignOversizedView();
    SetScrollBars();
    if (aligned)
        RaiseScroll();
}

void CDiagrex::OnSize()
{
    SetScrollBars();
    AlignOversizedView();
    FitPositionToClientArea();
    UpdateToolTipRect();
    notifications.size.Raise();
}

// Unlike ScrollTo, this does not mark the document modified.
void CDiagrex::OnScroll(int axis, int code)
{
    AcceptInplaceEdit();
    if (const std::optional<long> position = GetScrollBar(axis).Move(code, settings.ScrollRate))
    {
        SetScrollQuiet(axis == SB_HORZ ? Point(*position, settings.ScrollY) : Point(settings.ScrollX, *position));
        RaiseScroll();
    }
}

STDMETHODIMP CDiagrex::get_ScrollX(long* result) { return Return(result, settings.ScrollX); }
STDMETHODIMP CDiagrex::put_ScrollX(long value) { return ScrollTo(value, settings.ScrollY); }

STDMETHODIMP CDiagrex::get_ScrollY(long* result) { return Return(result, settings.ScrollY); }
STDMETHODIMP CDiagrex::put_ScrollY(long value) { return ScrollTo(settings.ScrollX, value); }

STDMETHODIMP CDiagrex::ScrollTo(long docX, long docY)
{
    return Command([&] { SetScroll({docX, docY}); });
}

STDMETHODIMP CDiagrex::BringIntoView(IDispatch* diagramItem)
{
    return Command([&] {
        const CChartObject* item = ChartObjectFromDispatch(diagramItem);
        if (!item)
            return;
        const Rect view = ClientToDocRect(GetLocalRect());
        const Rect rect = item->GetRepaintRect(Dependants::Exclude);
        if (UnionRects(view, rect) == view)
            return;
        const Point centered(Saturate((int64_t{rect.left} + rect.right - view.Width()) / 2),
                             Saturate((int64_t{rect.top} + rect.bottom - view.Height()) / 2));
        SetScroll(ClampedToDocument(centered, view.Extent(), settings.DocBounds));
    });
}

STDMETHODIMP CDiagrex::ShowScrollers()
{
    return Command([&] {
        ShowScrollersFlag = true;
        for (int axis : {SB_HORZ, SB_VERT})
            if (const ScrollBar bar = GetScrollBar(axis); bar.window)
                ShowScrollBar(bar.window, bar.kind, TRUE);
        SetScrollBars();
    });
}

STDMETHODIMP CDiagrex::HideScrollers()
{
    if (IsWindowless())
        return Answer(S_FALSE);
    ShowScrollersFlag = false;
    if (const HWND window = ControlWindow())
        ShowScrollBar(window, SB_BOTH, FALSE);
    return Answer(S_OK);
}

STDMETHODIMP CDiagrex::RegExtrScrollers(ULONG_PTR horzBar, ULONG_PTR vertBar)
{
    return Command([&] {
        RefuseUntrustedCaller();
        externalScrollBars[SB_HORZ] = reinterpret_cast<HWND>(horzBar);
        externalScrollBars[SB_VERT] = reinterpret_cast<HWND>(vertBar);
        UpdateScrollBars(Clamp::No);
    });
}
