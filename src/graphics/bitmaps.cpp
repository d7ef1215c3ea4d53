/*
 * Creates bitmaps to draw into, reads their pixels back as device-independent bitmaps and lays
 * these out as bitmap files. CreateBitmapInfoHeader settles the depth and the sizes, ReadDib
 * allocates by them and fetches the pixels, and ReadDibForFile, BitmapFileBytes and
 * WriteBitmapFile build on that. Failure travels along this chain as an empty optional, then as an
 * empty byte vector, and finally as false.
 */
#include "graphics/bitmaps.h"

#include "platform/file.h"

#include <algorithm>

namespace
{
constexpr WORD kBitmapFileType = 0x4D42;  // "BM"

WORD RoundUpBitCount(int bitCount)
{
    for (const WORD possible : {1, 4, 8, 16, 24})
        if (bitCount <= possible)
            return possible;
    return 32;
}
}  // namespace

MemoryDC::MemoryDC(HDC like, Size size) : dc(CreateCompatibleDC(like))
{
    // The model must not be the new device context: that starts with a monochrome bitmap selected,
    // and a bitmap compatible with it would be monochrome too.
    const auto create = [&](HDC model) { return CreateCompatibleBitmap(model, size.cx, size.cy); };
    bitmap = GdiObject<HBITMAP>(like ? create(like) : create(WindowDC()));
    if (IsValid())
        SelectObject(dc, bitmap);
}

GdiObject<HBITMAP> MemoryDC::TakeBitmap()
{
    // A bitmap must not be selected into a device context when GetDIBits reads it, so the context
    // goes before the bitmap is handed over.
    dc.Reset();
    return std::move(bitmap);
}

std::optional<BITMAPINFOHEADER> CreateBitmapInfoHeader(HBITMAP bitmap, int bitCount)
{
    BITMAP description{};
    if (!GetObjectW(bitmap, sizeof description, &description))
        return std::nullopt;

    const WORD bits = RoundUpBitCount(bitCount != 0 ? bitCount : description.bmPlanes * description.bmBitsPixel);
    // Computed in 64 bits, because biSizeImage holds only 32. A row of 10 pixels at 24 bits takes
    // 30 bytes, padded to 32.
    const uint64_t imageSize = DibStride(description.bmWidth, bits) * description.bmHeight;
    if (imageSize > UINT32_MAX)
        return std::nullopt;
    // 16 bits need no colour table, but files have always been written with one.
    return BITMAPINFOHEADER{.biSize = sizeof(BITMAPINFOHEADER),
                            .biWidth = description.bmWidth,
                            .biHeight = description.bmHeight,
                            .biPlanes = 1,
                            .biBitCount = bits,
                            .biCompression = BI_RGB,
                            .biSizeImage = static_cast<DWORD>(imageSize),
                            .biClrUsed = bits < 24 ? 1u << bits : 0};
}

std::optional<Dib> ReadDib(HBITMAP bitmap, int bitCount)
{
    const std::optional<BITMAPINFOHEADER> header = CreateBitmapInfoHeader(bitmap, bitCount);
    if (!header)
        return std::nullopt;

    // GetDIBits writes the colour table straight behind the header, so there must be room for the
    // 256 entries of an 8-bit bitmap.
    struct
    {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } info{*header};
    // Zero stands for the full table of the bit depth. The header that is returned keeps its own
    // count.
    info.header.biClrUsed = 0;

    Dib dib{*header, std::vector<RGBQUAD>(header->biClrUsed), std::vector<BYTE>(header->biSizeImage)};
    if (!GetDIBits(WindowDC(), bitmap, 0, header->biHeight, dib.bits.data(), reinterpret_cast<BITMAPINFO*>(&info),
                   DIB_RGB_COLORS))
        return std::nullopt;
    // At 16 bits the table has 65536 entries but only 256 are copied, and the rest stay zero. At
    // 24 and 32 bits there is nothing to copy.
    std::copy_n(info.colors, std::min(dib.colors.size(), std::size(info.colors)), dib.colors.begin());
    return dib;
}

std::optional<Dib> ReadDibForFile(HBITMAP bitmap, int bitCount)
{
    std::optional<Dib> dib = ReadDib(bitmap, bitCount);
    if (dib && dib->header.biBitCount == 32)
        for (size_t reserved = 3; reserved < dib->bits.size(); reserved += 4)
            dib->bits[reserved] = 0;
    return dib;
}

std::vector<BYTE> BitmapFileBytes(const std::optional<Dib>& dib)
{
    if (!dib)
        return {};
    const size_t tableSize = dib->colors.size() * sizeof(RGBQUAD);
    // The pixels follow both headers and the table: at 4 bits they start at 14 + 40 + 16 * 4 =
    // 118.
    const DWORD offset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + tableSize;
    // Compared by subtraction, as the file size below must fit into 32 bits.
    if (dib->bits.size() > UINT32_MAX - offset)
        return {};

    std::vector<BYTE> file;
    const auto append = [&](const void* data, size_t size) {
        file.insert(file.end(), static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size);
    };
    const BITMAPFILEHEADER start{kBitmapFileType, static_cast<DWORD>(offset + dib->bits.size()), 0, 0, offset};
    append(&start, sizeof start);
    append(&dib->header, sizeof dib->header);
    append(dib->colors.data(), tableSize);
    append(dib->bits.data(), dib->bits.size());
    return file;
}

bool WriteBitmapFile(const std::wstring& path, HBITMAP bitmap)
{
    const std::vector<BYTE> bytes = BitmapFileBytes(ReadDibForFile(bitmap, 0));
    // No bytes means that reading failed, and then no file is saved.
    return !bytes.empty() && SUCCEEDED(SaveFile(path, bytes).result);
}
