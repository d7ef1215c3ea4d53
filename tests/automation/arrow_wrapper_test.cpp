#include "automation/sample_values.h"

namespace
{
class ArrowWrapper : public DiagramTest
{
protected:
    short Segments() const { return Get(arrow, &IArrowItem::get_Segments); }

    ComPtr<IBoxItem> from = Box(20, 100, 40, 40), to = Box(400, 100, 40, 40);
    ComPtr<IArrowItem> arrow = Arrow(from, to);
};

TEST_F(ArrowWrapper, StyleAndSegmentsKeepEachOtherValid)
{
    EXPECT_EQ(arrow->put_Segments(0), 87);
    arrow->put_Style(asPerpendicular);
    EXPECT_EQ(Segments(), 2);
    EXPECT_EQ(arrow->put_Segments(1), 87);

    arrow->put_Segments(3);
    arrow->put_Style(asBezier);
    EXPECT_EQ(Points(arrow).size(), 10u);
    arrow->put_Style(asPerpendicular);
    EXPECT_EQ(Segments(), 3);
    EXPECT_TRUE(Touches(arrow, from) && Touches(arrow, to));

    arrow->put_AutoRoute(VARIANT_TRUE);
    EXPECT_EQ(arrow->put_Segments(5), S_FALSE);
}

TEST_F(ArrowWrapper, ALoopNeedsThreeStraightSegmentsAndIsNeverRouted)
{
    arrow = Arrow(from, from);
    arrow->put_Style(asBezier);
    arrow->put_Segments(2);
    EXPECT_EQ(arrow->put_Style(asPolyline), S_FALSE);
    arrow->put_Segments(3);
    EXPECT_EQ(arrow->put_Style(asPolyline), S_OK);
    EXPECT_EQ(arrow->put_Segments(2), S_FALSE);
    EXPECT_FALSE(Get(arrow, &IArrowItem::Route));
}

TEST_F(ArrowWrapper, RoutingAvoidsAnObstacleAndLeavesNothingStale)
{
    const auto obstacle = Box(200, 60, 60, 120);
    diagram->ClearSelection();
    EXPECT_TRUE(Get(arrow, &IArrowItem::IntersectsNode, obstacle.Get()));
    EXPECT_TRUE(Get(arrow, &IArrowItem::Route));
    EXPECT_FALSE(Get(arrow, &IArrowItem::IntersectsNode, obstacle.Get()));

    obstacle->MoveTo(200, 300);
    Screenshot();
    const long detour = Get(arrow, &IArrowItem::get_Length);
    arrow->put_AutoRoute(VARIANT_TRUE);
    EXPECT_LT(Get(arrow, &IArrowItem::get_Length), detour);
    EXPECT_EQ(StalePixels(*this), Rect());
}

TEST_F(ArrowWrapper, HeadKindsAreThoseThatHaveATemplate)
{
    const struct
    {
        HRESULT (STDMETHODCALLTYPE IArrowItem::*put)(EArrowHead);
        HRESULT (STDMETHODCALLTYPE IArrowItem::*get)(EArrowHead*);
    } heads[] = {{&IArrowItem::put_ArrowHead, &IArrowItem::get_ArrowHead},
                 {&IArrowItem::put_ArrowBase, &IArrowItem::get_ArrowBase},
                 {&IArrowItem::put_IntermArrowHead, &IArrowItem::get_IntermArrowHead}};
    for (const auto& [put, get] : heads)
    {
        EXPECT_EQ((arrow.Get()->*put)(ahDefaultFlow), S_OK);
        for (const long refused : {18, 25, 100, -3})
            EXPECT_EQ((arrow.Get()->*put)(EArrowHead(refused)), E_INVALIDARG);
        EXPECT_EQ(Get(arrow, get), ahDefaultFlow);
    }
}

TEST_F(ArrowWrapper, EndsAnswerByTheKindOfTheirNode)
{
    const auto table = Table(200, 300, 100, 110);
    ASSERT_EQ(arrow->put_Destination(table.Get()), S_OK);
    EXPECT_EQ(Get(arrow, &IArrowItem::get_OriginType), aiBox);
    EXPECT_EQ(Get(arrow, &IArrowItem::get_OriginBox), from);
    EXPECT_EQ(Get(arrow, &IArrowItem::get_DestinationType), aiTable);
    EXPECT_EQ(Get(arrow, &IArrowItem::get_DestinationTable), table);
    EXPECT_TRUE(Same(Get(arrow, &IArrowItem::get_Destination), table));
    EXPECT_EQ(arrow->get_DestinationBox(&to), S_FALSE);
    EXPECT_FALSE(to);

    const auto unconnected = Get(arrow, &IArrowItem::Clone);
    ComPtr<IDispatch> node;
    EXPECT_EQ(unconnected->get_Origin(&node), S_FALSE);
    EXPECT_EQ(unconnected->get_ExpectedDestination(&node), S_FALSE);
    EXPECT_EQ(Get(unconnected, &IArrowItem::get_OriginType), aiNone);
}

TEST_F(ArrowWrapper, AnEndTakesOnlyANodeOfThisDiagram)
{
    HostedDiagram other(Hosting::None);
    const auto deleted = Box(0, 0, 9, 9);
    diagram->DeleteItem(deleted.Get());
    const ComPtr<IDispatch> refused[] = {nullptr, arrow,
                                         deleted, other.Box(0, 0, 9, 9),
                                         diagram, Get(diagram, &IDiagrex::CreateDecorationLine, 0, 0, 9, 9)};
    for (const auto& object : refused)
    {
        VARIANT_BOOL intersects = VARIANT_FALSE;
        EXPECT_EQ(arrow->put_Origin(object.Get()), E_INVALIDARG);
        EXPECT_EQ(arrow->IntersectsNode(object.Get(), &intersects), E_INVALIDARG);
    }
    EXPECT_EQ(Get(arrow, &IArrowItem::get_OriginBox), from);
}

TEST_F(ArrowWrapper, AnEndMovesToTheAnchorThatItIsGiven)
{
    const auto pattern = CreateObject<IAnchorPattern>(CLSID_AnchorPattern);
    pattern->AddAnchorPoint(50, 0, VARIANT_TRUE, VARIANT_TRUE, msNone, 0);
    pattern->AddAnchorPoint(50, 100, VARIANT_TRUE, VARIANT_TRUE, msNone, 0);
    from->put_AnchorPattern(pattern.Get());
    to->put_AnchorPattern(pattern.Get());

    arrow->put_OrgnAnchor(0);
    arrow->put_DestAnchor(1);
    EXPECT_EQ(Points(arrow), (std::vector<Point>{{40, 100}, {420, 140}}));
    EXPECT_EQ(Get(arrow, &IArrowItem::get_OrgnIndex), 0);
    EXPECT_EQ(Get(arrow, &IArrowItem::get_DestIndex), 1);
    arrow->put_DestAnchor(2);
    EXPECT_EQ(Get(arrow, &IArrowItem::get_DestAnchor), -1);
}

TEST_F(ArrowWrapper, MovedControlPointsShowAfterUpdate)
{
    arrow->put_Segments(2);
    arrow->put_Color(RGB(255, 0, 0));
    Screenshot();
    diagram->put_Dirty(VARIANT_FALSE);
    EXPECT_EQ(arrow->put_CtrlPtY(3, 0), E_INVALIDARG);
    EXPECT_EQ(arrow->put_CtrlPtX(-1, 0), E_INVALIDARG);

    arrow->put_CtrlPtY(1, 400);
    arrow->Update();
    EXPECT_GT(Screenshot().BoundsOf(RGB(255, 0, 0)).bottom, 380);
    EXPECT_FALSE(Get(diagram, &IDiagrex::get_Dirty));
}
}  // namespace
