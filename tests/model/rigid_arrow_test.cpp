/*
 * Moves one node and checks how far the move travels along rigid arrows. A fully rigid arrow
 * passes on both parts of the offset, asHRigid the vertical part and asVRigid the horizontal one,
 * whichever end the move comes from. Each node hands on what it received itself, so the tests
 * build chains, a diamond and a ring, and also cancel a drag and switch on loading.
 */
#include "item_test_fixture.h"

namespace
{
class RigidArrows : public ItemTest
{
protected:
    void Tie(const ComPtr<IBoxItem>& from, const ComPtr<IBoxItem>& to, EArrowStyle style)
    {
        Arrow(from, to)->put_Style(style);
    }
};

TEST_F(RigidArrows, PassOnTheWholeMoveOrOneAxisOfItInBothDirections)
{
    auto root = Square(100, 100), whole = Square(200, 200), level = Square(300, 200), plumb = Square(100, 300);
    auto beyondLevel = Square(300, 300), loose = Square(400, 100);
    auto rigid = BentArrow(root, whole, {{220, 120}});
    rigid->put_Rigid(VARIANT_TRUE);
    Tie(whole, level, asHRigid);
    // This arrow runs towards root, so the move has to travel against its direction.
    Tie(plumb, root, asVRigid);
    Tie(level, beyondLevel, asVRigid);
    Arrow(root, loose);

    DragBy(root, {10, 20});

    EXPECT_EQ(Place(whole), (Point{210, 220}));
    EXPECT_EQ(Points(rigid)[1], (Point{230, 140}));
    EXPECT_TRUE(Touches(rigid, root) && Touches(rigid, whole));
    EXPECT_EQ(Place(level), (Point{300, 220}));
    EXPECT_EQ(Place(plumb), (Point{110, 300}));
    // The node level moved straight down, and an asVRigid arrow passes on horizontal movement, so
    // nothing is left to pass on here.
    EXPECT_EQ(Place(beyondLevel), (Point{300, 300}));
    EXPECT_EQ(Place(loose), (Point{400, 100}));
}

TEST_F(RigidArrows, ANodeReachedAlongBothAxesFollowsBothAndPassesThatOn)
{
    auto root = Square(100, 100), right = Square(200, 100), below = Square(100, 200);
    auto corner = Square(200, 200), tail = Square(300, 300);
    RigidArrow(root, right);
    RigidArrow(root, below);
    Tie(right, corner, asVRigid);
    Tie(below, corner, asHRigid);
    RigidArrow(corner, tail);

    root->MoveTo(110, 120);

    // The 10 arrives by way of right and the 20 by way of below. The tail has to get both, so
    // corner must not pass on its move before both parts are known or drop the later one.
    EXPECT_EQ(Place(corner), (Point{210, 220}));
    EXPECT_EQ(Place(tail), (Point{310, 320}));
}

TEST_F(RigidArrows, OnlyTheLeftAndTopEdgesOfAResizePull)
{
    auto root = Square(100, 100), tied = Square(300, 100);
    RigidArrow(root, tied);

    DragHandle(root, {140, 140}, {30, 30});
    // The bottom right handle leaves the left and top edges where they were, so the offset to pass
    // on is zero. The top left handle moves them by -15, -18, and tied goes from 300, 100 to 285,
    // 82.
    EXPECT_EQ(Place(tied), (Point{300, 100}));
    DragHandle(root, {100, 100}, {-15, -18});
    EXPECT_EQ(Place(tied), (Point{285, 82}));
}

TEST_F(RigidArrows, ACancelledDragRestoresTheTiedItems)
{
    auto root = Square(100, 100), tied = Square(300, 100);
    auto arrow = RigidArrow(root, tied);
    const auto points = Points(arrow);

    Select(root);
    BeginDrag({120, 120}, {150, 180});
    // Tied items follow while the button is still down, so a refused drop has to put them back,
    // arrow points included.
    EXPECT_EQ(Place(tied), (Point{330, 160}));
    RefuseDrop({150, 180});

    EXPECT_EQ(Place(tied), (Point{300, 100}));
    EXPECT_EQ(Points(arrow), points);
}

TEST_F(RigidArrows, KeepWorkingAfterASubordinatePulledOne)
{
    auto master = Square(10, 10), subordinate = Square(100, 10), pulled = Square(200, 10);
    auto root = Square(10, 200), tied = Square(100, 200);
    Group(master)->AttachToCorner(subordinate.Get(), 0);
    RigidArrow(subordinate, pulled);
    RigidArrow(root, tied);

    DragBy(master, {10, 20});
    EXPECT_EQ(Place(pulled), (Point{210, 30}));
    DragBy(root, {10, 20});
    EXPECT_EQ(Place(tied), (Point{110, 220}));
}

TEST_F(RigidArrows, ASubordinateThatIsAlsoTiedToItsMasterMovesOnce)
{
    auto master = Square(100, 100), item = Square(200, 100);
    Group(master)->AttachToCorner(item.Get(), 0);
    RigidArrow(master, item);

    master->MoveTo(110, 120);
    // The item is reached both as a subordinate and along the arrow; counting both would put it at
    // 220, 140 already here.
    EXPECT_EQ(Place(item), (Point{210, 120}));
    DragBy(master, {10, 20});
    EXPECT_EQ(Place(item), (Point{220, 140}));
}

TEST_F(RigidArrows, NothingIsPulledWhileLoading)
{
    auto root = Square(100, 100), tied = Square(300, 100);
    RigidArrow(root, tied);
    diagram->put_NowLoading(VARIANT_TRUE);
    root->MoveTo(110, 120);
    diagram->put_NowLoading(VARIANT_FALSE);
    // Nothing is caught up when loading ends: the tie does not make good the move it missed.
    EXPECT_EQ(Place(tied), (Point{300, 100}));
}

TEST_F(RigidArrows, ARingOfThousandsOfNodesMovesAsOne)
{
    std::vector<ComPtr<IBoxItem>> ring;
    for (long index = 0; index < 5000; ++index)
        ring.push_back(Square(index * 50, 0));
    // The remainder ties the last node back to the first, so the walk has to notice nodes it has
    // already reached in order to end. With 5000 nodes in a line of ties, recursion per node would
    // also go very deep.
    for (size_t index = 0; index < ring.size(); ++index)
        RigidArrow(ring[index], ring[(index + 1) % ring.size()]);

    ring.front()->MoveTo(3, 4);

    EXPECT_EQ(Place(ring[2500]), (Point{125003, 4}));
    EXPECT_EQ(Place(ring.back()), (Point{249953, 4}));
}
}  // namespace
