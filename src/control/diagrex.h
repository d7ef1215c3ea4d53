// The diagram control. It ties the subsystems together and holds little logic of its own: each section below names the
// folder that defines its members and owns its state.
#pragma once

#include "automation/automation_objects.h"
#include "automation/event_proxy.h"
#include "control/cursor_table.h"
#include "control/tool_tip_window.h"
#include "editing/delayed_pictures.h"
#include "editing/drop_target.h"
#include "editing/editing_commands.h"
#include "editing/editing_context.h"
#include "editing/export_pictures.h"
#include "editing/highlights.h"
#include "editing/inplace_editor.h"
#include "editing/input_window.h"
#include "editing/mouse_input.h"
#include "editing/undo_history.h"
#include "graphics/render_options.h"
#include "links/crossings.h"
#include "links/router.h"
#include "model/deletion_batch.h"
#include "model/document.h"
#include "model/item_lists.h"
#include "model/item_types.h"
#include "model/selection_state.h"
#include "model/settings.h"
#include "model/view_notifications.h"
#include "nodes/hosted_windows.h"
#include "nodes/plugin_manager.h"
#include "persistence/stored_control.h"
#include "platform/bstr.h"
#include "platform/dispatch.h"
#include "platform/object_safety.h"
#include "platform/ole_control.h"
#include "printing/printed_diagram.h"

#include <memory>

// Declares the control as one object with two faces: a host drives it through COM, and the
// subsystems reach it through internal interfaces such as IDocument. A host's plain setter goes
// through Put into the shared settings and from there to the follow-up it asks for. Window
// messages reach the mouse, keyboard and in-place editing members, which work on the same item
// lists and selection that painting reads. The subsystems are members, many built with references
// to others, so their order of declaration matters. Larger types are just declared up front, and
// code that uses them includes their own headers.
class BackBuffer;
class FontWatch;
class Graphics;
class ImageExportOptions;
class Interaction;
class PrintOptions;
class PrintPreviewFrame;
// An opaque declaration is enough for PaintItem to take a DrawPass by value, because a scoped
// enumeration without a stated base is an int. Code that names one of its values needs the full
// definition.
enum class DrawPass;
struct PathQueries;
struct ScrollBar;
namespace Tessel
{
// Incomplete here, which suffices to declare ViewMapping. Because that method returns it by value,
// every caller must include the definition; the same holds for ScrollBar and GetScrollBar.
struct Mapping;
}

