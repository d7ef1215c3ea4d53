/*
 * Turns what happens in the diagram into events for the host's sinks. A method about an item of
 * several possible kinds names one event id per kind in an EventsByKind, and RaiseByKind picks the
 * id by the item's type; the others hand their id to Raise directly. Where the host may answer, a
 * local variable holds the default answer, travels by address, and is read once Raise returns. A
 * sink can delete any item, so whatever is needed from an item is read before the event is raised.
 */
#include "model/events.h"

#include "links/arrow.h"
#include "model/event_argument.h"
#include "model/settings.h"
#include "nodes/box.h"
#include "nodes/table.h"
#include "platform/bstr.h"

namespace
{
// Zero, which tests as false in RaiseByKind; an event whose real id was zero could not be raised
// through it.
constexpr EventId kNoEvent{};

// The drawing handle travels as if it were the address of a number. Nobody reads through it.
long* AsReference(void* surface) { return static_cast<long*>(surface); }
}  // namespace

// The order of the fields matters: most callers fill them by position, as box, table, arrow, line,
// noItem. Those left out stay kNoEvent, so {a, b, c} raises nothing for a decoration line or for a
// null item.
struct DiagramEvents::EventsByKind
{
    EventId For(const CChartObject* item) const
    {
        if (!item)
            return noItem;
        switch (item->GetType())
        {
        case ItemType::Box: return box;
        case ItemType::Table: return table;
        case ItemType::Arrow: return arrow;
        case ItemType::DecorationLine: return line;
        // The dummy node, for instance, ends here, so that it raises no event of this sort.
        default: return kNoEvent;
        }
    }

    EventId box = kNoEvent;
    EventId table = kNoEvent;
    EventId arrow = kNoEvent;
    EventId line = kNoEvent;
    EventId noItem = kNoEvent;
};

// Drops the event silently when the item's kind has no id. A caller that waits for an answer then
// keeps its default.
void DiagramEvents::RaiseByKind(const EventsByKind& events, const CChartObject* item,
                                std::initializer_list<EventArgument> arguments)
{
    if (const EventId id = events.For(item))
        Raise(id, arguments);
}

bool DiagramEvents::Ask(const EventsByKind& requests, CChartObject* item)
{
    // Consent is the default: without a sink, for a kind without an id, or for a null item when
    // noItem is not filled, the answer is yes.
    VARIANT_BOOL allowed = VARIANT_TRUE;
    RaiseByKind(requests, item, {item, &allowed});
    // Any value but zero counts as yes, so a host that writes 1 instead of VARIANT_TRUE (-1) also
    // allows the action.
    return allowed;
}

// The life of items

void DiagramEvents::FireInitializeItem(CChartObject& item)
{
    RaiseByKind({evInitializeBox, evInitializeTable, evInitializeArrow}, &item, {&item});
}

bool DiagramEvents::FireRequestCreate(CChartObject& item)
{
    return Ask({evRequestCreateBox, evRequestCreateTable, evRequestCreateArrow}, &item);
}

bool DiagramEvents::RequestCreateArrowForOrigin(CChartObject& arrow)
{
    // With the flag off, the answer is yes and the host is not asked. With it on, the host gets
    // the same evRequestCreateArrow as from FireRequestCreate, and must expect it at this point
    // too.
    return !settings.EventFlags[fRequestCreateArrowForOrigin] || FireRequestCreate(arrow);
}

void DiagramEvents::FireItemCreated(CChartObject& item)
{
    RaiseByKind({evBoxCreated, evTableCreated, evArrowCreated, evDecorationCreated}, &item, {&item});
}

bool DiagramEvents::FireRequestDelete(CChartObject& item)
{
    return Ask({evRequestDeleteBox, evRequestDeleteTable, evRequestDeleteArrow}, &item);
}

