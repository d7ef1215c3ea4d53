/*
 * Loads, measures and converts OLE pictures. Loading from a file or a resource ends in
 * LoadPictureFromBytes, which turns down a bitmap that PixelsReachPastEnd objects to before OLE
 * parses it. IconToPicture goes the same way with an icon file built in memory, while
 * CopyMetafilePicture records a metafile anew. SetPictureMember turns a host's object into an
 * OwnedPicture, whose end also removes the cached GDI+ image.
 */
#include "graphics/pictures.h"

#include "graphics/bitmaps.h"
#include "graphics/image_cache.h"
#include "platform/himetric.h"
#include "platform/stream.h"

#include <shlwapi.h>

#include <cstring>
#include <vector>

namespace
{
using WindowsMetafile = UniqueHandle<HMETAFILE, DeleteMetaFile>;

#pragma pack(push, 2)
// The start of an icon file with one image.
struct IconFileStart
{
    WORD reserved = 0;
    WORD type = 1;
    WORD imageCount = 1;
    BYTE width = 0;
    BYTE height = 0;
    BYTE colorCount = 0;
    BYTE entryReserved = 0;
    WORD planes = 0;
    WORD bitCount = 0;
    // Packing to 2 bytes keeps this field at offset 14. Aligned to 4 it would move to 16, and the
    // bitmap header would no longer start at 22, as imageOffset says.
    DWORD imageSize = 0;
    DWORD imageOffset = 22;
    BITMAPINFOHEADER header{};
};
#pragma pack(pop)

std::vector<BYTE> BuildIconFile(const Dib& color, const Dib& mask)
{
    // A side of 256 becomes 0 in its byte, which is how an icon file writes 256. The entry holds
    // the height of the image alone: a 32 by 32 icon has 32 here and 64 in the bitmap header.
    IconFileStart start{.width = static_cast<BYTE>(color.header.biWidth),
                        .height = static_cast<BYTE>(color.header.biHeight),
                        .imageSize = static_cast<DWORD>(sizeof color.header + color.bits.size() + mask.bits.size()),
                        .header = color.header};
    start.header.biHeight *= 2;  // it counts the mask's rows too

    const auto* startBytes = reinterpret_cast<const BYTE*>(&start);
    std::vector<BYTE> file(startBytes, startBytes + sizeof start);
    file.insert(file.end(), color.bits.begin(), color.bits.end());
    file.insert(file.end(), mask.bits.begin(), mask.bits.end());
    return file;
}

int CALLBACK PlayMetafileRecordFilter(HDC dc, HANDLETABLE* handles, METARECORD* record, int handleCount, LPARAM)
{
    // Records are aligned to words only, which is less than their type promises.
    const WORD function = reinterpret_cast<const WORD*>(record)[offsetof(METARECORD, rdFunction) / sizeof(WORD)];
    // Playing a record into a metafile's device context records it again, so everything but the
    // selections reaches the copy.
    if (function != META_SELECTOBJECT)
        PlayMetaFileRecord(dc, handles, record, handleCount);
    return TRUE;
}

WindowsMetafile RecordWithoutSelections(HMETAFILE source)
{
    const HDC recorder = source ? CreateMetaFileW(nullptr) : nullptr;
    if (!recorder)
        return {};
    EnumMetaFile(recorder, source, PlayMetafileRecordFilter, 0);
    return WindowsMetafile(CloseMetaFile(recorder));
}

WindowsMetafile ToWindowsMetafile(HENHMETAFILE enhanced)
{
    const WindowDC screen;
    // The first call only asks for the size. The parentheses matter, as braces would make a vector
    // of one element.
    std::vector<BYTE> bits(GetWinMetaFileBits(enhanced, 0, nullptr, MM_ANISOTROPIC, screen));
    if (bits.empty() || !GetWinMetaFileBits(enhanced, bits.size(), bits.data(), MM_ANISOTROPIC, screen))
        return {};
    return WindowsMetafile(SetMetaFileBitsEx(bits.size(), bits.data()));
}

// 1000 HIMETRIC units are one centimetre, which is 1440 / 2.54 or about 566.9 twips before
// truncation.
int HimetricToTwips(long length) { return Truncate(length / 1000.0 * 1440 / 2.54); }

template <class T>
T PeekAt(std::span<const BYTE> bytes, size_t offset)
{
    // Too few bytes leave the value zero, which matches neither signature below. It is copied
    // because the offset may be unaligned.
    T value{};
    if (bytes.size() >= offset + sizeof value)
        std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}
}  // namespace

