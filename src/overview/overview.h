// The second control of the library: a small picture of a diagram, with a frame around the part that the diagram's
// control shows. Dragging the frame scrolls that control.
#pragma once

#include "diagrex_idl.h"
#include "graphics/canvas.h"
#include "graphics/render_options.h"
#include "platform/dispatch.h"
#include "platform/object_safety.h"
#include "platform/ole_control.h"
#include "platform/timer.h"

class IDocumentView;
class RecordArchive;
struct ScrollBar;

class Overview final : public ComObject<OleControl, Dual<IOverview>, ObjectSafety>
{
public:
    Overview();

    // overview.cpp
    STDMETHODIMP get_Document(IDiagrex** diagram) override;
    STDMETHODIMP put_Document(IDiagrex* diagram) override;
    STDMETHODIMP get_FitAll(VARIANT_BOOL* on) override;
    STDMETHODIMP put_FitAll(VARIANT_BOOL on) override;
    STDMETHODIMP ShowScrollers() override;
    STDMETHODIMP HideScrollers() override;
    STDMETHODIMP get_ScaleFactor(short* percent) override;
    STDMETHODIMP put_ScaleFactor(short percent) override;
    STDMETHODIMP get_EnableBkgrImage(VARIANT_BOOL* on) override;
    STDMETHODIMP put_EnableBkgrImage(VARIANT_BOOL on) override;
    STDMETHODIMP get_EnableShadows(VARIANT_BOOL* on) override;
    STDMETHODIMP put_EnableShadows(VARIANT_BOOL on) override;
    STDMETHODIMP get_EnableImages(VARIANT_BOOL* on) override;
    STDMETHODIMP put_EnableImages(VARIANT_BOOL on) override;
    STDMETHODIMP get_EnableInterior(VARIANT_BOOL* on) override;
    STDMETHODIMP put_EnableInterior(VARIANT_BOOL on) override;
    STDMETHODIMP get_EnableText(VARIANT_BOOL* on) override;
    STDMETHODIMP put_EnableText(VARIANT_BOOL on) override;
    STDMETHODIMP get_BackColor(OLE_COLOR* color) override;
    STDMETHODIMP put_BackColor(OLE_COLOR color) override;

    // overview_stream.cpp
    STDMETHODIMP Load(IStream* stream) override;
    STDMETHODIMP Save(IStream* stream, BOOL clearDirty) override;
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override;

private:
    // What a container saves.
    struct State
    {
        void Transfer(RecordArchive& record);

        float ScaleFactor = 25;  // percent of the diagram's own zoom
        bool FitAll = false;
        RenderOptions rendering{.BkgrImage = false};
        OLE_COLOR BackColor = 0x787878;
    };

    // What FitAll overrides, and gives back.
    struct FreeView
    {
        float scale = 25;
        Point scroll;
        bool scrollersShown = false;
    };

    struct FrameDragTracker
    {
        Point lastPoint;
        Point lastScroll;  // auto-scrolling moves the picture under the frame
        Point diagramScrollAtStart;
    };

    ~Overview() override;
    void Attach(ComPtr<IDiagrex> attached);
    template <class T>
    HRESULT PutLook(T& field, T value);
    void Repaint();
    void NoteContentChange();

    // overview_view.cpp
    Tessel::Mapping ViewMapping() const;
    std::unique_ptr<Tessel::Canvas> ConversionCanvas() const;
    Size VisibleDocSize(const Tessel::Canvas& canvas) const;
    ScrollBar Bar(int axis) const;
    void Recalculate();
    void FollowDiagram();
    void UpdateFitScale(Tessel::Canvas& canvas);
    void UpdateCentring(Size visible);
    void UpdateScrollBars(Size visible);
    void UpdateVisibleFrame(const Tessel::Canvas& canvas);
    void ApplyFrame(Rect rect);
    void SetScrollPosition(Point wanted);
    void OnDraw(const DrawInfo& info) override;
    void DrawDiagram(HDC dc, const Rect& view);

    // overview_input.cpp
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnDeactivating() override { EndDrag(); }
    void StartDrag(Point point);
    void DragTo(Point point);
    void CancelDrag();
    void EndDrag();
    void CheckAutoScroll(Point point);
    void AutoScrollStep();
    void OnWheel(int delta);
    void OnScroll(int axis, int code);

    ComPtr<IDiagrex> Document;
    IDocumentView* diagram = nullptr;  // behind Document; null as well when that is no control of this module
    State state;
    FreeView savedView;
    Point scroll;  // in document units, from the document's corner
    bool scrollersShown = false;
    PointF centring;  // the shift that centres a document smaller than the window
    Rect frameInPixels, frameInDoc;
    bool selfScrolling = false;
    bool contentChangePending = false;  // the window has been told, and not drawn since

    std::optional<FrameDragTracker> drag;
    Point autoScrollStep;
    Timer autoScrollTimer{[this] { AutoScrollStep(); }};
};