void DiagramEvents::FireItemDeleted(CChartObject& item)
{
    // The flag matters only for arrows, and only while BoxDeletionRunning is set. If a box takes
    // two arrows with it, the host hears of the box alone when fNoArrowEventsWhenBoxDeleted is on,
    // and of all three items when it is off. DeletionEventsEnabled overrules both: while it is
    // false, nothing is reported, groups included.
    const bool goesWithItsBox = BoxDeletionRunning && item.GetType() == ItemType::Arrow;
    if (DeletionEventsEnabled && !(goesWithItsBox && settings.EventFlags[fNoArrowEventsWhenBoxDeleted]))
        RaiseByKind({evBoxDeleted, evTableDeleted, evArrowDeleted, evDecorationDeleted}, &item, {&item});
}

void DiagramEvents::FireGroupDestroyed(CGroup& group)
{
    if (DeletionEventsEnabled)
        Raise(evGroupDestroyed, {&group});
}

// Changes

bool DiagramEvents::FireItemModifying(CChartObject& item, const Point& point, long handle)
{
    // Not done through Ask, because the point and the handle go between the item and the answer.
    // The default is the same: a decoration line, which has no id here, may always be modified.
    VARIANT_BOOL allowed = VARIANT_TRUE;
    RaiseByKind({evBoxModifying, evTableModifying, evArrowModifying}, &item,
                {&item, point.x, point.y, handle, &allowed});
    return allowed;
}

void DiagramEvents::FireObjectModified(CChartObject& item, long handle)
{
    // One id for all four kinds, yet not a plain Raise: this way the kinds that For does not list,
    // such as the dummy node, stay unreported.
    RaiseByKind({evObjectModified, evObjectModified, evObjectModified, evObjectModified}, &item, {&item, handle});
}

void DiagramEvents::SelectionMoved() { Raise(evSelectionMoved, {}); }

bool DiagramEvents::FireRequestAttachArrow(CArrow& arrow, bool changingOrigin, CChartObject* target)
{
    VARIANT_BOOL allowed = VARIANT_TRUE;
    // The target may be null and then reaches the sink as a null object. The answer is yes unless
    // a sink changes it.
    Raise(evRequestAttachArrow, {&arrow, changingOrigin, target, &allowed});
    return allowed;
}

void DiagramEvents::ArrowOrgChanged(CArrow& arrow, CChartObject* formerOrigin)
{
    Raise(evArrowOrgChanged, {&arrow, formerOrigin});
}

void DiagramEvents::ArrowDestChanged(CArrow& arrow, CChartObject* formerDestination)
{
    Raise(evArrowDestChanged, {&arrow, formerDestination});
}

void DiagramEvents::RaiseContainerChange(EventId id, CChartObject* item, CChartObject* container)
{
    // The first argument tells the sink the item's kind. An arrow would be labelled ntTable here,
    // but it is never sent, since only boxes and tables have an id. If either pointer is null,
    // nothing is raised.
    if (item && container)
        RaiseByKind({id, id}, item, {item->GetType() == ItemType::Box ? ntBox : ntTable, item, container});
}

void DiagramEvents::FireObjAddToContainer(CChartObject* item, CChartObject* container)
{
    RaiseContainerChange(evObjAddToContainer, item, container);
}

void DiagramEvents::FireObjRemoveFromContainer(CChartObject* item, CChartObject* container)
{
    RaiseContainerChange(evObjRemoveFromContainer, item, container);
}

void DiagramEvents::BoxTextEdited(CBox& box, std::wstring_view oldText, std::wstring_view newText)
{
    // The box converts to CChartObject* only because its full class is included. With a mere
    // forward declaration the pointer would still compile, as a bool, and the sink would get a
    // number instead of the item.
    Raise(evBoxTextEdited, {&box, oldText, newText});
}

void DiagramEvents::TableCaptionEdited(CTable& table, std::wstring_view oldText, std::wstring_view newText)
{
    Raise(evTableCaptionEdited, {&table, oldText, newText});
}

