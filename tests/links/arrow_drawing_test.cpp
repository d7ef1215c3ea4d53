// What arrows look like.
#include "links/arrow_fixture.h"

namespace
{
// Renders small diagrams and judges arrows by counting, bounding or comparing pixels of pure
// colours. Colored sets the colour on the diagram before it creates an arrow, so the order of
// creation decides both the colours and which arrow lies on top. RenderUnselected also leaves the
// selection empty for the plain Render calls after it, while the test of handles relies on the new
// arrow still being active.
constexpr COLORREF kGreen = RGB(0, 200, 0);

// Devices differ by a pixel in where a figure ends.
testing::AssertionResult IsAbout(const Rect& actual, const Rect& expected, long tolerance = 1)
{
    // Two opposite corners cover all four edges. With a tolerance of 1, an expected top of 92
    // accepts 91 to 93.
    const Point a = actual.TopLeft() - expected.TopLeft(), b = actual.BottomRight() - expected.BottomRight();
    if (std::max({std::abs(a.x), std::abs(a.y), std::abs(b.x), std::abs(b.y)}) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(actual) << " is not about "
                                       << testing::PrintToString(expected);
}

class ArrowDrawing : public ArrowTest
{
protected:
    // Heads are off so that bounds and counts cover the shaft alone; tests about heads switch them
    // on.
    ArrowDrawing() { diagram->put_ArrowHead(ahNone); }

    ComPtr<IArrowItem> Colored(COLORREF color, const Line& points, EArrowStyle style = asPolyline)
    {
        diagram->put_ArrowColor(color);
        return FreeArrow(points, style);
    }

    bool Shows(COLORREF color, Point point)
    {
        return RenderUnselected().Count(color, RectFromPoints(point, point).Inflated(2));
    }
};

TEST_F(ArrowDrawing, EveryHeadHasItsOwnLookAtTheHeadTheBaseAndTheMiddle)
{
    const auto arrow = Colored(kRedLine, {{100, 100}, {400, 100}});
    arrow->put_ArrowHeadSize(40);
    arrow->put_ArrowBaseSize(40);
    arrow->put_IntermHeadSize(40);
    const auto drawnWith = [&](int kind) {
        for (auto put : {&IArrowItem::put_ArrowHead, &IArrowItem::put_ArrowBase, &IArrowItem::put_IntermArrowHead})
            ((*arrow).*put)(static_cast<EArrowHead>(kind));
        return RenderUnselected();
    };

    std::vector<Pixels> looks{drawnWith(ahNone)};
    for (int kind = ahArrow; kind <= ahDefaultFlow; ++kind)
    {
        const Pixels look = drawnWith(kind);
        // The shaft lies at y 100 and the rectangles stop at 98, so red in them belongs to a head.
        for (const Rect& aboveLine : {Rect(80, 70, 180, 98), Rect(180, 70, 280, 98), Rect(320, 70, 420, 98)})
            EXPECT_GT(look.Count(kRedLine, aboveLine), 0) << kind;
        for (const Pixels& other : looks)
            EXPECT_NE(look.DifferenceFrom(other), Rect()) << kind;
        looks.push_back(look);
    }
    // The last look is that of ahDefaultFlow, so a setter that fell back to no head would fail
    // here too.
    for (int unknown : {-1, 18})
        EXPECT_EQ(drawnWith(unknown).DifferenceFrom(looks.back()), Rect());  // refused
}

TEST_F(ArrowDrawing, AnArrowWithoutLengthLeavesNoHeadBehind)
{
    diagram->put_ArrowColor(kRedLine);
    const auto arrow = FreeArrow({{20, 50}, {200, 50}});
    SetPoints(arrow, {{20, 50}, {20, 50}});
    EXPECT_EQ(RenderUnselected().Count(kRedLine, {100, 0, 300, 100}), 0);
}

TEST_F(ArrowDrawing, TheShadowRepeatsTheLineAndItsHeads)
{
    diagram->put_ShowShadows(VARIANT_TRUE);
    diagram->put_ShadowColor(kGreen);
    diagram->put_ArrowHead(ahTriangle);
    diagram->put_ArrowBase(ahCircle);
    diagram->put_IntermArrowHead(ahSlash);
    diagram->put_ArrowFillColor(kRedLine);
    const auto arrow = Colored(kRedLine, {{100, 100}, {200, 100}, {200, 150}});
    // The arrow is about 100 wide, so a shift of 150 keeps the shadow clear of it. An overlap
    // would hide green pixels and spoil the equal counts.
    arrow->put_ShadowOffsetX(150);
    arrow->put_ShadowOffsetY(-20);

    const Pixels pixels = RenderUnselected();
    EXPECT_EQ(pixels.BoundsOf(kGreen), pixels.BoundsOf(kRedLine) + Point(150, -20));
    EXPECT_EQ(pixels.Count(kGreen), pixels.Count(kRedLine));
}

TEST_F(ArrowDrawing, TheUpperArrowHopsOrTheLowerOneBreaks)
{
    Colored(kBlueLine, {{150, 50}, {150, 150}});
    Colored(kRedLine, {{250, 100}, {50, 100}});

    diagram->put_ArrowCrossings(acArcs);
    // Red was created last and is the upper arrow. Its hop lifts the top from 100 to 92; the right
    // edge is 251 because the line ends on pixel 250 and the edge is exclusive.
    EXPECT_TRUE(IsAbout(RenderUnselected().BoundsOf(kRedLine), {50, 92, 251, 101}));
    EXPECT_FALSE(Shows(kRedLine, {150, 100}));
    EXPECT_TRUE(Shows(kBlueLine, {150, 104}));

    diagram->put_ArrowCrossings(acBreaking);
    EXPECT_TRUE(IsAbout(RenderUnselected().BoundsOf(kRedLine), {50, 100, 251, 101}));
    EXPECT_FALSE(Shows(kBlueLine, {150, 104}));
    EXPECT_TRUE(Shows(kBlueLine, {150, 110}));
}

TEST_F(ArrowDrawing, CloseHopsBecomeOneBridgeAndSomeCrossingsGetNone)
{
    diagram->put_ArrowCrossings(acArcs);
    // The crossing at 56 is 6 from the start of the red arrow. Those at 100, 112 and 124 are 12
    // apart, so their hops run together and the deck spans 124 - 100 = 24 pixels.
    for (long x : {56, 100, 112, 124})
        Colored(kBlueLine, {{x, 50}, {x, 150}});
    Colored(kBlueLine, {{200, 50}, {200, 80}, {200, 120}, {200, 150}}, asBezier);
    Colored(kRedLine, {{50, 100}, {250, 100}});

    const Pixels pixels = RenderUnselected();
    EXPECT_EQ(pixels.Count(kRedLine, {100, 92, 124, 93}), 24) << "the deck";
    EXPECT_EQ(pixels.Count(kRedLine, {100, 94, 124, 102}), 0);
    EXPECT_EQ(pixels.Count(kRedLine, {40, 80, 85, 100}), 0) << "too near the end";
    EXPECT_EQ(pixels.Count(kRedLine, {180, 80, 220, 100}), 0) << "a curve is not hopped over";
}

TEST_F(ArrowDrawing, AHopComesAndGoesWithTheArrowBeneath)
{
    diagram->put_ArrowCrossings(acArcs);
    diagram->put_UndoDepth(5);
    const auto from = Box(130, 10, 40, 20), to = Box(130, 200, 40, 20);
    const auto lower = Arrow(from, to);
    Colored(kRedLine, {{50, 100}, {250, 100}});
    const auto hops = [&] { return Render().BoundsOf(kRedLine).top < 100; };
    EXPECT_TRUE(hops());

    lower->put_Visible(VARIANT_FALSE);
    EXPECT_FALSE(hops());
    Get(diagram, &IDiagrex::CreateGroup, lower.Get())->put_Visible(VARIANT_TRUE);
    EXPECT_TRUE(hops());

    diagram->DeleteItem(from.Get());
    EXPECT_FALSE(hops());
    diagram->Undo();
    EXPECT_TRUE(hops());

    // The box now stands beside the first one, so the arrow runs at about y 20 and no longer
    // reaches y 100. Stale bounds would still give a hop.
    to->MoveTo(400, 10);
    EXPECT_FALSE(hops()) << "only its old rectangle meets the upper arrow";
}

TEST_F(ArrowDrawing, ARoundedCornerLeadsOnToTheNextCrossing)
{
    diagram->put_RoundedArrows(VARIANT_TRUE);
    Colored(kRedLine, {{50, 100}, {250, 100}, {250, 100}, {250, 300}});
    for (EArrowCrossings mode : {acArcs, acBreaking})
    {
        diagram->put_ArrowCrossings(mode);
        EXPECT_FALSE(Shows(kRedLine, {250, 100}));
        EXPECT_TRUE(Shows(kRedLine, {247, 103}));
    }

    // The loop has left acBreaking set, and this later arrow lies on top, so red is now the one
    // that breaks. Red at 188 shows that it runs from the corner to the gap.
    Colored(kBlueLine, {{200, 200}, {300, 200}});
    EXPECT_TRUE(Shows(kRedLine, {250, 188}));
    EXPECT_FALSE(Shows(kRedLine, {250, 200}));
}

TEST_F(ArrowDrawing, TheLabelGoesWhereItsStyleAndPositionSay)
{
    diagram->put_TextColor(kGreen);
    const auto arrow = Colored(kRedLine, {{100, 100}, {200, 100}, {200, 200}, {500, 200}});
    // Taken before there is a text, so that a later difference is the label. It also clears the
    // selection, which keeps handles out of the renderings below.
    const Pixels unlabelled = RenderUnselected();
    arrow->put_Text(Bstr(L"HHHHHH"));
    const auto label = [&] { return Render().DifferenceFrom(unlabelled); };
    const auto standsOver = [&](Point point) {
        const Rect text = label();
        return std::abs(text.Center().x - point.x) <= 2 && text.bottom < point.y && text.bottom > point.y - 10;
    };

    EXPECT_TRUE(standsOver({200, 150}));
    const struct
    {
        long segment, offset;
        // Segment -1 is the last one, with its offset measured from the end: 500 - 40 = 460.
        // Segments run from 0 to 2, so 3 falls back to the middle one, as does INT32_MIN, which
        // has no positive counterpart in 32 bits.
        Point point;
    } positions[] = {{0, 30, {130, 100}}, {-1, -40, {460, 200}}, {3, 10, {200, 150}}, {INT32_MIN, 10, {200, 150}}};
    for (const auto& position : positions)
    {
        arrow->SetTextPosition(position.segment, position.offset);
        EXPECT_TRUE(standsOver(position.point)) << position.segment;
    }

    arrow->put_TextStyle(atsRotate);
    EXPECT_GT(label().Height(), 2 * label().Width());
    EXPECT_NEAR(label().Center().y, 150, 2);

    arrow->put_Text(Bstr(std::wstring(20, L'H')));
    EXPECT_TRUE(standsOver({350, 200})) << "the middle segment is too short";

    arrow->put_Text(Bstr(L""));
    arrow->put_TextStyle(atsOverLongestSegment);
    EXPECT_EQ(label(), Rect(348, 200, 352, 201)) << "the background alone interrupts the line";
}

TEST_F(ArrowDrawing, TheWindowKeepsUpWithALabelThatIsWiderThanItsArrow)
{
    const auto from = Box(200, 20, 40, 20), to = Box(200, 200, 40, 20);
    const auto arrow = Arrow(from, to);
    // Takes the window as its own repainting left it, then repaints all of it. A difference means
    // that the change before did not invalidate enough.
    const auto isUpToDate = [&] {
        const Pixels shown = Screenshot();
        InvalidateRect(InputWindow(), nullptr, FALSE);
        return shown.DifferenceFrom(Screenshot()) == Rect();
    };
    ASSERT_GT(Screenshot().Count(RGB(255, 255, 255)), 0);

    arrow->put_Text(Bstr(L"a label much wider than the arrow and its boxes"));
    EXPECT_TRUE(isUpToDate());
    to->MoveTo(260, 400);
    EXPECT_TRUE(isUpToDate());
    arrow->put_TextStyle(atsRotate);
    EXPECT_TRUE(isUpToDate());
    to->MoveTo(200, 80);
    EXPECT_TRUE(isUpToDate());
    arrow->put_Text(Bstr(L"short"));
    EXPECT_TRUE(isUpToDate());
}

TEST_F(ArrowDrawing, TheHostDrawsWhatCustomDrawLeavesToIt)
{
    diagram->put_ShowShadows(VARIANT_TRUE);
    const auto arrow = Colored(kRedLine, {{100, 100}, {200, 100}});
    std::string passes;
    // The argument tells the shadow pass from the arrow pass, and the string keeps their order:
    // "sa" means that the shadow came first.
    events->On(evDrawArrow, [&](const Event& event) { passes += event.Number(2) ? 's' : 'a'; });

    const std::tuple<ECustomDraw, std::string, bool> cases[] = {
        {cdNone, "", true}, {cdAdditional, "a", true}, {cdFull, "sa", false}, {cdShadowOnly, "s", true}};
    for (const auto& [mode, asked, drawsItself] : cases)
    {
        arrow->put_CustomDraw(mode);
        passes.clear();
        EXPECT_EQ(RenderUnselected().Count(kRedLine) > 0, drawsItself);
        EXPECT_EQ(passes, asked);
    }

    arrow->put_Text(Bstr(L"label"));
    arrow->put_CustomDraw(cdAdditional);
    // The sink deletes the arrow in the middle of its drawing. The local pointer still holds a
    // reference, so the object outlives the call.
    events->On(evDrawArrow, [&](const Event&) { diagram->DeleteItem(arrow.Get()); });
    Render();
    EXPECT_EQ(ArrowCount(), 0);
}

TEST_F(ArrowDrawing, HandlesAreSquaresButCirclesOnTheJointsOfACurve)
{
    diagram->put_ActiveMnpColor(kGreen);
    diagram->put_SelHandleSize(16);
    const auto arrow = Colored(kRedLine, {{100, 200}, {100, 100}, {200, 100}, {200, 200}}, asBezier);
    const Pixels plain = Render();
    // A size of 16 reaches 8 from the centre. A probe 6 right and 6 down is about 8.5 away, inside
    // a square but outside a circle: green at the control point (100, 100), not at the joint (100,
    // 200).
    EXPECT_EQ(plain.At({106, 106}), kGreen);
    EXPECT_EQ(plain.At({100, 200}), kGreen);
    EXPECT_NE(plain.At({106, 206}), kGreen);

    arrow->put_SelStyle(sstDashFrame);
    // The curve peaks at y (200 + 3 * 100 + 3 * 100 + 200) / 8 = 125, so this green is near the
    // curve itself and clear of the handles at y 100.
    EXPECT_GT(Render().Count(kGreen, {130, 115, 170, 135}), 0);

    arrow->put_SelStyle(sstCustom);
    EXPECT_EQ(Render().Count(kGreen), 0);
    EXPECT_GT(events->Count(evDrawSelHandles), 0);
}
}  // namespace
