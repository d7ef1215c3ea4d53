// OleControl as an embedded object: its site, extent, sinks, storage and class information.
#include "platform/ole_control.h"

#include "platform/dispatch.h"
#include "platform/enumerator.h"

#include <algorithm>

namespace
{
constexpr SIZEL kNaturalExtent{5080, 5080};
constexpr wchar_t kContentsStream[] = L"Contents";

template <class T>
HRESULT ReturnValue(T* out, const T& value)
{
    if (!out)
        return E_POINTER;
    *out = value;
    return S_OK;
}
}  // namespace

OleControl::OleControl(const ControlClass& controlClass)
    : extent(kNaturalExtent), controlClass(controlClass), propertySinks(*this, IID_IPropertyNotifySink),
      eventSinks(*this, controlClass.events), window([this](const Message& message) { return WindowProc(message); })
{}

OleControl::~OleControl() = default;

void* OleControl::CastInterface(REFIID iid)
{
    return CastToBases<IOleObject, IOleControl, IOleInPlaceObjectWindowless, IOleInPlaceActiveObject, IViewObjectEx,
                       IDataObject, IQuickActivate, IPersistStreamInit, IPersistStorage, IProvideClassInfo2,
                       ISpecifyPropertyPages, IConnectionPointContainer>(this, iid);
}

STDMETHODIMP OleControl::SetClientSite(IOleClientSite* site)
{
    simpleFrameSite = SimpleFrameMode ? Query<ISimpleFrameSite>(site) : nullptr;
    clientSite = site;
    return S_OK;
}

STDMETHODIMP OleControl::GetClientSite(IOleClientSite** site) { return Return(site, clientSite); }

STDMETHODIMP OleControl::Close(DWORD saveOption)
{
    const auto keepAlive = KeepAlive();
    InPlaceDeactivate();
    if (saveOption != OLECLOSE_NOSAVE && requiresSave)
    {
        if (const auto site = clientSite)
            site->SaveObject();
        if (oleSinks)
            oleSinks->SendOnSave();
    }
    if (oleSinks)
        oleSinks->SendOnClose();
    viewSink.Reset();
    return S_OK;
}

STDMETHODIMP OleControl::EnumVerbs(IEnumOLEVERB** verbs)
{
    return verbs ? OleRegEnumVerbs(controlClass.clsid, verbs) : E_POINTER;
}

STDMETHODIMP OleControl::GetUserClassID(CLSID* clsid) { return ReturnValue(clsid, controlClass.clsid); }

STDMETHODIMP OleControl::GetUserType(DWORD form, LPOLESTR* type)
{
    return type ? OleRegGetUserType(controlClass.clsid, form, type) : E_POINTER;
}

STDMETHODIMP OleControl::GetMiscStatus(DWORD aspect, DWORD* status)
{
    return status ? OleRegGetMiscStatus(controlClass.clsid, aspect, status) : E_POINTER;
}

STDMETHODIMP OleControl::SetExtent(DWORD aspect, SIZEL* size)
{
    if (aspect != DVASPECT_CONTENT)
        return DV_E_DVASPECT;
    if (!size)
        return E_POINTER;
    extent = *size;
    return S_OK;
}

STDMETHODIMP OleControl::GetExtent(DWORD aspect, SIZEL* size)
{
    return aspect == DVASPECT_CONTENT ? ReturnValue(size, extent) : E_FAIL;
}

STDMETHODIMP OleControl::GetExtent(DWORD, LONG, DVTARGETDEVICE*, SIZEL* size) { return ReturnValue(size, extent); }

STDMETHODIMP OleControl::GetNaturalExtent(DWORD aspect, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO* info, SIZEL* size)
{
    if (!info || !size)
        return E_POINTER;
    return aspect == DVASPECT_CONTENT && info->dwExtentMode == DVEXTENT_CONTENT ? ReturnValue(size, kNaturalExtent)
                                                                                : E_FAIL;
}

STDMETHODIMP OleControl::Advise(IAdviseSink* sink, DWORD* cookie)
{
    const HRESULT made = oleSinks ? S_OK : CreateOleAdviseHolder(&oleSinks);
    return FAILED(made) ? made : oleSinks->Advise(sink, cookie);
}

STDMETHODIMP OleControl::Unadvise(DWORD cookie) { return oleSinks ? oleSinks->Unadvise(cookie) : OLE_E_NOCONNECTION; }

STDMETHODIMP OleControl::EnumAdvise(IEnumSTATDATA** out)
{
    return oleSinks ? oleSinks->EnumAdvise(out) : Return(out, ComPtr<IEnumSTATDATA>());
}

STDMETHODIMP OleControl::DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* cookie)
{
    const HRESULT made = dataSinks ? S_OK : CreateDataAdviseHolder(&dataSinks);
    return FAILED(made) ? made : dataSinks->Advise(this, format, flags, sink, cookie);
}