bool PixelsReachPastEnd(std::span<const BYTE> file)
{
    constexpr uint32_t kPersistedSignature = 0x746C;  // "lt", then the length of the file
    if (PeekAt<uint32_t>(file, 0) == kPersistedSignature)
        file = file.subspan(std::min<size_t>(file.size(), 2 * sizeof(uint32_t)));
    constexpr WORD kBitmapFileType = 0x4D42;  // "BM"
    if (PeekAt<WORD>(file, 0) != kBitmapFileType)
        return false;

    // The loader reads the colour table after as many bytes of header as the header says it has.
    const auto start = PeekAt<BITMAPFILEHEADER>(file, 0);
    const auto header = PeekAt<BITMAPINFOHEADER>(file, sizeof start);
    // A header shorter than BITMAPINFOHEADER, such as the 12-byte core header, leaves both counts
    // 0, so only its own length and the pixel offset are tested.
    uint64_t pixelBytes = 0, colorBytes = 0;
    if (header.biSize >= sizeof header)
    {
        // The height is negative for rows stored top-down, and is widened first because the lowest
        // 32-bit value has no positive counterpart.
        pixelBytes = header.biCompression == BI_RGB || header.biCompression == BI_BITFIELDS
                         ? DibStride(header.biWidth, header.biBitCount) * std::abs(int64_t{header.biHeight})
                         : header.biSizeImage;
        const bool paletted = header.biBitCount >= 1 && header.biBitCount <= 8;
        colorBytes = (header.biClrUsed ? header.biClrUsed
                      : paletted       ? uint64_t{1} << header.biBitCount
                                       : 0) *
                     sizeof(RGBQUAD);
    }
    // A 24-bit bitmap of 10 by 10 has 14 + 40 bytes of headers, no colour table and 320 bytes of
    // pixels. With bfOffBits at 54 it needs 374 bytes: a file of exactly that length passes, one
    // of 373 does not.
    return sizeof start + uint64_t{header.biSize} + colorBytes > file.size() ||
           start.bfOffBits + pixelBytes > file.size();
}

OwnedPicture::~OwnedPicture()
{
    // Runs before the member releases the picture, which must outlive its image. Assignment comes
    // here too, since it swaps the old picture into a parameter that then dies. Any copy that goes
    // drops the image, even while others hold the picture.
    if (picture)
        RemoveCachedImage(picture.Get());
}

void SetPictureMember(OwnedPicture& member, IUnknown* object)
{
    ComPtr<IPicture> picture = Query<IPicture>(object);
    // If the conversion fails, as for a monochrome icon, the original icon is kept.
    if (IsTransparentIcon(picture.Get()))
        if (ComPtr<IPicture> converted = IconToPicture(picture.Get()))
            picture = std::move(converted);

    const Size size = PictureHimetricSize(picture.Get());
    member = size.cx != 0 && size.cy != 0 ? OwnedPicture(std::move(picture)) : OwnedPicture();
}

ComPtr<IPicture> LoadPictureFromBytes(std::span<const BYTE> file)
{
    if (file.empty() || file.size() > LONG_MAX || PixelsReachPastEnd(file))
        return nullptr;
    ComPtr<IPicture> picture;
    if (FAILED(OleLoadPicture(CreateMemoryStream(file).Get(), file.size(), FALSE, IID_IPicture, &picture)))
        return nullptr;
    return picture;
}

ComPtr<IPicture> LoadPictureFromFile(const std::wstring& path)
{
    ComPtr<IStream> file;
    ULARGE_INTEGER size{};
    if (FAILED(SHCreateStreamOnFileW(path.c_str(), STGM_READ | STGM_SHARE_EXCLUSIVE, &file)) ||
        FAILED(IStream_Size(file.Get(), &size)) || size.QuadPart == 0 || size.QuadPart > LONG_MAX)
        return nullptr;
    std::vector<BYTE> bytes(size.QuadPart);
    // IStream_Read fails unless it gets all the bytes asked for, so a file that has shrunk since
    // it was measured gives null.
    return SUCCEEDED(IStream_Read(file.Get(), bytes.data(), bytes.size())) ? LoadPictureFromBytes(bytes) : nullptr;
}

