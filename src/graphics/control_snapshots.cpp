/*
 * Asks a hosted control for its picture through the OLE interface that it offers, either drawn
 * into a bitmap or as a metafile.
 */
#include "graphics/control_snapshots.h"

#include "platform/com_ptr.h"

#include <exdisp.h>

bool IsWebBrowser(IUnknown* control) { return static_cast<bool>(Query<IWebBrowser2>(control)); }

bool DrawWebBrowser(IUnknown* control, HDC bitmapDC, Size size)
{
    const ComPtr<IViewObject2> view = Query<IViewObject2>(control);
    if (!view)
        return false;
    const RECTL bounds{0, 0, size.cx, size.cy};
    view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, bitmapDC, bitmapDC, &bounds, nullptr, nullptr, 0);
    return true;
}

bool GetControlMetafile(IUnknown* control, StorageMedium& medium)
{
    FORMATETC format{CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, TYMED_ENHMF};
    const ComPtr<IDataObject> data = Query<IDataObject>(control);
    // Success alone is not enough: callers use the medium as an enhanced metafile, so its type
    // must match too.
    return data && SUCCEEDED(data->GetData(&format, &medium)) && medium.tymed == TYMED_ENHMF;
}
