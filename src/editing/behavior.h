// What a press of the left button starts, and which cursor says so beforehand. The Behavior property chooses.
#pragma once

#include "diagrex_idl.h"
#include "editing/editing_context.h"
#include "geometry/geometry.h"

#include <memory>

class CChartObject;
class MouseDrag;
class Node;

class CBehavior
{
public:
    explicit CBehavior(const EditingContext& editing) : editing(editing) {}

    // A value outside the enumeration leaves the behaviour as it is.
    void Select(EBehavior value);

    // The drag is not started yet.
    std::shared_ptr<MouseDrag> OnMouseDown(Point point, bool controlKeyDown);

    void SetCursorForPoint(Point point);
    EMouseCursor GetCurrentCursor() const { return currentCursor; }

private:
    std::shared_ptr<MouseDrag> ModifyByHandle(CChartObject* item, Point point) const;
    std::shared_ptr<MouseDrag> SplitArrowAt(Point point) const;
    void ActivateHoverItemAt(Point point);
    std::unique_ptr<CChartObject> NewItemAt(Point point) const;
    Node* ArrowOriginAt(Point point) const;
    EMouseCursor CursorAt(Point point) const;

    const EditingContext editing;  // lent on to the drags that it starts
    EBehavior mode = bhDiagrex;
    EMouseCursor currentCursor = mcModify;
};
