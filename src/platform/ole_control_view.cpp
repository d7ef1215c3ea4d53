// OleControl's picture: drawing for the container, repainting, and the metafile that its data object offers.
#include "platform/ole_control.h"

#include "platform/gdi.h"
#include "platform/himetric.h"

// Lets callers use coordinates from the control's own corner with or without a window: in the
// container's DC the origin is moved to the position. OLEDC_NODRAW tells the site that nothing
// will be drawn with it.
ControlDC::ControlDC(HWND window, IOleInPlaceSiteWindowless* site, const RECT& position) : window(window), site(site)
{
    if (site && FAILED(site->GetDC(&position, OLEDC_NODRAW, &dc)))
        this->site.Reset();
    // An empty site member also records that the DC came from GetDC, and so tells the destructor
    // where to return it.
    if (!this->site)
        dc = ::GetDC(window);
    SaveDC(dc);
    if (this->site)
        SetViewportOrgEx(dc, position.left, position.top, nullptr);
}

ControlDC::~ControlDC()
{
    // Undoes the moved origin and any selected objects before the DC goes back to its owner.
    RestoreDC(dc, -1);
    if (site)
        site->ReleaseDC(dc);
    else
        ReleaseDC(window, dc);
}

ControlDC OleControl::GetDC() const { return {window, windowlessSite.Get(), position}; }

void OleControl::InvalidateLocalRect(const RECT& area)
{
    // Most changes of a large document lie outside the view, and need not cost a call into the system.
    const RECT local = GetLocalRect();
    RECT visible;
    if (!IntersectRect(&visible, &area, &local))
        return;
    if (window)
        InvalidateRect(window, &visible, FALSE);
    else if (const auto site = windowlessSite)
    {
        // The site expects its own coordinates: with the position's corner at (20, 30), the local
        // area (0, 0, 10, 10) becomes (20, 30, 30, 40).
        OffsetRect(&visible, position.left, position.top);
        site->InvalidateRect(&visible, FALSE);
    }
}

// Takes over the window's size and leaves the corner where it is.
void OleControl::FitPositionToClientArea()
{
    if (!window)
        return;
    const RECT client = ClientRectOf(window);
    position.right = position.left + client.right;
    position.bottom = position.top + client.bottom;
}

// An active control repaints through its window or its windowless site; otherwise the container's
// sink is told to draw the view again.
void OleControl::FireViewChange()
{
    if (window)
        InvalidateRect(window, nullptr, TRUE);
    else if (const auto site = windowlessSite)
        site->InvalidateRect(nullptr, TRUE);
    else if (const auto sink = viewSink)
        sink->OnViewChange(DVASPECT_CONTENT, -1);
}

void OleControl::DrawInto(HDC dc, RECT bounds)
{
    const SavedDC saved(dc);
    const bool metafile = GetDeviceCaps(dc, TECHNOLOGY) == DT_METAFILE;
    if (!metafile)
    {
        // Must precede the resets below, as it relies on the mapping they remove. With a viewport
        // origin of (20, 30) in MM_TEXT, bounds of (0, 0, 100, 50) become (20, 30, 120, 80), and
        // from then on a unit is a pixel. A metafile keeps its mapping, so that it can be scaled
        // when played.
        LPtoDP(dc, reinterpret_cast<POINT*>(&bounds), 2);
        if (GetGraphicsMode(dc) == GM_ADVANCED)
            ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
        SetMapMode(dc, MM_TEXT);
        SetWindowOrgEx(dc, 0, 0, nullptr);
        SetViewportOrgEx(dc, 0, 0, nullptr);
    }
    OnDraw({dc, bounds, metafile});
}

STDMETHODIMP OleControl::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, const RECTL* bounds,
                              const RECTL*, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR)
{
    if (aspect != DVASPECT_CONTENT && aspect != DVASPECT_OPAQUE && aspect != DVASPECT_TRANSPARENT)
        return DV_E_DVASPECT;
    // Only a windowless control knows its place without being told.
    if (!dc || (!bounds && !IsWindowless()))
        return E_INVALIDARG;
    return Guard([&] {
        const auto keepAlive = KeepAlive();
        DrawInto(dc, bounds ? RECT{bounds->left, bounds->top, bounds->right, bounds->bottom} : position);
    });
}

STDMETHODIMP OleControl::SetAdvise(DWORD, DWORD, IAdviseSink* sink)
{
    // There is one sink at a time: a new one replaces the last, and null ends the notifications.
    viewSink = sink;
    return S_OK;
}

STDMETHODIMP OleControl::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink)
{
    if (aspects)
        *aspects = DVASPECT_CONTENT;
    if (flags)
        *flags = 0;
    return sink ? Return(sink, viewSink) : S_OK;
}

STDMETHODIMP OleControl::GetViewStatus(DWORD* status)
{
    if (!status)
        return E_POINTER;
    *status = VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND;
    return S_OK;
}

STDMETHODIMP OleControl::QueryHitPoint(DWORD aspect, const RECT* bounds, POINT point, LONG, DWORD* hit)
{
    if (!bounds || !hit)
        return E_POINTER;
    *hit = PtInRect(bounds, point) ? HITRESULT_HIT : HITRESULT_OUTSIDE;
    return aspect == DVASPECT_CONTENT ? S_OK : E_FAIL;
}

STDMETHODIMP OleControl::QueryHitRect(DWORD aspect, const RECT* bounds, const RECT* area, LONG, DWORD* hit)
{
    if (!bounds || !area || !hit)
        return E_POINTER;
    RECT common;
    *hit = IntersectRect(&common, bounds, area) ? HITRESULT_HIT : HITRESULT_OUTSIDE;
    return aspect == DVASPECT_CONTENT ? S_OK : E_FAIL;
}

STDMETHODIMP OleControl::QueryGetData(FORMATETC* format)
{
    if (!format)
        return E_POINTER;
    // The caller may offer several media as bits in tymed; one of them has to be the metafile
    // picture.
    return format->cfFormat == CF_METAFILEPICT && (format->tymed & TYMED_MFPICT) ? S_OK : DV_E_FORMATETC;
}

// Records DrawInto in a metafile as large as the control. The medium is emptied first, so a
// failure leaves the caller nothing to free.
STDMETHODIMP OleControl::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (!medium)
        return E_POINTER;
    *medium = {};
    return Guard([&] {
        ThrowIfFailed(QueryGetData(format));
        const auto keepAlive = KeepAlive();
        const SIZE size = HimetricToPixels(extent);
        const HDC recorder = CreateMetaFileW(nullptr);
        SetWindowOrgEx(recorder, 0, 0, nullptr);
        SetWindowExtEx(recorder, size.cx, size.cy, nullptr);
        // An exception must not skip CloseMetaFile, which ends the recorder's DC, so it is held as
        // a result and thrown again once the metafile has an owner to delete it.
        const HRESULT drawn = Guard([&] { DrawInto(recorder, {0, 0, size.cx, size.cy}); });
        UniqueHandle<HMETAFILE, DeleteMetaFile> metafile(CloseMetaFile(recorder));
        ThrowIfFailed(drawn);

        GlobalMemory picture(GlobalAlloc(GMEM_MOVEABLE, sizeof(METAFILEPICT)));
        if (!metafile || !picture)
            return STG_E_MEDIUMFULL;
        *LockedMemory(picture).As<METAFILEPICT>() = {MM_ANISOTROPIC, extent.cx, extent.cy, metafile.Detach()};
        // From here both the picture and the metafile in it belong to the receiver of the medium.
        medium->tymed = TYMED_MFPICT;
        medium->hMetaFilePict = picture.Detach();
        return S_OK;
    });
}
