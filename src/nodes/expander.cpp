/*
 * Places, draws and answers the button that expands or collapses a box. PlacementOf splits the
 * position setting into one place for each axis, from which both the button's position and the
 * room reserved for it are worked out. Drawing and hit testing start from the same rotated
 * bounding rectangle, so the button is hit where it is seen. A click toggles the box first and
 * then fires the event.
 */
#include "nodes/expander.h"

#include "geometry/units.h"
#include "graphics/canvas.h"
#include "model/document.h"
#include "model/events.h"
#include "model/settings.h"
#include "nodes/box.h"
#include "nodes/button_icons.h"

namespace
{
constexpr int kButtonPixels = 10;
constexpr float kReservedMillimeters = 3;
constexpr long kPictureArea = 50;

// Where the button stands along one axis of its box.
enum class Place
{
    Before,
    Start,
    Middle,
    End,
    After
};

struct Placement
{
    Place x;
    Place y;
};

Placement PlacementOf(EExpandBtnPos position)
{
    switch (position)
    {
    case ebpOuterLowerRight: return {Place::After, Place::End};
    case ebpOuterUpperRight: return {Place::After, Place::Start};
    case ebpOuterBottom: return {Place::Middle, Place::After};
    case ebpOuterLeft: return {Place::Before, Place::Middle};
    case ebpOuterLowerLeft: return {Place::Before, Place::End};
    case ebpOuterUpperLeft: return {Place::Before, Place::Start};
    case ebpOuterTop: return {Place::Middle, Place::Before};
    // A value not listed above puts the button to the right of the box, at mid height.
    default: return {Place::After, Place::Middle};
    }
}

long Coordinate(Place place, long start, long end, long extent, double gap)
{
    // With start 100, end 200, extent 20 and gap 2: Before gives 78, Start 100, Middle 140, End
    // 180 and After 202. Only the places outside the box use the gap.
    switch (place)
    {
    case Place::Before: return Truncate(Subtract(start, extent) - gap);
    case Place::Start: return start;
    case Place::Middle: return Add(start, Subtract(end, start) / 2 - extent / 2);
    case Place::End: return Subtract(end, extent);
    default: return Truncate(end + gap);
    }
}

// The sign tells the side: a room of 4 gives 4 after the box, -4 before it and 0 within it.
long Overhang(Place place, long room) { return place == Place::After ? room : place == Place::Before ? -room : 0; }
}  // namespace

CExpander::CExpander(CBox& box) : CInteractor(box), box(box) {}

Size CExpander::GetButtonSize(float side) const
{
    const ButtonPictures& pictures = box.document.GetButtonPictures();
    // The collapse picture alone decides whether the host's sizes count, and the expand picture's
    // size serves both states, so the button does not change size when clicked.
    if (!pictures.Collapse)
        return {Truncate(side), Truncate(side)};
    const float pixel = UnitsPerPixel(box.GetSettings().MeasureUnit);
    return {Truncate(pictures.ExpandSize.cx * pixel), Truncate(pictures.ExpandSize.cy * pixel)};
}

Point CExpander::GetButtonPosition(const Rect& itemRect) const
{
    const Settings& settings = box.GetSettings();
    const Size size = GetButtonSize(kButtonPixels * UnitsPerPixel(settings.MeasureUnit));
    const float gap = TwoPixelsInUnits(settings.MeasureUnit);
    const auto [x, y] = PlacementOf(settings.ExpandBtnPos);
    return {Coordinate(x, itemRect.left, itemRect.right, size.cx, gap),
            Coordinate(y, itemRect.top, itemRect.bottom, size.cy, gap)};
}

Rect CExpander::GetButtonRect(const Rect& itemRect) const
{
    const double pixel = UnitsPerPixel(box.GetSettings().MeasureUnit);
    const Size size = GetButtonSize(kButtonPixels * pixel);
    const Point position = GetButtonPosition(itemRect);
    // Each edge is truncated on its own: in units larger than a pixel the far edges would otherwise lose one.
    const double left = position.x - pixel, top = position.y - pixel;
    // The clickable area reaches one pixel beyond the button on each side: at position 100 with
    // size 10 and a pixel of 1, it runs from 99 to 111.
    return {Truncate(left), Truncate(top), Truncate(left + 2 * pixel + size.cx), Truncate(top + 2 * pixel + size.cy)};
}

void CExpander::AdjustBounds(Rect& rect) const
{
    const Settings& settings = box.GetSettings();
    const float millimeter = UnitsPerMillimeter(settings.MeasureUnit);
    const Size size = GetButtonSize(kReservedMillimeters * millimeter);
    // The larger side plus one millimetre is reserved in either direction. If a millimetre is 100
    // units and there are no host pictures, that is 300 + 100 = 400.
    const long room = Truncate(std::max(size.cx, size.cy) + millimeter);
    const auto [x, y] = PlacementOf(settings.ExpandBtnPos);
    ExtendRect(rect, Overhang(x, room), Overhang(y, room));
}

void CExpander::Draw(Tessel::Canvas& canvas)
{
    const EUnit unit = box.GetSettings().MeasureUnit;
    const Rect itemRect = box.GetRotatedBoundingRect();
    // A box this small in either direction shows no button.
    if (std::min(itemRect.Width(), itemRect.Height()) <= MinimumExtent(unit))
        return;

    const Point at = GetButtonPosition(itemRect);
    const ButtonPictures& pictures = box.document.GetButtonPictures();
    // The picture shows what a click will do, so an expanded box gets the collapse one. If the
    // host gave none for this state, the stock icon below is drawn.
    if (IPicture* picture = (box.Expanded ? pictures.Collapse : pictures.Expand).Get())
        return canvas.DrawPicture(picture, picTopLeft, RectFromXYWH(at.x, at.y, kPictureArea, kPictureArea));

    DrawButtonIcon(canvas, box.Expanded ? ButtonIcon::CollapseBox : ButtonIcon::ExpandBox, at, unit);
}

bool CExpander::HitTest(Point point) const { return PointInRect(point, GetHitRect()); }

Rect CExpander::GetHitRect() const { return GetButtonRect(box.GetRotatedBoundingRect()); }

bool CExpander::OnClick(Point point)
{
    if (!HitTest(point))
        return false;

    // SetExpanded may end the box and this expander with it, so from here on only the weak
    // reference and the local value are used, and no event is fired for a box that is gone.
    const WeakRef<CBox> clicked = box;
    const bool expand = !clicked->Expanded;
    clicked->SetExpanded(expand);
    if (clicked && expand)
        clicked->document.Events().BoxExpanded(*clicked);
    else if (clicked)
        clicked->document.Events().BoxCollapsed(*clicked);
    return true;
}
