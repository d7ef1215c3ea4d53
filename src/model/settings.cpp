/*
 * Brings settings into their valid ranges and tells whether a rectangle breaks the restriction to
 * the document. Numbers out of range go to the nearest limit where there is one, otherwise to the
 * default.
 */
#include "model/settings.h"

#include "links/arrowhead.h"

#include <algorithm>

short ClampAlpha(short alpha) { return std::clamp<short>(alpha, 0, 255); }

bool IsShapeOrientation(short degrees) { return degrees == 0 || degrees == 90 || degrees == 180 || degrees == 270; }

void Settings::EnforceLimits()
{
    const Settings defaults;

    GridSize = std::max(GridSize, kMinGridSize);
    CrossRadius = std::max(CrossRadius, 1L);
    for (short* positive : {&ScrollRate, &ArrowSegments, &ArrowHeadSize, &ArrowBaseSize, &IntermHeadSize})
        *positive = std::max<short>(*positive, 1);
    for (short* alpha : {&BoxFillColorAlpha, &ArrowFillColorAlpha, &TableFillColorAlpha, &ShadowColorAlpha})
        *alpha = ClampAlpha(*alpha);
    for (EArrowHead* kind : {&ArrowHead, &ArrowBase, &IntermArrowHead})
        *kind = KnownArrowHead(*kind);

    // Runs after the lower limit above, so 0 segments become 1 there and 2 here.
    if (ArrowStyle == asPerpendicular && ArrowSegments == 1)
        ArrowSegments = 2;
    if (ZoomFactor < 1)
        ZoomFactor = defaults.ZoomFactor;
    // Put as a negation, the test catches NaN too.
    if (!(SelHandleSize > 0))
        SelHandleSize = defaults.SelHandleSize;
    if (!IsShapeOrientation(ShapeOrientation))
        ShapeOrientation = defaults.ShapeOrientation;
}

bool Settings::IsOutsideDocument(const Rect& rect) const
{
    if (RestrObjsToDoc == rdNoRestriction)
        return false;

    // Sorted, because a rectangle may come with its sides swapped.
    const auto [left, right] = std::minmax(rect.left, rect.right);
    const auto [top, bottom] = std::minmax(rect.top, rect.bottom);
    const bool wholly = RestrObjsToDoc == rdInsideOnly;

    // With a document from 0 to 100, an item from 90 to 120 is outside under rdInsideOnly (120 >
    // 100) but otherwise allowed (90 is not), and allowed either way if AutoSizeDoc is set.
    if ((wholly ? left : right) < DocBounds.left || (wholly ? top : bottom) < DocBounds.top)
        return true;

    // A document that sizes itself follows its items to the right and down.
    return !AutoSizeDoc && ((wholly ? right : left) > DocBounds.right || (wholly ? bottom : top) > DocBounds.bottom);
}
