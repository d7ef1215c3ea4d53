/*
 * Tests groups, in which boxes are tied to a corner, a proportional area, a point or a segment of
 * a master and follow it. A test makes a group from its master, attaches subordinates, then moves,
 * reshapes, turns or deletes something and compares places and events. Later tests cover undo,
 * cycles of groups, containers, and event sinks that delete items in the middle of a move.
 * Attaching keeps the subordinate where it is, so expected places are the starting ones plus the
 * shift of the part it is tied to.
 */
#include "item_test_fixture.h"

namespace
{
class Groups : public ItemTest
{
protected:
    static long Count(const ComPtr<IGroupItem>& group) { return Get(group, &IGroupItem::get_AttachmentCount); }

    static long DataOf(const ComPtr<IGroupItem>& group, long index)
    {
        // The meaning of the number depends on the kind of attachment: a corner, a point or a
        // segment. The percentages are of no interest here, so one variable takes all four.
        EAttachType type;
        long data = -1, percent;
        ComPtr<IDispatch> item;
        ThrowIfFailed(group->GetAttachmentInfo(index, &type, &data, &percent, &percent, &percent, &percent, &item));
        return data;
    }
};

TEST_F(Groups, AttachingIsRefusedWhereItDoesNotSuitTheItemOrTheMaster)
{
    auto master = Square(10, 10), other = Square(200, 10), taken = Square(10, 100), item = Square(100, 100);
    auto arrow = Arrow(master, other);
    auto ofBox = Group(master), ofArrow = Group(arrow);
    // This makes the box a subordinate already, which is why the arrow's group refuses it below.
    ASSERT_EQ(ofBox->AttachToCorner(taken.Get(), 3), S_OK);

    // A refusal is reported as S_FALSE, not as an error, so a caller that tests for failure alone
    // will not notice it.
    EXPECT_EQ(ofBox->AttachToCorner(master.Get(), 0), S_FALSE);
    EXPECT_EQ(ofBox->AttachToCorner(arrow.Get(), 0), S_FALSE);
    EXPECT_EQ(ofBox->AttachToCorner(item.Get(), -1), S_FALSE);
    EXPECT_EQ(ofBox->AttachToCorner(item.Get(), 4), S_FALSE);
    EXPECT_EQ(ofBox->AttachToArrowPoint(item.Get(), 0), S_FALSE);
    EXPECT_EQ(ofBox->AttachToLongestHSegment(item.Get()), S_FALSE);
    EXPECT_EQ(ofArrow->AttachToArrowPoint(taken.Get(), 0), S_FALSE);
    // The arrow has a single segment, so its points are 0 and 1 and its segment is 0. Both indexes
    // are the first ones past the end.
    EXPECT_EQ(ofArrow->AttachToArrowPoint(item.Get(), 2), S_FALSE);
    EXPECT_EQ(ofArrow->AttachToArrowSegment(item.Get(), 1), S_FALSE);
    EXPECT_EQ(ofArrow->AttachToCorner(item.Get(), 0), S_FALSE);
    EXPECT_EQ(ofArrow->AttachProportional(item.Get(), 0, 0, 100, 100), S_FALSE);
    EXPECT_EQ(ofArrow->Detach(taken.Get()), S_FALSE);

    // The refused calls have left both groups as they were.
    EXPECT_EQ(Count(ofBox), 1);
    EXPECT_EQ(Count(ofArrow), 0);
    EXPECT_FALSE(Get(item, &IBoxItem::get_MasterGroup));
}

TEST_F(Groups, EachCornerCarriesItsSubordinateAndItsSubordinates)
{
    auto master = Box(100, 100, 100, 100), nested = Square(400, 400);
    auto group = Group(master);
    ComPtr<IBoxItem> items[4];
    for (long corner = 0; corner < 4; ++corner)
        group->AttachToCorner((items[corner] = Square(300, 300)).Get(), corner);
    // A second level: this box is tied to the subordinate at corner 2 and has to move along with
    // it.
    Group(items[2])->AttachToCorner(nested.Get(), 0);

    // The four sides move by different amounts, 1, 2, 20 and 30, so the place of an item tells
    // which corner it follows. Corners count clockwise from the top left.
    master->SetRect(101, 102, 220, 230);

    EXPECT_EQ(Place(items[0]), (Point{301, 302}));
    EXPECT_EQ(Place(items[1]), (Point{320, 302}));
    EXPECT_EQ(Place(items[2]), (Point{320, 330}));
    EXPECT_EQ(Place(items[3]), (Point{301, 330}));
    EXPECT_EQ(Place(nested), (Point{420, 430}));
}

TEST_F(Groups, AProportionalSubordinateTakesItsPlaceAtTheFirstMove)
{
    auto master = Box(100, 100, 100, 100), item = Square(0, 0);
    Group(master)->AttachProportional(item.Get(), 50, 10, 150, 90);
    // Attaching alone does not place the item.
    EXPECT_EQ(Place(item), (Point{0, 0}));

    master->SetRect(100, 100, 203, 300);
    // The master is now 103 wide and 200 high. 50 and 150 percent of the width give 151.5 and
    // 254.5, which are cut to whole pixels, and the item may reach beyond its master.
    EXPECT_EQ(Bounds(item), (Rect{151, 120, 254, 280}));
}

TEST_F(Groups, SubordinatesOfAnArrowFollowItsPointsAndSegments)
{
    auto arrow = BentArrow(Square(0, 0), Square(300, 300), {{20, 100}, {280, 100}});
    auto atPoint = Square(400, 0), atSegment = Square(400, 100), atLongest = Square(400, 200);
    auto group = Group(arrow);
    group->AttachToArrowPoint(atPoint.Get(), 2);
    group->AttachToArrowSegment(atSegment.Get(), 1);
    group->AttachToLongestHSegment(atLongest.Get());

    // The point moves by 40, 10, and the middle of segment 1 therefore by half of that, from 150,
    // 100 to 170, 105.
    MovePoint(arrow, 2, {320, 110});

    EXPECT_EQ(Place(atPoint), (Point{440, 10}));
    EXPECT_EQ(Place(atSegment), (Point{420, 105}));
    // Unlike the other two, which keep their distance, this item is centred on the middle of the
    // segment.
    EXPECT_EQ(Bounds(atLongest).Center(), (Point{170, 105}));
}

TEST_F(Groups, ASegmentSubordinateStaysWithTheMiddleThroughAChangeOfStyle)
{
    auto from = Square(0, 100), to = Square(300, 100), label = Square(150, 60);
    auto arrow = Arrow(from, to);
    Group(arrow)->AttachToArrowSegment(label.Get(), 0);

    arrow->put_Style(asBezier);
    const auto points = Points(arrow);
    ASSERT_EQ(points.size(), 4u);
    // The label began 40 above the middle of the straight arrow. After the change to a curve of
    // four points, the middle between the two inner ones takes over that role.
    EXPECT_EQ(Bounds(label).Center(), MidPoint(points[1], points[2]) - Point(0, 40));
}

TEST_F(Groups, LosingAnAttachedPointDissolvesTheGroup)
{
    auto arrow = BentArrow(Square(0, 0), Square(300, 300), {{20, 100}});
    auto label = Square(400, 0);
    Group(arrow)->AttachToArrowPoint(label.Get(), 2);

    // One segment leaves points 0 and 1, so the attachment to point 2 has nothing to hold on to.
    // It was the group's only one, and the group goes with it.
    arrow->put_Segments(1);

    EXPECT_EQ(events->Count(evGroupDestroyed), 1);
    EXPECT_EQ(GroupCount(), 0);
    EXPECT_FALSE(Get(label, &IBoxItem::get_MasterGroup));
}

TEST_F(Groups, AttachmentsKeepTheirPointsWhenASegmentIsSplitAndMergedAgain)
{
    diagram->put_ArrowsSplittable(VARIANT_TRUE);
    diagram->put_MergeThreshold(5);
    auto arrow = BentArrow(Square(0, 80), Square(300, 300), {{200, 100}, {200, 320}});
    auto atPoint = Square(400, 0), atSegment = Square(400, 100);
    auto group = Group(arrow);
    group->AttachToArrowPoint(atPoint.Get(), 2);
    group->AttachToArrowSegment(atSegment.Get(), 0);
    const Point onFirstSegment = MidPoint(Points(arrow)[0], Points(arrow)[1]);

    // Pulling the middle of a segment upwards inserts a point there, and the indexes of the points
    // behind it go up by one.
    DragHandle(arrow, onFirstSegment, {0, -60});
    ASSERT_EQ(Points(arrow).size(), 5u);
    EXPECT_EQ(DataOf(group, 0), 3);
    EXPECT_EQ(DataOf(group, 1), 0);

    // Takes the inserted point back onto the straight line, where it is merged away and the
    // indexes go down again.
    DragHandle(arrow, Points(arrow)[1], {0, 60});
    ASSERT_EQ(Points(arrow).size(), 4u);
    EXPECT_EQ(DataOf(group, 0), 2);
    // The point it is tied to changed its index but not its place, so the item has not moved.
    EXPECT_EQ(Place(atPoint), (Point{400, 0}));
}

TEST_F(Groups, ADragMovesInnerArrowsWholeAndACancelPutsAllBack)
{
    auto master = Square(100, 100), first = Square(200, 100), second = Square(200, 200), outside = Square(400, 200);
    auto group = Group(master);
    group->AttachToCorner(first.Get(), 0);
    group->AttachToCorner(second.Get(), 0);
    auto fromMaster = BentArrow(master, first, {{170, 50}}), inner = BentArrow(first, second, {{300, 170}});
    auto leaving = BentArrow(second, outside, {{330, 300}});

    DragBy(master, {10, 20});
    // Both ends of this arrow and of the inner one move with the group, so their bends shift by
    // 10, 20 too. The leaving arrow has one end outside, so its bend stays and just the end
    // follows.
    EXPECT_EQ(Points(fromMaster)[1], (Point{180, 70}));
    EXPECT_EQ(Points(inner)[1], (Point{310, 190}));
    EXPECT_EQ(Points(leaving)[1], (Point{330, 300}));
    EXPECT_TRUE(Touches(leaving, second));

    const auto before = Points(inner);
    // The master's centre is at 130, 140 after the first drag. The drop is refused at the end of
    // this one, so the items have to return to where the first drag left them.
    BeginDrag({130, 140}, {180, 190});
    RefuseDrop({180, 190});
    EXPECT_EQ(Place(second), (Point{210, 220}));
    EXPECT_EQ(Points(inner), before);

    // Nothing of the cancelled drag is left to shift the arrow now.
    diagram->DeleteItem(fromMaster.Get());
    Key(VK_RIGHT);
    // This is where the master stood before the cancelled drag, so the inner arrow has to be back
    // at its earlier points as well.
    master->MoveTo(110, 120);
    EXPECT_EQ(Points(inner), before);
}

TEST_F(Groups, CornerSubordinatesCircleARotatingMasterOnlyWhenAsked)
{
    diagram->put_BoxStyle(bsShape);
    auto master = Box(150, 150, 100, 100), item = Square(280, 180);
    master->put_MnpHandlesMask(-1);
    auto group = Group(master);
    group->AttachToCorner(item.Get(), 0);
    group->put_FollowMasterRotation(VARIANT_TRUE);

    Select(master);
    // The press is 23 above the top edge. The release lies straight to the right of the centre
    // 200, 200, which makes a quarter turn.
    MouseDown({200, 127});
    MouseMove({300, 200});
    MouseUp({300, 200});
    ASSERT_FLOAT_EQ(Get(master, &IBoxItem::get_RotationAngle), 90);
    // The item's centre was 100 to the right of the master's and is now 100 below it.
    EXPECT_LE(PointDistance(Bounds(item).Center(), {200, 300}), 1);

    const Rect turned = Bounds(item);
    master->put_RotationAngle(180);
    // Setting the angle by property turns the master alone, even though following is switched on.
    EXPECT_EQ(Bounds(item), turned);
}

TEST_F(Groups, ACycleOfGroupsMovesEachItemOnce)
{
    auto a = Square(100, 100), b = Square(200, 100);
    Group(a)->AttachToCorner(b.Get(), 0);
    // Closes the circle: each box is now master and subordinate of the other.
    Group(b)->AttachToCorner(a.Get(), 0);

    a->SetRect(110, 120, 150, 160);
    EXPECT_EQ(Place(a), (Point{110, 120}));
    // A shift passed round the circle a second time would take the box further than 10, 20.
    EXPECT_EQ(Place(b), (Point{210, 120}));

    // Both boxes are now reached twice, by the selection and by their groups, and still have to
    // move once.
    Select(a, b);
    Drag({130, 140}, {140, 170});
    EXPECT_EQ(Place(a), (Point{120, 150}));
    EXPECT_EQ(Place(b), (Point{220, 150}));
}

TEST_F(Groups, DeletingTheMasterReportsTheBoxAndThenTheGroupAndSparesTheSubordinates)
{
    auto master = Square(10, 10), item = Square(100, 10);
    auto group = Group(master);
    group->AttachToCorner(item.Get(), 0);
    // While the box is reported as deleted, its group can still be reached through it.
    events->On(evBoxDeleted,
               [&](const Event&) { EXPECT_TRUE(Same(Get(master, &IBoxItem::get_SubordinateGroup), group)); });
    events->On(evGroupDestroyed, [&](const Event&) {
        EXPECT_EQ(Count(group), 1);
        // Destroying the group from within its own event must not report it again. The exact list
        // of events below would show a second report.
        diagram->DestroyGroup(group.Get());
    });

    diagram->DeleteItem(master.Get());

    EXPECT_EQ(events->Take({evBoxDeleted, evGroupDestroyed}), (EventIds{evBoxDeleted, evGroupDestroyed}));
    EXPECT_EQ(GroupCount(), 0);
    EXPECT_FALSE(Get(item, &IBoxItem::get_MasterGroup));
}

TEST_F(Groups, DeleteSubordinatesTakesEachItemOnceSparesTheMasterAndCannotBeUndone)
{
    diagram->put_UndoDepth(50);
    auto master = Square(10, 10), first = Square(100, 10), second = Square(200, 10);
    auto nested = Square(100, 100), label = Square(150, 200), unrelated = Square(300, 300);
    auto group = Group(master), inner = Group(first);
    group->AttachToCorner(first.Get(), 0);
    group->AttachToCorner(second.Get(), 0);
    inner->AttachToCorner(nested.Get(), 0);
    inner->AttachToCorner(master.Get(), 0);
    // This label hangs on an arrow between two subordinates, and is reached through that arrow.
    Group(Arrow(first, second))->AttachToArrowSegment(label.Get(), 0);

    group->DeleteSubordinates();

    // Four go: both subordinates, the nested box and the label. The master is also a subordinate
    // of the inner group but stays, as does the unrelated box.
    EXPECT_EQ(events->Count(evBoxDeleted), 4);
    EXPECT_EQ(BoxCount(), 2);
    EXPECT_TRUE(Same(Get(group, &IGroupItem::get_MainObject), master));
    EXPECT_FALSE(Get(diagram, &IDiagrex::UndoPossible));
}

TEST_F(Groups, AttachingAndDetachingAreUndoneInTheirOrder)
{
    auto master = Square(10, 10), first = Square(100, 10), second = Square(200, 10);
    auto group = Group(master);
    diagram->put_UndoDepth(10);
    group->AttachToCorner(first.Get(), 2);
    group->AttachToCorner(second.Get(), 3);
    group->Detach(first.Get());

    diagram->Undo();
    ASSERT_EQ(Count(group), 2);
    // The detached item returns to its old place in the list, with its corner 2. Had it been
    // appended, corner 3 would be found here.
    EXPECT_EQ(DataOf(group, 0), 2);
    diagram->Undo();
    EXPECT_FALSE(Get(second, &IBoxItem::get_MasterGroup));
    diagram->Redo();
    master->MoveTo(20, 30);
    // The redone attachment works again: the master moves by 10, 20 and the item with it.
    EXPECT_EQ(Place(second), (Point{210, 30}));
}

TEST_F(Groups, AContainerWhoseGroupWasDestroyedStillMovesAndTakesNewItems)
{
    auto container = Box(10, 10, 100, 20), first = Square(200, 10), second = Square(300, 10);
    first->PutInContainer(container.Get());
    diagram->DestroyGroup(Get(container, &IBoxItem::get_ContainedItems).Get());
    // Read only now, since being put in the container may have moved the item.
    const Point released = Place(first);

    container->MoveTo(50, 200);
    second->PutInContainer(container.Get());

    EXPECT_EQ(Place(first), released);
    EXPECT_TRUE(PointInRect(Place(second), Bounds(container)));
    // Destroying a group by a call is not reported as an event here.
    EXPECT_EQ(events->Count(evGroupDestroyed), 0);
}

TEST_F(Groups, ASinkMayDeleteAnythingWhileTheSubordinatesReportTheirMove)
{
    // The deletions refer to these by reference, so they act on the items of the current round.
    ComPtr<IBoxItem> master, last;
    ComPtr<IGroupItem> group;
    const std::function<void()> deletions[] = {
        [&] { diagram->DeleteItem(last.Get()); },
        [&] { diagram->DeleteItem(master.Get()); },
        [&] { diagram->DestroyGroup(group.Get()); },
        [&] { group->DeleteSubordinates(); },
        [&] { diagram->ClearAll(); },
    };
    // The boxes left of three, in the order of the deletions above.
    const long remaining[] = {2, 2, 3, 1, 0};
    for (size_t index = 0; index < std::size(deletions); ++index)
        for (bool byMouse : {false, true})
        {
            diagram->ClearAll();
            auto first = Square(200, 100);
            group = Group(master = Square(100, 100));
            group->AttachToCorner(first.Get(), 0);
            group->AttachToCorner((last = Square(300, 100)).Get(), 0);
            RigidArrow(first, last);
            // The sink is called in the middle of the move and can be called again, so a deletion
            // may meet an item or a group that is already gone.
            events->On(evObjectModified, [&](const Event&) { deletions[index](); });

            // The cast gives both branches the type void, since the one that moves by call returns
            // a result code.
            byMouse ? DragBy(master, {10, 20}) : void(master->MoveTo(110, 120));
            EXPECT_EQ(BoxCount(), remaining[index]) << index << (byMouse ? " by mouse" : "");
        }
}
}  // namespace
