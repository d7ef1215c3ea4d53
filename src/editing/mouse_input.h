// The mouse: presses, moves, releases and the wheel, and the drag, panning or auto-scrolling that they have under way.
#pragma once

#include "editing/behavior.h"
#include "editing/editing_context.h"
#include "model/item_types.h"
#include "platform/timer.h"

#include <array>

struct Settings;

class MouseInput
{
public:
    explicit MouseInput(const EditingContext& editing);

    void OnButtonDown(const Message& message, EMouseButton button);
    void OnMouseMove(const Message& message);
    void OnButtonUp(const Message& message, EMouseButton button);
    void OnButtonDblClk(const Message& message, EMouseButton button);
    void OnMouseWheel(const Message& message);

    void SelectBehavior(EBehavior value) { behavior.Select(value); }

    // The drag in progress, or null.
    MouseDrag* GetDrag() const { return drag.get(); }

    // Putting things back can raise events. A drag that is being completed is left alone.
    void CancelDrag();
    void CancelModification();                    // not the drawing of a new item
    void CancelDragOf(const CChartObject& item);  // only a drag that depends on the item

    // Ends whatever is under way: on Esc, and for a control that is losing its window or its life.
    void Reset();

    void StopAutoScroll();

private:
    struct ButtonState
    {
        bool down = false;
        Point pressPoint;
    };

    const Settings& GetSettings() const;
    bool IsEditingAllowed() const;
    bool IsNearPress(EMouseButton button, Point point) const;
    static std::optional<CellPosition> CellAt(const CChartObject* item, Point point);

    bool StartsPanning(EMouseButton button, Point point) const;
    void Pan(const Message& message);
    void StartDrag(Point point, bool controlKeyDown);
    void ContinueDrag(Point point);
    bool LeavesAsOleDrag(const Message& message) const;
    void DragSelectionOut();
    void HandOverToOle();
    void DropDrag(const MouseDrag& ended);

    void EndDrag(EMouseButton button, Point point, bool controlKeyDown);
    void ClickSelect(Point point, bool controlKeyDown);
    CChartObject* ClickedItemAt(Point point) const;
    void RaiseClick(EMouseButton button, Point point);

    void Hover(Point point);
    void UpdateToolTipItem();
    void UpdateHoverItem(Point point);

    void CheckAutoScroll(Point clientPoint);
    void OnAutoScrollTick();

    IDocument& document;
    IInputWindow& window;
    IEditingCommands& commands;
    Highlights& highlights;
    InplaceEditor& inplaceEditor;
    CBehavior behavior;
    std::shared_ptr<MouseDrag> drag;     // a handler keeps a share, since a sink may cancel the drag under it
    std::array<ButtonState, 3> buttons;  // by EMouseButton
    bool moved = false;                  // the left button has left the place where it was pressed
    bool releasing = false;              // input that arrives while a release is being handled is ignored
    std::optional<Point> panAnchor;      // the document point that stays under the mouse while panning
    std::optional<CellPosition> toolTipCell;
    Point autoScrollStep;
    Timer autoScrollTimer;
};
