/*
 * Reads text and pictures out of an IDataObject and tells which kinds of data it offers. Both
 * readers let GetFirstOf fetch one format into a StorageMedium, then pick a decoder by the format
 * and by the medium that came. Either kind of picture ends in PictureFromBits as a header with
 * bits, and text ends in DecodeText. Failure shows as null or as an empty string.
 */
#include "graphics/data_objects.h"

#include "graphics/bitmaps.h"
#include "platform/error.h"
#include "platform/stream.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

namespace
{
using Formats = std::span<const CLIPFORMAT>;

constexpr CLIPFORMAT kPictureFormats[] = {CF_BITMAP, CF_DIB, CF_DSPBITMAP};
constexpr CLIPFORMAT kTextFormats[] = {CF_UNICODETEXT, CF_DSPTEXT, CF_TEXT};
constexpr CLIPFORMAT kFileFormats[] = {CF_HDROP};
// Used for queries only. The readers below accept fewer media, so a format that is offered may
// still yield nothing.
constexpr DWORD kAnyMedium =
    TYMED_HGLOBAL | TYMED_FILE | TYMED_ISTREAM | TYMED_ISTORAGE | TYMED_GDI | TYMED_MFPICT | TYMED_ENHMF;

Formats FormatsOf(EDragDataType type)
{
    switch (type)
    {
    case dtPicture: return kPictureFormats;
    case dtText: return kTextFormats;
    case dtFiles: return kFileFormats;
    default: return {};
    }
}

// Answers the format that was put into `medium`, or 0.
CLIPFORMAT GetFirstOf(Formats wanted, IDataObject* data, StorageMedium& medium)
{
    ComPtr<IEnumFORMATETC> offered;
    if (!data || FAILED(data->EnumFormatEtc(DATADIR_GET, &offered)) || !offered)
        return 0;
    for (FORMATETC format{}; offered->Next(1, &format, nullptr) == S_OK;)
    {
        // The enumerator leaves the target device to its caller to free. The guard does so at the
        // end of each round, after GetData has used `format`.
        const UniqueHandle<void*, CoTaskMemFree> device(format.ptd);
        // The first match ends the search even when GetData fails; later formats are not tried.
        if (std::ranges::find(wanted, format.cfFormat) != wanted.end())
            return SUCCEEDED(data->GetData(&format, &medium)) ? format.cfFormat : 0;
    }
    return 0;
}

// A 24-bit DIB section, unlike a bitmap compatible with the screen, is saved the same on every machine.
ComPtr<IPictureDisp> PictureFromBits(const BITMAPINFO& info, const void* bits)
{
    // A positive height makes the section bottom-up. SetDIBits reads the direction of the source
    // from `info`, so top-down bits come out upright as well.
    const long height = std::abs(info.bmiHeader.biHeight);
    const BITMAPINFO sectionInfo{{sizeof(BITMAPINFOHEADER), info.bmiHeader.biWidth, height, 1, 24, BI_RGB}};
    void* sectionBits = nullptr;
    GdiObject<HBITMAP> section(CreateDIBSection(nullptr, &sectionInfo, DIB_RGB_COLORS, &sectionBits, nullptr, 0));
    if (!section || !SetDIBits(WindowDC(), section, 0, height, bits, &info, DIB_RGB_COLORS))
        return nullptr;

    PICTDESC description{sizeof(PICTDESC), PICTYPE_BITMAP};
    description.bmp = {section, nullptr};
    ComPtr<IPictureDisp> picture;
    if (FAILED(OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, &picture)))
        return nullptr;
    // The picture was made with TRUE and now owns the bitmap. Until that succeeds `section` must
    // keep it, so that a failure frees it.
    section.Detach();
    return picture;
}

bool IsUncompressedDib(const BITMAPINFOHEADER& header)
{
    constexpr WORD kBitCounts[] = {1, 4, 8, 16, 24, 32};
    // LONG_MIN has no positive counterpart, so std::abs could not give a height for it.
    return header.biSize >= sizeof header && header.biWidth > 0 && header.biHeight != 0 &&
           header.biHeight != LONG_MIN && std::ranges::count(kBitCounts, header.biBitCount) != 0 &&
           (header.biCompression == BI_RGB || header.biCompression == BI_BITFIELDS);
}

