// The pictures of the export area that a copy puts on the clipboard, and the private control that draws them later.
#pragma once

#include "platform/com_ptr.h"
#include "platform/gdi.h"

struct ExportSnapshot;

class IExportPictures
{
public:
    // The export area with the export options; null on failure.
    virtual GdiObject<HBITMAP> RenderExportBitmap() = 0;
    virtual EnhMetafile RenderExportMetafile() = 0;

protected:
    ~IExportPictures() = default;
};

// A control that shows a snapshot, held by `owner` for as long as its pictures are being drawn.
struct SnapshotControl
{
    ComPtr<IUnknown> owner;
    IExportPictures& pictures;
};

// A plain function, so that it holds on to nothing: the pictures outlive the control that copied.
using SnapshotFactory = SnapshotControl (*)(const ExportSnapshot& snapshot);
