// Which item lies at a point. Every search goes from the top of the drawing order down, over the items that the item
// lists' grid finds near the point.
#include "control/diagrex.h"
#include "geometry/units.h"
#include "links/arrow.h"
#include "links/decoration_line.h"
#include "model/node.h"

#include <ranges>

namespace
{
// Finds items at a point or in a rectangle, for the control itself and for the automation getters.
// FindTopmost returns the uppermost item that passes a test, while FindNearest compares distances
// to lines within a tolerance; both screen items with Admits. GetItemAt chooses between pure
// drawing order and a fixed order of nodes, arrows and decoration lines. The getters run their
// search through ReturnFound, which turns the item into an interface pointer.
bool Admits(LockedOrHidden rule, const CChartObject& item)
{
    // Include lets everything pass and Skip refuses locked and hidden items. The remaining rule
    // refuses hidden ones only, so a locked item can still be found.
    return rule == LockedOrHidden::Include || !(rule == LockedOrHidden::Skip ? item.IsLockedOrHidden() : item.hidden);
}

// A reach of 3 around (10, 20) gives the rectangle from (7, 17) to (13, 23); a reach of 0 leaves
// just the point.
Rect RectAround(Point point, long reach) { return Rect(point.x, point.y, point.x, point.y).Inflated(reach); }

template <class Matches>
CChartObject* FindTopmost(const ItemLists& items, Point point, LockedOrHidden rule, Matches matches)
{
    // The search stops at the first match, so the test is not called for items below it.
    // ClickInteractorAt depends on this, because its test carries out the click.
    for (CChartObject* item : items.ItemsMeeting(RectAround(point, 0)) | std::views::reverse)
        if (Admits(rule, *item) && matches(*item))
            return item;
    return nullptr;
}

// Of equally near lines the upper one wins.
template <class Line>
Line* FindNearest(const ItemLists& items, ItemType type, Point point, long tolerance, LockedOrHidden rule)
{
    Line* nearest = nullptr;
    // Starting at the tolerance makes it the limit. With 5, a line at distance 6 is refused, but
    // one at exactly 5 is taken while there is no nearest line yet.
    long nearestDistance = tolerance;
    for (CChartObject* item : items.ItemsMeeting(RectAround(point, tolerance)))
    {
        if (item->GetType() != type)
            continue;
        Line* line = static_cast<Line*>(item);
        if (!Admits(rule, *line) || !PointInRect(point, line->GetBoundingRect().Inflated(tolerance)))
            continue;
        const long distance = line->DistanceToPoint(point);
        // Ties are settled by ZIndex and not by the order of the loop. If a line at distance 3
        // with ZIndex 4 meets one at distance 3 with ZIndex 1, the first is kept, whichever came
        // earlier.
        if (distance < nearestDistance || (distance == nearestDistance && (!nearest || line->ZIndex > nearest->ZIndex)))
        {
            nearest = line;
            nearestDistance = distance;
        }
    }
    return nearest;
}

long LineHitZone(const Settings& settings)
{
    return settings.MeasureUnit == uPixel ? settings.Measures[meArrowHitTestZone]
                                          : Truncate(HitTestTolerance(settings.MeasureUnit));
}

template <class Interface, class Search>
HRESULT ReturnFound(CDiagrex& control, Interface** result, Search search)
{
    // A missing result pointer is answered with S_FALSE here. ObjectFromPoint tests for it
    // beforehand and so answers E_POINTER instead.
    if (!result)
        return control.Answer(S_FALSE);
    *result = nullptr;
    // The result is already null at this point, so a search that finds nothing or fails leaves no
    // stale pointer with the caller.
    return control.Command([&] {
        CChartObject* item = search();
        return item ? Return(result, Query<Interface>(item->GetWrapper())) : S_FALSE;
    });
}
}  // namespace

CChartObject* CDiagrex::GetItemAt(Point point, LockedOrHidden rule)
{
    // Here an arrow drawn above a box wins where both are hit. With the other priority the box is
    // found first and the arrow is not looked at.
    if (settings.HitTestPriority == htpZOrder)
        return FindTopmost(items, point, rule, [&](const CChartObject& item) { return item.HitTest(point); });
    if (Node* node = FindNodeAtExcluding(point, rule, nullptr, SelectedItems::Include))
        return node;
    if (CArrow* arrow = FindNearestArrow(point, LineHitZone(settings), rule))
        return arrow;
    return FindNearest<DecorationLine>(items, ItemType::DecorationLine, point, LineHitZone(settings), rule);
}

