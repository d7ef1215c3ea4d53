// The events that come in one form for each kind of item.
#include "editing/gestures.h"

using EventKinds = Gestures;

TEST_F(EventKinds, ATableIsDrawnMovedAndDeletedWithEventsOfItsOwn)
{
    const auto other = Table(300, 100, 100, 100);
    diagram->put_Behavior(bhCreateTable);
    events->Clear();
    Drag({20, 20}, {120, 120});
    EXPECT_EQ(events->Take(), (EventIds{evMouseDown, evInitializeTable, evMouseUp, evRequestCreateTable, evTableCreated,
                                        evTableSelected, evSelectionChanged, evDocModified, evUndoActionRecorded}));

    // Grabbed at 70, 30, the new table moves as a whole, which argument 3 reports as 8. The
    // release at 350, 150 is the centre of the other table, so the drop event names that one as
    // its target.
    Drag({70, 30}, {350, 150});
    EXPECT_EQ(events->Last(evTableModifying).Number(3), 8);
    EXPECT_EQ(events->Last(evObjectDroppedInTable).Number(0), dtTable);
    EXPECT_TRUE(Same(events->Last(evObjectDroppedInTable).Object(1), other));

    events->Clear();
    Key(VK_DELETE);
    EXPECT_EQ(events->Take(), (EventIds{evRequestDeleteTable, evTableSelectionLost, evTableDeleted, evDocModified,
                                        evUndoActionRecorded, evKeyUp}));
}

TEST_F(EventKinds, AnArrowIsSelectedWithEventsOfItsOwn)
{
    const auto from = Box(20, 20, 40, 40);
    Arrow(from, Box(220, 20, 40, 40));
    Select({from.Get()});
    // The arrow runs level at y 40 from 60 to 220, so this is its middle, clear of both boxes.
    Click({140, 40});
    EXPECT_EQ(events->Take({evRequestSelectArrow, evBoxSelectionLost, evArrowSelected, evSelectionChanged}),
              (EventIds{evRequestSelectArrow, evBoxSelectionLost, evArrowSelected, evSelectionChanged}));
}
