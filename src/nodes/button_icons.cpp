/*
 * Draws the stock button icons from the module's resources, scaled so that they cover the same
 * number of pixels in any measure unit.
 */
#include "nodes/button_icons.h"

#include "geometry/units.h"
#include "graphics/canvas.h"
#include "platform/module.h"
#include "resources/resource_ids.h"

namespace
{
Icon Load(int id)
{
    return Icon(static_cast<HICON>(
        LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(id), IMAGE_ICON, kButtonIconPixels, kButtonIconPixels, 0)));
}
}  // namespace

void DrawButtonIcon(Tessel::Canvas& canvas, ButtonIcon icon, Point topLeft, EUnit unit)
{
    // The enum value is the index, so this order must match ButtonIcon: CollapseBox is 1 and finds
    // the second entry.
    static const Icon icons[] = {Load(IDI_EXPAND_BOX), Load(IDI_COLLAPSE_BOX), Load(IDI_SECTION_EXPANDED),
                                 Load(IDI_SECTION_COLLAPSED)};
    const long side = Truncate(kButtonIconPixels * UnitsPerPixel(unit));
    canvas.DrawIcon(topLeft.x, topLeft.y, icons[static_cast<size_t>(icon)], side, side);
}
