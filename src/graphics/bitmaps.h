// Memory device contexts, device-independent bitmaps and bitmap files.
#pragma once

#include "geometry/geometry.h"
#include "platform/gdi.h"

#include <optional>
#include <string>
#include <vector>

// A device context that draws into a new bitmap. Both are compatible with `like`, or with the screen when that is null.
class MemoryDC
{
public:
    MemoryDC(HDC like, Size size);

    operator HDC() const { return dc; }
    // False when the bitmap could not be made.
    bool IsValid() const { return dc && bitmap; }
    // Ends the drawing: the device context is gone afterwards.
    GdiObject<HBITMAP> TakeBitmap();

private:
    GdiObject<HBITMAP> bitmap;
    OwnedDC dc;  // dies first, which deselects the bitmap
};

// A bitmap's pixels, bottom row first.
struct Dib
{
    BITMAPINFOHEADER header{};
    std::vector<RGBQUAD> colors;
    std::vector<BYTE> bits;
};

// A bit count of 0 is the bitmap's own; any count is rounded up to one that a DIB can have. Nothing when the bitmap
// cannot be read or is too large for a DIB.
std::optional<BITMAPINFOHEADER> CreateBitmapInfoHeader(HBITMAP bitmap, int bitCount);
std::optional<Dib> ReadDib(HBITMAP bitmap, int bitCount);
// The same with the fourth byte of each 32-bit pixel cleared, for exported files. It is reserved there, but GDI leaves
// there what icons and inverted patterns put, and viewers take it for opacity.
std::optional<Dib> ReadDibForFile(HBITMAP bitmap, int bitCount);

// The bytes of one row, which are padded to a multiple of four.
constexpr uint64_t DibStride(uint32_t width, unsigned bitCount) { return (uint64_t{width} * bitCount + 31) / 32 * 4; }

// Empty without a DIB, or for one too large for a file.
std::vector<BYTE> BitmapFileBytes(const std::optional<Dib>& dib);
bool WriteBitmapFile(const std::wstring& path, HBITMAP bitmap);
