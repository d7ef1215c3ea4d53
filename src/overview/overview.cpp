// The Overview's properties, and its tie to the diagram.
#include "overview/overview.h"

#include "model/document.h"
#include "model/view_notifications.h"
#include "platform/variant.h"

namespace
{
// Both are short, as std::clamp in put_ScaleFactor needs its three arguments of one type. The
// limits bind that setter; a fitted or a loaded scale may lie outside them.
constexpr short kMinScale = 5, kMaxScale = 100;

const ControlClass kControlClass{CLSID_Overview, DIID__IOverviewEvents, {.name = L"DGR_OVERVIEW"}, {}};
}  // namespace

Overview::Overview() : ComBase(kControlClass) {}

// The subscriptions capture this, so they have to be gone before the object is.
Overview::~Overview() { Attach(nullptr); }

// Leaves the old diagram before it takes the new one; null just leaves. The old one is still held
// by Document while its lists are used.
void Overview::Attach(ComPtr<IDiagrex> attached)
{
    if (diagram)
    {
        auto& [paint, size, scrolled, zoom, docBounds, measureUnit, content] = diagram->Notifications();
        for (Tessel::event* list : {&paint, &size, &scrolled, &zoom, &docBounds, &measureUnit, &content})
            list->Unsubscribe(this);
    }
    // Has to come before the move, which empties attached. The raw pointer counts no reference;
    // the one in Document keeps it valid.
    diagram = Unwrap<IDocumentView>(attached.Get());
    Document = std::move(attached);
    if (!diagram)
        return;

    auto& [paint, size, scrolled, zoom, docBounds, measureUnit, content] = diagram->Notifications();
    paint.Subscribe(this, [this] { Repaint(); });
    content.Subscribe(this, [this] { NoteContentChange(); });
    size.Subscribe(this, [this] { FollowDiagram(); });
    // ApplyFrame sets selfScrolling around its own ScrollTo. Without the test, the frame it has
    // just placed would be worked out again from the diagram's view.
    scrolled.Subscribe(this, [this] {
        if (!selfScrolling)
            FollowDiagram();
    });
    for (Tessel::event* list : {&zoom, &docBounds, &measureUnit})
        list->Subscribe(this, [this] { Recalculate(); });
}

void Overview::Repaint() { InvalidateLocalRect(GetLocalRect()); }

// The diagram paints only what its view shows, and the Overview shows the whole document. Changes come an item at a
// time, and the window needs to hear of them once until it has been drawn.
void Overview::NoteContentChange()
{
    // The exchange gives the old value, so a run of changes repaints once. OnDraw clears the flag.
    if (!std::exchange(contentChangePending, true))
        Repaint();
}

STDMETHODIMP Overview::get_Document(IDiagrex** diagram) { return Return(diagram, Document); }

STDMETHODIMP Overview::put_Document(IDiagrex* diagram)
{
    return Guard([&] {
        // A drag remembers a scroll position of the old diagram, so it ends while that one is
        // still attached.
        EndDrag();
        Attach(diagram);
        Recalculate();
        // Recalculate does nothing without a diagram, but the window must still lose the old
        // picture.
        Repaint();
    });
}

STDMETHODIMP Overview::get_FitAll(VARIANT_BOOL* on) { return Return(on, state.FitAll); }

STDMETHODIMP Overview::put_FitAll(VARIANT_BOOL on)
{
    // VARIANT_TRUE is -1, so the value is compared as a bool. Setting TRUE twice would otherwise
    // save the fitted scale over the free one.
    if (state.FitAll == static_cast<bool>(on))
        return S_OK;
    return Guard([&] {
        requiresSave = true;
        if (on)
        {
            // Saved before HideScrollers clears scrollersShown. The exchange also moves the view
            // to the document's corner.
            savedView = {state.ScaleFactor, std::exchange(scroll, {}), scrollersShown};
            state.FitAll = true;
            HideScrollers();
        }
        else
        {
            // Comes first because ShowScrollers refuses while FitAll is on. Scale and scroll are
            // back before it too, since it recalculates with them.
            state.FitAll = false;
            state.ScaleFactor = savedView.scale;
            scroll = savedView.scroll;
            if (savedView.scrollersShown)
                ShowScrollers();
        }
        Recalculate();
        Repaint();
    });
}

STDMETHODIMP Overview::ShowScrollers()
{
    if (state.FitAll)
        return S_FALSE;
    scrollersShown = true;
    return Guard([&] {
        if (ControlWindow())
            ShowScrollBar(ControlWindow(), SB_BOTH, TRUE);
        Recalculate();
    });
}

STDMETHODIMP Overview::HideScrollers()
{
    scrollersShown = false;
    if (ControlWindow())
        ShowScrollBar(ControlWindow(), SB_BOTH, FALSE);
    return S_OK;
}

STDMETHODIMP Overview::get_ScaleFactor(short* percent)
{
    // A fitted scale of 37.5 reads as 37. A loaded scale may exceed a short, hence the cap.
    return Return(percent, static_cast<short>(std::min<long>(Truncate(state.ScaleFactor), SHRT_MAX)));
}

STDMETHODIMP Overview::put_ScaleFactor(short percent)
{
    const float value = std::clamp(percent, kMinScale, kMaxScale);
    // While FitAll is on, the value goes to savedView and takes effect when FitAll is turned off.
    // Setting 250 stores 100, and 0 stores 5; an equal value leaves requiresSave as it was.
    requiresSave |= std::exchange(state.FitAll ? savedView.scale : state.ScaleFactor, value) != value;
    if (state.FitAll)
        return S_OK;
    return Guard([&] {
        Recalculate();
        Repaint();
    });
}

// Setting the value a field already has neither marks the control as changed nor repaints it.
template <class T>
HRESULT Overview::PutLook(T& field, T value)
{
    if (std::exchange(field, value) != value)
    {
        requiresSave = true;
        Repaint();
    }
    return S_OK;
}

STDMETHODIMP Overview::get_EnableBkgrImage(VARIANT_BOOL* on) { return Return(on, state.rendering.BkgrImage); }
// The type is named because the field is a bool and the argument a short, from which T could not
// be deduced.
STDMETHODIMP Overview::put_EnableBkgrImage(VARIANT_BOOL on) { return PutLook<bool>(state.rendering.BkgrImage, on); }
STDMETHODIMP Overview::get_EnableShadows(VARIANT_BOOL* on) { return Return(on, state.rendering.Shadows); }
STDMETHODIMP Overview::put_EnableShadows(VARIANT_BOOL on) { return PutLook<bool>(state.rendering.Shadows, on); }
STDMETHODIMP Overview::get_EnableImages(VARIANT_BOOL* on) { return Return(on, state.rendering.Images); }
STDMETHODIMP Overview::put_EnableImages(VARIANT_BOOL on) { return PutLook<bool>(state.rendering.Images, on); }
STDMETHODIMP Overview::get_EnableInterior(VARIANT_BOOL* on) { return Return(on, state.rendering.Interior); }
STDMETHODIMP Overview::put_EnableInterior(VARIANT_BOOL on) { return PutLook<bool>(state.rendering.Interior, on); }
STDMETHODIMP Overview::get_EnableText(VARIANT_BOOL* on) { return Return(on, state.rendering.Text); }
STDMETHODIMP Overview::put_EnableText(VARIANT_BOOL on) { return PutLook<bool>(state.rendering.Text, on); }
STDMETHODIMP Overview::get_BackColor(OLE_COLOR* color) { return Return(color, state.BackColor); }
STDMETHODIMP Overview::put_BackColor(OLE_COLOR color) { return PutLook(state.BackColor, color); }
