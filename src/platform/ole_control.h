// What every ActiveX control has in common: embedding, in-place activation with or without a window, drawing for the
// container, storage, and the two connection points. It is the first base of a ComObject:
//
//     class Overview : public ComObject<OleControl, Dual<IOverview>> { Overview() : ComBase(kControlClass) {} ... };
//
// The control adds OnDraw, ProcessWindowMessage, and Load, Save and GetSizeMax of IPersistStreamInit.
#pragma once

#include "platform/com_object.h"
#include "platform/connection_point.h"
#include "platform/window.h"

#include <span>

struct ControlClass
{
    const CLSID& clsid;
    const IID& events;
    WindowClass window;
    std::span<const CLSID* const> propertyPages;
};

struct DrawInfo
{
    HDC dc;  // in pixels, unless it records a Windows metafile
    RECT bounds;
    bool metafile;
};

// The device context of a control for a scope, with (0, 0) at the control's corner. Its state is put back afterwards.
class ControlDC
{
public:
    ControlDC(HWND window, IOleInPlaceSiteWindowless* site, const RECT& position);
    ControlDC(const ControlDC&) = delete;
    ControlDC& operator=(const ControlDC&) = delete;
    ~ControlDC();

    operator HDC() const { return dc; }

private:
    HWND window;
    ComPtr<IOleInPlaceSiteWindowless> site;
    HDC dc = nullptr;
};

class OleControl : public IOleObject,
                   public IOleControl,
                   public IOleInPlaceObjectWindowless,
                   public IOleInPlaceActiveObject,
                   public IViewObjectEx,
                   public IDataObject,
                   public IQuickActivate,
                   public IPersistStreamInit,
                   public IPersistStorage,
                   public IProvideClassInfo2,
                   public ISpecifyPropertyPages,
                   public IConnectionPointContainer
{
public:
    void* CastInterface(REFIID iid);

    // Hold the answer across anything that calls the host, which may release the control.
    ComPtr<IUnknown> KeepAlive() { return static_cast<IOleObject*>(this); }

    // State.
    HWND ControlWindow() const { return window; }  // null when inactive or windowless
    bool IsInPlaceActive() const { return inPlaceSite.Get() != nullptr; }
    bool IsWindowless() const { return windowlessSite.Get() != nullptr; }
    bool IsWindowMissing() const { return !IsWindowless() && !ControlWindow(); }
    const RECT& PositionRect() const { return position; }  // in the container's window
    RECT GetLocalRect() const;                             // the same, moved to (0, 0)

    // These work alike with and without a window. Client coordinates, which mouse messages use too, are those of
    // GetContainerWindow: for a windowless control they do not start at the control's corner.
    ControlDC GetDC() const;  // the screen's while the control is inactive
    bool SetCapture();
    bool HasCapture() const;
    void ReleaseCapture();
    void SetFocus();
    RECT GetClientRect() const;
    HWND GetContainerWindow() const;
    void InvalidateLocalRect(const RECT& area);  // from the control's corner; nothing while inactive

    // Notifications.
    void FireViewChange();  // repaints everything, also while inactive
    void SendOnDataChange();
    bool HasDataSinks() const { return dataSinks != nullptr; }
    bool FireOnRequestEdit(DISPID property);
    void FireOnChanged(DISPID property);
    ConnectionPoint& EventSinks() { return eventSinks; }

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override;
    STDMETHODIMP GetClientSite(IOleClientSite** site) override;
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD saveOption) override;
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHODIMP DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND parent, const RECT*) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB** verbs) override;
    STDMETHODIMP Update() override { return S_OK; }
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* clsid) override;
    STDMETHODIMP GetUserType(DWORD form, LPOLESTR* type) override;
    STDMETHODIMP SetExtent(DWORD aspect, SIZEL* size) override;
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* size) override;
    STDMETHODIMP Advise(IAdviseSink* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumAdvise(IEnumSTATDATA** out) override;
    STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* status) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleControl
    STDMETHODIMP GetControlInfo(CONTROLINFO*) override { return E_NOTIMPL; }
    STDMETHODIMP OnMnemonic(MSG*) override { return E_NOTIMPL; }
    STDMETHODIMP OnAmbientPropertyChange(DISPID) override { return S_OK; }
    STDMETHODIMP FreezeEvents(BOOL) override { return S_OK; }

    // IOleInPlaceObjectWindowless
    STDMETHODIMP GetWindow(HWND* out) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override;
    STDMETHODIMP UIDeactivate() override;
    STDMETHODIMP SetObjectRects(const RECT* newPosition, const RECT* clip) override;
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }
    STDMETHODIMP OnWindowMessage(UINT id, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    STDMETHODIMP GetDropTarget(IDropTarget** target) override;  // the control's own, if it has one

    // IOleInPlaceActiveObject
    STDMETHODIMP TranslateAccelerator(MSG* message) override;
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL activate) override;
    STDMETHODIMP ResizeBorder(const RECT*, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

    // IViewObjectEx
    STDMETHODIMP Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, const RECTL* bounds, const RECTL*,
                      BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override;
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override { return E_NOTIMPL; }
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP SetAdvise(DWORD, DWORD, IAdviseSink* sink) override;
    STDMETHODIMP GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;
    STDMETHODIMP GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* size) override;
    STDMETHODIMP GetRect(DWORD, RECTL*) override { return E_NOTIMPL; }
    STDMETHODIMP GetViewStatus(DWORD* status) override;
    STDMETHODIMP QueryHitPoint(DWORD aspect, const RECT* bounds, POINT point, LONG, DWORD* hit) override;
    STDMETHODIMP QueryHitRect(DWORD aspect, const RECT* bounds, const RECT* area, LONG, DWORD* hit) override;
    STDMETHODIMP GetNaturalExtent(DWORD aspect, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO* info, SIZEL* size) override;

    // IDataObject: the control's picture, as a metafile
    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* cookie) override;
    STDMETHODIMP DUnadvise(DWORD cookie) override;
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** out) override;

    // IQuickActivate
    STDMETHODIMP QuickActivate(QACONTAINER* container, QACONTROL* control) override;
    STDMETHODIMP SetContentExtent(SIZEL* size) override { return SetExtent(DVASPECT_CONTENT, size); }
    STDMETHODIMP GetContentExtent(SIZEL* size) override { return GetExtent(DVASPECT_CONTENT, size); }

    // IPersistStreamInit, and IPersistStorage, whose "Contents" stream holds the same bytes
    using IPersistStreamInit::Load;
    using IPersistStreamInit::Save;
    STDMETHODIMP GetClassID(CLSID* clsid) override;
    STDMETHODIMP IsDirty() override { return requiresSave ? S_OK : S_FALSE; }
    STDMETHODIMP InitNew() override { return S_OK; }
    STDMETHODIMP InitNew(IStorage*) override { return InitNew(); }
    STDMETHODIMP Load(IStorage* storage) override;
    STDMETHODIMP Save(IStorage* storage, BOOL sameAsLoad) override;
    STDMETHODIMP SaveCompleted(IStorage*) override { return S_OK; }
    STDMETHODIMP HandsOffStorage() override { return S_OK; }

    // IProvideClassInfo2, ISpecifyPropertyPages, IConnectionPointContainer
    STDMETHODIMP GetClassInfo(ITypeInfo** info) override;
    STDMETHODIMP GetGUID(DWORD kind, GUID* guid) override;
    STDMETHODIMP GetPages(CAUUID* pages) override;
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** out) override;
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** out) override;