Node* CDiagrex::GetNodeAt(Point point)
{
    return FindNodeAtExcluding(point, LockedOrHidden::Skip, nullptr, SelectedItems::Include);
}

Node* CDiagrex::FindNodeAtExcluding(Point point, LockedOrHidden rule, const CChartObject* excluded,
                                    SelectedItems selected) const
{
    // The cast holds because the test lets only boxes and tables through; null stays null.
    return static_cast<Node*>(FindTopmost(items, point, rule, [&](const CChartObject& item) {
        return item.IsBoxOrTable() && &item != excluded && item.HitTest(point) &&
               (selected == SelectedItems::Include || !IsItemSelected(item));
    }));
}

CChartObject* CDiagrex::FindItemOfTypeAt(Point point, ItemType type) const
{
    return FindTopmost(items, point, LockedOrHidden::Skip,
                       [&](const CChartObject& item) { return item.GetType() == type && item.HitTest(point); });
}

CArrow* CDiagrex::FindNearestArrow(Point point, long tolerance, LockedOrHidden rule) const
{
    return FindNearest<CArrow>(items, ItemType::Arrow, point, tolerance, rule);
}

bool CDiagrex::ClickInteractorAt(Point point)
{
    // A button that does not take the click raises no event, so the list holds still. An item that has a button pins
    // itself while it takes the click.
    return FindTopmost(items, point, LockedOrHidden::Skip,
                       [&](CChartObject& item) { return item.InteractorClick(point); });
}

std::vector<CChartObject*> CDiagrex::CollectItemsInRect(const Rect& rect)
{
    // A rectangle drawn from right to left is put in order first, so edges 50 and 10 become 10 and
    // 50.
    const Rect area = rect.Normalized();
    std::vector<CChartObject*> found;
    for (CChartObject* item : items.ItemsMeeting(area))
    {
        if (item->IsLockedOrHidden() || !item->IntersectsRect(area))
            continue;
        found.push_back(item);
        // Without multiple selection the result holds at most one item.
        if (!settings.AllowMultiSel)
            break;
    }
    return found;
}

STDMETHODIMP CDiagrex::ObjectFromPoint(long docX, long docY, VARIANT_BOOL excludeLocked, VARIANT_BOOL excludeSelected,
                                       IDispatch** result)
{
    if (!result)
        return Answer(E_POINTER);
    return ReturnFound(*this, result, [&] {
        // Without excludeLocked, hidden nodes are found as well as locked ones.
        return FindNodeAtExcluding({docX, docY}, excludeLocked ? LockedOrHidden::Skip : LockedOrHidden::Include,
                                   nullptr, excludeSelected ? SelectedItems::Skip : SelectedItems::Include);
    });
}

STDMETHODIMP CDiagrex::GetBoxAt(long docX, long docY, IBoxItem** result)
{
    return ReturnFound(*this, result, [&] { return FindItemOfTypeAt({docX, docY}, ItemType::Box); });
}

STDMETHODIMP CDiagrex::GetTableAt(long docX, long docY, ITableItem** result)
{
    return ReturnFound(*this, result, [&] { return FindItemOfTypeAt({docX, docY}, ItemType::Table); });
}

STDMETHODIMP CDiagrex::GetArrowAt(long docX, long docY, IArrowItem** result)
{
    return ReturnFound(*this, result, [&] {
        // Locked and hidden arrows are found here, unlike boxes and tables in the getters above.
        return FindNearestArrow({docX, docY}, LineHitZone(settings), LockedOrHidden::Include);
    });
}

STDMETHODIMP CDiagrex::GetBoxWithInteractorAt(long docX, long docY, IBoxItem** result)
{
    return ReturnFound(*this, result, [&] {
        return FindTopmost(items, {docX, docY}, LockedOrHidden::Skip, [&](const CChartObject& item) {
            // This only asks whether the point is on the button, whereas ClickInteractorAt presses
            // it.
            return item.GetType() == ItemType::Box && item.InteractorHitTest({docX, docY});
        });
    });
}