// Members are built in the order of declaration and destroyed in reverse, across all sections of
// the class. Several initializers below pass on items, settings, selection or the control itself,
// so moving a section can hand out a reference to something not yet built or already gone. Where
// OleControl and an internal interface declare the same function, one override here serves both
// and names the base it forwards to.
class CDiagrex final : public ComObject<OleControl, Dual<IDiagrex>, Dual<IVersionInfo>, ObjectSafety, ISupportErrorInfo,
                                        IPersistPropertyBag, IDropTarget, IDropSource>,
                       public IDocument,
                       public IInputWindow,
                       public IEditingCommands,
                       public IExportPictures,
                       public IPrintedDiagram,
                       public IStoredControl
{
    // ---- Life, identity and safety (control/diagrex.cpp)
public:
    // The tables and option objects held by pointer (objectIds, propagator, pathQueries,
    // printOptions, exportOptions, graphics) are made in the constructor's body, after all members
    // with initializers. While those members are being built the pointers are still null, so a
    // member's constructor that receives the control may keep it but must not call Propagator,
    // GetObjectIdTable, GetGraphics or GetPrintOptions, which dereference them.
    CDiagrex();

    // Goes with every reported failure as its source, since Return and Answer both pass it to
    // ReportToHost.
    static constexpr wchar_t kProgId[] = L"Korvane.Diagrexon";

    // Report as Command does: a getter's result, and what a member answers before or instead of running a command.
    template <class... Arguments>
    HRESULT Return(Arguments&&... arguments) noexcept
    {
        // The :: picks the free Return, which does the copying; the bare name would call this
        // template again. The result then passes through ReportToHost, so a failing getter reports
        // to the host in the same way as a failing command.
        return ReportToHost(::Return(std::forward<Arguments>(arguments)...), kProgId, IID_IDiagrex);
    }
    // For a result that is already known, such as a refused argument, when there is nothing to
    // copy out and no command to run. Returning the bare HRESULT instead would skip the report to
    // the host.
    HRESULT Answer(HRESULT result) const noexcept override { return ReportToHost(result, kProgId, IID_IDiagrex); }

    // Keep the returned pointer for as long as the control must stay alive, for example across a
    // call to a sink: a host may let go of its last reference during such a call.
    ComPtr<IUnknown> HoldControl() override { return KeepAlive(); }
    IDocument& Document() override { return *this; }
    // Read access for the subsystems. Writing goes through the setters, so that follow-ups run, or
    // through StoredSettings for code that loads documents.
    const Settings& GetSettings() const override { return settings; }
    ChangePropagator& Propagator() override { return *propagator; }
    ObjectIdTable& GetObjectIdTable() override { return *objectIds; }
    // Made on the first call and kept, so later calls answer the same node. FinalRelease gives it
    // up, and a reference to it must not be held beyond that.
    DummyNode& GetDummyNode() override;
    // Sets requiresSave first and then, if there are data sinks, tells the container, which may
    // look at the diagram before this returns. The item lists, the selection's lists and the group
    // walks are paused around that call, so callers in the middle of a change need not settle
    // them, but they must expect outside code to run here.
    void SetModified() override;

    // Starts as false and becomes true in SetInterfaceSafetyOptions; FinalRelease and loading
    // leave it alone.
    bool IsLockedForUntrustedCallers() const override { return lockedForUntrustedCallers; }
    // Call it at the start of a command that an untrusted caller may not run, before anything is
    // changed. It reports by throwing, so it belongs inside code that turns a ComError into an
    // HRESULT and must not be called straight from a COM method.
    void RefuseUntrustedCaller() const
    {
        if (IsLockedForUntrustedCallers())
            throw ComError(E_FAIL);
    }

    // The base class decides first. The lock follows just when it answers S_OK and the caller
    // option is then enabled for that interface; under the control's rules that option exists for
    // IDispatch and IDiagrex. A request for the data option alone, or a refused one, locks
    // nothing.
    STDMETHODIMP SetInterfaceSafetyOptions(REFIID iid, DWORD mask, DWORD enabled) override;
    // Says S_OK for IID_IDiagrex, the same interface id that Return and Answer put on their
    // reports. The two must agree, because a client asks this before it uses the error
    // information.
    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override;
    STDMETHODIMP get_MajorVersion(short* result) override;
    STDMETHODIMP get_MinorVersion(short* result) override;
    STDMETHODIMP GetCDiagrex(ULONG_PTR* result) override;
    STDMETHODIMP get_Dirty(VARIANT_BOOL* result) override;
    // Writes the flag itself and does not go through SetModified, so the container's data sinks
    // are not told. A host can clear the mark in this way after storing the diagram by its own
    // means.
    STDMETHODIMP put_Dirty(VARIANT_BOOL value) override;
    STDMETHODIMP get_NowLoading(VARIANT_BOOL* result) override;
    // Also switches the change propagator, to the opposite of the value: true turns it off, false
    // turns it on again. That step comes before Put and does not depend on a change, so setting
    // the same value twice still brings the propagator in line.
    STDMETHODIMP put_NowLoading(VARIANT_BOOL value) override;
    STDMETHODIMP get_VariantTag(VARIANT* result) override;
    STDMETHODIMP put_VariantTag(VARIANT value) override;

private:
    // Private, so outside code cannot delete the control or put it on the stack; its life ends
    // through the reference count. It is defined in the source file, where types such as
    // BackBuffer and FontWatch are complete, as a unique_ptr needs for deleting them.
    ~CDiagrex() override;
    // Runs while all members still exist, which the deletion of the items depends on. The mouse is
    // reset and the edited text dropped first, then the items go, and then objects that a host may
    // still hold are cut loose. As it is noexcept, an exception that got out would end the
    // process; the deleting steps therefore run inside Guard.
    void FinalRelease() noexcept override;

    // The one copy of the settings. The events and the router are built with it and the loading
    // code writes into it, so it must be declared before them and cannot be replaced by another
    // object, just assigned to.
    Settings settings;
    bool lockedForUntrustedCallers = false;
    std::unique_ptr<ObjectIdTable> objectIds;
    std::unique_ptr<ChangePropagator> propagator;
    // Empty until GetDummyNode is first called, so use that method and not the pointer.
    std::unique_ptr<DummyNode> dummyNode;

    // ---- Window, cursors and tooltips (control/window.cpp, control/tool_tips.cpp)
public:
    HWND GetControlWindow() const override { return ControlWindow(); }
    // The OleControl:: here and in the lines below is essential. Without it each of these would
    // call itself without end, as the override has the same name as the base function.
    bool IsInPlaceActive() const override { return OleControl::IsInPlaceActive(); }
    bool IsWindowless() const override { return OleControl::IsWindowless(); }
    HWND GetContainerWindow() const override { return OleControl::GetContainerWindow(); }
    RECT GetLocalRect() const override { return OleControl::GetLocalRect(); }
    RECT GetClientRect() const override { return OleControl::GetClientRect(); }
    ControlDC GetDC() const override { return OleControl::GetDC(); }
    void InvalidateLocalRect(const RECT& area) override { OleControl::InvalidateLocalRect(area); }

    bool SetCapture() override { return OleControl::SetCapture(); }
    bool HasCapture() const override { return OleControl::HasCapture(); }
    void ReleaseCapture() override { OleControl::ReleaseCapture(); }
    void SetFocus() override { OleControl::SetFocus(); }
    // The role is a wish: CursorTable shows the mcCurrent cursor instead as long as a host has set
    // one. Inside this class a bare SetCursor means this method, so the Windows function has to be
    // written as ::SetCursor.
    void SetCursor(EMouseCursor role) const override { cursors.Show(role); }

    // Makes the tooltip's window if ShowToolTips is set and there is none yet.
    void RelayToolTipMessage(const Message& message) override;
    // Hides without destroying, in contrast to ApplyLoadedSettings, which destroys the window so
    // that a new one picks up the loaded style and times.
    void HideToolTip() override { toolTip.Hide(); }

    STDMETHODIMP SetClientSite(IOleClientSite* site) override;
    STDMETHODIMP SetObjectRects(const RECT* newPosition, const RECT* clip) override;
    STDMETHODIMP get_hwnd(ULONG_PTR* result) override;
    STDMETHODIMP SetMouseCursor(EMouseCursor cursorRole, ULONG_PTR cursorHandle, VARIANT_BOOL destroyOld) override;
    STDMETHODIMP get_ShowToolTips(VARIANT_BOOL* result) override;
    STDMETHODIMP put_ShowToolTips(VARIANT_BOOL value) override;
    STDMETHODIMP get_ToolTipStyle(long* result) override;
    STDMETHODIMP put_ToolTipStyle(long value) override;
    STDMETHODIMP get_ToolTipDelay(long* result) override;
    STDMETHODIMP put_ToolTipDelay(long value) override;
    STDMETHODIMP get_ToolTipAutoPop(long* result) override;
    STDMETHODIMP put_ToolTipAutoPop(long value) override;

private:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnDeactivating() override;
    MessageResult OnNotify(NMHDR* notification);
    void ShowToolTipWindow();
    void UpdateToolTipRect();
    // Takes the setting by reference so that the delay and the auto-pop time can share one body.
    HRESULT PutToolTipTime(long& setting, long milliseconds);

    // Destroys the host's cursors for most roles together with the control, but leaves the
    // resizing cursors and mcCurrent to the host. Default cursors are not destroyed, because other
    // controls in the process use the same handles.
    CursorTable cursors;
    ToolTipWindow toolTip;

    // ---- Painting (control/painting.cpp, control/item_painting.cpp); `clip` is in document units
public:
    // The items above their shadows, and the handles of the selection. Every target is drawn through this, once at a
    // time: while it runs for this control, it draws nothing.
    void DrawItemsWithShadows(Tessel::Canvas& canvas, const Rect& clip, const RenderOptions& options,
                              ScreenExtras extras) override;
    // Plain z-order, without handles.
    void DrawItemsInRect(Tessel::Canvas& canvas, const Rect& clip, const RenderOptions& options) override;
    // The same without the items that are being modified.
    void DrawRestingItems(Tessel::Canvas& canvas, const Rect& clip, const RenderOptions& options);
    // What stays in place during a drag. It takes a canvas in pixels and leaves it so.
    void DrawViewBackground(Tessel::Canvas& canvas) override;
    // The same with every item, and the handles of the selection.
    void DrawView(Tessel::Canvas& canvas) override;
    // An item and all that is attached to it or dragged with it.
    void PaintItem(Tessel::Canvas& canvas, CChartObject& item, DrawPass pass, const RenderOptions& options);
    void DrawItemShadow(Tessel::Canvas& canvas, CChartObject& item, const RenderOptions& options) override;
    // For code that can be reached from within a drawing pass, such as an event handler's call
    // back into the control, and has to know that another pass would draw nothing.
    bool IsDrawingItems() const override { return drawingItems; }
    // Names a single option, the shadows from the host's setting; the rest keep the defaults of
    // RenderOptions. It is evaluated on each call, so fetch it anew instead of keeping a copy
    // across a change of ShowShadows.
    RenderOptions ScreenRendering() const override { return {.Shadows = settings.ShowShadows}; }
    ViewNotifications& Notifications() override { return notifications; }

    void InvalidateDocRect(const Rect& rect) override;
    void InvalidateAll() override;
    void AddShadowExtent(Rect& rect, const CChartObject& item) const override;

private:
    // Must stay ahead of the editing context, which is built with a reference to it further down.
    Highlights highlights;
    ViewNotifications notifications;

public:
    STDMETHODIMP Repaint() override;

private:
    enum class SceneMapping
    {
        // The scene is placed with the control's own scroll position and zoom, as on the screen.
        View,
        Target  // document coordinates are the target's logical ones
    };

    void OnDraw(const DrawInfo& info) override;
    void DrawBuffered(const DrawInfo& info);
    void DrawDirectly(const DrawInfo& info);
    void DrawScene(HDC dc, const Rect& view, const Rect& area, SceneMapping mapping);
    // The item layer is left to a callback, which receives the clip to draw within. The layers
    // around it are thus written once, whether the callback draws all items, the resting ones or
    // something else.
    void DrawLayers(Tessel::Canvas& canvas, const Rect& view, const Rect& area, SceneMapping mapping,
                    const std::function<void(const Rect& clip)>& drawItems);
    void DrawRestingShadows(Tessel::Canvas& canvas, const Rect& clip, const RenderOptions& options);
    // The items with their z-order shadows, and the handles of the selection.
    void DrawItems(Tessel::Canvas& canvas, const Rect& clip, const RenderOptions& options, ScreenExtras extras);
    void DrawSelection(Tessel::Canvas& canvas, const RenderOptions& options);
    void DrawScreenExtras(Tessel::Canvas& canvas, const RenderOptions& options);
    void DrawItem(Tessel::Canvas& canvas, CChartObject& item, const RenderOptions& options);

    // BackBuffer is incomplete in this header, so code that creates or resets it has to include
    // its definition.
    std::unique_ptr<BackBuffer> backBuffer;
    bool drawingItems = false;

    // ---- The view and the document's bounds (control/view.cpp, control/scrolling.cpp, control/document_bounds.cpp)
    // "Client" pixels count from the control's corner, also when it is windowless.
public:
    // Returned by value: the mapping describes the view at the moment of the call and does not
    // follow later scrolling or zooming.
    Tessel::Mapping ViewMapping() const;
    void MapToView(Tessel::Canvas& canvas) const override;
    std::unique_ptr<Tessel::Canvas> CreateMeasuringCanvas() override;
    TextMeasurer CreateTextMeasurer(IUnknown* font) override;
    Rect GetItemTextBounds(const CChartObject& item, std::wstring_view text, ETextStyle style) override;

    Rect DocToClientRect(const Rect& rect) override;
    Point DocToClientPoint(Point point);
    Rect ClientToDocRect(const Rect& rect) override;
    Point ClientToDocPoint(Point point) override;
    Size ClientToDocSize(Size size) override;
    Size GetViewSizeInDoc();
    Point ScreenToClientPoint(Point point) const override;
    // Goes from the screen to client pixels and from there to document units. The middle step
    // matters for a windowless control, whose client pixels count from its own corner and not from
    // the container's window.
    Point ScreenToDocPoint(Point point) override { return ClientToDocPoint(ScreenToClientPoint(point)); }
    Point MessagePointToDoc(const Message& message) override;
    Point GetCursorDocPoint() override;

    // The position lives in the settings, so it is reached by the code that loads and stores them.
    // Changing the two fields directly moves neither the scroll bars nor the picture; use one of
    // the scrolling methods.
    Point ScrollPosition() const override { return {settings.ScrollX, settings.ScrollY}; }
    // Without scroll bars, modified mark or event.
    void SetScrollQuiet(Point position);
    void ScrollToClamped(Point position) override;
    void RaiseScroll() override;

    enum class Clamp
    {
        // Leaves the scroll position as it is, even beyond the document. ApplyLoadedSettings asks
        // for this, so that a loaded position is not altered.
        No,
        ToDocument
    };
    void UpdateScrollBars(Clamp clamp);

    Rect GetContentBounds(Content content) const override;
    // What AutoSizeDoc does; callers test the setting.
    void FitDocToItems() override;
    void ExtendDocToItem(const CChartObject& item) override;
    void OnDocSizeChanged();

    STDMETHODIMP get_MeasureUnit(EUnit* result) override;
    STDMETHODIMP put_MeasureUnit(EUnit value) override;
    STDMETHODIMP get_ZoomFactor(short* result) override;
    STDMETHODIMP put_ZoomFactor(short value) override;
    STDMETHODIMP ZoomIn() override;
    STDMETHODIMP ZoomOut() override;
    STDMETHODIMP ZoomToFit() override;
    STDMETHODIMP ZoomToRect(long leftEdge, long topEdge, long rightEdge, long bottomEdge) override;
    STDMETHODIMP DocPtToClientPt(long docX, long docY, long* clientX, long* clientY) override;
    STDMETHODIMP ClientPtToDocPt(long clientX, long clientY, long* docX, long* docY) override;
    STDMETHODIMP ScreenPtToDocPt(long screenX, long screenY, long* docX, long* docY) override;
    STDMETHODIMP MeasureString(BSTR sampleText, IFontDisp* sampleFont, long* docWidth, long* docHeight) override;
    STDMETHODIMP get_ScrollX(long* result) override;
    STDMETHODIMP put_ScrollX(long value) override;
    STDMETHODIMP get_ScrollY(long* result) override;
    STDMETHODIMP put_ScrollY(long value) override;
    STDMETHODIMP ScrollTo(long docX, long docY) override;
    STDMETHODIMP BringIntoView(IDispatch* diagramItem) override;
    STDMETHODIMP ShowScrollers() override;
    STDMETHODIMP HideScrollers() override;
    STDMETHODIMP RegExtrScrollers(ULONG_PTR horzBar, ULONG_PTR vertBar) override;
    STDMETHODIMP get_DocLeft(long* result) override;
    STDMETHODIMP get_DocTop(long* result) override;
    STDMETHODIMP get_DocRight(long* result) override;
    STDMETHODIMP get_DocBottom(long* result) override;
    STDMETHODIMP GetDocSize(long* leftEdge, long* topEdge, long* rightEdge, long* bottomEdge) override;
    STDMETHODIMP SetDocSize(long leftEdge, long topEdge, long rightEdge, long bottomEdge) override;
    STDMETHODIMP FitDocToObjects(long borderGap) override;

private:
    Tessel::Canvas& ConversionCanvas();
    Point ClientOrigin() const;
    void SetZoom(short percent);
    void ZoomToDocRect(const Rect& rect);
    void SetScroll(Point position);
    void SetDocBounds(const Rect& bounds);
    // Part of the IDocument side although it is private here: the subsystems reach it through the
    // interface, while code that holds a CDiagrex has to take one of the public ways to change the
    // bounds.
    void RaiseDocBoundsChanged() override;
    void SetScrollBars();
    bool AlignOversizedView();
    // SB_HORZ is 0 and SB_VERT is 1 in Windows, so an axis can also serve as an index into a pair
    // such as externalScrollBars.
    ScrollBar GetScrollBar(int axis) const;  // SB_HORZ or SB_VERT
    void OnSize();
    void OnScroll(int axis, int code);

    std::unique_ptr<Tessel::Canvas> conversionCanvas;
    EGraphicsEngine conversionEngine = geClassic;
    // Both handles start as null, which stands for no external bar. The windows belong to the
    // host, and the array holds plain handles that do not keep them alive.
    std::array<HWND, 2> externalScrollBars{};
    // Has its suffix because a class cannot have a data member and a method with the same name,
    // and ShowScrollers is already a method of the interface.
    bool ShowScrollersFlag = true;

    // ---- Drawing engine (control/diagrex.cpp; the engines are in graphics/)
public:
    Graphics& GetGraphics() override { return *graphics; }
    STDMETHODIMP get_Graphics(IGraphics** result) override;

private:
    // Counted, since a host can keep the object it got from get_Graphics. It holds a callback that
    // invalidates the whole control, so FinalRelease detaches it; otherwise a host that kept it
    // could call into a control that is gone.
    ComPtr<Graphics> graphics;

    // ---- Item lists, creation and deletion (control/editing/)
public:
    ItemLists& Items() override { return items; }
    // Takes ownership of the item. After the call the caller's unique_ptr is empty, so a caller
    // that goes on working with the item needs a reference taken beforehand.
    void AddItemWithUndo(std::unique_ptr<CChartObject> item) override;
    // The form for internal callers, who have the item itself and choose about undo. The overload
    // with an IDispatch further down is the host's command; the argument types keep the two apart.
    void DeleteItem(CChartObject& item, DeleteUndo undo) override;
    bool SetItemZIndex(CChartObject& item, long index) override;
    // Silently; also the groups, the selection, whatever editing is under way, and the undo history.
    void DeleteAllItems();
    // All that follows when a create command has listed its item: selection, events, hosted control and undo.
    void AnnounceNewItem(CChartObject& item);

    STDMETHODIMP CreateBox(long docX, long docY, long docWidth, long docHeight, IBoxItem** result) override;
    STDMETHODIMP CreateTable(long docX, long docY, long docWidth, long docHeight, ITableItem** result) override;
    STDMETHODIMP CreateArrow(IBoxItem* fromBox, IBoxItem* toBox, IArrowItem** result) override;
    STDMETHODIMP CreateAnchoredArrow(IBoxItem* fromBox, long fromAnchor, IBoxItem* toBox, long toAnchor,
                                     IArrowItem** result) override;
    STDMETHODIMP CreateRelation(ITableItem* fromTable, long fromRow, ITableItem* toTable, long toRow,
                                IArrowItem** result) override;
    STDMETHODIMP CreateLink(ITableItem* linkedTable, long linkedRow, IBoxItem* linkedBox, VARIANT_BOOL fromTableToBox,
                            IArrowItem** result) override;
    STDMETHODIMP CreateDecorationLine(long fromX, long fromY, long toX, long toY, IDecorationLine** result) override;
    STDMETHODIMP CreateGroup(IDispatch* masterItem, IGroupItem** result) override;
    STDMETHODIMP DestroyGroup(IGroupItem* groupItem) override;
    STDMETHODIMP DeleteItem(IDispatch* diagramItem) override;
    STDMETHODIMP ClearAll() override;

private:
    // Separate from listing the item, so that a create command can finish the item's selection and
    // events and have the undo step recorded as part of AnnounceNewItem.
    void RecordCreation(CChartObject& item);
    void UnlistAndDestroy(CChartObject& item);
    void DeleteArrowsOf(Node& node);
    void SettleLists();

    // Path queries, events and the automation collections are all built on this object. It has to
    // be declared before events and automation, which get it in their initializers.
    ItemLists items;

    // ---- Finding items (control/item_queries.cpp)
public:
    STDMETHODIMP get_ActiveItemType(EActiveItem* result) override;
    STDMETHODIMP get_ActiveBox(IBoxItem** result) override;
    STDMETHODIMP get_ActiveTable(ITableItem** result) override;
    STDMETHODIMP get_ActiveArrow(IArrowItem** result) override;
    STDMETHODIMP FindBox(long tagValue, IBoxItem** result) override;
    STDMETHODIMP FindTable(long tagValue, ITableItem** result) override;
    STDMETHODIMP FindArrow(long tagValue, IArrowItem** result) override;
    STDMETHODIMP FindGroup(long tagValue, IGroupItem** result) override;
    STDMETHODIMP NodesIntersect(IDispatch* oneNode, IDispatch* otherNode, VARIANT_BOOL* result) override;

    // ---- Undo (control/editing/)
public:
    UndoHistory& UndoRecorder() override { return undoHistory; }
    long GetUndoDepth() const override { return undoHistory.GetDepth(); }
    // Direct access for internal code. A host's put_UndoDepth comes in through COM instead, where
    // a failure has to become an HRESULT.
    void SetUndoDepth(long depth) override { undoHistory.SetDepth(depth); }
    void ClearUndoHistory() override { undoHistory.Clear(); }

    STDMETHODIMP get_UndoDepth(long* result) override;
    STDMETHODIMP put_UndoDepth(long value) override;
    STDMETHODIMP Undo() override;
    STDMETHODIMP Redo() override;
    STDMETHODIMP UndoPossible(VARIANT_BOOL* result) override;
    STDMETHODIMP RedoPossible(VARIANT_BOOL* result) override;
    STDMETHODIMP ClearUndoBuffer() override;
    STDMETHODIMP BeginUndoRecord() override;
    STDMETHODIMP EndUndoRecord() override;
    STDMETHODIMP MergeUndoRecords(long recordCount) override;
    STDMETHODIMP RecordCustomAction(long actionId) override;

private:
    // Takes the step as a pointer to a member of UndoHistory, so that one body can serve undo and
    // redo and both keep the same preparation and the same follow-up.
    HRESULT StepThroughHistory(void (UndoHistory::*step)());

    // Built from *this while the control is still under construction; its constructor may keep the
    // reference but cannot rely on members that are declared after it.
    UndoHistory undoHistory{*this};

    // ---- Selection (control/editing/selection_commands.cpp)
public:
    // The const overload below lets const code such as drawing queries look at the selection;
    // changing it takes a control that is not const.
    SelectionState& Selection() override { return selection; }
    const SelectionState& Selection() const override { return selection; }
    CChartObject* GetActiveItem() const override { return selection.GetActiveItem(); }
    CSelection* GetMultiSelection() const override { return selection.GetMultiSelection(); }
    bool IsItemSelected(const CChartObject& item) const override { return selection.IsItemSelected(item); }
    bool RemoveItemFromSelection(CChartObject& item) override;
    // A CSelection reports here whenever it gains an item, and the call goes on to SelectionState
    // together with the owner, which lets the state tell which selection object changed.
    void OnSelectionItemAdded(CSelection& owner, CChartObject& item) override { selection.OnItemAdded(owner, item); }
    void OnSelectionItemRemoved(CSelection& owner, CChartObject& item) override
    {
        selection.OnItemRemoved(owner, item);
    }

    STDMETHODIMP AddToSelection(IDispatch* diagramItem) override;
    STDMETHODIMP RemoveFromSelection(IDispatch* diagramItem) override;
    STDMETHODIMP ClearSelection() override;

private:
    // Has to be declared before events and automation: their initializers call Lists() on it,
    // which needs a finished object and not just its address.
    SelectionState selection{*this};

    // ---- Hit testing and snapping (control/editing/hit_testing.cpp, control/editing/snapping.cpp)
public:
    CChartObject* GetItemAt(Point point, LockedOrHidden rule) override;
    Node* GetNodeAt(Point point) override;
    // Unlike GetItemAt and GetNodeAt this is const, so it cannot touch the control's state while
    // it searches. A drag needs such a search, as the dragged item itself lies under the mouse and
    // has to be left out.
    Node* FindNodeAtExcluding(Point point, LockedOrHidden rule, const CChartObject* excluded,
                              SelectedItems selected) const override;
    CChartObject* FindItemOfTypeAt(Point point, ItemType type) const override;
    CArrow* FindNearestArrow(Point point, long tolerance, LockedOrHidden rule) const override;
    bool ClickInteractorAt(Point point) override;
    std::vector<CChartObject*> CollectItemsInRect(const Rect& rect) override;
    Point SnapPoint(Point point, CChartObject& item) override;

    STDMETHODIMP ObjectFromPoint(long docX, long docY, VARIANT_BOOL excludeLocked, VARIANT_BOOL excludeSelected,
                                 IDispatch** result) override;
    STDMETHODIMP GetBoxAt(long docX, long docY, IBoxItem** result) override;
    STDMETHODIMP GetTableAt(long docX, long docY, ITableItem** result) override;
    STDMETHODIMP GetArrowAt(long docX, long docY, IArrowItem** result) override;
    STDMETHODIMP GetBoxWithInteractorAt(long docX, long docY, IBoxItem** result) override;

    // ---- Mouse, keyboard and in-place editing (control/editing/input.cpp, control/editing/keyboard.cpp; the behaviour
    // in control/editing/selection_commands.cpp)
public:
    // The drag in progress, or null.
    Interaction* GetInteraction() const;
    void RegisterItem(CChartObject& item) override;
    void SetItemUnderMouse(Node* node) override;
    void MarkViewChanged() override;
    void StopAutoScroll() { mouse.StopAutoScroll(); }
    // Stores Behavior without any notification.
    void SelectBehavior(EBehavior value);

    void BeginInplaceEdit(Node& node) override { inplaceEditor.Begin(node); }
    // The column comes before the row, in the order of CellPosition. DragCellText takes the row
    // first, and as both are of type long, swapped arguments compile without a warning.
    void BeginInplaceEdit(Node& table, long column, long row) override
    {
        inplaceEditor.Begin(table, CellPosition{column, row});
    }
    void EndInplaceEdit(EditedText text) override { inplaceEditor.End(text); }
    void CancelInplaceEdit(CChartObject& item) override;
    // Takes the edited text, if any.
    void AcceptInplaceEdit() { inplaceEditor.End(EditedText::Accept); }

    STDMETHODIMP get_Behavior(EBehavior* result) override;
    STDMETHODIMP put_Behavior(EBehavior value) override;

private:
    // Built with references to its neighbours, the last of which, inplaceEditor, does not exist
    // yet at this point since it is declared two lines below. That is allowed as long as the
    // context just binds the reference; its constructor must not use the editor.
    EditingContext editing{*this, *this, *this, highlights, inplaceEditor};
    // Works through the editing context, which must therefore be declared first. FinalRelease
    // resets it before the items are deleted, so that no drag keeps hold of a deleted item.
    MouseInput mouse{editing};
    InplaceEditor inplaceEditor{*this, *this};

    MessageResult ProcessInputMessage(const Message& message);
    bool PreTranslateAccelerator(const MSG& message) override;
    // Keeps the step usable as a distance and a divisor even if the setting is not: a GridSize of
    // 0 or -5 gives kMinGridSize, while 1 and 8 are returned as they are. Use this and not the raw
    // setting for grid arithmetic.
    long GridStep() const { return settings.GridSize < 1 ? kMinGridSize : settings.GridSize; }
    // StaticMode wins over KbdActive: in a static diagram the keyboard stays out of use even if
    // the host has switched it on.
    bool IsKeyboardActive() const { return settings.KbdActive && !settings.StaticMode; }
    // Lets a key that an accelerator has already used be left alone, so that one key press does
    // not act twice.
    bool IsTakenByAccelerator(UINT key) const;
    void OnKeyDown(UINT key);
    void HandleKeyDown(UINT key);
    void OnArrowKey(Point direction);
    void DeleteActiveItemByKey();
    void OnChar(UINT character);
    void OnFocusChange(bool focused);

    bool hasFocus = false;

    // ---- Events, wrappers and collections (control/automation/control_members.cpp; the objects are in automation/)
public:
    DiagramEvents& Events() override { return events; }
    ComPtr<IDispatch> CreateWrapper(CChartObject& item) override;
    ComPtr<IDispatch> CreateWrapper(CGroup& group) override;
    const ButtonPictures& GetButtonPictures() const override;
    // The box, table or arrow of this control behind a wrapper, or null.
    CChartObject* ChartObjectFromDispatch(IUnknown* wrapper);

    STDMETHODIMP get_boxes(IBoxes** result) override;
    STDMETHODIMP get_tables(ITables** result) override;
    STDMETHODIMP get_Arrows(IArrows** result) override;
    STDMETHODIMP get_Groups(IGroups** result) override;
    STDMETHODIMP get_Decorations(IDecorations** result) override;
    STDMETHODIMP get_SelectedBoxes(IBoxes** result) override;
    STDMETHODIMP get_SelectedTables(ITables** result) override;
    STDMETHODIMP get_SelectedArrows(IArrows** result) override;
    STDMETHODIMP get_SelectedDecorations(IDecorations** result) override;
    STDMETHODIMP get_ButtonImages(IButtonImages** result) override;
    STDMETHODIMP get_ScriptHelper(IScriptHelper** result) override;

private:
    // The initializer calls selection.Lists() and passes on settings and items, so all three have
    // to be declared above. The events object reads the live settings and lists, not copies from
    // the time of construction.
    CProxy_IDiagrexEvents events{EventSinks(), settings, items, selection.Lists()};
    // Holds the collections and helper objects that get_boxes and the getters after it hand out.
    // It gets the same lists as the events do, so a host sees the control's current contents
    // through them.
    AutomationObjects automation{*this, items, selection.Lists()};

    // ---- Hosted controls and shape libraries (control/hosted_controls.cpp)
public:
    HostedWindows& GetHostedWindows() override { return hostedWindows; }
    _PluginSystem::PluginManager& ShapeLibraries() override { return shapeLibraries; }
    void RepositionHostedControls() override;
    // When the window has come, and before it goes: hosted controls outlast it as their saved states.
    void CreatePendingHostedControls();
    void SuspendHostedControls();

private:
    MessageResult OnHostedControlLButtonDown(CBox& box, const Message& click);
    void SelectHostingBox(CBox& box, const Message& click);

    // The callback captures the control's address. It stays valid because hostedWindows is a
    // member and dies before the control does, and because the control is never copied or moved.
    // Its result tells the hosted window what became of the click.
    HostedWindows hostedWindows{
        [this](CBox& box, const Message& click) { return OnHostedControlLButtonDown(box, click); }};
    _PluginSystem::PluginManager shapeLibraries;

    // ---- Shapes (control/shape_commands.cpp)
public:
    STDMETHODIMP get_Shapes(VARIANT nameOrNumber, IShapeTemplate** result) override;
    STDMETHODIMP get_AnchorPatterns(BSTR patternName, IAnchorPattern** result) override;
    STDMETHODIMP get_DefaultShape(IShapeTemplate** result) override;
    STDMETHODIMP put_DefaultShape(IShapeTemplate* value) override;
    STDMETHODIMP SetPolyShape(short pointCount, BYTE* coordinates) override;
    STDMETHODIMP SetPolyShapeArray(SAFEARRAY** coordinates) override;
    STDMETHODIMP LoadPredefShape(long shapeNumber) override;
    STDMETHODIMP SetDefLibShape(BSTR libraryGuid, long shapeNumber) override;
    STDMETHODIMP GetDefLibShape(BSTR* libraryGuid, long* shapeNumber) override;
    STDMETHODIMP get_ShapeLibCount(long* result) override;
    STDMETHODIMP LoadShapeLib(BSTR filePath, BSTR* result) override;
    STDMETHODIMP UnloadShapeLib(BSTR libraryGuid) override;
    STDMETHODIMP UnloadAllShapeLibs() override;
    STDMETHODIMP GetShapeLibGUID(BSTR filePath, BSTR* result) override;
    STDMETHODIMP GetShapeLibName(BSTR libraryGuid, BSTR* result) override;
    STDMETHODIMP GetShapeCount(BSTR libraryGuid, long* result) override;

private:
    // A span carries its own length, so the bytes can be checked here in one place, whether they
    // came as a bare pointer with a point count or as a SAFEARRAY.
    void SetDefaultPolygon(std::span<const BYTE> coordinates);

    // ---- Routing and crossings (control/layout/routing_commands.cpp, control/editing/rerouting.cpp)
public:
    Router& GetRouter() override { return router; }
    CrossingCache& Crossings() override { return crossings; }
    void RerouteArrowsNearItem(CChartObject& item) override;
    bool NeedsRerouting(const CArrow& arrow) override;

    STDMETHODIMP get_RoutingOptions(IRoutingOptions** result) override;
    STDMETHODIMP RouteAllArrows() override;

private:
    // Built with the settings, so a change to a routing property counts from the next route on
    // without the router being told.
    Router router{settings};
    CrossingCache crossings;

    // ---- Documents and streams (control/persistence/; the documents themselves in persistence/)
public:
    // Load and Save exist twice, here for streams and further down for property bags. The
    // parameter types pick the overload; each belongs to a different persistence interface of OLE.
    STDMETHODIMP Load(IStream* stream) override;
    STDMETHODIMP Save(IStream* stream, BOOL clearDirty) override;
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override;
    STDMETHODIMP SaveToFile(BSTR filePath, VARIANT_BOOL clearDirty) override;
    STDMETHODIMP LoadFromFile(BSTR filePath) override;
    STDMETHODIMP SaveToString(VARIANT_BOOL clearDirty, BSTR* result) override;
    STDMETHODIMP LoadFromString(BSTR encodedText) override;
    STDMETHODIMP SaveToXml(BSTR filePath) override;
    STDMETHODIMP LoadFromXml(BSTR filePath) override;
    STDMETHODIMP SaveToStream(IDispatch* itemStream) override;
    STDMETHODIMP LoadFromStream(IDispatch* itemStream) override;

    // The counterpart of PasteItemStream: what it writes can be read back there, for a copy within
    // the control as well as for the clipboard and drops.
    ComPtr<IStream> StreamOfSelection();
    // With its selection, events and undo steps. Dropped items are centred on the point; pasted ones keep their places.
    void PasteItemStream(IStream& stream, std::optional<Point> dropPoint = {}) override;

    // While a document or an item stream is being read, sinks can neither load, save, paste nor delete, and no item is
    // drawn. Unlike NowLoading, this is not the host's to set.
    bool IsLoadRunning() const { return loadRunning; }
    void RefuseWhileLoading() const override;  // throws E_FAIL

    // The way around the setters, for loading and saving. Writes through it cause no events,
    // repaint or modified mark, so the loading code has to call ApplyLoadedSettings once it is
    // done.
    Settings& StoredSettings() override { return settings; }
    SIZEL& StoredExtent() override { return extent; }
    long& ReservedSetting() override { return reservedSetting; }
    // Gives out the flag itself so that the reading code can set it and put it back. It must be
    // put back on failure too, because the control refuses to load, save, paste or delete and
    // draws no item for as long as it is set.
    bool& LoadRunning() override { return loadRunning; }
    bool& SaveRequired() override { return requiresSave; }
    // Goes through the host's own property, so the change propagator is switched off and on along
    // with the setting. Writing settings.NowLoading directly would leave the propagator as it was.
    void SetNowLoading(bool loading) override { put_NowLoading(loading ? VARIANT_TRUE : VARIANT_FALSE); }
    // This and the two methods below use the members that a host calls, so a loaded picture, font
    // or size gets the same treatment as one that is set by hand. Each hands the HRESULT back,
    // which lets the reader stop at a failure.
    HRESULT StorePicture(IPictureDisp* picture) override { return putref_Picture(picture); }
    HRESULT StoreFont(IFontDisp* font) override { return putref_Font(font); }
    HRESULT StoreDocBounds(const Rect& bounds) override
    {
        // The interface passes the rectangle as one value, while SetDocSize wants left, top, right
        // and bottom in this order; all are edges, not a width and a height.
        return SetDocSize(bounds.left, bounds.top, bounds.right, bounds.bottom);
    }
    // The second half of loading: the settings were replaced without their setters, so the parts
    // that keep state derived from them are brought up to date here. Add a step when another
    // member starts to keep such state.
    void ApplyLoadedSettings() override
    {
        // The setting is passed to the method that stores it, which looks circular, but whatever
        // else hangs on the behaviour is renewed in this way. The parameter is a copy, so reading
        // and writing the same field do not get in each other's way.
        SelectBehavior(settings.Behavior);
        toolTip.Destroy();  // the next mouse message makes it again, with its new style and times
        // Comes after the settings are in place, because the scroll position is one of them. The
        // position is taken as loaded and not pulled into the document.
        UpdateScrollBars(Clamp::No);
    }
    // The caller owns what is returned and decides with it what becomes of the earlier diagram,
    // for example when reading the new one fails.
    std::unique_ptr<FormerDiagram> SetDiagramAside() override;

private:
    class SetAsideDiagram;

    bool loadRunning = false;
    long reservedSetting = 0;  // of the binary document, which hands it on unchanged

    // ---- Clipboard, drag and drop (control/editing/)
public:
    bool TrackDropTarget(CChartObject& item, Point point) override;
    // After a move by the mouse. `leaveRecord` holds the containers that the moved items were in, as they were then.
    void DropItemOnNode(CChartObject& item, Point point, UndoRecord leaveRecord) override;
    // Offers the selection to OLE drag and drop, and answers the effect of the drop.
    DWORD StartDragDrop() override;
    // Row first and column second, the reverse of BeginInplaceEdit.
    void DragCellText(CTable& table, long row, long column) override;

    STDMETHODIMP CopyToClipboard() override;
    STDMETHODIMP CutToClipboard() override;
    STDMETHODIMP PasteFromClipboard() override;
    STDMETHODIMP CanPasteFromClipboard(VARIANT_BOOL* result) override;
    STDMETHODIMP RegisterDragDrop() override;
    STDMETHODIMP RevokeDragDrop() override;
    STDMETHODIMP CreateObjsFromDragData(long docX, long docY) override;
    STDMETHODIMP DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragOver(DWORD keyState, POINTL point, DWORD* effect) override;
    STDMETHODIMP DragLeave() override;
    STDMETHODIMP Drop(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect) override;
    // OLE calls this and GiveFeedback again and again during a drag that the control has started,
    // so neither should do lengthy work.
    STDMETHODIMP QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    // With this answer OLE shows its standard drag cursors for the current drop effect. S_OK would
    // mean that the control had set a cursor itself, and the pointer would no longer follow the
    // effect.
    STDMETHODIMP GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

private:
    // Of the item stream; 0 when Windows refused to register it.
    const CLIPFORMAT clipboardFormat = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"CBF_DIAGREXA"));

