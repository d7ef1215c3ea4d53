// Construction, state, mapping, rotation and clipping.
#include "graphics/gdiplus/gdiplus_canvas.h"

#include "graphics/device.h"
#include "graphics/fonts.h"
#include "graphics/gdiplus/native_images.h"
#include "graphics/printed_page.h"

#include <cstring>

namespace Tessel
{
namespace
{
constexpr LOGFONTW kArial{10, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial"};

std::optional<LOGFONTW> Describe(HGDIOBJ font)
{
    LOGFONTW description{};
    return font && GetObjectW(font, sizeof description, &description) ? std::optional(description) : std::nullopt;
}

// An undefined unit counts as points, as it does under GDI.
gp::Unit PageUnitOf(EUnit unit)
{
    return unit == uPixel ? gp::UnitPixel : unit == uDocument ? gp::UnitDocument : gp::UnitPoint;
}
}  // namespace

GdiPlusCanvas::GdiPlusCanvas(LibraryRef library, HDC target, const Rect& rect, CanvasKind kind)
    : Canvas(rect, kind), library(std::move(library))
{
    // The graphics object must exist before SetUp can change it. SetUp switches to pixels, so the
    // mapping of the target is adopted after it.
    OpenOn(target);
    SetUp();
    defaultFont = Describe(target ? GetCurrentObject(target, OBJ_FONT) : nullptr).value_or(kArial);
    if (target)
        AdoptMappingOf(target);
}

GdiPlusCanvas::GdiPlusCanvas(LibraryRef library, HDC target, const Mapping& mapping)
    : Canvas({}, CanvasKind::Window), library(std::move(library))
{
    // No default font is set on this path, so FontFor returns null when an item has no usable font
    // of its own.
    OpenOn(target);
    Map(mapping);
}

GdiPlusCanvas::GdiPlusCanvas(LibraryRef library, gp::GpImage* image, const Rect& rect, HFONT font)
    : Canvas(rect, CanvasKind::Offscreen), library(std::move(library)),
      graphics(Make<NativeGraphics>(GdipGetImageGraphicsContext, image)), defaultFont(Describe(font))
{
    isRecording = IsMetafileImage(image);
    SetUp();
    // A metafile shows no more than its frame, and what is known to lie outside it need not be drawn.
    if (isRecording)
    {
        // Once the clip is set, the flag lets GetVisibleArea report the frame instead of an
        // unknown area.
        SetClipRegion(Region(CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom)));
        clipIsRecorded = true;
    }
}

void GdiPlusCanvas::OpenOn(HDC target)
{
    // Without a target, a memory context stands in. The canvas keeps it in `ownDC`, because the
    // graphics object goes on using it.
    if (!target)
        target = ownDC = OwnedDC(CreateCompatibleDC(nullptr));
    graphics = Make<NativeGraphics>(GdipCreateFromHDC, target);
    isRecording = GetObjectType(target) == OBJ_ENHMETADC;
    clipIsRecorded = isRecording && HasClipRegion(target);
}

void GdiPlusCanvas::SetUp()
{
    SetAntiAliasing(false);
    GdipSetPageUnit(graphics, gp::UnitPixel);
}

std::shared_ptr<const GdiPlusFont> GdiPlusCanvas::FontFor(IFont* font)
{
    std::optional<LOGFONTW> description = Describe(FontHandle(font));
    if (!description)
        description = defaultFont;
    if (!description)
        return nullptr;

    // Most items share one font, and looking a family up is slow.
    if (!latestFont || std::memcmp(&latestDescription, &*description, sizeof latestDescription) != 0)
    {
        // Whoever still holds the previous font keeps it alive through the shared pointer. The
        // comparison covers all bytes of the description, even those behind the end of the face
        // name; a difference there costs no more than a new font.
        latestFont = std::make_shared<const GdiPlusFont>(*description);
        latestDescription = *description;
    }
    return latestFont;
}

bool GdiPlusCanvas::GetAntiAliasing() const
{
    gp::SmoothingMode mode = gp::SmoothingModeNone;
    GdipGetSmoothingMode(graphics, &mode);
    return mode == gp::SmoothingModeAntiAlias;
}

void GdiPlusCanvas::SetAntiAliasing(bool on)
{
    GdipSetSmoothingMode(graphics, on ? gp::SmoothingModeAntiAlias : gp::SmoothingModeNone);
}

ETextAntiAlias GdiPlusCanvas::GetTextRenderingHint() const
{
    gp::TextRenderingHint hint = gp::TextRenderingHintSystemDefault;
    GdipGetTextRenderingHint(graphics, &hint);
    return static_cast<ETextAntiAlias>(hint);
}

void GdiPlusCanvas::SetTextRenderingHint(ETextAntiAlias hint)
{
    GdipSetTextRenderingHint(graphics, static_cast<gp::TextRenderingHint>(hint));
}

void GdiPlusCanvas::ApplyDocMapping()
{
    // ApplyRotation reads this origin, so it must be set first. It is kept apart from GetDocOrigin
    // so that a rotation applied after ResetMapping does not bring the document origin back.
    appliedOrigin = GetDocOrigin();
    ApplyRotation();
    const bool screenPixels = GetMeasureUnit() == uPixel && IsPrintedPage(*this);
    GdipSetPageUnit(graphics, screenPixels ? gp::UnitInch : PageUnitOf(GetMeasureUnit()));
    // On a printed page a pixel keeps its size on screen. At 96 dpi and 100% zoom the scale is
    // 1/96 inch, so 96 pixels print as one inch; at 200% they take two.
    GdipSetPageScale(graphics, GetZoom() / 100 / (screenPixels ? ResolutionOf(WindowDC()).x : 1));
}

void GdiPlusCanvas::ResetMapping()
{
    appliedOrigin = {};
    ApplyRotation();
    GdipSetPageScale(graphics, 1);
    GdipSetPageUnit(graphics, gp::UnitPixel);
}

void GdiPlusCanvas::ApplyRotation()
{
    GdipResetWorldTransform(graphics);
    GdipTranslateWorldTransform(graphics, -appliedOrigin.x, -appliedOrigin.y, gp::MatrixOrderPrepend);

    const auto [center, angle] = GetRotation();
    if (angle == 0)
        return;
    // With prepending, the last call acts on a point first. For a centre of (10, 0) and 90
    // degrees, (15, 0) moves to (5, 0), turns to (0, 5) and moves back to (10, 5); the document
    // origin is subtracted last.
    GdipTranslateWorldTransform(graphics, center.x, center.y, gp::MatrixOrderPrepend);
    GdipRotateWorldTransform(graphics, angle, gp::MatrixOrderPrepend);
    GdipTranslateWorldTransform(graphics, -center.x, -center.y, gp::MatrixOrderPrepend);
}

Point GdiPlusCanvas::Transform(Point point, gp::CoordinateSpace to, gp::CoordinateSpace from) const
{
    gp::PointF exact = ToNative(point);
    GdipTransformPoints(graphics, to, from, &exact, 1);
    return {Truncate(exact.X), Truncate(exact.Y)};
}

Point GdiPlusCanvas::DocToDevicePoint(Point point) const
{
    return Transform(point, gp::CoordinateSpaceDevice, gp::CoordinateSpaceWorld);
}

Point GdiPlusCanvas::DeviceToDocPoint(Point point) const
{
    return Transform(point, gp::CoordinateSpaceWorld, gp::CoordinateSpaceDevice);
}

void GdiPlusCanvas::SaveNativeState()
{
    // GDI+ does not know `appliedOrigin`, so it is saved beside the native state. The entry is
    // pushed first so that GDI+ can write its state straight into it.
    savedStates.push_back({0, appliedOrigin});
    GdipSaveGraphics(graphics, &savedStates.back().state);
}

void GdiPlusCanvas::RestoreNativeState()
{
    // Needs a matching SaveNativeState: the list must not be empty here.
    GdipRestoreGraphics(graphics, savedStates.back().state);
    appliedOrigin = savedStates.back().appliedOrigin;
    savedStates.pop_back();
}

std::optional<Rect> GdiPlusCanvas::GetVisibleArea() const
{
    gp::RectF area;
    // No value means that the limits are unknown, not that nothing is visible. A recording without
    // a clip is such a case.
    if ((isRecording && !clipIsRecorded) || GdipGetVisibleClipBounds(graphics, &area) != gp::Ok)
        return {};
    // The extra unit makes up for the cut fractions: 0.6 to 10.4 becomes 0 to 10, then -1 to 11.
    return Rect(Truncate(area.X), Truncate(area.Y), Truncate(area.X + area.Width), Truncate(area.Y + area.Height))
        .Inflated(1);
}

Region GdiPlusCanvas::GetClipRegion() const
{
    const auto clip = Make<NativeRegion>(GdipCreateRegion);
    // Starts as TRUE so that a failed query counts as no clip. That gives a null region, which
    // SetClipRegion in turn takes as a reset.
    BOOL isInfinite = TRUE;
    GdipGetClip(graphics, clip);
    GdipIsInfiniteRegion(clip, graphics, &isInfinite);
    return isInfinite ? Region() : Make<Region>(GdipGetRegionHRgn, clip, graphics);
}

void GdiPlusCanvas::SetClipRegion(HRGN region)
{
    if (region)
        GdipSetClipHrgn(graphics, region, gp::CombineModeReplace);
    else
        GdipResetClip(graphics);
}
}  // namespace Tessel
