// GDI+ images from OLE pictures, and image files from GDI+ images.
#pragma once

#include "geometry/geometry.h"
#include "graphics/gdiplus/gdiplus_api.h"

#include <string>

namespace Tessel
{
// The picture must outlive the image.
NativeImage ImageFromPicture(IPicture& picture);
NativeImage ImageFromBitmap(HBITMAP bitmap);
bool IsMetafileImage(gp::GpImage* image);
Size ImageSize(gp::GpImage* image);

// The extensions jpg, jpeg, gif, tif and png choose their formats; everything else is written as BMP.
bool SaveImage(gp::GpImage* image, const std::wstring& path);
}  // namespace Tessel
