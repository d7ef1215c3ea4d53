/*
 * Checks where boxes are rather than how they look: which points hit them, where arrows meet them,
 * and how they turn, resize and fit their contents. A test sets a property or drags with the
 * mouse, then reads back bounds, angles, hits or the end points of an arrow. Arrows mostly run
 * between the box and a small one centred at (600, 350), which lies on the extended diagonal of
 * kBounds, as 200 / 400 is the slope of 100 / 200. An arrow along it meets a rectangle exactly in
 * its corner.
 */
#include "nodes/boxes.h"

namespace
{
using BoxGeometry = BoxTest;
constexpr Rect kBounds(100, 100, 300, 200);

TEST_F(BoxGeometry, EachStyleIsHitAndMetByArrowsAlongItsOwnOutline)
{
    struct Case
    {
        EBoxStyle style;
        // The corner points lie 2 pixels inside the bounds. The third, (260, 120), is 0.6 of the
        // way from the centre to the top right corner: inside the ellipse, as 0.36 + 0.36 is below
        // 1, but outside the rhombus, as 0.6 + 0.6 is above it.
        bool hitAtLeftCorner, hitAtRightCorner, hitHalfwayIn;
        // For the ellipse the offsets are 0.707 * 100 and 0.707 * 50, which gives (271, 185). The
        // rhombus is met halfway to the corner.
        Point arrowEnd;  // on the diagonal towards the bottom right
    };
    const Case cases[] = {{bsRect, true, true, true, {300, 200}},      {bsEllipse, false, false, true, {271, 185}},
                          {bsRoundRect, true, true, true, {300, 200}}, {bsRhombus, false, false, false, {249, 175}},
                          {bsPolygon, false, false, true, {270, 185}}, {bsDelay, true, false, true, {271, 185}},
                          {bsLibShape, true, true, true, {200, 150}},  {bsContainer, true, true, true, {300, 200}},
                          {bsAxControl, true, true, true, {300, 200}}, {bsWindow, true, true, true, {300, 200}},
                          {bsShape, false, true, true, {300, 200}}};
    // The shape lacks its top left corner, so the bsShape case tells the two corners apart.
    diagram->put_DefaultShape(Shape(L"PunchedCard").Get());
    const auto target = Box(580, 330, 40, 40);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.style);
        const auto box = StyledBox(c.style, kBounds);
        EXPECT_EQ(Hits({102, 102}), c.hitAtLeftCorner);
        EXPECT_EQ(Hits({298, 102}), c.hitAtRightCorner);
        EXPECT_EQ(Hits({260, 120}), c.hitHalfwayIn);
        EXPECT_FALSE(Hits({301, 150}));
        EXPECT_TRUE(IsNear(Points(Arrow(box, target)).front(), c.arrowEnd));
        diagram->DeleteItem(box.Get());
    }
}

TEST_F(BoxGeometry, AnchorsPickTheMiddleOfASide)
{
    const std::pair<EArrowAnchor, Point> cases[] = {{aaLeftCenter, {100, 150}}, {aaRightCenter, {300, 150}},
                                                    {aaTopCenter, {200, 100}},  {aaBottomCenter, {200, 200}},
                                                    {aaHorzCenter, {200, 200}}, {aaVertCenter, {300, 150}}};
    const auto box = StyledBox(bsEllipse, kBounds), other = Box(580, 330, 40, 40);
    for (const auto& [anchor, point] : cases)
    {
        // The last two anchors leave the side open. The arrow comes from the lower right, so they
        // choose the bottom and the right side.
        box->put_IncmAnchor(anchor);
        EXPECT_TRUE(IsNear(Points(Arrow(other, box)).back(), point)) << anchor;
    }
    // The anchor is for incoming arrows only. One that leaves the box still starts where the
    // diagonal crosses the outline.
    EXPECT_TRUE(IsNear(Points(Arrow(box, other)).front(), {271, 185}));
}

