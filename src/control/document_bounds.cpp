// The rectangle of the document, set by the host or following the items.
#include "control/diagrex.h"
#include "model/chart_object.h"
#include "model/events.h"

// Keeps the document rectangle in settings.DocBounds and tells the host when it changes.
// FitDocToItems and ExtendDocToItem write only the right and bottom edges and finish in
// OnDocSizeChanged, while SetDocBounds replaces all four edges and scrolls to the new top left
// corner. Both paths raise the bounds event last, after the scroll bars and the modified flag are
// up to date. GetContentBounds only measures the items, and FitDocToObjects turns its answer into
// new bounds.
Rect CDiagrex::GetContentBounds(Content content) const
{
    Rect bounds;
    for (const CChartObject* item : items.ZOrder())
    {
        if ((content != Content::All && item->hidden) || (content == Content::Printable && !item->Printable))
            continue;
        if (const Rect rect = item->GetRepaintRect(Dependants::Exclude); !rect.IsEmpty())
            bounds = bounds.IsEmpty() ? rect : UnionRects(bounds, rect);
    }
    if (content != Content::Printable)
        return bounds;
    // Printable content is measured from the document's corner, and max keeps the size from going
    // negative: with the corner at x 100 and items ending at 80, right becomes 100.
    const Point corner = settings.DocBounds.TopLeft();
    return {corner.x, corner.y, std::max(bounds.right, corner.x), std::max(bounds.bottom, corner.y)};
}

// The left and top edges never move.
void CDiagrex::FitDocToItems()
{
    // Starting from MinBounds lets the document shrink again, but not below the minimum: with a
    // minimum right edge of 1000, items reaching 1200 give 1200, and 1000 once they are gone.
    Rect needed = settings.MinBounds;
    for (const CChartObject* item : items.ZOrder())
        needed = UnionRects(needed, item->GetRepaintRect(Dependants::Exclude));
    if (needed == settings.DocBounds)
        return;
    settings.DocBounds.right = needed.right;
    settings.DocBounds.bottom = needed.bottom;
    OnDocSizeChanged();
}

void CDiagrex::ExtendDocToItem(const CChartObject& item)
{
    Rect& document = settings.DocBounds;
    const Rect needed = UnionRects(document, item.GetBoundingRect());
    // The union starts from the present bounds, so this can only grow the document. An item that
    // sticks out only at the left or top changes nothing.
    if (needed.BottomRight() == document.BottomRight())
        return;
    document.right = needed.right;
    document.bottom = needed.bottom;
    OnDocSizeChanged();
}

void CDiagrex::OnDocSizeChanged()
{
    // This picture is laid out over the bounds.
    if (settings.Picture && settings.PicturePos >= picDocument)
        InvalidateAll();
    UpdateScrollBars(Clamp::ToDocument);
    SetModified();
    RaiseDocBoundsChanged();
}

void CDiagrex::RaiseDocBoundsChanged()
{
    notifications.docBounds.Raise();
    Events().DocBoundsChanged(settings.DocBounds);
}

void CDiagrex::SetDocBounds(const Rect& bounds)
{
    // MinBounds follows, or the next FitDocToItems could shrink the document below the size set
    // here.
    settings.DocBounds = settings.MinBounds = bounds;
    settings.ScrollX = bounds.left;
    settings.ScrollY = bounds.top;
    SetScrollBars();
    InvalidateAll();
    RepositionHostedControls();
    SetModified();
    RaiseDocBoundsChanged();
}

STDMETHODIMP CDiagrex::SetDocSize(long leftEdge, long topEdge, long rightEdge, long bottomEdge)
{
    return Command([&] { SetDocBounds({leftEdge, topEdge, rightEdge, bottomEdge}); });
}

STDMETHODIMP CDiagrex::FitDocToObjects(long borderGap)
{
    // Without items there is nothing to measure, so the document keeps its bounds.
    if (items.ZOrder().empty())
        return Answer(S_OK);
    return Command([&] { SetDocBounds(GetContentBounds(Content::All).Inflated(borderGap)); });
}

STDMETHODIMP CDiagrex::GetDocSize(long* leftEdge, long* topEdge, long* rightEdge, long* bottomEdge)
{
    if (!leftEdge || !topEdge || !rightEdge || !bottomEdge)
        return Answer(E_POINTER);
    *leftEdge = settings.DocBounds.left;
    *topEdge = settings.DocBounds.top;
    *rightEdge = settings.DocBounds.right;
    *bottomEdge = settings.DocBounds.bottom;
    return Answer(S_OK);
}

STDMETHODIMP CDiagrex::get_DocLeft(long* result) { return Return(result, settings.DocBounds.left); }
STDMETHODIMP CDiagrex::get_DocTop(long* result) { return Return(result, settings.DocBounds.top); }
STDMETHODIMP CDiagrex::get_DocRight(long* result) { return Return(result, settings.DocBounds.right); }
STDMETHODIMP CDiagrex::get_DocBottom(long* result) { return Return(result, settings.DocBounds.bottom); }