void DiagramEvents::CellTextEdited(CTable& table, long row, long column, std::wstring_view oldText,
                                   std::wstring_view newText)
{
    // Row comes before column, here and in the other cell events, while BeginInplaceEdit of the
    // document takes the column first. Both are longs, so the compiler does not notice a swap.
    Raise(evCellTextEdited, {&table, row, column, oldText, newText});
}

void DiagramEvents::BoxExpanded(CBox& box) { Raise(evBoxExpanded, {&box}); }
void DiagramEvents::BoxCollapsed(CBox& box) { Raise(evBoxCollapsed, {&box}); }

void DiagramEvents::TableSectionExpanded(CTable& table, long headerRow)
{
    Raise(evTableSectionExpanded, {&table, headerRow});
}

void DiagramEvents::TableSectionCollapsed(CTable& table, long headerRow)
{
    Raise(evTableSectionCollapsed, {&table, headerRow});
}

// Selection

bool DiagramEvents::FireRequestSelect(CChartObject* item)
{
    // A null item has no id here, so the answer is yes without an event.
    return Ask({evRequestSelectBox, evRequestSelectTable, evRequestSelectArrow}, item);
}

void DiagramEvents::FireItemSelected(CChartObject& item)
{
    RaiseByKind({evBoxSelected, evTableSelected, evArrowSelected}, &item, {&item});
}

void DiagramEvents::FireSelectionLost(CChartObject& item)
{
    RaiseByKind({evBoxSelectionLost, evTableSelectionLost, evArrowSelectionLost}, &item, {&item});
}

void DiagramEvents::SelObjAdded(CChartObject& item) { Raise(evSelObjAdded, {&item}); }
void DiagramEvents::SelObjRemoved(CChartObject& item) { Raise(evSelObjRemoved, {&item}); }
void DiagramEvents::SelectionChanged() { Raise(evSelectionChanged, {}); }

// The document, the view and undo

void DiagramEvents::DocModified() { Raise(evDocModified, {}); }

void DiagramEvents::DocBoundsChanged(const Rect& bounds)
{
    // The last two numbers are the right and bottom edges, not a width and a height.
    Raise(evDocBoundsChanged, {bounds.left, bounds.top, bounds.right, bounds.bottom});
}

void DiagramEvents::Scroll(long x, long y) { Raise(evScroll, {x, y}); }
void DiagramEvents::FireShapeNotDefined(std::wstring_view shapeId) { Raise(evShapeNotDefined, {shapeId}); }
void DiagramEvents::ItemsPasted(long firstZIndex) { Raise(evItemsPasted, {firstZIndex}); }
void DiagramEvents::LayoutProgress(long current, long total) { Raise(evLayoutProgress, {current, total}); }

void DiagramEvents::UndoActionRecorded() { Raise(evUndoActionRecorded, {}); }
void DiagramEvents::ActionUndone(EActionType type, CChartObject* item, long id)
{
    Raise(evActionUndone, {type, item, id});
}
void DiagramEvents::ActionRedone(EActionType type, CChartObject* item, long id)
{
    Raise(evActionRedone, {type, item, id});
}

// Tags in XML

std::wstring DiagramEvents::AskForTagText(const EventArgument& element)
{
    Bstr text;
    // The sink puts its string into `text` through the address. `element` already is an
    // EventArgument, so one body serves items, groups and other automation objects.
    Raise(evSerializeTag, {element, text.Receive()});
    return text.Text();
}

std::wstring DiagramEvents::SerializeTag(CChartObject& item) { return AskForTagText(&item); }
std::wstring DiagramEvents::SerializeTag(CGroup& group) { return AskForTagText(&group); }
std::wstring DiagramEvents::SerializeTag(IDispatch& element) { return AskForTagText(&element); }

void DiagramEvents::DeserializeTag(CChartObject* item, std::wstring_view text)
{
    Raise(evDeserializeTag, {item, text});
}
void DiagramEvents::DeserializeTag(IDispatch& element, std::wstring_view text)
{
    Raise(evDeserializeTag, {&element, text});
}