TEST_F(BoxGeometry, ArrowsFollowAChangeOfTheOutline)
{
    const auto box = StyledBox(bsRect, kBounds);
    const auto arrow = Arrow(box, Box(580, 330, 40, 40));
    // The arrow exists already, so the change of style itself has to move its end from the corner
    // to the ellipse.
    box->put_Style(bsEllipse);
    EXPECT_TRUE(IsNear(Points(arrow).front(), {271, 185}));
}

TEST_F(BoxGeometry, OnlyShapesRotate)
{
    const auto box = StyledBox(bsRect, kBounds);
    box->put_RotationAngle(90);
    // The angle is accepted but has no effect on a rectangle. It shows once the box gets a shape,
    // which then covers x 150 to 250 and y 50 to 250.
    EXPECT_TRUE(Hits({110, 150}));

    box->put_shape(Shape(L"Rectangle").Get());
    EXPECT_FALSE(Hits({110, 150}));
    EXPECT_TRUE(Hits({200, 60}));
    EXPECT_TRUE(IsNear(Render().BoundsOf(kInk), {150, 50, 251, 251}));
    EXPECT_TRUE(IsNear(Points(Arrow(box, Box(580, 130, 40, 40))).front(), {250, 150}));

    // An angle that is not a number must not be stored, and reads back as 0.
    box->put_RotationAngle(NAN);
    EXPECT_EQ(Get(box, &IBoxItem::get_RotationAngle), 0);
}

TEST_F(BoxGeometry, TheRotationHandleTurnsTheBoxUnlessTheDragIsCancelled)
{
    const auto box = ShapedBox(Shape(L"Rectangle"), kBounds);
    diagram->AddToSelection(box.Get());
    // The handle is 22 above the middle of the top side.
    const Point handle(200, 78);

    // The angle follows the direction from the centre (200, 150) to the mouse, with 0 pointing up.
    // Straight to the right is 90; (300, 50) further down is 100 right and 100 up, so 45.
    BeginDrag(handle, {400, 150});
    EXPECT_NEAR(Get(box, &IBoxItem::get_RotationAngle), 90, 0.5);
    // The right button cancels while the left one is still down. The release that follows must not
    // bring the angle back.
    Click({400, 150}, 0, Button::Right);
    MouseUp({400, 150});
    EXPECT_EQ(Get(box, &IBoxItem::get_RotationAngle), 0);

    diagram->AddToSelection(box.Get());
    Drag(handle, {300, 50});
    EXPECT_NEAR(Get(box, &IBoxItem::get_RotationAngle), 45, 0.5);
    EXPECT_EQ(Bounds(box), kBounds);
    EXPECT_EQ(events->Last(evObjectModified).Number(1), 9);
}

TEST_F(BoxGeometry, ResizingARotatedBoxLeavesTheOppositeSideInPlace)
{
    const auto box = ShapedBox(Shape(L"Rectangle"), kBounds);
    box->put_RotationAngle(90);
    diagram->AddToSelection(box.Get());
    // The right side now faces down.
    Drag({200, 250}, {200, 290});
    // The box shows from y 50 to 250, and the drag takes the lower end to 290. Its centre moves to
    // (200, 170) and its length becomes 240. The bounds describe it unturned: 200 - 120 to 200 +
    // 120 across and 170 - 50 to 170 + 50 down.
    EXPECT_TRUE(IsNear(Bounds(box), {80, 120, 320, 220}, 2));
}

TEST_F(BoxGeometry, AMasterEndsWhereItIsToldInACycleOfGroups)
{
    const auto first = Box(0, 0, 100, 100), second = Box(0, 0, 50, 50);
    Get(diagram, &IDiagrex::CreateGroup, first.Get())->AttachProportional(second.Get(), 0, 0, 50, 50);
    // Closes the cycle: each box is now to be half the size of the other. Following it round would
    // shrink the first box to a quarter, so the move has to stop at the box it started from.
    Get(diagram, &IDiagrex::CreateGroup, second.Get())->AttachProportional(first.Get(), 0, 0, 50, 50);
    first->SetRect(200, 200, 400, 400);
    EXPECT_EQ(Bounds(first), Rect(200, 200, 400, 400));
    EXPECT_EQ(Bounds(second), Rect(200, 200, 300, 300));
}

