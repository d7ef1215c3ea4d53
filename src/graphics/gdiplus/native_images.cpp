/*
 * Converts OLE pictures and GDI bitmaps to GDI+ images, and encodes images into files.
 * ImageFromPicture picks the conversion by the picture's type, and a conversion that fails gives
 * an empty image, which callers have to test for. Saving goes from the path's extension to a MIME
 * type, then to an installed encoder, a memory stream and at last the file. The Gdip functions are
 * pointers that GdiPlusLibrary fills in, so a library must be running before anything here is
 * called.
 */
#include "graphics/gdiplus/native_images.h"

#include "graphics/pictures.h"
#include "platform/file.h"
#include "platform/gdi.h"
#include "platform/stream.h"

#include <optional>
#include <vector>

namespace Tessel
{
namespace
{
constexpr std::pair<const wchar_t*, std::wstring_view> kMimeTypes[] = {{L".jpg", L"image/jpeg"},
                                                                       {L".jpeg", L"image/jpeg"},
                                                                       {L".gif", L"image/gif"},
                                                                       {L".tif", L"image/tiff"},
                                                                       {L".png", L"image/png"}};

// The bitmap handle of a transparent picture has lost the transparency; its file still has it.
NativeImage ImageFromSavedForm(IPicture& picture)
{
    const ComPtr<IStream> file = CreateMemoryStream();
    LONG size = 0;
    // The second attempt, with TRUE, asks for the copy in memory if the first way of saving fails.
    if (FAILED(picture.SaveAsFile(file.Get(), FALSE, &size)) && FAILED(picture.SaveAsFile(file.Get(), TRUE, &size)))
        return {};
    // Saving leaves the position at the end, and GDI+ would start to read there.
    SeekStream(*file, 0);
    return Make<NativeImage>(GdipCreateBitmapFromStream, file.Get());
}

// The detour through an enhanced metafile gives GDI+ the extent, which a Windows metafile does not carry.
NativeImage ImageFromWindowsMetafile(HMETAFILE metafile, Size himetric)
{
    // The first call, without a buffer, answers the size in bytes. It is 0 on failure, which
    // leaves the vector empty.
    std::vector<BYTE> bits(GetMetaFileBitsEx(metafile, 0, nullptr));
    if (bits.empty() || !GetMetaFileBitsEx(metafile, bits.size(), bits.data()))
        return {};
    const METAFILEPICT frame{MM_ANISOTROPIC, himetric.cx, himetric.cy, nullptr};
    EnhMetafile enhanced(SetWinMetaFileBits(bits.size(), bits.data(), nullptr, &frame));
    // TRUE hands the handle to the image, but only if the image is created. So it is detached
    // after success, and after a failure `enhanced` still deletes it.
    auto image = Make<NativeImage>(GdipCreateMetafileFromEmf, enhanced, TRUE);
    if (image)
        enhanced.Detach();
    return image;
}

std::wstring_view MimeTypeOf(const std::wstring& path)
{
    // Takes the text from the last dot and ignores case, so "plan.v2.PNG" gives image/png. For a
    // dot in a folder name, as in "v1.2\plan", the text is ".2\plan", which matches nothing and
    // falls back to BMP.
    if (const size_t dot = path.rfind(L'.'); dot != path.npos)
        for (const auto& [extension, type] : kMimeTypes)
            if (CompareStringOrdinal(&path[dot], -1, extension, -1, TRUE) == CSTR_EQUAL)
                return type;
    return L"image/bmp";
}

std::optional<CLSID> GetEncoderClsid(std::wstring_view mimeType)
{
    UINT count = 0, bytes = 0;
    if (GdipGetImageEncodersSize(&count, &bytes) != gp::Ok)
        return std::nullopt;
    // The encoders' texts follow their records in the same block.
    std::vector<gp::ImageCodecInfo> encoders(bytes / sizeof(gp::ImageCodecInfo) + 1);
    // The block must hold `bytes` in full, and the division rounds down. With records of 104 bytes
    // and 1050 bytes in all, 10 records would be 10 bytes short, so the vector has 11.
    if (GdipGetImageEncoders(count, bytes, encoders.data()) != gp::Ok)
        return std::nullopt;
    // Only the first `count` elements are records; the rest of the block is their text.
    for (const gp::ImageCodecInfo& encoder : std::span(encoders).first(count))
        if (encoder.MimeType == mimeType)
            return encoder.Clsid;
    return std::nullopt;
}
}  // namespace

NativeImage ImageFromBitmap(HBITMAP bitmap) { return Make<NativeImage>(GdipCreateBitmapFromHBITMAP, bitmap, nullptr); }

NativeImage ImageFromPicture(IPicture& picture)
{
    const HANDLE handle = PictureHandle(&picture);
    switch (PictureType(&picture))
    {
    case PICTYPE_BITMAP:
        // If the saved form cannot be made or read, the handle is used after all and the picture
        // loses its transparency.
        if (IsTransparent(&picture))
            if (NativeImage image = ImageFromSavedForm(picture))
                return image;
        return ImageFromBitmap(static_cast<HBITMAP>(handle));
    case PICTYPE_ICON: return Make<NativeImage>(GdipCreateBitmapFromHICON, static_cast<HICON>(handle));
    case PICTYPE_METAFILE:
        return ImageFromWindowsMetafile(static_cast<HMETAFILE>(handle), PictureHimetricSize(&picture));
    case PICTYPE_ENHMETAFILE:
        // FALSE leaves the handle with the picture, so the picture must outlive the image. The
        // cache entry in GdiPlusLibrary holds both for that reason.
        return Make<NativeImage>(GdipCreateMetafileFromEmf, static_cast<HENHMETAFILE>(handle), FALSE);
    default: return {};
    }
}

bool IsMetafileImage(gp::GpImage* image)
{
    // Stays unknown if the query fails, so an empty image does not count as a metafile.
    gp::ImageType type = gp::ImageTypeUnknown;
    GdipGetImageType(image, &type);
    return type == gp::ImageTypeMetafile;
}

Size ImageSize(gp::GpImage* image)
{
    // Zero if a query fails. Saturate fits the unsigned values into the signed fields of Size.
    UINT width = 0, height = 0;
    GdipGetImageWidth(image, &width);
    GdipGetImageHeight(image, &height);
    return {Saturate(width), Saturate(height)};
}

// Encoded in memory first, so that a failed write leaves the old file as it was.
bool SaveImage(gp::GpImage* image, const std::wstring& path)
{
    // An unknown extension is saved as BMP, so this is empty only if the encoders cannot be listed
    // or none has that type.
    const std::optional<CLSID> encoder = GetEncoderClsid(MimeTypeOf(path));
    if (!encoder)
        return false;
    const ComPtr<IStream> stream = CreateMemoryStream();
    if (GdipSaveImageToStream(image, stream.Get(), &*encoder, nullptr) != gp::Ok)
        return false;
    SeekStream(*stream, 0);
    return SUCCEEDED(SaveFile(path, StreamContents(*stream)).result);
}
}  // namespace Tessel
