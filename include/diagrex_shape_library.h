// The interface of a shape library: a DLL that draws the boxes of style bsLibShape. Define these functions and the
// host can load the DLL with LoadShapeLib. Only GetLibCLSID is required; what is missing is never called.
//
// Shapes are numbered from 0. Rectangles and points are in document units, which are also the logical units of the
// device contexts. All calls come on the thread of the control. Libraries draw only under the GDI engine.
//
// Points are passed by value. A RECT or a ShapePrintContext passed by value goes by address on x64, so a library may
// take those by value, as one written in C does, or by const reference, as declared here.
#pragma once

#include <windows.h>

#include <ocidl.h>

#ifndef DIAGREX_SHAPE_API
#define DIAGREX_SHAPE_API extern "C" __declspec(dllexport)
#endif

struct ShapePrintContext
{
    HDC dc;
    BYTE reserved1[20];
    BOOL drawInteriors;
    BOOL drawImages;
    BYTE reserved2[8];
    BOOL drawShadows;
    BYTE reserved3[56];
    float scaleX;  // printer pixels for each screen pixel
    float scaleY;
};
static_assert(sizeof(ShapePrintContext) == 112, "the layout is fixed");

// The size of the buffer that GetLibName fills, its terminating zero included.
const int kShapeLibraryNameSize = 256;

// What identifies the library in documents.
DIAGREX_SHAPE_API void GetLibCLSID(CLSID* id);
DIAGREX_SHAPE_API void GetLibName(wchar_t* name);
DIAGREX_SHAPE_API int GetShapeCount();

// A metafile picture that is drawn over the shape, or null. The library keeps it: the control never releases it.
DIAGREX_SHAPE_API IPicture* GetPicture(int shape);

// The outline as a new region, which the control deletes.
DIAGREX_SHAPE_API HRGN CreateRegion(const RECT& bounds, int shape);

// Positive when the point is inside.
DIAGREX_SHAPE_API int ContainsPoint(const RECT& bounds, POINT point, int shape);

// Where the line between two points meets the outline.
DIAGREX_SHAPE_API POINT GetIntersection(const RECT& bounds, POINT first, POINT second, int shape);

// The pen and the brush of the box, or of its shadow when `shadow` is 1, are selected into the device context.
DIAGREX_SHAPE_API void Draw(HDC dc, const RECT& bounds, int shape, BYTE shadow);
DIAGREX_SHAPE_API void Print(const ShapePrintContext& context, const RECT& bounds, int shape, BYTE shadow);