STDMETHODIMP OleControl::DUnadvise(DWORD cookie)
{
    return dataSinks ? dataSinks->Unadvise(cookie) : OLE_E_NOCONNECTION;
}

STDMETHODIMP OleControl::EnumDAdvise(IEnumSTATDATA** out)
{
    return dataSinks ? dataSinks->EnumAdvise(out) : Return(out, ComPtr<IEnumSTATDATA>());
}

void OleControl::SendOnDataChange()
{
    if (const auto sinks = dataSinks)
        sinks->SendOnDataChange(this, 0, 0);
}

bool OleControl::FireOnRequestEdit(DISPID property)
{
    bool allowed = true;
    propertySinks.ForEachSink<IPropertyNotifySink>(
        [&](IPropertyNotifySink& sink) { allowed = allowed && sink.OnRequestEdit(property) != S_FALSE; });
    return allowed;
}

void OleControl::FireOnChanged(DISPID property)
{
    propertySinks.ForEachSink<IPropertyNotifySink>([&](IPropertyNotifySink& sink) { sink.OnChanged(property); });
}

STDMETHODIMP OleControl::QuickActivate(QACONTAINER* container, QACONTROL* control)
{
    if (!container || !control)
        return E_POINTER;
    if (container->cbSize < offsetof(QACONTAINER, dwAmbientFlags) || control->cbSize < sizeof *control)
        return E_INVALIDARG;
    *control = {.cbSize = control->cbSize};

    SetClientSite(container->pClientSite);
    if (container->pAdviseSink)
        SetAdvise(DVASPECT_CONTENT, 0, container->pAdviseSink);
    if (container->pPropertyNotifySink)
        propertySinks.Advise(container->pPropertyNotifySink, &control->dwPropNotifyCookie);
    if (container->pUnkEventSink)
        eventSinks.Advise(container->pUnkEventSink, &control->dwEventCookie);
    GetMiscStatus(DVASPECT_CONTENT, &control->dwMiscStatus);
    return GetViewStatus(&control->dwViewStatus);
}

STDMETHODIMP OleControl::GetClassID(CLSID* clsid) { return clsid ? ReturnValue(clsid, controlClass.clsid) : E_FAIL; }

STDMETHODIMP OleControl::Load(IStorage* storage)
{
    if (!storage)
        return E_POINTER;
    ComPtr<IStream> stream;
    const HRESULT opened = storage->OpenStream(kContentsStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &stream);
    return FAILED(opened) ? opened : Load(stream.Get());
}

STDMETHODIMP OleControl::Save(IStorage* storage, BOOL sameAsLoad)
{
    if (!storage)
        return E_POINTER;
    ComPtr<IStream> stream;
    const HRESULT created =
        storage->CreateStream(kContentsStream, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, 0, &stream);
    // Saving a copy leaves the control dirty.
    return FAILED(created) ? created : Save(stream.Get(), sameAsLoad);
}

STDMETHODIMP OleControl::GetClassInfo(ITypeInfo** info)
{
    return Guard([&] { return Return(info, ComPtr<ITypeInfo>(&TypeInfoOf(controlClass.clsid))); });
}

STDMETHODIMP OleControl::GetGUID(DWORD kind, GUID* guid)
{
    const bool known = kind == GUIDKIND_DEFAULT_SOURCE_DISP_IID;
    const HRESULT result = ReturnValue(guid, known ? controlClass.events : GUID_NULL);
    return known || FAILED(result) ? result : E_FAIL;
}

STDMETHODIMP OleControl::GetPages(CAUUID* pages)
{
    if (!pages)
        return E_POINTER;
    *pages = {0, static_cast<GUID*>(CoTaskMemAlloc(controlClass.propertyPages.size() * sizeof(GUID)))};
    if (!pages->pElems)
        return E_OUTOFMEMORY;
    for (const CLSID* page : controlClass.propertyPages)
        pages->pElems[pages->cElems++] = *page;
    return S_OK;
}

STDMETHODIMP OleControl::EnumConnectionPoints(IEnumConnectionPoints** out)
{
    return Guard([&] {
        return ReturnEnumerator(out, std::vector<ComPtr<IConnectionPoint>>{&propertySinks, &eventSinks},
                                [](const ComPtr<IConnectionPoint>& point) { return ComPtr(point).Detach(); });
    });
}

STDMETHODIMP OleControl::FindConnectionPoint(REFIID iid, IConnectionPoint** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    for (ConnectionPoint* point : {&propertySinks, &eventSinks})
        if (point->SinkIid() == iid)
            return Return(out, ComPtr<IConnectionPoint>(point));
    return CONNECT_E_NOCONNECTION;
}
