// Everything the control tells its host, in terms of items. Raising is synchronous, and a sink may do anything:
// delete the item, clear the diagram, undo. Whoever goes on after an event holds ItemRefs, not pointers.
// While no sink is connected an event costs one call, and no automation object is made for it.
#pragma once

#include "diagrex_idl.h"

#include <initializer_list>
#include <string>
#include <string_view>

class CArrow;
class CBox;
class CChartObject;
class CGroup;
class CTable;
class EventArgument;
struct Point;
struct Rect;
struct Settings;

// Which of its two drawings an item asks the host for.
enum class DrawPass
{
    Item,
    Shadow
};

// Where a drag from outside stands; keyState and effect are OLE's. The sinks write the effect.
struct DragState
{
    const Point& point;
    DWORD keyState;
    DWORD& effect;
};

// The operations named Fire... choose the event by the item's kind, and raise nothing for a kind that has none.
// Those that answer bool are requests: true unless a sink vetoed. Cells are always given as row, then column.
class DiagramEvents
{
public:
    bool DeletionEventsEnabled = true;  // off while the whole diagram is cleared
    bool BoxDeletionRunning = false;    // on while the arrows of a box are deleted with it

    virtual bool HasSinks() const = 0;

    // The life of items
    void FireInitializeItem(CChartObject& item);
    bool FireRequestCreate(CChartObject& item);
    bool RequestCreateArrowForOrigin(CChartObject& arrow);  // asks only with fRequestCreateArrowForOrigin
    void FireItemCreated(CChartObject& item);               // BoxCreated, TableCreated, ArrowCreated, DecorationCreated
    bool FireRequestDelete(CChartObject& item);
    void FireItemDeleted(CChartObject& item);  // the item must still be whole: sinks read it
    void FireGroupDestroyed(CGroup& group);

    // Changes
    bool FireItemModifying(CChartObject& item, const Point& point, long handle);
    void FireObjectModified(CChartObject& item, long handle);
    void SelectionMoved();
    bool FireRequestAttachArrow(CArrow& arrow, bool changingOrigin, CChartObject* target);
    void ArrowOrgChanged(CArrow& arrow, CChartObject* formerOrigin);
    void ArrowDestChanged(CArrow& arrow, CChartObject* formerDestination);
    void FireObjAddToContainer(CChartObject* item, CChartObject* container);
    void FireObjRemoveFromContainer(CChartObject* item, CChartObject* container);
    void BoxTextEdited(CBox& box, std::wstring_view oldText, std::wstring_view newText);
    void TableCaptionEdited(CTable& table, std::wstring_view oldText, std::wstring_view newText);
    void CellTextEdited(CTable& table, long row, long column, std::wstring_view oldText, std::wstring_view newText);
    void BoxExpanded(CBox& box);
    void BoxCollapsed(CBox& box);
    void TableSectionExpanded(CTable& table, long headerRow);
    void TableSectionCollapsed(CTable& table, long headerRow);

    // Selection
    bool FireRequestSelect(CChartObject* item);
    void FireItemSelected(CChartObject& item);
    void FireSelectionLost(CChartObject& item);
    void SelObjAdded(CChartObject& item);
    void SelObjRemoved(CChartObject& item);
    void SelectionChanged();

    // The document and the view
    void DocModified();
    void DocBoundsChanged(const Rect& bounds);
    void Scroll(long x, long y);
    void FireShapeNotDefined(std::wstring_view shapeId);
    void ItemsPasted(long firstZIndex);
    void LayoutProgress(long current, long total);

    // Undo; the item is null for an action of the host
    void UndoActionRecorded();
    void ActionUndone(EActionType type, CChartObject* item, long id);
    void ActionRedone(EActionType type, CChartObject* item, long id);

    // Tags in XML. SerializeTag answers the text that a sink supplied, or an empty one.
    std::wstring SerializeTag(CChartObject& item);
    std::wstring SerializeTag(CGroup& group);
    std::wstring SerializeTag(IDispatch& element);
    void DeserializeTag(CChartObject* item, std::wstring_view text);
    void DeserializeTag(IDispatch& element, std::wstring_view text);

    // Clicks. The point is the document point; sinks get it relative to the item. No item: Clicked, DblClicked.
    void FireClicked(CChartObject* item, EMouseButton button, const Point& point);
    void FireDblClicked(CChartObject* item, EMouseButton button, const Point& point);
    void TableCellClicked(CTable& table, EMouseButton button, long row, long column);
    void TableCellDblClicked(CTable& table, EMouseButton button, long row, long column);

    // Mouse and keyboard; modifiers are Shift 1, Ctrl 2, Alt 4
    void MouseDown(EMouseButton button, short modifiers, const Point& point);
    void MouseUp(EMouseButton button, short modifiers, const Point& point);
    void MouseMove(const Point& point);
    void MouseWheel(short delta, short keyState, const Point& point);
    void KeyDown(long key, long modifiers);
    void KeyUp(long key, long modifiers);
    void KeyPress(long character);
    void FocusChanged(bool hasFocus);

    // Drag and drop; a null node stands for the background. An IVBDataObject raises the ...VB form of the event.
    bool FireRequestDrop(CChartObject* node, EDragDataType type);
    void FireDropAccepted(CChartObject* node, EDragDataType type);  // DropAccepted, ...ByBox, ...ByTable
    void DropAcceptedByTableCell(EDragDataType type, CTable& table, long row, long column);
    void FireDragOver(CChartObject* node, IDataObject* data, const DragState& drag);
    void FireDragOver(CChartObject* node, IVBDataObject* data, const DragState& drag);
    void FireDropIn(CChartObject* node, IDataObject* data, const DragState& drag);
    void FireDropIn(CChartObject* node, IVBDataObject* data, const DragState& drag);
    void FireObjectDropped(CChartObject& node, EDragDataType type);     // ObjectDroppedInBox, ObjectDroppedInTable
    bool FireTableCellStartDrag(CTable& table, long row, long column);  // false unless a sink allows the drag

    // Owner drawing; surface is the canvas's native handle
    void CustomDraw(void* surface, CBox& box, DrawPass pass, const Rect& rect);
    void DrawArrow(void* surface, CArrow& arrow, DrawPass pass);
    void DrawTable(void* surface, CTable& table, DrawPass pass);
    void DrawSelHandles(void* surface, CChartObject& item);
    long HitTestSelHandles(CChartObject& item, const Point& point);  // the handle hit, or -1
    void DrawMark(void* surface, const Point& point, CChartObject& node, IAnchorPattern* pattern, long anchorIndex);

protected:
    explicit DiagramEvents(const Settings& settings) : settings(settings) {}
    ~DiagramEvents() = default;

private:
    struct EventsByKind;

    // Calls every sink. The arguments are in the order of the type library.
    virtual void Raise(EventId id, std::initializer_list<EventArgument> arguments) = 0;
    void RaiseByKind(const EventsByKind& events, const CChartObject* item,
                     std::initializer_list<EventArgument> arguments);
    bool Ask(const EventsByKind& requests, CChartObject* item);
    void RaiseClick(const EventsByKind& events, CChartObject* item, EMouseButton button, const Point& point);
    void RaiseDrag(const EventsByKind& events, CChartObject* node, const EventArgument& data, const DragState& drag);
    void RaiseContainerChange(EventId id, CChartObject* item, CChartObject* container);
    std::wstring AskForTagText(const EventArgument& element);

    const Settings& settings;
};
