// The searches by place against plain walks over every item, on a varied diagram that keeps changing between them.
#include "geometry/units.h"
#include "links/arrow.h"
#include "links/decoration_line.h"
#include "model/item_lists.h"
#include "model/settings.h"
#include "nodes/box.h"
#include "platform/bstr.h"
#include "support/printers.h"
#include "support/real_control.h"
#include "support/shared_tables.h"

#include <gtest/gtest.h>

#include <random>
#include <ranges>

namespace
{
using Items = std::vector<CChartObject*>;

// Include admits every item, Skip leaves out locked and hidden ones, and the remaining rule leaves
// out hidden ones but admits locked ones.
bool Admits(LockedOrHidden rule, const CChartObject& item)
{
    return rule == LockedOrHidden::Include || !(rule == LockedOrHidden::Skip ? item.IsLockedOrHidden() : item.hidden);
}

// The searches as walks over the whole drawing order, from the top.
struct FullWalk
{
    // A reference, so the walk sees the lists as they are when it is asked and must not outlive
    // them.
    const ItemLists& items;

    template <class Matches>
    CChartObject* Topmost(LockedOrHidden rule, Matches matches) const
    {
        // The drawing order runs from bottom to top, so going through it backwards makes the first
        // match the topmost.
        for (CChartObject* item : items.ZOrder() | std::views::reverse)
            if (Admits(rule, *item) && matches(*item))
                return item;
        return nullptr;
    }

    template <class Line>
    Line* Nearest(const std::vector<Line*>& lines, Point point, long tolerance, LockedOrHidden rule) const
    {
        Line* nearest = nullptr;
        // Starting at the tolerance makes a line at exactly that distance count: with 3, a
        // distance of 3 is taken through the equality below and 4 is not. Of two lines equally
        // near, the one with the higher ZIndex wins, whatever their order in the list.
        long nearestDistance = tolerance;
        for (Line* line : lines)
        {
            // The inflated bounding rectangle is part of the rule, not just a shortcut: a line
            // whose rectangle lies too far off is out whatever its distance says.
            if (!Admits(rule, *line) || !PointInRect(point, line->GetBoundingRect().Inflated(tolerance)))
                continue;
            const long distance = line->DistanceToPoint(point);
            if (distance < nearestDistance ||
                (distance == nearestDistance && (!nearest || line->ZIndex > nearest->ZIndex)))
            {
                nearest = line;
                nearestDistance = distance;
            }
        }
        return nearest;
    }

    // The items come in drawing order, lowest first. Without all, the walk ends at the first hit,
    // so the result has at most the lowest item that meets the area.
    Items Meeting(const Rect& area, bool all) const
    {
        Items found;
        for (CChartObject* item : items.ZOrder())
        {
            if (item->IsLockedOrHidden() || !item->IntersectsRect(area))
                continue;
            found.push_back(item);
            if (!all)
                break;
        }
        return found;
    }

    // Unlike Meeting, this doesn't leave out hidden or locked items; the repaint rectangle alone
    // decides.
    Items Repainted(const Rect& clip) const
    {
        Items found;
        for (CChartObject* item : items.ZOrder())
            if (RectsIntersect(item->GetRepaintRect(Dependants::Exclude), clip))
                found.push_back(item);
        return found;
    }
};

template <class Value>
std::string Shown(const Value& value)
{
    return testing::PrintToString(value);
}

template <class Interface>
ComPtr<Interface> As(CChartObject& item)
{
    // The result is null if the item's wrapper doesn't offer the interface. ChangeAnyItem asks for
    // both the box and the table interface and relies on that.
    return Query<Interface>(item.GetWrapper());
}

class ItemSearches : public testing::Test
{
protected:
    // Without the grid, items stay at the odd coordinates they are given.
    ItemSearches() { control.com->put_AlignToGrid(VARIANT_FALSE); }

    // Both ends can come up, and low must not be above high. Chance builds on it: Chance(30) is
    // true for 0 to 29 out of 0 to 99.
    long Coordinate(long low, long high) { return std::uniform_int_distribution<long>(low, high)(random); }
    bool Chance(int percent) { return Coordinate(0, 99) < percent; }
    Point AnyPoint() { return {Coordinate(-300, 1300), Coordinate(-300, 1300)}; }

    CChartObject* AnyItem()
    {
        const Items& order = control.document.Items().ZOrder();
        // The index goes up to the size less one, so an empty list has to be caught first.
        return order.empty() ? nullptr : order[size_t(Coordinate(0, std::ssize(order) - 1))];
    }

