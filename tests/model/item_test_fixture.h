// A diagram without a grid, and short ways to select, drag, group and tie its items.
#pragma once

#include "support/diagram.h"

// Switches off the grid, scrolling and the selection of new items, so that a test works with the
// exact coordinates it passes in and selects for itself. Drags of a single item go through
// DragHandle, which selects the item before the mouse goes down on it; DragBy hands it the centre.
// The arrow helpers start from Arrow and then change its points or rigidity.
class ItemTest : public DiagramTest
{
protected:
    ItemTest()
    {
        diagram->put_AlignToGrid(VARIANT_FALSE);
        diagram->put_SelectAfterCreate(VARIANT_FALSE);
        diagram->put_AutoScroll(VARIANT_FALSE);
        diagram->put_Behavior(bhModify);
    }

    // 40 by 40.
    ComPtr<IBoxItem> Square(long x, long y) { return Box(x, y, 40, 40); }

    template <class... Items>
    void Select(const Items&... items)
    {
        diagram->ClearSelection();
        (diagram->AddToSelection(items.Get()), ...);
    }

    template <class Item>
    void DragHandle(const Item& item, Point handle, Point offset)
    {
        // Select clears the earlier selection first, so the drag acts on this item alone.
        Select(item);
        Drag(handle, handle + offset);
    }

    void DragBy(const ComPtr<IBoxItem>& box, Point offset) { DragHandle(box, Bounds(box).Center(), offset); }

    // Lets go of a drag where the host refuses it.
    void RefuseDrop(Point point)
    {
        // The veto has to be in place before the button goes up, and it is taken off again so that
        // later drags in the same test go through.
        events->Veto(evBoxModifying);
        MouseUp(point);
        events->On(evBoxModifying, nullptr);
    }

    template <class Item>
    ComPtr<IGroupItem> Group(const Item& master)
    {
        return Get(diagram, &IDiagrex::CreateGroup, master.Get());
    }

    template <class Item>
    static Point Place(const Item& item)
    {
        return Bounds(item).TopLeft();
    }

    // A polyline through the given inner points.
    ComPtr<IArrowItem> BentArrow(const ComPtr<IBoxItem>& from, const ComPtr<IBoxItem>& to,
                                 std::initializer_list<Point> bends)
    {
        auto arrow = Arrow(from, to);
        // Point 0 and the last point are the ends, so one bend needs two segments and lands at
        // index 1.
        arrow->put_Segments(static_cast<short>(bends.size() + 1));
        for (long index = 1; Point bend : bends)
            MovePoint(arrow, index++, bend);
        return arrow;
    }

    static void MovePoint(const ComPtr<IArrowItem>& arrow, long index, Point place)
    {
        arrow->put_CtrlPtX(index, place.x);
        arrow->put_CtrlPtY(index, place.y);
        arrow->Update();
    }

    ComPtr<IArrowItem> RigidArrow(const ComPtr<IBoxItem>& from, const ComPtr<IBoxItem>& to)
    {
        auto arrow = Arrow(from, to);
        arrow->put_Rigid(VARIANT_TRUE);
        return arrow;
    }

    long BoxCount() { return Get(Get(diagram, &IDiagrex::get_boxes), &IBoxes::get_count); }
    long GroupCount() { return Get(Get(diagram, &IDiagrex::get_Groups), &IGroups::get_count); }
};
