/*
 * Renders a drawing callback into a memory bitmap and keeps the pixels as a plain array. The
 * colour queries go through At, which answers CLR_INVALID outside the image, and both bounds
 * queries share one scan, BoundsWhere. SavePng writes the same array through WIC, which needs COM
 * initialised on the thread. The last functions stand apart and count the process's GDI objects
 * around repeated runs of an action.
 */
#include "support/pixels.h"

#include "platform/gdi.h"
#include "support/server.h"

#include <wincodec.h>

#include <array>
#include <cstdlib>

namespace
{
}  // namespace

Pixels::Pixels(Size size, const std::function<void(HDC)>& draw) : size(size)
{
    // The negative height makes the rows run from the top down, and 32 bits a pixel leave no
    // padding, so (x, y) lies at y * cx + x: in a width of 10, (3, 2) is element 23.
    const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB}};
    void* bits = nullptr;
    const GdiObject<HBITMAP> bitmap(CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap)
        throw ComError(E_OUTOFMEMORY);
    const OwnedDC dc(CreateCompatibleDC(nullptr));
    const SelectedObject selected(dc, bitmap);
    PatBlt(dc, 0, 0, size.cx, size.cy, WHITENESS);
    draw(dc);
    // GDI may batch drawing calls, so they must be flushed before the bits are read directly.
    GdiFlush();
    pixels.assign(static_cast<RGBQUAD*>(bits), static_cast<RGBQUAD*>(bits) + size.cx * size.cy);
    // GDI does not keep the fourth byte meaningful, but SavePng writes it as alpha, where 0 would
    // be transparent.
    for (RGBQUAD& pixel : pixels)
        pixel.rgbReserved = 0xFF;
}

COLORREF Pixels::At(Point point) const
{
    if (point.x < 0 || point.y < 0 || point.x >= size.cx || point.y >= size.cy)
        return CLR_INVALID;
    const RGBQUAD& pixel = pixels[point.y * size.cx + point.x];
    return RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue);
}

int Pixels::Count(COLORREF color, const Rect& area) const
{
    int count = 0;
    for (long y = area.top; y < area.bottom; ++y)
        for (long x = area.left; x < area.right; ++x)
            count += At({x, y}) == color;
    return count;
}

Rect Pixels::BoundsWhere(const std::function<bool(Point)>& matches) const
{
    std::optional<Rect> bounds;
    // Matches at (2, 3) and (5, 4) become {2, 3, 3, 4} and {5, 4, 6, 5}, together {2, 3, 6, 5}.
    for (long y = 0; y < size.cy; ++y)
        for (long x = 0; x < size.cx; ++x)
            if (const Rect pixel(x, y, x + 1, y + 1); matches({x, y}))
                bounds = UnionRects(bounds.value_or(pixel), pixel);
    return bounds.value_or(Rect());
}

Rect Pixels::BoundsOf(COLORREF color) const
{
    return BoundsWhere([&](Point point) { return At(point) == color; });
}

Rect Pixels::DifferenceFrom(const Pixels& other) const
{
    // Scans this image's area: where the other is smaller, its CLR_INVALID counts as a difference,
    // but what it has beyond this one goes unseen.
    return BoundsWhere([&](Point point) { return At(point) != other.At(point); });
}

void Pixels::SavePng(const std::wstring& path) const
{
    const auto factory = CreateObject<IWICImagingFactory>(CLSID_WICImagingFactory);
    ComPtr<IWICStream> file;
    ThrowIfFailed(factory->CreateStream(&file));
    ThrowIfFailed(file->InitializeFromFilename(path.c_str(), GENERIC_WRITE));
    ComPtr<IWICBitmapEncoder> encoder;
    ThrowIfFailed(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder));
    ThrowIfFailed(encoder->Initialize(file.Get(), WICBitmapEncoderNoCache));

    ComPtr<IWICBitmapFrameEncode> frame;
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
    const UINT stride = size.cx * sizeof(RGBQUAD);
    // WritePixels takes a non-const pointer, hence the copy in a const method.
    auto copy = pixels;
    ThrowIfFailed(encoder->CreateNewFrame(&frame, nullptr));
    ThrowIfFailed(frame->Initialize(nullptr));
    ThrowIfFailed(frame->SetSize(size.cx, size.cy));
    ThrowIfFailed(frame->SetPixelFormat(&format));
    ThrowIfFailed(frame->WritePixels(size.cy, stride, stride * size.cy, reinterpret_cast<BYTE*>(copy.data())));
    // The frame must be committed before the encoder.
    ThrowIfFailed(frame->Commit());
    ThrowIfFailed(encoder->Commit());
}

testing::AssertionResult IsNearColor(COLORREF actual, COLORREF expected, int tolerance)
{
    const auto channels = [](COLORREF color) {
        return std::array<int, 3>{GetRValue(color), GetGValue(color), GetBValue(color)};
    };
    const auto given = channels(actual), wanted = channels(expected);
    for (size_t channel = 0; channel < given.size(); ++channel)
        if (std::abs(given[channel] - wanted[channel]) > tolerance)
            return testing::AssertionFailure()
                   << testing::PrintToString(given) << " is not near " << testing::PrintToString(wanted);
    return testing::AssertionSuccess();
}

// Wine's GetGuiResources answers 0, but its handles can be tried one by one.
int LiveGdiObjects()
{
    int count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (count == 0)
        for (UINT_PTR handle = 1; handle <= 0xFFFF; ++handle)
            count += GetObjectType(reinterpret_cast<HGDIOBJ>(handle)) != 0;
    return count;
}

int LeakedGdiObjects(const std::function<void()>& action)
{
    action();
    const int before = LiveGdiObjects();
    // Three counted runs turn a leak of one object a run into 3, while an object made once and
    // kept gives 0.
    for (int run = 0; run < 3; ++run)
        action();
    return LiveGdiObjects() - before;
}