    template <class Kind>
    Kind* Any(const std::vector<Kind*>& list)
    {
        return list.empty() ? nullptr : list[size_t(Coordinate(0, std::ssize(list) - 1))];
    }

    void AddBox()
    {
        // One side in ten is only 0 to 4 long, so flat and empty boxes turn up too.
        const long width = Chance(10) ? Coordinate(0, 4) : Coordinate(5, 160);
        const long height = Chance(10) ? Coordinate(0, 4) : Coordinate(5, 120);
        ComPtr<IBoxItem> box;
        control.com->CreateBox(Coordinate(-200, 1100), Coordinate(-200, 1100), width, height, &box);
        // 5 and 6 fall to the default, which leaves two boxes in seven with the style they were
        // made with.
        switch (Coordinate(0, 6))
        {
        case 0: box->put_Style(bsEllipse); break;
        case 1: box->put_Style(bsRhombus); break;
        case 2: box->put_Style(bsDelay); break;
        case 3: box->LoadPredefShape(Coordinate(0, 50)); break;
        case 4: box->put_Style(bsContainer); break;
        default: break;
        }
        if (Chance(30))
            box->put_RotationAngle(static_cast<float>(Coordinate(1, 359)));
        if (Chance(30))
            box->put_Expandable(VARIANT_TRUE);
        if (Chance(20))
            box->put_TextStyle(tsBelow);
        if (Chance(20))
            box->put_PenWidth(Coordinate(0, 12));
    }

    void AddTable()
    {
        ComPtr<ITableItem> table;
        control.com->CreateTable(Coordinate(-200, 1100), Coordinate(-200, 1100), Coordinate(20, 200),
                                 Coordinate(20, 200), &table);
        table->put_RowsCount(Coordinate(0, 12));
        if (Chance(40))
            table->put_Scrollable(VARIANT_TRUE);
        // The caption can be higher than the whole table, which is at most 200 high.
        if (Chance(30))
            table->put_CaptionHeight(Coordinate(5, 300));
        if (Chance(30))
            table->put_HeaderRow(Coordinate(0, 3), VARIANT_TRUE);
    }

    void AddArrow()
    {
        // Both ends are drawn independently. With no boxes, or the same box drawn twice, no arrow
        // is made, so a call doesn't always add one.
        CBox* from = Any(control.document.Items().boxes);
        CBox* to = Any(control.document.Items().boxes);
        if (!from || !to || from == to)
            return;
        ComPtr<IArrowItem> arrow;
        control.com->CreateArrow(As<IBoxItem>(*from).Get(), As<IBoxItem>(*to).Get(), &arrow);
        arrow->put_Style(static_cast<EArrowStyle>(Coordinate(asBezier, asPerpendicular)));
        // A long label can take the arrow's repaint rectangle well beyond its line.
        if (Chance(40))
            arrow->put_Text(Bstr(L"a label that reaches far"));
        if (Chance(30))
            arrow->put_PenWidth(Coordinate(0, 20));
        if (Chance(20))
            arrow->put_ArrowHeadSize(Coordinate(0, 60));
    }

    void AddLine()
    {
        ComPtr<IDecorationLine> line;
        const Point from = AnyPoint();
        control.com->CreateDecorationLine(from.x, from.y, from.x + Coordinate(-300, 300),
                                          from.y + Coordinate(-300, 300), &line);
    }

    void Build()
    {
        // Boxes come first because AddArrow needs them for its ends. This makes up to 184 items,
        // fewer when some arrows are skipped.
        for (int count = 0; count < 90; ++count)
            AddBox();
        for (int count = 0; count < 12; ++count)
            AddTable();
        for (int count = 0; count < 70; ++count)
            AddArrow();
        for (int count = 0; count < 12; ++count)
            AddLine();
    }