public:
    // Of a private control that draws the clipboard's pictures of another one.
    void RestoreExportSnapshot(const ExportSnapshot& snapshot);
    // A new private control that shows the snapshot.
    static SnapshotControl ControlShowing(const ExportSnapshot& snapshot);

private:
    // The selected items that are not locked and that the host lets go, bottom first.
    std::vector<CChartObject*> RequestDeleteSelection();
    // None when the pictures must be drawn at once: a private control could not draw them alike, or no message loop
    // may be running to ask for them later.
    std::optional<ExportSnapshot> TakeExportSnapshot();
    bool CanDrawExportElsewhere();

    // Needs the editing context and the clipboard format, both declared earlier and therefore
    // ready. The format is passed as a number that stays the same for the life of the control.
    DropTarget dropTarget{editing, clipboardFormat};
    // Gets ControlShowing as a plain function pointer, which is possible because that method is
    // static. The pictures can thus be drawn later from a snapshot, without this control.
    DelayedPictures delayedPictures{clipboardFormat, &ControlShowing};

    // ---- Layout (control/layout/arrange_commands.cpp; the engines are in layout/)
public:
    STDMETHODIMP ArrangeDiagram(IDispatch* layoutOptions) override;
    STDMETHODIMP TreeLayout(IDispatch* rootItem, ETreeLayoutType treeType, ETreeLayoutDirection treeDirection,
                            ETreeLayoutArrows treeArrows, long minItemSpacing, long minLevelSpacing,
                            VARIANT_BOOL keepRootPosition, VARIANT_BOOL arrowsReversed, long xBorderGap,
                            long yBorderGap) override;

