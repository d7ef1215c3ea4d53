// The shapes of the arrows between the parents and the children of a tree.
#pragma once

#include "layout/tree/tree_settings.h"

#include <array>

namespace _LayoutSystem
{
// Made just before the arrow is reshaped, for it remembers the anchors that the arrow has.
class TreeArrow
{
public:
    TreeArrow(CArrow& arrow, const TreeSettings& settings);

    // The side of a parent that faces its children.
    EArrowAnchor FrontSide() const;

    // All of these end on the side of the child that faces its parent.
    void MakeStraight(EArrowAnchor parentSide);
    void KeepStyle(EArrowAnchor parentSide);
    void MakeStep();  // from the parent's front, with two bends half way
    void MakeWave();  // a curve from the parent's front
    // These two leave the parent across the levels, and turn toward the child.
    void MakeElbow(EArrowAnchor parentSide);
    void MakeArc(EArrowAnchor parentSide);

    // A straight line that aims at no side.
    void MakeSpoke();

private:
    void Reshape(EArrowStyle style, long segments, EArrowAnchor parentSide);
    void PutEndsOnSides(EArrowAnchor parentSide);
    void ApplyAnchoring();
    void StartHorizontally(bool horizontally);
    void BendAt(std::initializer_list<Point> bends);
    Point CornerBetween(Point from, Point to) const;
    Point ElbowPoint() const;

    CArrow& arrow;
    const TreeSettings& settings;
    const std::array<long, 2> formerAnchors;
};
}  // namespace _LayoutSystem