    // Exactly one of box and table is set, according to the kind of item. Cases that suit only one
    // kind do nothing for the other.
    void ChangeNode(CChartObject& item, ComPtr<IBoxItem> box, ComPtr<ITableItem> table)
    {
        const Point at = AnyPoint();
        switch (Coordinate(0, 7))
        {
        case 0: box ? box->MoveTo(at.x, at.y) : table->MoveTo(at.x, at.y); break;
        case 1:
        {
            // Width and height can be 0 here, so an item may collapse to a line or a point.
            const long right = at.x + Coordinate(0, 200), bottom = at.y + Coordinate(0, 200);
            box ? box->SetRect(at.x, at.y, right, bottom) : table->SetRect(at.x, at.y, right, bottom);
            break;
        }
        case 2:
            if (box)
                box->put_RotationAngle(static_cast<float>(Coordinate(0, 359)));
            else
                table->put_Scrollable(Chance(50) ? VARIANT_TRUE : VARIANT_FALSE);
            break;
        case 3:
            if (box)
                box->put_Expandable(Chance(50) ? VARIANT_TRUE : VARIANT_FALSE);
            else
                table->put_HeaderRow(Coordinate(0, 3), Chance(50) ? VARIANT_TRUE : VARIANT_FALSE);
            break;
        case 4:
            if (CBox* container = Any(control.document.Items().boxes);
                box && container && container->Style == bsContainer)
                box->PutInContainer(As<IBoxItem>(*container).Get());
            break;
        case 5:
        {
            // A box can serve as master only if it has no group yet and isn't the item itself.
            // Moving it right after the item is attached gives the group a move to pass on, so the
            // item's place can change without a call on the item.
            CBox* master = Any(control.document.Items().boxes);
            ComPtr<IGroupItem> group;
            if (master && master != &item && !master->SubordinateGroup &&
                control.com->CreateGroup(master->GetWrapper(), &group) == S_OK)
            {
                group->AttachToCorner(item.GetWrapper(), Coordinate(0, 3));
                As<IBoxItem>(*master)->MoveTo(at.x, at.y);
            }
            break;
        }
        case 6:
            if (table)
                table->put_CaptionHeight(Coordinate(0, 300));
            break;
        default: box ? box->put_PenWidth(Coordinate(0, 15)) : table->put_PenWidth(Coordinate(0, 15)); break;
        }
    }

    void ChangeArrow(CArrow& arrow)
    {
        const ComPtr<IArrowItem> wrapper = As<IArrowItem>(arrow);
        switch (Coordinate(0, 4))
        {
        // The points are counted from 0, so the last valid index is the size less one.
        case 0: wrapper->put_CtrlPtX(Coordinate(0, std::ssize(arrow.Points) - 1), Coordinate(-300, 1300)); break;
        case 1: wrapper->put_Text(Bstr(Chance(50) ? L"" : L"another label, longer than the first")); break;
        case 2: wrapper->put_Style(static_cast<EArrowStyle>(Coordinate(asBezier, asPerpendicular))); break;
        case 3:
        {
            // Route needs somewhere to put its answer, but the test doesn't care whether a way was
            // found: the searches have to agree in either case.
            VARIANT_BOOL found;
            wrapper->Route(&found);
            break;
        }
        default: wrapper->put_PenWidth(Coordinate(0, 20)); break;
        }
    }

    // Visibility, locking, drawing order and deletion go through the dispatch names that every kind shares.
    void ChangeAnyItem(CChartObject& item)
    {
        const ComPtr<IDispatch> wrapper = item.GetWrapper();
        const auto put = [&](const wchar_t* name, Variant value) {
            DISPID id;
            LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
            // On failure ASSERT_EQ returns from this lambda only; the method that called it goes
            // on.
            ASSERT_EQ(wrapper->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
            // A property put has to pass its value as a named argument with this identifier, hence
            // one argument and one name in the parameters.
            DISPID named = DISPID_PROPERTYPUT;
            DISPPARAMS parameters{&value, &named, 1, 1};
            wrapper->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &parameters, nullptr, nullptr,
                            nullptr);
        };
        switch (Coordinate(0, 4))
        {
        case 0: put(L"Visible", Variant(Chance(60))); break;
        case 1: put(L"Locked", Variant(Chance(40))); break;
        // Counted over all items, so each position from the bottom to the top can come up.
        case 2: put(L"ZIndex", Variant(Coordinate(0, std::ssize(control.document.Items().ZOrder()) - 1))); break;
        // The item isn't used again here once it has been deleted.
        case 3: control.com->DeleteItem(wrapper.Get()); break;
        default:
            // Decoration lines match neither branch, so they change only through the four cases
            // above.
            if (item.GetType() == ItemType::Arrow)
                ChangeArrow(static_cast<CArrow&>(item));
            else if (item.IsBoxOrTable())
                ChangeNode(item, As<IBoxItem>(item), As<ITableItem>(item));
            break;
        }
    }

    void Change()
    {
        // The item is drawn anew each time, as an earlier change may have deleted it or reordered
        // the list. Nothing happens once the diagram is empty.
        for (int count = Coordinate(1, 12); count > 0; --count)
            if (CChartObject* item = AnyItem())
                ChangeAnyItem(*item);
        if (Chance(30))
            AddBox();
        if (Chance(20))
            AddArrow();
        // The handle size and the button position aren't set on one item but on the control, so
        // they can alter the reach of many items without any of them being changed itself.
        if (Chance(20))
            control.com->put_SelHandleSize(static_cast<float>(Coordinate(1, 9)));
        if (Chance(20))
            control.com->put_ExpandBtnPos(static_cast<EExpandBtnPos>(Coordinate(ebpOuterRight, ebpOuterTop)));
        // Set on every change, so that both branches of ComparePoint get their turn.
        control.com->put_HitTestPriority(Chance(50) ? htpZOrder : htpNodesBeforeArrows);
    }