private:
    bool layoutRunning = false;

    // ---- Paths and cycles (control/layout/path_commands.cpp; the search is in layout/paths/)
public:
    STDMETHODIMP get_PathFindingOptions(IPathFindingOptions** result) override;
    STDMETHODIMP get_PathCount(long* result) override;
    STDMETHODIMP get_CycleCount(long* result) override;
    STDMETHODIMP GetPath(long pathIndex, IArrows** result) override;
    STDMETHODIMP GetCycle(long cycleIndex, IArrows** result) override;
    STDMETHODIMP FindShortestPath(IDispatch* fromNode, IDispatch* toNode, IArrows** result) override;
    STDMETHODIMP FindAllPaths(IDispatch* fromNode, IDispatch* toNode, IArrows** result) override;
    STDMETHODIMP FindLongestPath(IArrows** result) override;
    STDMETHODIMP FindLongestPathBetween(IDispatch* fromNode, IDispatch* toNode, IArrows** result) override;
    STDMETHODIMP FindCycle(IArrows** result) override;
    STDMETHODIMP DetectCycle(IDispatch* throughNode, IArrows** result) override;
    STDMETHODIMP IsTree(VARIANT_BOOL* result) override;

private:
    // Made in the constructor from items and declared after it, so it is destroyed first and never
    // outlives the lists it searches.
    std::unique_ptr<PathQueries> pathQueries;

    // ---- Printing (control/printing/print_commands.cpp; the jobs and the preview are in printing/)
