// The flat interface of GDI+ without an import of gdiplus.dll. Each function that we use is a pointer of the same name
// in this namespace, which GdiPlusLibrary fills when it loads the library.
#pragma once

#include "platform/handles.h"

#include <gdiplus.h>

#include <tuple>
#include <type_traits>

// clang-format off
#define FOR_EACH_GDIPLUS_FUNCTION(X)                                                                                   \
    X(GdipAddPathArc) X(GdipAddPathBezier) X(GdipAddPathBeziers) X(GdipAddPathEllipse) X(GdipAddPathLine)              \
    X(GdipAddPathString) X(GdipBitmapSetPixel) X(GdipCloneFontFamily) X(GdipCloneStringFormat) X(GdipClosePathFigure)  \
    X(GdipCreateBitmapFromGdiDib) X(GdipCreateBitmapFromGraphics) X(GdipCreateBitmapFromHBITMAP)                       \
    X(GdipCreateBitmapFromHICON) X(GdipCreateBitmapFromScan0) X(GdipCreateBitmapFromStream) X(GdipCreateFont)          \
    X(GdipCreateFontFamilyFromName) X(GdipCreateFromHDC) X(GdipCreateHatchBrush) X(GdipCreateImageAttributes)          \
    X(GdipCreateLineBrushFromRectWithAngle) X(GdipCreateMetafileFromEmf) X(GdipCreatePath) X(GdipCreatePath2)          \
    X(GdipCreatePen1) X(GdipCreateRegion) X(GdipCreateRegionPath) X(GdipCreateSolidFill) X(GdipCreateStringFormat)     \
    X(GdipCreateTexture) X(GdipDeleteBrush) X(GdipDeleteFont) X(GdipDeleteFontFamily) X(GdipDeleteGraphics)            \
    X(GdipDeletePath) X(GdipDeletePen) X(GdipDeleteRegion) X(GdipDeleteStringFormat) X(GdipDisposeImage)               \
    X(GdipDisposeImageAttributes) X(GdipDrawImageRect) X(GdipDrawImageRectRect) X(GdipDrawImageRectRectI)              \
    X(GdipDrawLine) X(GdipDrawLines) X(GdipDrawPath) X(GdipDrawPolygon) X(GdipDrawRectangle) X(GdipDrawString)         \
    X(GdipFillPath) X(GdipFillPolygon) X(GdipFillRectangle) X(GdipFlattenPath) X(GdipFlush) X(GdipGetClip)             \
    X(GdipGetEmHeight) X(GdipGetFamily) X(GdipGetFontSize) X(GdipGetFontStyle) X(GdipGetGenericFontFamilySansSerif)    \
    X(GdipGetHemfFromMetafile) X(GdipGetImageEncoders) X(GdipGetImageEncodersSize) X(GdipGetImageGraphicsContext)      \
    X(GdipGetImageHeight) X(GdipGetImageType) X(GdipGetImageWidth) X(GdipGetLineSpacing) X(GdipGetPathPoints)          \
    X(GdipGetPathTypes) X(GdipGetPathWorldBounds) X(GdipGetPointCount) X(GdipGetRegionBounds) X(GdipGetRegionHRgn)     \
    X(GdipGetSmoothingMode) X(GdipGetStringFormatAlign) X(GdipGetStringFormatFlags) X(GdipGetStringFormatLineAlign)    \
    X(GdipGetTextRenderingHint) X(GdipGetVisibleClipBounds) X(GdipIsInfiniteRegion) X(GdipMeasureCharacterRanges)      \
    X(GdipMeasureString) X(GdipRecordMetafile) X(GdipResetClip) X(GdipResetWorldTransform) X(GdipRestoreGraphics)      \
    X(GdipRotateWorldTransform) X(GdipSaveGraphics) X(GdipSaveImageToStream) X(GdipSetClipHrgn) X(GdipSetClipRect)     \
    X(GdipSetImageAttributesWrapMode) X(GdipSetPageScale) X(GdipSetPageUnit) X(GdipSetPenDashArray)                    \
    X(GdipSetPenDashStyle) X(GdipSetPenMode) X(GdipSetSmoothingMode) X(GdipSetStringFormatAlign)                       \
    X(GdipSetStringFormatLineAlign) X(GdipSetStringFormatMeasurableCharacterRanges) X(GdipSetTextRenderingHint)        \
    X(GdipTransformPoints) X(GdipTranslateWorldTransform)
// clang-format on

namespace Tessel
{
namespace gp = Gdiplus;

// The operand of decltype is not evaluated, so naming the DllExports function here takes its exact
// type, calling convention included, and asks for no import. `inline` makes one variable for the
// whole program, so that filling it once serves every source file. Until then the pointer is null,
// and calling through it crashes.
#define DECLARE_POINTER(name) inline decltype(&gp::DllExports::name) name;
// X(GdipFlush), for example, turns into a variable GdipFlush in this namespace. A new function
// needs only its name in the list, spelled as in DllExports. The list macro stays defined after
// this, so other code can expand it with a macro of its own. The handle types below name these
// variables as their deleters, so a handle has to be released while the library is still loaded.
FOR_EACH_GDIPLUS_FUNCTION(DECLARE_POINTER)
#undef DECLARE_POINTER

// An object that GDI+ could not make is null, and the calls that get it do nothing.
using NativeAttributes = UniqueHandle<gp::GpImageAttributes*, GdipDisposeImageAttributes>;
using NativeBitmap = UniqueHandle<gp::GpBitmap*, GdipDisposeImage>;
using NativeBrush = UniqueHandle<gp::GpBrush*, GdipDeleteBrush>;
using NativeFamily = UniqueHandle<gp::GpFontFamily*, GdipDeleteFontFamily>;
using NativeFont = UniqueHandle<gp::GpFont*, GdipDeleteFont>;
using NativeFormat = UniqueHandle<gp::GpStringFormat*, GdipDeleteStringFormat>;
using NativeGraphics = UniqueHandle<gp::GpGraphics*, GdipDeleteGraphics>;
using NativeImage = UniqueHandle<gp::GpImage*, GdipDisposeImage>;
using NativeMetafile = UniqueHandle<gp::GpMetafile*, GdipDisposeImage>;
using NativePath = UniqueHandle<gp::GpPath*, GdipDeletePath>;
using NativePen = UniqueHandle<gp::GpPen*, GdipDeletePen>;
using NativeRegion = UniqueHandle<gp::GpRegion*, GdipDeleteRegion>;

// Calls a function whose last parameter receives a new object: Make<NativePath>(GdipCreatePath, fillMode).
template <class Holder, class... Parameters, class... Arguments>
Holder Make(gp::GpStatus(WINAPI* create)(Parameters...), Arguments&&... arguments)
{
    // Finds the type of the new object from the signature. The arguments fill the parameters from
    // 0 on, so their number is the index of the one left over. GdipCreatePath takes a fill mode
    // and a GpPath**: with one argument, index 1 is GpPath**, and `made` becomes a GpPath*. One
    // argument too many puts the index out of range and does not compile.
    std::remove_pointer_t<std::tuple_element_t<sizeof...(Arguments), std::tuple<Parameters...>>> made = nullptr;
    // The holder takes over the object only when the status is Ok; otherwise it is empty. The
    // status itself is dropped, so a caller that must know about a failure has to test the holder.
    // Holder cannot be deduced and is named at the call, which also lets Make<Region> receive a
    // plain HRGN from GdipGetRegionHRgn.
    return create(std::forward<Arguments>(arguments)..., &made) == gp::Ok ? Holder(made) : Holder();
}
}  // namespace Tessel