    // Near an item more often than not, so that most points hit something.
    Point PointToTest()
    {
        CChartObject* item = AnyItem();
        if (!item || Chance(20))
            return AnyPoint();
        // Coordinate needs its lower end first, so the rectangle is normalized. The extra 20 on
        // each side gives points that just miss the item as well.
        const Rect around = item->GetRepaintRect(Dependants::Exclude).Normalized().Inflated(20);
        return {Coordinate(around.left, around.right), Coordinate(around.top, around.bottom)};
    }

    void ComparePoint(Point point)
    {
        const FullWalk walk{control.document.Items()};
        // Null when the diagram is empty, in which case nothing is excluded.
        const CChartObject* excluded = AnyItem();
        for (const auto rule : {LockedOrHidden::Include, LockedOrHidden::Skip, LockedOrHidden::SkipHidden})
        {
            const CChartObject* expected = nullptr;
            // By drawing order, the topmost item under the point wins whatever its kind. Otherwise
            // boxes and tables go first, then the nearest arrow within the zone, and only if there
            // is none the nearest decoration line.
            if (control.document.GetSettings().HitTestPriority == htpZOrder)
                expected = walk.Topmost(rule, [&](const CChartObject& item) { return item.HitTest(point); });
            else if (!(expected = walk.Topmost(
                           rule, [&](const CChartObject& item) { return item.IsBoxOrTable() && item.HitTest(point); })))
            {
                const Settings& settings = control.document.GetSettings();
                // In pixels the zone comes from the settings. In other units it is worked out for
                // the unit and cut to a whole number, and the walk has to use the same value as
                // the search or the two would differ at the rim.
                const long zone = settings.MeasureUnit == uPixel ? settings.Measures[meArrowHitTestZone]
                                                                 : Truncate(HitTestTolerance(settings.MeasureUnit));
                expected = walk.Nearest(control.document.Items().arrows, point, zone, rule);
                if (!expected)
                    expected = walk.Nearest(control.document.Items().decorations, point, zone, rule);
            }
            EXPECT_EQ(control.document.GetItemAt(point, rule), expected) << Shown(point);

            // The search must skip the excluded item in both modes, and selected nodes only in the
            // second.
            for (const auto selected :
                 {IEditingCommands::SelectedItems::Include, IEditingCommands::SelectedItems::Skip})
                EXPECT_EQ(control.editing.FindNodeAtExcluding(point, rule, excluded, selected),
                          walk.Topmost(rule,
                                       [&](const CChartObject& item) {
                                           return item.IsBoxOrTable() && &item != excluded && item.HitTest(point) &&
                                                  (selected == IEditingCommands::SelectedItems::Include ||
                                                   !item.IsSelected());
                                       }))
                    << Shown(point);
            // -5 admits no line at a distance of zero or more, 0 only lines right at the point,
            // and 400 brings in many lines at once, so that nearness and ties decide.
            for (const long tolerance : {-5L, 0L, 3L, 15L, 400L})
                EXPECT_EQ(control.editing.FindNearestArrow(point, tolerance, rule),
                          walk.Nearest(control.document.Items().arrows, point, tolerance, rule))
                    << Shown(point) << " within " << tolerance;
        }
        // This search has no rule argument; it is held against the one that leaves out locked and
        // hidden items.
        EXPECT_EQ(control.editing.FindItemOfTypeAt(point, ItemType::Table),
                  walk.Topmost(LockedOrHidden::Skip, [&](const CChartObject& item) {
                      return item.GetType() == ItemType::Table && item.HitTest(point);
                  }));

        // A click goes to the topmost button under it; none of these takes it, or the diagram would change.
        const Items candidates = control.document.Items().ItemsMeeting({point.x, point.y, point.x, point.y});
        for (CChartObject* item : control.document.Items().ZOrder())
        {
            // The candidates come from a rectangle without extent at the point. They may include
            // items that don't take the point, but one that does must not be missing, so the check
            // goes one way only.
            const bool takes = item->InteractorHitTest(point) || item->HitTest(point);
            EXPECT_TRUE(!takes || std::ranges::find(candidates, item) != candidates.end()) << Shown(point);
        }
    }