public:
    // Refers to the object behind printOptions, which is made in the constructor and kept until
    // the end, so there is no null to test for.
    PrintOptions& GetPrintOptions() override { return *printOptions; }
    void ClosePreview() override;

    STDMETHODIMP get_PrintOptions(IPrintOptions** result) override;
    STDMETHODIMP PrintDiagram() override;
    STDMETHODIMP PrintChart(VARIANT_BOOL withInterior, VARIANT_BOOL withImages, VARIANT_BOOL withFrame,
                            VARIANT_BOOL withHeader, VARIANT_BOOL withShadows, BSTR jobTitle) override;
    STDMETHODIMP PrintOnDev(BSTR driverName, BSTR printerName, VARIANT_BOOL withInterior, VARIANT_BOOL withImages,
                            VARIANT_BOOL withFrame, VARIANT_BOOL withHeader, VARIANT_BOOL withShadows,
                            BSTR jobTitle) override;
    STDMETHODIMP PreviewDiagram() override;
    STDMETHODIMP OpenPreviewWindow(long screenX, long screenY, long frameWidth, long frameHeight,
                                   IPrintPreview** result) override;

private:
    // Counted, as a host can hold it longer than the control lives. It is made with a reference to
    // the control, which is why FinalRelease detaches it.
    ComPtr<PrintOptions> printOptions;
    // Shared ownership lets the frame survive until its own code has returned, even if
    // ClosePreview or FinalRelease lets go of it in the meantime. It is empty while there is no
    // preview.
    std::shared_ptr<PrintPreviewFrame> previewFrame;

    // ---- Export (control/printing/image_export.cpp; the options are in printing/)