// Mouse and keyboard

void DiagramEvents::RaiseClick(const EventsByKind& events, CChartObject* item, EMouseButton button, const Point& point)
{
    // Without an item the point goes out unchanged, and there is no item argument. This needs its
    // own Raise, as RaiseByKind would send the same argument list in both cases.
    if (!item)
        return Raise(events.noItem, {button, point.x, point.y});
    // Sinks get the position inside the item: for a bounding rectangle that starts at (100, 50), a
    // click at (130, 70) is reported as (30, 20).
    const Point relative = point - item->GetBoundingRect().TopLeft();
    RaiseByKind(events, item, {item, button, relative.x, relative.y});
}

void DiagramEvents::FireClicked(CChartObject* item, EMouseButton button, const Point& point)
{
    RaiseClick({evBoxClicked, evTableClicked, evArrowClicked, evDecorationClicked, evClicked}, item, button, point);
}

void DiagramEvents::FireDblClicked(CChartObject* item, EMouseButton button, const Point& point)
{
    RaiseClick({evBoxDblClicked, evTableDblClicked, evArrowDblClicked, evDecorationDblClicked, evDblClicked}, item,
               button, point);
}

void DiagramEvents::TableCellClicked(CTable& table, EMouseButton button, long row, long column)
{
    Raise(evTableCellClicked, {&table, button, row, column});
}

void DiagramEvents::TableCellDblClicked(CTable& table, EMouseButton button, long row, long column)
{
    Raise(evTableCellDblClicked, {&table, button, row, column});
}

void DiagramEvents::MouseDown(EMouseButton button, short modifiers, const Point& point)
{
    Raise(evMouseDown, {button, modifiers, point.x, point.y});
}

void DiagramEvents::MouseUp(EMouseButton button, short modifiers, const Point& point)
{
    Raise(evMouseUp, {button, modifiers, point.x, point.y});
}

void DiagramEvents::MouseMove(const Point& point) { Raise(evMouseMove, {point.x, point.y}); }

void DiagramEvents::MouseWheel(short delta, short keyState, const Point& point)
{
    Raise(evMouseWheel, {delta, keyState, point.x, point.y});
}

void DiagramEvents::KeyDown(long key, long modifiers) { Raise(evKeyDown, {key, modifiers}); }
void DiagramEvents::KeyUp(long key, long modifiers) { Raise(evKeyUp, {key, modifiers}); }
void DiagramEvents::KeyPress(long character) { Raise(evKeyPress, {character}); }
void DiagramEvents::FocusChanged(bool hasFocus) { Raise(evFocusChanged, {hasFocus}); }

// Drag and drop

bool DiagramEvents::FireRequestDrop(CChartObject* node, EDragDataType type)
{
    VARIANT_BOOL allowed = VARIANT_TRUE;
    // The event for the empty document has no node argument, hence the two branches. A node that
    // is neither box nor table raises nothing, and the drop is allowed.
    if (node)
        RaiseByKind({evRequestDropInBox, evRequestDropInTable}, node, {type, node, &allowed});
    else
        Raise(evRequestDrop, {type, &allowed});
    return allowed;
}

void DiagramEvents::FireDropAccepted(CChartObject* node, EDragDataType type)
{
    if (node)
        RaiseByKind({evDropAcceptedByBox, evDropAcceptedByTable}, node, {type, node});
    else
        Raise(evDropAccepted, {type});
}

void DiagramEvents::DropAcceptedByTableCell(EDragDataType type, CTable& table, long row, long column)
{
    Raise(evDropAcceptedByTableCell, {type, &table, row, column});
}

