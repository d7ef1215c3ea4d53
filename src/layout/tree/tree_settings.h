// What a tree layout is asked to do. Any value may come from a host.
#pragma once

#include "diagrex_idl.h"
#include "geometry/geometry.h"
#include "model/item_types.h"

namespace _LayoutSystem
{
struct TreeSettings
{
    ETreeLayoutType type;
    ETreeLayoutDirection direction;
    ETreeLayoutArrows arrowStyle;
    long nodeSpacing;
    long levelSpacing;
    bool keepRootPosition;
    bool reversed;  // arrows lead from children to their parents
    Point gap;      // to the edges of the document
    bool keepGroupLayout = false;
    bool symmetric = false;
    EAnchoring anchoring = ancIgnore;

    // The levels follow one another along x.
    bool IsHorizontal() const { return direction == tldLeftToRight || direction == tldRightToLeft; }
    // The levels follow one another toward smaller coordinates.
    bool GrowsBackwards() const { return direction == tldBottomToTop || direction == tldRightToLeft; }
    bool HasKnownDirection() const { return direction == tldTopToBottom || IsHorizontal() || GrowsBackwards(); }

    // "Across" is the axis on which the items of one level lie side by side.
    long SizeAlongLevels(const Rect& rect) const { return IsHorizontal() ? rect.Width() : rect.Height(); }
    long SizeAcross(const Rect& rect) const { return IsHorizontal() ? rect.Height() : rect.Width(); }
    Point PointAt(long alongLevels, long across) const
    {
        return IsHorizontal() ? Point(alongLevels, across) : Point(across, alongLevels);
    }

    // The end of a tree's arrow that is on the parent.
    ArrowEnd ParentEnd() const { return reversed ? ArrowEnd::Destination : ArrowEnd::Origin; }
};
}  // namespace _LayoutSystem