ComPtr<IPicture> LoadPictureFromResource(HMODULE module, const wchar_t* name, const wchar_t* type)
{
    const HRSRC resource = FindResourceW(module, name, type);
    const void* data = resource ? LockResource(LoadResource(module, resource)) : nullptr;
    return data ? LoadPictureFromBytes({static_cast<const BYTE*>(data), SizeofResource(module, resource)}) : nullptr;
}

short PictureType(IPicture* picture)
{
    short type = PICTYPE_NONE;
    return picture && SUCCEEDED(picture->get_Type(&type)) ? type : PICTYPE_NONE;
}

HANDLE PictureHandle(IPicture* picture)
{
    // Handles have 32 significant bits, and are widened with their sign.
    OLE_HANDLE handle = 0;
    return picture && SUCCEEDED(picture->get_Handle(&handle)) ? LongToHandle(static_cast<LONG>(handle)) : nullptr;
}

bool IsMetafilePicture(IPicture* picture)
{
    const short type = PictureType(picture);
    return type == PICTYPE_METAFILE || type == PICTYPE_ENHMETAFILE;
}

bool IsTransparent(IPicture* picture)
{
    DWORD attributes = 0;
    return picture && SUCCEEDED(picture->get_Attributes(&attributes)) && (attributes & PICTURE_TRANSPARENT);
}

bool IsTransparentIcon(IPicture* picture) { return PictureType(picture) == PICTYPE_ICON && IsTransparent(picture); }

Size PictureHimetricSize(IPicture* picture)
{
    Size size;
    return picture && SUCCEEDED(picture->get_Width(&size.cx)) && SUCCEEDED(picture->get_Height(&size.cy)) ? size
                                                                                                          : Size();
}

Size PicturePixelSize(IPicture* picture)
{
    const Size size = PictureHimetricSize(picture);
    return size.cx == 0 || size.cy == 0 ? Size() : Size(HimetricToPixels(size));
}

ComPtr<IPicture> IconToPicture(IPicture* icon)
{
    ICONINFO parts{};
    if (PictureType(icon) != PICTYPE_ICON || !GetIconInfo(static_cast<HICON>(PictureHandle(icon)), &parts))
        return nullptr;
    // GetIconInfo makes new bitmaps that the caller must delete. At 24 bits any alpha channel is
    // lost, so transparency then rests on the mask alone.
    const GdiObject<HBITMAP> colorBitmap(parts.hbmColor), maskBitmap(parts.hbmMask);
    const std::optional<Dib> color = ReadDib(colorBitmap, 24), mask = ReadDib(maskBitmap, 1);
    return color && mask ? LoadPictureFromBytes(BuildIconFile(*color, *mask)) : nullptr;
}

ComPtr<IPicture> CopyMetafilePicture(IPicture* picture)
{
    if (!IsMetafilePicture(picture))
        return nullptr;
    const HANDLE source = PictureHandle(picture);
    // The converted metafile is a temporary that lives until the end of this statement, long
    // enough to be recorded. If the conversion fails, its null passes through and the copy is null
    // too.
    WindowsMetafile copy = PictureType(picture) == PICTYPE_METAFILE
                               ? RecordWithoutSelections(static_cast<HMETAFILE>(source))
                               : RecordWithoutSelections(ToWindowsMetafile(static_cast<HENHMETAFILE>(source)));

    const Size size = PictureHimetricSize(picture);
    PICTDESC description{sizeof(PICTDESC), PICTYPE_METAFILE};
    description.wmf = {copy, HimetricToTwips(size.cx), HimetricToTwips(size.cy)};
    ComPtr<IPicture> result;
    if (!copy || FAILED(OleCreatePictureIndirect(&description, IID_IPicture, TRUE, &result)))
        return nullptr;
    // The TRUE above made the picture the owner of the metafile, so the wrapper must let go or it
    // would be deleted twice. On failure the wrapper still deletes it.
    copy.Detach();
    return result;
}