TEST_F(BoxGeometry, FittingToPolygonalTextGrowsAndShrinksAboutTheCentre)
{
    const auto box = ShapedBox(Shape(L"Decision"), {280, 220, 320, 260});
    box->put_TextStyle(tsFitPolyCenter);
    box->put_Text(Bstr(L"Is there anything left to be done today?"));
    box->FitSizeToText();
    const Rect grown = Bounds(box);
    EXPECT_GT(grown.Width(), 80);
    EXPECT_EQ(grown.Center(), Point(300, 240));

    box->SetRect(100, 40, 500, 440);
    // The large box has the same centre, so shrinking has to arrive at about the size that growing
    // did.
    box->FitSizeToText();
    EXPECT_TRUE(IsNear(Bounds(box), grown, 10));
}

TEST_F(BoxGeometry, FittingEndsForTextsThatNeverOrAlwaysFit)
{
    const auto box = StyledBox(bsPolygon, kBounds);
    box->put_TextStyle(tsFitPolyTop);
    // A blank fits at any size, so shrinking needs an end of its own before the box is empty.
    box->put_Text(Bstr(L" "));
    box->FitSizeToText();
    EXPECT_FALSE(Bounds(box).IsEmpty());

    box->SetRect(kBounds.left, kBounds.top, kBounds.right, kBounds.bottom);
    box->put_Text(Bstr(L"Never"));
    // Goes to the opposite corner and back, so it encloses no area and no size makes room for the
    // text. With no points at all there is no room either, and in both cases the box must keep its
    // bounds.
    BYTE line[] = {0, 0, 100, 100, 0, 0};
    for (const short points : {0, 3})
    {
        box->SetPolyShape(points, line);
        box->FitSizeToText();
        EXPECT_EQ(Bounds(box), kBounds);
    }
}

TEST_F(BoxGeometry, FittingToPlainTextTakesTheArrowsAlong)
{
    const auto box = StyledBox(bsRect, kBounds);
    const auto arrow = Arrow(box, Box(580, 330, 40, 40));
    box->put_Text(Bstr(L"Short"));
    box->FitSizeToText();
    EXPECT_EQ(Bounds(box).TopLeft(), kBounds.TopLeft());
    // Only the height is fitted to plain text; the width and the top left corner stay.
    EXPECT_EQ(Bounds(box).Width(), kBounds.Width());
    EXPECT_LT(Bounds(box).Height(), 40);
    EXPECT_TRUE(Touches(arrow, box));
}

TEST_F(BoxGeometry, FittingToAPictureAllowsForItsShareOfTheShape)
{
    const auto shape = CreateObject<IShapeTemplate>(CLSID_ShapeTemplate);
    shape->AddOutlineArc(0, 0, 100, 100, 0, 360);
    shape->put_Picture(PlainPicture({40, 30}, kShade).Get());
    const auto box = ShapedBox(shape, kBounds);

    // Left, top, width and height in percent. With a width of 0 there is no share to divide by, so
    // the box takes the picture's own 40 by 30.
    shape->SetPictureRect(0, 0, 0, 50);
    box->FitSizeToPicture();
    EXPECT_EQ(Bounds(box), Rect(100, 100, 140, 130));

    // The picture gets half the width and a quarter of the height, so the box has to be 40 / 0.5 =
    // 80 by 30 / 0.25 = 120. A quarter in from the left and top, the picture starts at (120, 130).
    shape->SetPictureRect(25, 25, 50, 25);
    box->FitSizeToPicture();
    EXPECT_EQ(Bounds(box), Rect(100, 100, 180, 220));
    EXPECT_TRUE(IsNear(Render().BoundsOf(kShade), {120, 130, 160, 160}));
}
}  // namespace
