// Pictures, bitmaps, icons and hosted controls.
#include "graphics/gdiplus/gdiplus_canvas.h"

#include "graphics/bitmaps.h"
#include "graphics/canvas_scopes.h"
#include "graphics/control_snapshots.h"
#include "graphics/gdiplus/native_images.h"
#include "graphics/picture_placement.h"

namespace Tessel
{
void GdiPlusCanvas::DrawImage(const NativeImage& image, const gp::RectF& box)
{
    if (IsMetafileImage(image))
    {
        // A metafile is scaled into the box as a whole, without a source rectangle in pixels or
        // wrapping at its edges.
        GdipDrawImageRect(graphics, image, box.X, box.Y, box.Width, box.Height);
        return;
    }

    // Unless a scaled bitmap is mirrored at its edges, they fade out and leave seams between tiles.
    const auto attributes = Make<NativeAttributes>(GdipCreateImageAttributes);
    GdipSetImageAttributesWrapMode(attributes, gp::WrapModeTileFlipXY, 0, FALSE);
    const Size size = ImageSize(image);
    GdipDrawImageRectRect(graphics, image, box.X, box.Y, box.Width, box.Height, 0, 0, size.cx, size.cy, gp::UnitPixel,
                          attributes, nullptr, nullptr);
}

void GdiPlusCanvas::DrawPicture(IPicture* picture, EPicturePos position, const Rect& rect, const Rotation& turn)
{
    // The shared pointer keeps the image alive while it is drawn, even if the cache is cleared
    // meanwhile.
    const std::shared_ptr<const NativeImage> image = picture ? library->ImageOf(*picture) : nullptr;
    // Two cases end here: a picture that could not be read yet, and one cached with an empty image
    // because it has no GDI+ form.
    if (!image || !*image)
        return;

    PicturePlacement placement{position, rect, PictureSizeOn(*this, ImageSize(*image)), Precision::Fractions};
    // Runs before the canvas is turned, which is why it is given the turn as an argument.
    placement.LimitToVisibleTiles(*this, turn);

    const ScopedRotation rotated(*this, turn);
    placement.ForEachCopy(
        [&](const PictureCopy& copy) { DrawImage(*image, gp::RectF(copy.x, copy.y, copy.width, copy.height)); });
}

void GdiPlusCanvas::DrawDib(const Rect& destination, const Rect& source, const void* bits, const BITMAPINFO& info, UINT,
                            DWORD)
{
    // The bitmap is gone when this method returns, so the caller's bits need to last no longer
    // than the call. The cast only satisfies the parameter type.
    const auto bitmap = Make<NativeImage>(GdipCreateBitmapFromGdiDib, &info, const_cast<void*>(bits));
    GdipDrawImageRectRectI(graphics, bitmap, destination.left, destination.top, destination.Width(),
                           destination.Height(), source.left, source.top, source.Width(), source.Height(),
                           gp::UnitPixel, nullptr, nullptr, nullptr);
}

void GdiPlusCanvas::DrawIcon(int x, int y, HICON icon, int width, int height)
{
    // Converted anew at each call and not cached. The icon still belongs to the caller.
    DrawImage(Make<NativeImage>(GdipCreateBitmapFromHICON, icon), gp::RectF(x, y, width, height));
}

void GdiPlusCanvas::DrawHostedControl(IUnknown* control, const Rect& rect)
{
    // A web browser is drawn into a memory bitmap as large as the rectangle, and any other control
    // supplies a metafile. FALSE leaves that metafile's handle to `medium`, which outlives the
    // temporary image. If either way fails, nothing is drawn.
    if (IsWebBrowser(control))
    {
        MemoryDC page(nullptr, rect.Extent());
        if (page.IsValid() && DrawWebBrowser(control, page, rect.Extent()))
            DrawImage(ImageFromBitmap(page.TakeBitmap()), ToNative(rect));
    }
    else if (StorageMedium medium; GetControlMetafile(control, medium))
        DrawImage(Make<NativeImage>(GdipCreateMetafileFromEmf, medium.hEnhMetaFile, FALSE), ToNative(rect));
}
}  // namespace Tessel