public:
    // The caller owns the bitmap through the returned GdiObject, which deletes it unless it is
    // released. Check for null before using it, as a large area or scale can make the creation
    // fail.
    GdiObject<HBITMAP> RenderToBitmap(const Rect& area, int scale, const RenderOptions& options) override;
    STDMETHODIMP get_ImageExportOptions(IImageExportOptions** result) override;
    // The export area with the export options; null on failure.
    GdiObject<HBITMAP> RenderExportBitmap() override;
    EnhMetafile RenderExportMetafile() override;

private:
    GdiObject<HBITMAP> RenderBitmap(const Rect& area, int scale, const RenderOptions& options);

public:
    STDMETHODIMP CreateBitmap(ULONG_PTR* result) override;
    STDMETHODIMP SaveToBitmap(BSTR filePath, long leftEdge, long topEdge, long rightEdge, long bottomEdge) override;
    STDMETHODIMP SaveToMetaFile(BSTR filePath, BSTR fileDescription) override;

    const ImageExportOptions& ExportOptions() const override { return *exportOptions; }

private:
    // Made without a reference to the control, unlike the print options, so FinalRelease does not
    // have to detach it when a host still holds it.
    ComPtr<ImageExportOptions> exportOptions;

    // ---- The property bag (control/property_bag.cpp)
public:
    // Both OleControl and IPersistPropertyBag bring in a GetClassID and an InitNew. These two
    // overrides answer for all of the persistence interfaces, so a container gets the same class
    // id whichever one it asks.
    STDMETHODIMP GetClassID(CLSID* clsid) override { return OleControl::GetClassID(clsid); }
    STDMETHODIMP InitNew() override { return OleControl::InitNew(); }
    STDMETHODIMP Load(IPropertyBag* bag, IErrorLog* log) override;
    STDMETHODIMP Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAll) override;

    // ---- Font and pictures (control/font_and_pictures.cpp)
public:
    // Without notifications or modified mark.
    void SetFont(ComPtr<IFontDisp> font) override;
    // Takes the route of the host's property, so a picture set in this way has the same effects as
    // an assignment by the host.
    HRESULT SetBackgroundPicture(IPictureDisp* picture) override { return put_Picture(picture); }

    STDMETHODIMP get_Font(IFontDisp** result) override;
    STDMETHODIMP put_Font(IFontDisp* value) override;
    // The putref form answers an assignment by reference, Set in Visual Basic, and the put form a
    // plain assignment. A host may use either for an object property, so both have to exist for
    // the font and the pictures.
    STDMETHODIMP putref_Font(IFontDisp* value) override;
    STDMETHODIMP get_Picture(IPictureDisp** result) override;
    STDMETHODIMP put_Picture(IPictureDisp* value) override;
    STDMETHODIMP putref_Picture(IPictureDisp* value) override;
    STDMETHODIMP LoadPicture(BSTR filePath) override;
    STDMETHODIMP LoadPicFromRes(ULONG_PTR resourceModule, BSTR resourceName, BSTR resourceType) override;
    STDMETHODIMP get_BoxPicture(IPictureDisp** result) override;
    STDMETHODIMP put_BoxPicture(IPictureDisp* value) override;
    STDMETHODIMP putref_BoxPicture(IPictureDisp* value) override;

private:
    void CreateDefaultFont();
    HRESULT ReplaceFont(ComPtr<IFontDisp> font);
    HRESULT ReplacePicture(ComPtr<IPicture> picture);

    // FinalRelease drops it before the control goes, since a font can be shared with the host and
    // change at any time after that.
    std::unique_ptr<FontWatch> fontWatch;

    // ---- Plain settings (control/appearance_properties.cpp, default_properties.cpp, editing_properties.cpp,
    // property_access.cpp)
