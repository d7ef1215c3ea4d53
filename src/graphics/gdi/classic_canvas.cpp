// Construction, mapping, rotation and clipping.
#include "graphics/gdi/classic_canvas.h"

#include <cmath>

namespace Tessel
{
namespace
{
// Stays empty when there is a target, so that a caller's device context is not owned here.
OwnedDC ScreenLikeDCUnless(HDC target) { return OwnedDC(target ? nullptr : CreateCompatibleDC(nullptr)); }

// GDI refuses an extent of 0 and would keep the old mapping.
int Zoomed(int extent, float zoom)
{
    // An extent of 96 at zoom 1 comes to 0.96, which truncates to 0 and so becomes 1.
    const long zoomed = Truncate(extent * zoom / 100);
    return zoomed == 0 ? 1 : zoomed;
}

XFORM BuildRotationTransform(const Rotation& rotation)
{
    const float radians = DegreesToRadians(rotation.angle);
    const float cosine = std::cos(radians), sine = std::sin(radians);
    const auto [x, y] = rotation.center;
    // The offsets keep the centre in place: 90 degrees about (10, 20) gives 30 and 10, which take
    // (10, 20) to itself.
    return {cosine, sine, -sine, cosine, x - (x * cosine - y * sine), y - (x * sine + y * cosine)};
}
}  // namespace

ClassicCanvas::ClassicCanvas(HDC target, const Rect& rect, CanvasKind kind)
    : Canvas(rect, kind), ownDC(ScreenLikeDCUnless(target)), dc(target ? target : ownDC.Get())
{
    backgroundMode.emplace(dc, TRANSPARENT);
    AdoptMappingOf(dc);
}

ClassicCanvas::ClassicCanvas(HDC target, const Mapping& mapping)
    : Canvas({}, CanvasKind::Window), ownDC(ScreenLikeDCUnless(target)), dc(target ? target : ownDC.Get())
{
    Map(mapping);
}

void ClassicCanvas::ApplyDocMapping()
{
    // So many units span so many pixels before zooming: with uDocument, 96 dots per inch and zoom
    // 50, 300 units span 48 pixels.
    int units = 100;
    Size pixels(100, 100);
    if (GetMeasureUnit() != uPixel)
    {
        units = GetMeasureUnit() == uDocument ? 300 : 72;
        pixels = {GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY)};
    }
    // Comes before the extents, which GDI ignores in the modes of fixed scale.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, Truncate(GetDocOrigin().x), Truncate(GetDocOrigin().y), nullptr);
    SetWindowExtEx(dc, units, units, nullptr);
    SetViewportExtEx(dc, Zoomed(pixels.cx, GetZoom()), Zoomed(pixels.cy, GetZoom()), nullptr);
}

void ClassicCanvas::ResetMapping()
{
    SetMapMode(dc, MM_TEXT);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
}

Point ClassicCanvas::DocToDevicePoint(Point point) const
{
    LPtoDP(dc, &point, 1);
    return point;
}

Point ClassicCanvas::DeviceToDocPoint(Point point) const
{
    DPtoLP(dc, &point, 1);
    return point;
}

void ClassicCanvas::ApplyRotation()
{
    // Either branch replaces the world transform, so repeated calls do not add up. GDI accepts
    // them only in the GM_ADVANCED graphics mode.
    if (GetRotation().angle == 0)
    {
        ModifyWorldTransform(dc, nullptr, MWT_IDENTITY);
        return;
    }
    const XFORM transform = BuildRotationTransform(GetRotation());
    SetWorldTransform(dc, &transform);
}

// Saved states form a stack in the device context, and -1 restores the latest, so the two calls
// must pair up.
void ClassicCanvas::SaveNativeState() { SaveDC(dc); }
void ClassicCanvas::RestoreNativeState() { RestoreDC(dc, -1); }

std::optional<Rect> ClassicCanvas::GetVisibleArea() const
{
    // The clip box of a metafile being recorded says nothing about what its player will show, unless the clip was set
    // while recording.
    Rect area;
    // Without an area CutFor makes no cut, and figures are drawn whole.
    if (isMetafile || (isEnhancedMetafile && !HasClipRegion(dc)) || GetClipBox(dc, &area) == ERROR)
        return {};
    return area.Normalized().Inflated(1);
}

Region ClassicCanvas::GetClipRegion() const
{
    // GetClipRgn copies into a region that must already exist. Fewer than 1 means no clip or an
    // error, and the result is then empty.
    Region clip(CreateRectRgn(0, 0, 0, 0));
    if (GetClipRgn(dc, clip) < 1)
        clip.Reset();
    return clip;
}

// GDI selects a copy, so the region remains the caller's; null removes the clip.
void ClassicCanvas::SetClipRegion(HRGN region) { SelectClipRgn(dc, region); }
}  // namespace Tessel
