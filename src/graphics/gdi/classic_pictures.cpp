// Pictures, bitmaps, icons and hosted controls.
#include "graphics/gdi/classic_canvas.h"

#include "graphics/bitmaps.h"
#include "graphics/canvas_scopes.h"
#include "graphics/control_snapshots.h"
#include "graphics/picture_placement.h"
#include "graphics/pictures.h"
#include "graphics/printed_page.h"

namespace
{
bool IsMetafileDC(HDC dc)
{
    const DWORD type = GetObjectType(dc);
    return type == OBJ_METADC || type == OBJ_ENHMETADC;
}

// A metafile stores a bitmap as a DIB, which its recorder copies out of a device-dependent bitmap through a memory DC
// of its own, and not every recorder frees that copy. A bitmap picture therefore goes in as a DIB from the start.
std::optional<Dib> DibForMetafile(HDC dc, IPicture& picture)
{
    // A transparent bitmap is left to IPicture::Render, because a copied DIB would cover the
    // ground with its whole rectangle.
    if (!IsMetafileDC(dc) || PictureType(&picture) != PICTYPE_BITMAP || IsTransparent(&picture))
        return std::nullopt;
    return ReadDib(static_cast<HBITMAP>(PictureHandle(&picture)), 24);
}

void StretchDib(HDC dc, const Dib& dib, const Rect& target)
{
    // BITMAPINFO has room for a single colour entry, which is enough since 24-bit pixels need no
    // colour table.
    const BITMAPINFO info{dib.header};
    StretchDIBits(dc, target.left, target.top, target.Width(), target.Height(), 0, 0, dib.header.biWidth,
                  dib.header.biHeight, dib.bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}
}  // namespace

namespace Tessel
{
void ClassicCanvas::DrawPicture(IPicture* picture, EPicturePos position, const Rect& rect, const Rotation& turn)
{
    const Size pixels = PicturePixelSize(picture);
    if (pixels.cx <= 0 || pixels.cy <= 0)
        return;
    if (!IsMetafilePicture(picture))
    {
        RenderPicture(*picture, position, rect, PictureSizeOn(*this, pixels), turn);
        return;
    }

    // A metafile sets a mapping of its own, so it is placed in device pixels.
    const Rect deviceRect = DocToDeviceRect(rect);
    // The rectangle, the centre and the size are all converted before ResetMapping, while the
    // document's mapping still holds.
    const Point center = DocToDevicePoint(TruncatePoint(turn.center));
    // On a printed page the size follows the page's scale; elsewhere one picture pixel is one
    // device pixel.
    const Size size = IsPrintedPage(*this) ? DocToDeviceSize(PictureSizeOn(*this, pixels)) : pixels;
    const SavedState saved(*this);
    ResetMapping();
    // Scaling down can round a side to 0, so each is at least one pixel.
    RenderPicture(*picture, position, deviceRect, {std::max(size.cx, 1L), std::max(size.cy, 1L)},
                  {ToFloat(center), turn.angle});
}

void ClassicCanvas::RenderPicture(IPicture& picture, EPicturePos position, const Rect& rect, Size size,
                                  const Rotation& turn)
{
    PicturePlacement placement{position, rect, size, Precision::WholeUnits};
    // Drops the copies outside the visible area before the loop; a small tile on a large rectangle
    // would otherwise be rendered many times for nothing.
    placement.LimitToVisibleTiles(*this, turn);

    // HIMETRIC heights run upwards, so Render starts at the picture's top, source.cy, and takes a
    // negative height down to 0.
    const Size source = PictureHimetricSize(&picture);
    // Read once for all copies. When empty, each copy goes through IPicture::Render.
    const std::optional<Dib> dib = DibForMetafile(dc, picture);
    const ScopedRotation rotated(*this, turn);
    placement.ForEachCopy([&](const PictureCopy& copy) {
        const Rect target =
            RectFromXYWH(Truncate(copy.x), Truncate(copy.y), Truncate(copy.width), Truncate(copy.height));
        if (dib)
            StretchDib(dc, *dib, target);
        else
            picture.Render(dc, target.left, target.top, target.Width(), target.Height(), 0, source.cy, source.cx,
                           -source.cy, nullptr);
    });
}

void ClassicCanvas::DrawDib(const Rect& destination, const Rect& source, const void* bits, const BITMAPINFO& info,
                            UINT colorUsage, DWORD rasterOperation)
{
    SetICMMode(dc, ICM_ON);
    StretchDIBits(dc, destination.left, destination.top, destination.Width(), destination.Height(), source.left,
                  source.top, source.Width(), source.Height(), bits, &info, colorUsage, rasterOperation);
}

void ClassicCanvas::DrawIcon(int x, int y, HICON icon, int width, int height)
{
    DrawIconEx(dc, x, y, icon, width, height, 0, nullptr, DI_NORMAL);
}

void ClassicCanvas::DrawHostedControl(IUnknown* control, const Rect& rect)
{
    // The order counts: a browser that also offers IViewObject stays in this branch, even when
    // drawing it fails, and then nothing is shown. A metafile is the last resort.
    if (IsWebBrowser(control))
    {
        const auto [width, height] = rect.Extent();
        // The browser is drawn at the origin of its own bitmap and copied over only on success, so
        // a failure leaves the target as it was.
        const MemoryDC page(dc, rect.Extent());
        if (page.IsValid() && DrawWebBrowser(control, page, rect.Extent()))
            StretchBlt(dc, rect.left, rect.top, width, height, page, 0, 0, width, height, SRCCOPY);
    }
    else if (const ComPtr<IViewObject> view = Query<IViewObject>(control))
    {
        const RECTL bounds{rect.left, rect.top, rect.right, rect.bottom};
        view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0);
    }
    else if (StorageMedium medium; GetControlMetafile(control, medium))
        PlayEnhMetaFile(dc, medium.hEnhMetaFile, &rect);
}
}  // namespace Tessel