    void CompareRect(Rect rect)
    {
        const FullWalk walk{control.document.Items()};
        control.com->put_AllowMultiSel(VARIANT_TRUE);
        // The search gets the rectangle as drawn, possibly with its right edge left of its left
        // one, while the walk gets it normalized: the direction of a selection must not matter.
        EXPECT_EQ(control.document.CollectItemsInRect(rect), walk.Meeting(rect.Normalized(), true)) << Shown(rect);
        // With multiple selection off, both sides must give just the lowest item that meets the
        // rectangle.
        control.com->put_AllowMultiSel(VARIANT_FALSE);
        EXPECT_EQ(control.document.CollectItemsInRect(rect), walk.Meeting(rect.Normalized(), false)) << Shown(rect);

        Items repainted;
        // ItemsMeeting may return too many items, so they go through the same test as in
        // Repainted. What is left has to be the same items in the same drawing order.
        for (CChartObject* item : control.document.Items().ItemsMeeting(rect))
            if (RectsIntersect(item->GetRepaintRect(Dependants::Exclude), rect))
                repainted.push_back(item);
        EXPECT_EQ(repainted, walk.Repainted(rect)) << Shown(rect);
    }

    // Declared before the control, so the tables are there before it is made and go only after it
    // is gone.
    SharedTables tables;
    RealControl control;
    std::mt19937 random;
};

TEST_F(ItemSearches, AnswerAsAWalkOverEveryItemWhileTheDiagramChanges)
{
    for (const unsigned seed : {1u, 2u})
    {
        // A fixed seed makes each run repeat the same diagram, points and changes, so a failure
        // can be reproduced.
        random.seed(seed);
        control.com->ClearAll();
        Build();
        // The first round compares the diagram as built, and each later one follows a change.
        // Stopping after a failed round keeps one error from being reported over and over.
        for (int round = 0; round < 20 && !HasFailure(); ++round)
        {
            for (int count = 0; count < 30; ++count)
                ComparePoint(PointToTest());
            for (int count = 0; count < 8; ++count)
            {
                const Point corner = PointToTest();
                // Negative sizes give rectangles dragged to the left or upwards from the corner.
                CompareRect(RectFromXYWH(corner.x, corner.y, Coordinate(-400, 400), Coordinate(-400, 400)));
            }
            Change();
        }
    }
}

// Boxes of 40 by 40 every 100 units, so that the grid has many cells; then one leaves the area that the grid was built
// for, and one is far larger than the rest.
TEST_F(ItemSearches, FindItemsFarOutsideTheGridAndLargerThanTheDiagram)
{
    std::vector<ComPtr<IBoxItem>> boxes;
    for (long row = 0; row < 10; ++row)
        for (long column = 0; column < 10; ++column)
        {
            // The new entry is filled at once through its address, which would no longer hold
            // after a later emplace_back moved the entries.
            boxes.emplace_back();
            control.com->CreateBox(column * 100, row * 100, 40, 40, &boxes.back());
        }
    const auto boxAt = [&](Point point) { return control.editing.FindItemOfTypeAt(point, ItemType::Box); };
    // These are the boxes at 0, 0 and 100, 100. Their pointers are taken now, as the first one is
    // about to leave the place it is found by.
    CChartObject* const first = boxAt({20, 20});
    CChartObject* const inner = boxAt({120, 120});
    ASSERT_TRUE(first && inner && first != inner);

    boxes[0]->MoveTo(1'000'000, -1'000'000);
    ComPtr<IBoxItem> huge;
    control.com->CreateBox(-5'000'000, -5'000'000, 10'000'000, 10'000'000, &huge);
    // At the bottom, the huge box is found only where no smaller one lies.
    huge->ZBottom();
    // The first box has left this corner, so only the huge one is under the point.
    CChartObject* const all = boxAt({0, 0});
    ASSERT_TRUE(all && all != first);

    // The box at 100, 100 ends at 140, so 141 already falls to the huge one. So does 20, 20, which
    // the first box has left. The huge box ends at 5,000,000, and one unit beyond it there is
    // nothing.
    const struct
    {
        Point point;
        CChartObject* expected;
    } cases[] = {
        {{1'000'020, -999'980}, first},
        {{1'000'040, -999'960}, first},  // edges count in
        {{100, 100}, inner},
        {{140, 140}, inner},
        {{141, 140}, all},
        {{20, 20}, all},
        {{-4'999'000, 4'999'000}, all},
        {{5'000'001, 0}, nullptr},
    };
    for (const auto& [point, expected] : cases)
        EXPECT_EQ(boxAt(point), expected) << Shown(point);
}
}  // namespace