public:
    STDMETHODIMP get_BackColor(OLE_COLOR* result) override;
    STDMETHODIMP put_BackColor(OLE_COLOR value) override;
    STDMETHODIMP get_PicturePos(EPicturePos* result) override;
    STDMETHODIMP put_PicturePos(EPicturePos value) override;
    STDMETHODIMP get_ShowGrid(VARIANT_BOOL* result) override;
    STDMETHODIMP put_ShowGrid(VARIANT_BOOL value) override;
    STDMETHODIMP get_GridColor(OLE_COLOR* result) override;
    STDMETHODIMP put_GridColor(OLE_COLOR value) override;
    STDMETHODIMP get_GridSize(short* result) override;
    STDMETHODIMP put_GridSize(short value) override;
    STDMETHODIMP get_GridStyle(EGridStyle* result) override;
    STDMETHODIMP put_GridStyle(EGridStyle value) override;
    STDMETHODIMP get_AlignToGrid(VARIANT_BOOL* result) override;
    STDMETHODIMP put_AlignToGrid(VARIANT_BOOL value) override;
    STDMETHODIMP get_ShowShadows(VARIANT_BOOL* result) override;
    STDMETHODIMP put_ShowShadows(VARIANT_BOOL value) override;
    STDMETHODIMP get_ShadowColor(OLE_COLOR* result) override;
    STDMETHODIMP put_ShadowColor(OLE_COLOR value) override;
    STDMETHODIMP get_ShadowColorAlpha(short* result) override;
    STDMETHODIMP put_ShadowColorAlpha(short value) override;
    STDMETHODIMP get_ShadowOffsetX(long* result) override;
    STDMETHODIMP put_ShadowOffsetX(long value) override;
    STDMETHODIMP get_ShadowOffsetY(long* result) override;
    STDMETHODIMP put_ShadowOffsetY(long value) override;
    STDMETHODIMP get_ShadowsStyle(EShadowsStyle* result) override;
    STDMETHODIMP put_ShadowsStyle(EShadowsStyle value) override;
    STDMETHODIMP get_SelHandleSize(float* result) override;
    STDMETHODIMP put_SelHandleSize(float value) override;
    STDMETHODIMP get_ActiveMnpColor(OLE_COLOR* result) override;
    STDMETHODIMP put_ActiveMnpColor(OLE_COLOR value) override;
    STDMETHODIMP get_SelMnpColor(OLE_COLOR* result) override;
    STDMETHODIMP put_SelMnpColor(OLE_COLOR value) override;
    STDMETHODIMP get_DisabledMnpColor(OLE_COLOR* result) override;
    STDMETHODIMP put_DisabledMnpColor(OLE_COLOR value) override;
    STDMETHODIMP get_ShowDisabledHandles(VARIANT_BOOL* result) override;
    STDMETHODIMP put_ShowDisabledHandles(VARIANT_BOOL value) override;
    STDMETHODIMP get_SelectionOnTop(VARIANT_BOOL* result) override;
    STDMETHODIMP put_SelectionOnTop(VARIANT_BOOL value) override;
    STDMETHODIMP get_FeedbackColor(OLE_COLOR* result) override;
    STDMETHODIMP put_FeedbackColor(OLE_COLOR value) override;
    STDMETHODIMP get_FeedbackPenStyle(EPenStyle* result) override;
    STDMETHODIMP put_FeedbackPenStyle(EPenStyle value) override;
    STDMETHODIMP get_FeedbackPenWidth(long* result) override;
    STDMETHODIMP put_FeedbackPenWidth(long value) override;
    STDMETHODIMP get_ShowFocusFrame(VARIANT_BOOL* result) override;
    STDMETHODIMP put_ShowFocusFrame(VARIANT_BOOL value) override;
    STDMETHODIMP get_ShowAnchors(EShowAnchors* result) override;
    STDMETHODIMP put_ShowAnchors(EShowAnchors value) override;
    STDMETHODIMP get_ArrowCrossings(EArrowCrossings* result) override;
    STDMETHODIMP put_ArrowCrossings(EArrowCrossings value) override;
    STDMETHODIMP get_CrossRadius(long* result) override;
    STDMETHODIMP put_CrossRadius(long value) override;
    STDMETHODIMP get_RoundedArrows(VARIANT_BOOL* result) override;
    STDMETHODIMP put_RoundedArrows(VARIANT_BOOL value) override;
    STDMETHODIMP get_RoundedArrowsRadius(float* result) override;
    STDMETHODIMP put_RoundedArrowsRadius(float value) override;
    STDMETHODIMP get_EnableStyledText(VARIANT_BOOL* result) override;
    STDMETHODIMP put_EnableStyledText(VARIANT_BOOL value) override;
    STDMETHODIMP get_DrawAxBoxShapes(VARIANT_BOOL* result) override;
    STDMETHODIMP put_DrawAxBoxShapes(VARIANT_BOOL value) override;
    // A property with an index: the flag comes first and the value last, as COM wants for such
    // properties. Measures, ClipboardFlags, KeyboardFlags and EventFlags have the same form.
    STDMETHODIMP get_RenderFlags(ERenderFlag whichFlag, VARIANT_BOOL* result) override;
    STDMETHODIMP put_RenderFlags(ERenderFlag whichFlag, VARIANT_BOOL value) override;
    STDMETHODIMP SetShadowOffset(long shadowX, long shadowY) override;

    STDMETHODIMP get_BoxStyle(EBoxStyle* result) override;
    STDMETHODIMP put_BoxStyle(EBoxStyle value) override;
    STDMETHODIMP get_BoxFillColor(OLE_COLOR* result) override;
    STDMETHODIMP put_BoxFillColor(OLE_COLOR value) override;
    STDMETHODIMP get_BoxFillColorAlpha(short* result) override;
    STDMETHODIMP put_BoxFillColorAlpha(short value) override;
    STDMETHODIMP get_BoxFillStyle(EFillStyle* result) override;
    STDMETHODIMP put_BoxFillStyle(EFillStyle value) override;
    STDMETHODIMP get_BoxFillColor2(OLE_COLOR* result) override;
    STDMETHODIMP put_BoxFillColor2(OLE_COLOR value) override;
    STDMETHODIMP get_BoxFrameColor(OLE_COLOR* result) override;
    STDMETHODIMP put_BoxFrameColor(OLE_COLOR value) override;
    STDMETHODIMP get_BoxCustomDraw(ECustomDraw* result) override;
    STDMETHODIMP put_BoxCustomDraw(ECustomDraw value) override;
    STDMETHODIMP get_BoxSelStyle(ESelStyle* result) override;
    STDMETHODIMP put_BoxSelStyle(ESelStyle value) override;
    STDMETHODIMP get_BoxIncmAnchor(EArrowAnchor* result) override;
    STDMETHODIMP put_BoxIncmAnchor(EArrowAnchor value) override;
    STDMETHODIMP get_BoxOutgAnchor(EArrowAnchor* result) override;
    STDMETHODIMP put_BoxOutgAnchor(EArrowAnchor value) override;
    STDMETHODIMP get_BoxPicturePos(EPicturePos* result) override;
    STDMETHODIMP put_BoxPicturePos(EPicturePos value) override;
    STDMETHODIMP get_BoxText(BSTR* result) override;
    STDMETHODIMP put_BoxText(BSTR value) override;
    STDMETHODIMP get_BoxWindowFrame(ECellBorders* result) override;
    STDMETHODIMP put_BoxWindowFrame(ECellBorders value) override;
    STDMETHODIMP get_BoxesExpandable(VARIANT_BOOL* result) override;
    STDMETHODIMP put_BoxesExpandable(VARIANT_BOOL value) override;
    STDMETHODIMP get_ExpandBtnPos(EExpandBtnPos* result) override;
    STDMETHODIMP put_ExpandBtnPos(EExpandBtnPos value) override;
    STDMETHODIMP get_TextStyle(ETextStyle* result) override;
    STDMETHODIMP put_TextStyle(ETextStyle value) override;
    STDMETHODIMP get_IconTextWidth(long* result) override;
    STDMETHODIMP put_IconTextWidth(long value) override;
    STDMETHODIMP get_IconTextHeight(long* result) override;
    STDMETHODIMP put_IconTextHeight(long value) override;
    STDMETHODIMP get_ShapeOrientation(short* result) override;
    STDMETHODIMP put_ShapeOrientation(short value) override;
    STDMETHODIMP get_TextColor(OLE_COLOR* result) override;
    STDMETHODIMP put_TextColor(OLE_COLOR value) override;
    STDMETHODIMP get_PenStyle(EPenStyle* result) override;
    STDMETHODIMP put_PenStyle(EPenStyle value) override;
    STDMETHODIMP get_PenWidth(long* result) override;
    STDMETHODIMP put_PenWidth(long value) override;
    STDMETHODIMP get_TableFillColor(OLE_COLOR* result) override;
    STDMETHODIMP put_TableFillColor(OLE_COLOR value) override;
    STDMETHODIMP get_TableFillColorAlpha(short* result) override;
    STDMETHODIMP put_TableFillColorAlpha(short value) override;
    STDMETHODIMP get_TableFrameColor(OLE_COLOR* result) override;
    STDMETHODIMP put_TableFrameColor(OLE_COLOR value) override;
    STDMETHODIMP get_TableRowsCount(long* result) override;
    STDMETHODIMP put_TableRowsCount(long value) override;
    STDMETHODIMP get_TableColumnsCount(long* result) override;
    STDMETHODIMP put_TableColumnsCount(long value) override;
    STDMETHODIMP get_TableColWidth(long* result) override;
    STDMETHODIMP put_TableColWidth(long value) override;
    STDMETHODIMP get_TableRowHeight(long* result) override;
    STDMETHODIMP put_TableRowHeight(long value) override;
    STDMETHODIMP get_TableCaptionHeight(long* result) override;
    STDMETHODIMP put_TableCaptionHeight(long value) override;
    STDMETHODIMP get_TableCaption(BSTR* result) override;
    STDMETHODIMP put_TableCaption(BSTR value) override;
    STDMETHODIMP get_TableCellBorders(ECellBorders* result) override;
    STDMETHODIMP put_TableCellBorders(ECellBorders value) override;
    STDMETHODIMP get_TableSelStyle(ESelStyle* result) override;
    STDMETHODIMP put_TableSelStyle(ESelStyle value) override;
    STDMETHODIMP get_TableStyle(ETableStyle* result) override;
    STDMETHODIMP put_TableStyle(ETableStyle value) override;
    STDMETHODIMP get_TablesScrollable(VARIANT_BOOL* result) override;
    STDMETHODIMP put_TablesScrollable(VARIANT_BOOL value) override;
    STDMETHODIMP get_ArrowStyle(EArrowStyle* result) override;
    STDMETHODIMP put_ArrowStyle(EArrowStyle value) override;
    STDMETHODIMP get_ArrowSegments(short* result) override;
    STDMETHODIMP put_ArrowSegments(short value) override;
    STDMETHODIMP get_ArrowColor(OLE_COLOR* result) override;
    STDMETHODIMP put_ArrowColor(OLE_COLOR value) override;
    STDMETHODIMP get_ArrowFillColor(OLE_COLOR* result) override;
    STDMETHODIMP put_ArrowFillColor(OLE_COLOR value) override;
    STDMETHODIMP get_ArrowFillColorAlpha(short* result) override;
    STDMETHODIMP put_ArrowFillColorAlpha(short value) override;
    STDMETHODIMP get_ArrowHead(EArrowHead* result) override;
    STDMETHODIMP put_ArrowHead(EArrowHead value) override;
    STDMETHODIMP get_ArrowHeadSize(short* result) override;
    STDMETHODIMP put_ArrowHeadSize(short value) override;
    STDMETHODIMP get_ArrowBase(EArrowHead* result) override;
    STDMETHODIMP put_ArrowBase(EArrowHead value) override;
    STDMETHODIMP get_ArrowBaseSize(short* result) override;
    STDMETHODIMP put_ArrowBaseSize(short value) override;
    STDMETHODIMP get_IntermArrowHead(EArrowHead* result) override;
    STDMETHODIMP put_IntermArrowHead(EArrowHead value) override;
    STDMETHODIMP get_IntermHeadSize(short* result) override;
    STDMETHODIMP put_IntermHeadSize(short value) override;
    STDMETHODIMP get_ArrowText(BSTR* result) override;
    STDMETHODIMP put_ArrowText(BSTR value) override;
    STDMETHODIMP get_ArrowTextStyle(EArrowTextStyle* result) override;
    STDMETHODIMP put_ArrowTextStyle(EArrowTextStyle value) override;
    STDMETHODIMP get_ArrowSelStyle(ESelStyle* result) override;
    STDMETHODIMP put_ArrowSelStyle(ESelStyle value) override;
    STDMETHODIMP get_PrpArrowStartOrnt(EPrpStartOrientation* result) override;
    STDMETHODIMP put_PrpArrowStartOrnt(EPrpStartOrientation value) override;
    STDMETHODIMP get_DynamicArrows(VARIANT_BOOL* result) override;
    STDMETHODIMP put_DynamicArrows(VARIANT_BOOL value) override;
    STDMETHODIMP get_ArrowsSnapToNodeBorders(VARIANT_BOOL* result) override;
    STDMETHODIMP put_ArrowsSnapToNodeBorders(VARIANT_BOOL value) override;

    STDMETHODIMP get_ScrollRate(short* result) override;
    STDMETHODIMP put_ScrollRate(short value) override;
    STDMETHODIMP get_ScrollZoneSize(short* result) override;
    STDMETHODIMP put_ScrollZoneSize(short value) override;
    STDMETHODIMP get_AutoScroll(VARIANT_BOOL* result) override;
    STDMETHODIMP put_AutoScroll(VARIANT_BOOL value) override;
    STDMETHODIMP get_DisableNoScroll(VARIANT_BOOL* result) override;
    STDMETHODIMP put_DisableNoScroll(VARIANT_BOOL value) override;
    STDMETHODIMP get_StaticMode(VARIANT_BOOL* result) override;
    STDMETHODIMP put_StaticMode(VARIANT_BOOL value) override;
    STDMETHODIMP get_SelectAfterCreate(VARIANT_BOOL* result) override;
    STDMETHODIMP put_SelectAfterCreate(VARIANT_BOOL value) override;
    STDMETHODIMP get_SelectAfterPaste(VARIANT_BOOL* result) override;
    STDMETHODIMP put_SelectAfterPaste(VARIANT_BOOL value) override;
    STDMETHODIMP get_AllowMultiSel(VARIANT_BOOL* result) override;
    STDMETHODIMP put_AllowMultiSel(VARIANT_BOOL value) override;
    STDMETHODIMP get_MultiSelStyle(EMultiSelStyle* result) override;
    STDMETHODIMP put_MultiSelStyle(EMultiSelStyle value) override;
    STDMETHODIMP get_ModificationStart(EModificationStyle* result) override;
    STDMETHODIMP put_ModificationStart(EModificationStyle value) override;
    STDMETHODIMP get_RestrObjsToDoc(ERestrictToDoc* result) override;
    STDMETHODIMP put_RestrObjsToDoc(ERestrictToDoc value) override;
    STDMETHODIMP get_AutoSizeDoc(VARIANT_BOOL* result) override;
    STDMETHODIMP put_AutoSizeDoc(VARIANT_BOOL value) override;
    STDMETHODIMP get_SnapStyle(ESnapStyle* result) override;
    STDMETHODIMP put_SnapStyle(ESnapStyle value) override;
    STDMETHODIMP get_SnapDistance(long* result) override;
    STDMETHODIMP put_SnapDistance(long value) override;
    STDMETHODIMP get_SnapToAnchor(ESnapToAnchor* result) override;
    STDMETHODIMP put_SnapToAnchor(ESnapToAnchor value) override;
    STDMETHODIMP get_HitTestPriority(EHitTestPriority* result) override;
    STDMETHODIMP put_HitTestPriority(EHitTestPriority value) override;
    STDMETHODIMP get_Measures(EMeasure whichMeasure, long* result) override;
    STDMETHODIMP put_Measures(EMeasure whichMeasure, long value) override;
    STDMETHODIMP get_MergeThreshold(float* result) override;
    STDMETHODIMP put_MergeThreshold(float value) override;
    STDMETHODIMP get_MiddleButtonAction(EMouseButtonAction* result) override;
    STDMETHODIMP put_MiddleButtonAction(EMouseButtonAction value) override;
    STDMETHODIMP get_FireMouseMove(VARIANT_BOOL* result) override;
    STDMETHODIMP put_FireMouseMove(VARIANT_BOOL value) override;
    STDMETHODIMP get_KbdActive(VARIANT_BOOL* result) override;
    STDMETHODIMP put_KbdActive(VARIANT_BOOL value) override;
    STDMETHODIMP get_KbdBehavior(EKbdBehavior* result) override;
    STDMETHODIMP put_KbdBehavior(EKbdBehavior value) override;
    STDMETHODIMP get_InplaceEditAllowed(VARIANT_BOOL* result) override;
    STDMETHODIMP put_InplaceEditAllowed(VARIANT_BOOL value) override;
    STDMETHODIMP get_InplaceEditAcceptOnEnter(VARIANT_BOOL* result) override;
    STDMETHODIMP put_InplaceEditAcceptOnEnter(VARIANT_BOOL value) override;
    STDMETHODIMP get_InplaceEditCancelOnEsc(VARIANT_BOOL* result) override;
    STDMETHODIMP put_InplaceEditCancelOnEsc(VARIANT_BOOL value) override;
    STDMETHODIMP get_ArrowEndsMovable(VARIANT_BOOL* result) override;
    STDMETHODIMP put_ArrowEndsMovable(VARIANT_BOOL value) override;
    STDMETHODIMP get_ArrowsSplittable(VARIANT_BOOL* result) override;
    STDMETHODIMP put_ArrowsSplittable(VARIANT_BOOL value) override;
    STDMETHODIMP get_AllowRefLinks(VARIANT_BOOL* result) override;
    STDMETHODIMP put_AllowRefLinks(VARIANT_BOOL value) override;
    STDMETHODIMP get_AllowLinksRepeat(VARIANT_BOOL* result) override;
    STDMETHODIMP put_AllowLinksRepeat(VARIANT_BOOL value) override;
    STDMETHODIMP get_AllowUnconnectedArrows(VARIANT_BOOL* result) override;
    STDMETHODIMP put_AllowUnconnectedArrows(VARIANT_BOOL value) override;
    STDMETHODIMP get_AllowUnanchoredArrows(VARIANT_BOOL* result) override;
    STDMETHODIMP put_AllowUnanchoredArrows(VARIANT_BOOL value) override;
    STDMETHODIMP get_TableLinkStyle(ETableLinkStyle* result) override;
    STDMETHODIMP put_TableLinkStyle(ETableLinkStyle value) override;
    STDMETHODIMP get_ExpandOnIncoming(VARIANT_BOOL* result) override;
    STDMETHODIMP put_ExpandOnIncoming(VARIANT_BOOL value) override;
    STDMETHODIMP get_RecursiveExpand(VARIANT_BOOL* result) override;
    STDMETHODIMP put_RecursiveExpand(VARIANT_BOOL value) override;
    STDMETHODIMP get_LayoutGap(long* result) override;
    STDMETHODIMP put_LayoutGap(long value) override;
    STDMETHODIMP get_LayoutStyle(ELayoutStyle* result) override;
    STDMETHODIMP put_LayoutStyle(ELayoutStyle value) override;
    STDMETHODIMP get_ClipboardFlags(EClipboardFlag whichFlag, VARIANT_BOOL* result) override;
    STDMETHODIMP put_ClipboardFlags(EClipboardFlag whichFlag, VARIANT_BOOL value) override;
    STDMETHODIMP get_DragDropMode(EDragDropMode* result) override;
    STDMETHODIMP put_DragDropMode(EDragDropMode value) override;
    STDMETHODIMP get_ExtrnDragDrop(VARIANT_BOOL* result) override;
    STDMETHODIMP put_ExtrnDragDrop(VARIANT_BOOL value) override;
    STDMETHODIMP get_FeedbackOnDragOver(VARIANT_BOOL* result) override;
    STDMETHODIMP put_FeedbackOnDragOver(VARIANT_BOOL value) override;
    STDMETHODIMP get_KeyboardFlags(EKeyboardFlag whichFlag, VARIANT_BOOL* result) override;
    STDMETHODIMP put_KeyboardFlags(EKeyboardFlag whichFlag, VARIANT_BOOL value) override;
    STDMETHODIMP get_EventFlags(EEventFlag whichFlag, VARIANT_BOOL* result) override;
    STDMETHODIMP put_EventFlags(EEventFlag whichFlag, VARIANT_BOOL value) override;
    STDMETHODIMP get_RouteArrows(VARIANT_BOOL* result) override;
    STDMETHODIMP put_RouteArrows(VARIANT_BOOL value) override;
    STDMETHODIMP get_RerouteArrows(ERerouteArrow* result) override;
    STDMETHODIMP put_RerouteArrows(ERerouteArrow value) override;
    STDMETHODIMP get_RoutingGridSize(long* result) override;
    STDMETHODIMP put_RoutingGridSize(long value) override;
    STDMETHODIMP get_HighSpeedRouting(VARIANT_BOOL* result) override;
    STDMETHODIMP put_HighSpeedRouting(VARIANT_BOOL value) override;
    STDMETHODIMP get_MinimizeRouteSegments(VARIANT_BOOL* result) override;
    STDMETHODIMP put_MinimizeRouteSegments(VARIANT_BOOL value) override;
    STDMETHODIMP get_AxControlId(BSTR* result) override;
    STDMETHODIMP put_AxControlId(BSTR value) override;
    STDMETHODIMP get_HostedAxActivation(EControlActivation* result) override;
    STDMETHODIMP put_HostedAxActivation(EControlActivation value) override;
    STDMETHODIMP get_ControlPadding(BYTE* result) override;
    // A BYTE limits the padding to 0 through 255 by its type.
    STDMETHODIMP put_ControlPadding(BYTE value) override;

