/*
 * Tests anchor patterns, the sets of points on a node at which arrows may attach. Patterns are
 * built or looked up by name, then read back point by point into a comparable struct. The later
 * tests give patterns to boxes and check where a mouse-drawn arrow ends and where the marks appear
 * once the box is turned. Point coordinates are percentages of the node's size.
 */
#include "item_test_fixture.h"
#include "platform/bstr.h"

namespace
{
struct Anchor
{
    // The order of the members matters, as the tests fill them by position. The defaults are what
    // a point reads back as when no arrow style was set for it. VARIANT_TRUE is -1, hence the -1
    // in the expected values.
    short x, y;
    VARIANT_BOOL incoming, outgoing;
    EMarkStyle mark;
    OLE_COLOR color;
    VARIANT_BOOL changesStyle = VARIANT_FALSE;
    EArrowStyle style = asPolyline;
    short segments = 1;

    bool operator==(const Anchor&) const = default;
};

HRESULT Read(IAnchorPattern& pattern, long index, Anchor& a)
{
    // Returns the result code rather than throwing, because one test expects bad indexes to fail.
    return pattern.GetAnchorPoint(index, &a.x, &a.y, &a.incoming, &a.outgoing, &a.mark, &a.color, &a.changesStyle,
                                  &a.style, &a.segments);
}

std::vector<Anchor> AnchorsOf(const ComPtr<IAnchorPattern>& pattern)
{
    std::vector<Anchor> anchors(Get(pattern, &IAnchorPattern::get_AnchorPointCount));
    for (long index = 0; Anchor & anchor : anchors)
        ThrowIfFailed(Read(*pattern, index++, anchor));
    return anchors;
}

class AnchorPatterns : public ItemTest
{
protected:
    static ComPtr<IAnchorPattern> NewPattern() { return CreateObject<IAnchorPattern>(CLSID_AnchorPattern); }
    ComPtr<IAnchorPattern> Find(std::wstring_view id) { return Get(diagram, &IDiagrex::get_AnchorPatterns, Bstr(id)); }
};

TEST_F(AnchorPatterns, FourAreBuiltIn)
{
    const Anchor topIn{50, 0, -1, 0, msCircle, 0xFF0000}, leftIn{0, 50, -1, 0, msCircle, 0xFF0000};
    const Anchor rightRed{100, 50, 0, -1, msRect, 0xFF}, leftRed{0, 50, 0, -1, msRect, 0xFF};
    const Anchor bottomGreen{50, 100, 0, -1, msRect, 0xFF00}, rightGreen{100, 50, 0, -1, msRect, 0xFF00};

    // The points are compared in their stored order, which is also the order of their indexes.
    EXPECT_EQ(AnchorsOf(Find(L"Decision2In2Out")), (std::vector{topIn, rightRed, bottomGreen, leftIn}));
    EXPECT_EQ(AnchorsOf(Find(L"Decision1In3Out")), (std::vector{topIn, rightRed, bottomGreen, leftRed}));
    EXPECT_EQ(AnchorsOf(Find(L"LeftInRightOut")), (std::vector{leftIn, rightGreen}));
    EXPECT_EQ(AnchorsOf(Find(L"TopInBottomOut")), (std::vector{topIn, bottomGreen}));
    // Names are matched with regard to case.
    EXPECT_FALSE(Find(L"leftinrightout"));
}

TEST_F(AnchorPatterns, PointsReadBackTruncatedAndBadIndexesAreRefused)
{
    auto pattern = NewPattern();
    pattern->AddAnchorPointF(12.9f, -0.5f, 1, 0, msX, 0x123456);
    pattern->AddAnchorPointF(NAN, 1e20f, 0, 1, msNone, 0);
    EXPECT_EQ(pattern->SetArrowStyleForPoint(0, asBezier, 3), S_OK);
    EXPECT_EQ(pattern->SetAnchorPointColumn(1, 4), S_OK);

    Anchor anchor{};
    long column = 0;
    // With two points, -1 and 2 are the nearest indexes outside the range.
    for (long index : {-1, 2})
    {
        EXPECT_EQ(pattern->SetArrowStyleForPoint(index, asBezier, 3), E_INVALIDARG);
        EXPECT_EQ(pattern->SetAnchorPointColumn(index, 0), E_INVALIDARG);
        EXPECT_EQ(pattern->GetAnchorPointColumn(index, &column), E_INVALIDARG);
        EXPECT_EQ(Read(*pattern, index, anchor), E_INVALIDARG);
    }
    // 12.9 and -0.5 lose their fractions, NAN reads as 0 and 1e20 is held at 32767, the largest
    // short. A direction given as 1 comes back as VARIANT_TRUE. The refused calls above have
    // changed neither point.
    EXPECT_EQ(AnchorsOf(pattern),
              (std::vector<Anchor>{{12, 0, -1, 0, msX, 0x123456, -1, asBezier, 3}, {0, 32767, 0, -1, msNone, 0}}));
    // A point whose column was not set reports -1.
    EXPECT_EQ(Get(pattern, &IAnchorPattern::GetAnchorPointColumn, 0), -1);
    EXPECT_EQ(Get(pattern, &IAnchorPattern::GetAnchorPointColumn, 1), 4);
    EXPECT_TRUE(Query<IObjectSafety>(pattern));
}

TEST_F(AnchorPatterns, ANameReplacesItsFormerOwnerAndOutlastsRenaming)
{
    auto pattern = NewPattern();
    EXPECT_EQ(pattern->put_PatternId(nullptr), S_FALSE);
    pattern->put_PatternId(Bstr(L"LeftInRightOut"));
    pattern->put_PatternId(Bstr(L"Mine"));

    EXPECT_EQ(Get(pattern, &IAnchorPattern::get_PatternId), L"Mine");
    EXPECT_TRUE(Same(Find(L"Mine"), pattern));
    // Taking the name of a built-in pattern displaced that pattern, and renaming to Mine did not
    // give the name back, so both names lead here.
    EXPECT_TRUE(Same(Find(L"LeftInRightOut"), pattern));
}

TEST_F(AnchorPatterns, ADrawnArrowTakesTheNearestPointsOfItsDirectionAndNeedsThem)
{
    diagram->put_Behavior(bhCreateArrow);
    diagram->put_AllowUnanchoredArrows(VARIANT_FALSE);
    auto from = Box(100, 100, 101, 101), to = Box(300, 300, 100, 100), plain = Square(400, 100);
    from->put_AnchorPattern(Find(L"Decision2In2Out").Get());
    to->put_AnchorPattern(Find(L"Decision2In2Out").Get());

    Drag({150, 150}, {420, 120});
    // The target has no pattern and unanchored arrows are not allowed, so no arrow comes about.
    EXPECT_EQ(events->Count(evArrowCreated), 0);

    // The press is nearest to the top point and the release to the bottom one, but those serve the
    // wrong direction. Of the outgoing points the right one is nearer than the bottom one, and of
    // the incoming the left one is nearer than the top one. Half of the height 101 is rounded up
    // to 151.
    Drag({160, 110}, {340, 390});
    EXPECT_EQ(Points(events->Last(evArrowCreated).Object<IArrowItem>()), (std::vector<Point>{{201, 151}, {300, 350}}));
}

TEST_F(AnchorPatterns, MarksAreDrawnAtTheirPointsAndTurnWithTheNode)
{
    // A colour of its own for each mark lets its bounds be found among the pixels.
    constexpr COLORREF kColors[] = {0x0000F1, 0x0000F2, 0x0000F3, 0x0000F4};
    auto pattern = NewPattern();
    for (short index = 0; EMarkStyle mark : {msCross, msX, msCircle, msRect})
    {
        pattern->AddAnchorPoint(20 + 20 * index, 25, VARIANT_TRUE, VARIANT_TRUE, mark, kColors[index]);
        ++index;
    }
    pattern->AddAnchorPoint(100, 50, VARIANT_TRUE, VARIANT_TRUE, msCustom, 0);
    diagram->put_ShowAnchors(saAlways);
    diagram->put_BoxStyle(bsShape);
    auto box = Box(100, 100, 100, 40);
    box->put_AnchorPattern(pattern.Get());
    box->put_RotationAngle(90);

    const Pixels pixels = Render();

    for (long index = 0; index < 4; ++index)
    {
        const Rect mark = pixels.BoundsOf(kColors[index]);
        // The box turns about its centre 150, 120. The first mark lies 30 left of it and 10 above,
        // at 120, 110, and a quarter turn takes it to 10 right and 30 above, at 160, 90.
        EXPECT_LE(PointDistance(mark.Center(), {160, 90 + 20 * index}), 1) << index;
        EXPECT_NEAR(mark.Width(), 8, 1) << index;
    }
    // One pixel tells each shape: an arm of the cross, a diagonal of the X, a corner that the
    // circle leaves free, and the same corner filled by the rectangle.
    EXPECT_EQ(pixels.At({163, 90}), kColors[0]);
    EXPECT_EQ(pixels.At({162, 112}), kColors[1]);
    EXPECT_NE(pixels.At({156, 126}), kColors[2]);
    EXPECT_EQ(pixels.At({156, 146}), kColors[3]);
    const Event& custom = events->Last(evDrawMark);
    EXPECT_EQ(Point(custom.Number(1), custom.Number(2)), (Point{150, 170}));
    // The event also carries the index of the point, here the fifth.
    EXPECT_EQ(custom.Number(5), 4);
}
}  // namespace
