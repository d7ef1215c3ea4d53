// A shape library as a plug-in author would write it. Shape 0 is a diamond. Shape 1 is a picture: a red block in the
// left half of the box.
#include "diagrex_shape_library.h"

#include <olectl.h>

#include <array>
#include <cstdlib>

namespace
{
std::array<POINT, 4> Diamond(const RECT& r)
{
    const long x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    return {{{x, r.top}, {r.right, y}, {x, r.bottom}, {r.left, y}}};
}

IPicture* MakeBlock()
{
    const HDC dc = CreateMetaFileW(nullptr);
    SetWindowExtEx(dc, 100, 100, nullptr);
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(dc, red);
    Rectangle(dc, 0, 0, 50, 100);
    PICTDESC description{sizeof description, PICTYPE_METAFILE};
    description.wmf = {CloseMetaFile(dc), 2540, 2540};
    DeleteObject(red);

    void* picture = nullptr;
    OleCreatePictureIndirect(&description, IID_IPicture, TRUE, &picture);
    return static_cast<IPicture*>(picture);
}
}  // namespace

void GetLibCLSID(CLSID* id) { *id = {0xD1A30D50, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}}; }
void GetLibName(wchar_t* name) { lstrcpynW(name, L"Diamonds", kShapeLibraryNameSize); }
int GetShapeCount() { return 2; }

IPicture* GetPicture(int shape)
{
    static IPicture* const block = MakeBlock();
    return shape == 1 ? block : nullptr;
}

HRGN CreateRegion(const RECT& bounds, int) { return CreatePolygonRgn(Diamond(bounds).data(), 4, ALTERNATE); }

int ContainsPoint(const RECT& bounds, POINT point, int shape)
{
    const HRGN region = CreateRegion(bounds, shape);
    const bool inside = PtInRegion(region, point.x, point.y);
    DeleteObject(region);
    return inside ? 1 : -1;
}

// Arrows end at the top.
POINT GetIntersection(const RECT& bounds, POINT, POINT, int) { return Diamond(bounds)[0]; }

void Draw(HDC dc, const RECT& bounds, int shape, BYTE)
{
    if (shape == 0)
        Polygon(dc, Diamond(bounds).data(), 4);
}

// For the tests to look at.
extern "C"
{
    __declspec(dllexport) ShapePrintContext lastPrintContext;
}

void Print(const ShapePrintContext& context, const RECT& bounds, int shape, BYTE shadow)
{
    lastPrintContext = context;
    Draw(context.dc, bounds, shape, shadow);
}