private:
    // What follows when a setter changes its value.
    enum class Then
    {
        // The value is stored and the extents are noted as changed, but no modified mark or
        // repaint is asked for. Fits settings such as NowLoading that are not a change to the
        // document.
        Nothing,
        Modify,
        Repaint,
        // Differs from the next value in the order of the two steps. That can be noticed from
        // outside, because the modified mark may call the container before it returns.
        RepaintAndModify,
        ModifyAndRepaint,
        RedoCrossings
    };

    template <class T, class Value>
    HRESULT Put(T& setting, Value value, Then then = Then::Modify)
    {
        // The plain case without a check. Put, PutIf and their relatives take the setting by
        // reference, so one template serves fields of any type.
        return PutIf(true, setting, value, then);
    }

    // Refuses the value with E_INVALIDARG unless it is `valid`.
    template <class T, class Value>
    HRESULT PutIf(bool valid, T& setting, Value value, Then then = Then::Modify)
    {
        // Runs inside Command, so something thrown by the follow-up reaches the host as an
        // HRESULT. By then the new value is already stored, and nothing here takes it back.
        return Command([&] {
            // Tested before the exchange, so a refused value leaves the setting and the
            // notifications untouched.
            if (!valid)
                return E_INVALIDARG;
            // The cast comes before the comparison, so old and new are compared in the type of the
            // setting. For Dirty, a bool, VARIANT_TRUE (-1) becomes true; if the flag was true
            // already, the two are equal and nothing follows.
            const T old = std::exchange(setting, static_cast<T>(value));
            // An equal value ends here with S_OK. This spares a repaint and a modified mark when a
            // host sets all its properties again.
            if (old == setting)
                return S_OK;
            items.NoteAllExtentsChanged();  // what the items cover may depend on any setting
            // Comes last, as a repaint or the container may read the setting and the extents at
            // once and must find both up to date.
            Follow(then);
            return S_OK;
        });
    }

    HRESULT React(Then then);
    // Carries out the steps that a Then value names. A setter with its own way of storing can call
    // it directly, but has to note changed extents itself, since that is done by PutIf.
    void Follow(Then then);
    HRESULT PutAndModify(std::wstring& setting, BSTR value);  // also for an equal value
    HRESULT PutPositive(short& setting, short value);
    HRESULT PutArrowHead(EArrowHead& setting, EArrowHead value);  // a kind with a template
};
