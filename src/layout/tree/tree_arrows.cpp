/*
 * Gives a tree's arrows their shapes. Most shapes follow one path: Reshape sets the style and the
 * number of segments, puts the ends on the chosen sides and applies the anchoring, and then BendAt
 * fills in the inner points. The bends are computed from the end points, so they must come after
 * Reshape.
 */
#include "layout/tree/tree_arrows.h"

#include "layout/item_moves.h"
#include "links/arrow.h"
#include "model/node.h"

namespace _LayoutSystem
{
namespace
{
struct Sides
{
    EArrowAnchor front;
    EArrowAnchor back;
};

// An unlisted direction is treated as top to bottom.
Sides SidesFor(ETreeLayoutDirection direction)
{
    switch (direction)
    {
    case tldBottomToTop: return {aaTopCenter, aaBottomCenter};
    case tldLeftToRight: return {aaRightCenter, aaLeftCenter};
    case tldRightToLeft: return {aaLeftCenter, aaRightCenter};
    default: return {aaBottomCenter, aaTopCenter};
    }
}
}  // namespace

TreeArrow::TreeArrow(CArrow& arrow, const TreeSettings& settings)
    : arrow(arrow), settings(settings), formerAnchors{arrow.OrgnAnchor, arrow.DestAnchor}
{}

EArrowAnchor TreeArrow::FrontSide() const { return SidesFor(settings.direction).front; }

void TreeArrow::MakeStraight(EArrowAnchor parentSide) { Reshape(asPolyline, 1, parentSide); }

void TreeArrow::KeepStyle(EArrowAnchor parentSide)
{
    PutEndsOnSides(parentSide);
    arrow.ResetPoints(ancKeep);
}

// In a vertical tree, ends at (0, 0) and (100, 80) have their middle at (50, 40), which gives
// bends at (0, 40) and (100, 40).
void TreeArrow::MakeStep()
{
    StartHorizontally(settings.IsHorizontal());
    Reshape(asPerpendicular, 3, FrontSide());
    const Point first = arrow.Points.front(), last = arrow.Points.back(), middle = MidPoint(first, last);
    BendAt({CornerBetween(middle, first), CornerBetween(middle, last)});
}

void TreeArrow::MakeWave()
{
    Reshape(asBezier, 1, FrontSide());
    // With the same ends, the inner points are (0, 80) and (100, 0), so the curve leaves and
    // arrives along the direction of the levels.
    const Point first = arrow.Points.front(), last = arrow.Points.back();
    BendAt({CornerBetween(last, first), CornerBetween(first, last)});
}

void TreeArrow::MakeElbow(EArrowAnchor parentSide)
{
    // The arrow starts at the parent unless reversed. In a vertical tree the parent's end runs
    // horizontally, so a reversed arrow, which starts at the child, has to begin vertically.
    StartHorizontally(settings.IsHorizontal() == settings.reversed);
    Reshape(asPerpendicular, 2, parentSide);
    BendAt({ElbowPoint()});
}

void TreeArrow::MakeArc(EArrowAnchor parentSide)
{
    Reshape(asBezier, 1, parentSide);
    // Both control points lie on the elbow, which makes a single bend. In a vertical tree, a
    // parent's end at (40, 20) and a child's at (100, 60) give (100, 20).
    BendAt({ElbowPoint(), ElbowPoint()});
}

void TreeArrow::MakeSpoke()
{
    Restyle(arrow, asPolyline, 1);
    if (settings.anchoring == ancIgnore)
        return arrow.ResetPoints(ancIgnore);
    arrow.OnPointsChanged();
    ApplyAnchoring();
}

void TreeArrow::Reshape(EArrowStyle style, long segments, EArrowAnchor parentSide)
{
    Restyle(arrow, style, segments);
    PutEndsOnSides(parentSide);
}

void TreeArrow::PutEndsOnSides(EArrowAnchor parentSide)
{
    // A reversed arrow has its origin at the child, so the two sides change places.
    const EArrowAnchor childSide = SidesFor(settings.direction).back;
    if (settings.reversed)
        arrow.SetEndPointsAtAnchors(childSide, parentSide);
    else
        arrow.SetEndPointsAtAnchors(parentSide, childSide);
    ApplyAnchoring();
}

// ancKeep brings back the anchors saved by the constructor, while ancReassign snaps each end from
// where it is now. With ancIgnore, the ends stay where they were put.
void TreeArrow::ApplyAnchoring()
{
    for (ArrowEnd end : {ArrowEnd::Origin, ArrowEnd::Destination})
        if (settings.anchoring == ancKeep)
            PutEndOnAnchor(arrow, end, formerAnchors[static_cast<size_t>(end)]);
        else if (settings.anchoring == ancReassign)
            PutEndOnAnchor(arrow, end, arrow.GetNode(end).SnapToAnchorPoint(arrow.GetEndPoint(end), arrow, end).anchor);
}

void TreeArrow::StartHorizontally(bool horizontally)
{
    arrow.PrpStartOrientation = horizontally ? soHorizontal : soVertical;
    arrow.PrpHorzFirst = horizontally;
}

// The arrow lacks the points if a sink has reshaped it, as one of GroupDestroyed can.
void TreeArrow::BendAt(std::initializer_list<Point> bends)
{
    if (arrow.Points.size() == bends.size() + 2)
        std::ranges::copy(bends, arrow.Points.begin() + 1);
    arrow.OnPointsChanged();
}

// On the level of `from`, and in line with `to`.
Point TreeArrow::CornerBetween(Point from, Point to) const
{
    return settings.IsHorizontal() ? Point(from.x, to.y) : Point(to.x, from.y);
}

Point TreeArrow::ElbowPoint() const
{
    return CornerBetween(arrow.GetEndPoint(settings.ParentEnd()), arrow.GetEndPoint(Opposite(settings.ParentEnd())));
}
}  // namespace _LayoutSystem