void DiagramEvents::RaiseDrag(const EventsByKind& events, CChartObject* node, const EventArgument& data,
                              const DragState& drag)
{
    const auto keyState = static_cast<long>(drag.keyState);
    // The sink works on a copy, since the argument needs the address of a long and the effect is a
    // DWORD. The bits survive both casts: DROPEFFECT_SCROLL, 0x80000000, is negative as a long and
    // comes back the same.
    auto effect = static_cast<long>(drag.effect);
    if (node)
        RaiseByKind(events, node, {node, data, drag.point.x, drag.point.y, keyState, &effect});
    else
        Raise(events.noItem, {data, drag.point.x, drag.point.y, keyState, &effect});
    // This is how the sink's choice reaches the caller, although `drag` is const. If no event was
    // raised, the effect is written back as it was.
    drag.effect = static_cast<DWORD>(effect);
}

void DiagramEvents::FireDragOver(CChartObject* node, IDataObject* data, const DragState& drag)
{
    // The fields are named because arrow and line are skipped: over such an item no event is
    // raised and the effect stays.
    RaiseDrag({.box = evDragOverBox, .table = evDragOverTable, .noItem = evDragOverDoc}, node, data, drag);
}

void DiagramEvents::FireDragOver(CChartObject* node, IVBDataObject* data, const DragState& drag)
{
    RaiseDrag({.box = evDragOverBoxVB, .table = evDragOverTableVB, .noItem = evDragOverDocVB}, node, data, drag);
}

void DiagramEvents::FireDropIn(CChartObject* node, IDataObject* data, const DragState& drag)
{
    RaiseDrag({.box = evDropInBox, .table = evDropInTable, .noItem = evDropInDoc}, node, data, drag);
}

void DiagramEvents::FireDropIn(CChartObject* node, IVBDataObject* data, const DragState& drag)
{
    RaiseDrag({.box = evDropInBoxVB, .table = evDropInTableVB, .noItem = evDropInDocVB}, node, data, drag);
}

void DiagramEvents::FireObjectDropped(CChartObject& node, EDragDataType type)
{
    RaiseByKind({evObjectDroppedInBox, evObjectDroppedInTable}, &node, {type, &node});
}

bool DiagramEvents::FireTableCellStartDrag(CTable& table, long row, long column)
{
    // Unlike the other requests, this one defaults to no: a drag starts only if the flag is on and
    // a sink sets the answer.
    VARIANT_BOOL allowed = VARIANT_FALSE;
    if (settings.EventFlags[fTableCellStartDrag])
        Raise(evTableCellStartDrag, {&table, row, column, &allowed});
    return allowed;
}

// Owner drawing

void DiagramEvents::CustomDraw(void* surface, CBox& box, DrawPass pass, const Rect& rect)
{
    // AsReference is needed for the surface: a bare void* would turn into a bool, and the sink
    // would get a truth value instead of the handle.
    Raise(evCustomDraw, {AsReference(surface), &box, box.Tag, pass == DrawPass::Shadow, rect.left, rect.top, rect.right,
                         rect.bottom});
}

void DiagramEvents::DrawArrow(void* surface, CArrow& arrow, DrawPass pass)
{
    Raise(evDrawArrow, {AsReference(surface), &arrow, pass == DrawPass::Shadow});
}

void DiagramEvents::DrawTable(void* surface, CTable& table, DrawPass pass)
{
    Raise(evDrawTable, {AsReference(surface), &table, pass == DrawPass::Shadow});
}

void DiagramEvents::DrawSelHandles(void* surface, CChartObject& item)
{
    Raise(evDrawSelHandles, {AsReference(surface), &item});
}

long DiagramEvents::HitTestSelHandles(CChartObject& item, const Point& point)
{
    // Stays kNoHandle unless a sink names a handle, so a host that ignores the event hits none.
    long handle = kNoHandle;
    Raise(evHitTestSelHandles, {&item, point.x, point.y, &handle});
    return handle;
}

void DiagramEvents::DrawMark(void* surface, const Point& point, CChartObject& node, IAnchorPattern* pattern,
                             long anchorIndex)
{
    Raise(evDrawMark, {AsReference(surface), point.x, point.y, &node, pattern, anchorIndex});
}