protected:
    explicit OleControl(const ControlClass& controlClass);
    ~OleControl();

    virtual void OnDraw(const DrawInfo& info) = 0;

    // Serves the window's messages, and those that the container passes to a windowless control. The control is held
    // alive meanwhile. What it leaves unhandled gets the standard treatment: painting through OnDraw, activation by a
    // click, and telling the container about the focus.
    virtual MessageResult ProcessWindowMessage(const Message& message) = 0;

    // True when the control has used a key that the container offers before it dispatches it.
    virtual bool PreTranslateAccelerator(const MSG&) { return false; }

    // Runs before the control loses its window or its windowless site, unless it is being destroyed.
    virtual void OnDeactivating() {}

    // Calls OnDraw with the device context in plain pixels.
    void DrawInto(HDC dc, RECT bounds);

    // Makes the position rectangle as large as the window's client area, which leaves the scroll bars out.
    void FitPositionToClientArea();

    bool windowOnly = true;
    bool SimpleFrameMode = false;  // lets a container's ISimpleFrameSite filter the window's messages
    bool requiresSave = false;
    SIZEL extent;  // HIMETRIC

private:
    HRESULT InPlaceActivate();
    HRESULT EnterInPlaceState();
    HRESULT UIActivate();
    void AnnounceActiveObject(IOleInPlaceActiveObject* object);
    HRESULT ShowPropertyPages(HWND parent);
    bool IsUserMode() const;
    void TellFocus(BOOL hasFocus);

    LRESULT WindowProc(const Message& message);
    MessageResult HandleMessage(const Message& message);

    const ControlClass& controlClass;
    RECT position{};
    bool uiActive = false;
    ComPtr<IOleClientSite> clientSite;
    ComPtr<ISimpleFrameSite> simpleFrameSite;
    ComPtr<IOleInPlaceSite> inPlaceSite;  // only while in-place active
    ComPtr<IOleInPlaceSiteWindowless> windowlessSite;
    ComPtr<IAdviseSink> viewSink;
    ComPtr<IOleAdviseHolder> oleSinks;
    ComPtr<IDataAdviseHolder> dataSinks;
    ConnectionPoint propertySinks;
    ConnectionPoint eventSinks;
    Window window;
};
