/*
 * Draws, drags, rubber-bands, saves and reloads decoration lines through the control, then checks
 * their control points, events and rendered pixels. Pixel checks compare two renderings, so the
 * first has to be taken before the step under test.
 */
#include "links/arrow_fixture.h"
#include "support/temporary_file.h"

namespace
{
class DecorationLines : public ArrowTest
{
protected:
    ComPtr<IDecorationLine> CreateLine(Point from, Point to)
    {
        return Get(diagram, &IDiagrex::CreateDecorationLine, from.x, from.y, to.x, to.y);
    }

    static Line PointsOf(const ComPtr<IDecorationLine>& line)
    {
        Line points;
        // The number of points is found by asking until an index is refused. The current size is
        // the index for both coordinates, so a point may be appended only after its y is read.
        for (Point p; line->get_CtrlPtX(std::ssize(points), &p.x) == S_OK; points.push_back(p))
            line->get_CtrlPtY(std::ssize(points), &p.y);
        return points;
    }
};

TEST_F(DecorationLines, AreDrawnOnTheGridWithAPenOfTheirOwnAndNoShadow)
{
    diagram->put_Behavior(bhDrawLines);
    diagram->put_AlignToGrid(VARIANT_TRUE);
    diagram->put_ShowShadows(VARIANT_TRUE);
    diagram->put_PenWidth(5);
    const Pixels empty = Render();
    Drag({10, 10}, {110, 60});

    const auto line = events->Last(evDecorationCreated).Object<IDecorationLine>();
    // The ends fall back to multiples of 8: 110 becomes 104 and 60 becomes 56.
    EXPECT_EQ(PointsOf(line), (Line{{8, 8}, {104, 56}}));
    EXPECT_EQ(Get(line, &IDecorationLine::get_PenWidth), 1);
    const Pixels drawn = RenderUnselected();
    EXPECT_EQ(drawn.At({56, 32}), RGB(0, 0, 0));
    // All that changed lies within the bounds of the black pixels, so no shadow was added.
    EXPECT_EQ(drawn.DifferenceFrom(empty), drawn.BoundsOf(RGB(0, 0, 0)));
}

TEST_F(DecorationLines, APointOrTheWholeLineIsDraggedAndUndone)
{
    diagram->put_UndoDepth(5);
    const auto line = CreateLine({100, 100}, {200, 100});
    Click({150, 100});

    Drag({208, 108}, {220, 160});
    // The end goes to the spot of the release. Shifting it by the distance dragged would give 212,
    // 152.
    EXPECT_EQ(PointsOf(line), (Line{{100, 100}, {220, 160}}));
    EXPECT_EQ(events->Last(evObjectModified).Number(1), 1);

    // The press falls on the middle of the line, away from its ends, so both points shift by 20,
    // 30.
    Drag({160, 130}, {180, 160});
    EXPECT_EQ(PointsOf(line), (Line{{120, 130}, {240, 190}}));
    EXPECT_EQ(events->Last(evObjectModified).Number(1), 2);

    diagram->Undo();
    EXPECT_EQ(PointsOf(line), (Line{{100, 100}, {220, 160}}));
}

TEST_F(DecorationLines, ARubberBandTakesLinesAndArrowsThatItMeets)
{
    diagram->put_Behavior(bhModify);
    const auto line = CreateLine({100, 100}, {300, 300});
    const auto arrow = FreeArrow({{120, 100}, {320, 300}});
    // Expects both items to be selected or neither, so one answer serves for the two. Clearing
    // first keeps an earlier band from counting.
    const auto takesBoth = [&](Point from, Point to) {
        diagram->ClearSelection();
        Drag(from, to);
        const bool hasLine = Get(line, &IDecorationLine::get_Selected);
        EXPECT_EQ(hasLine, Get(arrow, &IArrowItem::get_Selected) != VARIANT_FALSE);
        return hasLine;
    };

    EXPECT_FALSE(takesBoth({250, 110}, {290, 150})) << "within their rectangles, but beside the lines";
    EXPECT_TRUE(takesBoth({120, 190}, {300, 210}));
    EXPECT_TRUE(takesBoth({50, 50}, {400, 400}));
}

TEST_F(DecorationLines, KeepTheirPointsAndPenInXml)
{
    const auto line = Get(diagram, &IDiagrex::CreateDecorationLine, 20, 30, 200, 90);
    line->put_Color(kRedLine);
    line->put_PenWidth(3);
    const Pixels drawn = RenderUnselected();
    // A line about 190 long and 3 wide covers some 570 pixels. Without this check two blank
    // pictures would pass as equal.
    ASSERT_GT(drawn.Count(kRedLine), 400);

    const TemporaryFile file(L"line.xml");
    ASSERT_EQ(diagram->SaveToXml(file), S_OK);
    Recreate();
    ASSERT_EQ(diagram->LoadFromXml(file), S_OK);
    EXPECT_EQ(Render().DifferenceFrom(drawn), Rect());
}
}  // namespace