// The bits follow the header, the colour masks and the colour table. The block may be longer than its contents.
ComPtr<IPictureDisp> PictureFromPackedDib(std::span<const BYTE> block)
{
    if (block.size() <= sizeof(BITMAPINFOHEADER))
        return nullptr;
    const auto& info = *reinterpret_cast<const BITMAPINFO*>(block.data());
    const BITMAPINFOHEADER& header = info.bmiHeader;
    if (!IsUncompressedDib(header))
        return nullptr;

    // With a 40-byte header the three masks follow it and end at 52. Longer headers hold them
    // inside, which is why the larger of biSize and this value counts below.
    const uint64_t masksEnd = sizeof header + (header.biCompression == BI_BITFIELDS ? 3 * sizeof(DWORD) : 0);
    // No count means the full table for up to 8 bits: 8 bits give 256 colours, so with a 40-byte
    // header the bits start at 40 + 1024 = 1064.
    const uint64_t colors =
        header.biClrUsed == 0 && header.biBitCount <= 8 ? 1u << header.biBitCount : header.biClrUsed;
    const uint64_t offset = std::max<uint64_t>(header.biSize, masksEnd) + colors * sizeof(RGBQUAD);
    const uint64_t imageSize = DibStride(header.biWidth, header.biBitCount) * std::abs(header.biHeight);
    // The offset is tested first, because the unsigned subtraction would wrap around if it were
    // larger than the block.
    if (offset > block.size() || imageSize > block.size() - offset)
        return nullptr;
    return PictureFromBits(info, block.data() + offset);
}

std::wstring DecodeText(CLIPFORMAT format, std::span<const BYTE> bytes)
{
    // Five bytes of CF_UNICODETEXT make two characters, and the odd byte is dropped. For the other
    // formats the byte count is an upper limit, since no ANSI byte yields more than one UTF-16
    // unit.
    std::wstring text(format == CF_UNICODETEXT ? bytes.size() / sizeof(wchar_t) : bytes.size(), L'\0');
    if (text.empty())
        return text;
    if (format == CF_UNICODETEXT)
        std::memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    else
        MultiByteToWideChar(CP_ACP, 0, reinterpret_cast<const char*>(bytes.data()), bytes.size(), text.data(),
                            text.size());
    // Cuts at the first null, which also removes what a block holds after its text. Without a
    // null, find answers npos and the whole length stays.
    text.resize(std::min(text.find(L'\0'), text.size()));
    return text;
}

// By the convention of OLE, the data of a stream medium ends at its current position. Empty when it cannot be read.
std::vector<BYTE> ReadUpToPosition(IStream& stream)
{
    std::vector<BYTE> bytes;
    Guard([&] {
        // The position has to be read before the seek, which loses it.
        const uint64_t length = StreamPosition(stream);
        SeekStream(stream, 0);
        bytes = ReadBytes(stream, length);
    });
    return bytes;
}
}  // namespace

bool DataObjectHasDataType(IDataObject* data, EDragDataType type)
{
    return data && std::ranges::any_of(FormatsOf(type), [&](CLIPFORMAT wanted) {
               FORMATETC format{wanted, nullptr, DVASPECT_CONTENT, -1, kAnyMedium};
               // S_FALSE is a success code too, so only a plain S_OK counts as a yes. No data is
               // transferred here.
               return data->QueryGetData(&format) == S_OK;
           });
}

ComPtr<IPictureDisp> PictureFromDataObject(IDataObject* data)
{
    StorageMedium medium;
    const CLIPFORMAT format = GetFirstOf(kPictureFormats, data, medium);
    if (format == CF_DIB && medium.tymed == TYMED_HGLOBAL)
        return PictureFromPackedDib(LockedMemory(medium.hGlobal).Bytes());
    if (format != 0 && medium.tymed == TYMED_GDI)
        if (const std::optional<Dib> dib = ReadDib(medium.hBitmap, 24))
            return PictureFromBits({dib->header}, dib->bits.data());
    return nullptr;
}

std::wstring TextFromDataObject(IDataObject* data)
{
    StorageMedium medium;
    const CLIPFORMAT format = GetFirstOf(kTextFormats, data, medium);
    if (format != 0 && medium.tymed == TYMED_HGLOBAL)
        return DecodeText(format, LockedMemory(medium.hGlobal).Bytes());
    if (format != 0 && medium.tymed == TYMED_ISTREAM && medium.pstm)
        return DecodeText(format, ReadUpToPosition(*medium.pstm));
    return {};
}
