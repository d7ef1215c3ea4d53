/*
 * Answers the OLE calls of a drag over the control. Enter keeps the data object that the later
 * calls read, and Leave and Drop let go of it. Over and Drop turn the screen point into a document
 * point and a node, then take one of two ways: in the program-controlled modes the host's event
 * gets the data, otherwise the control looks for a format that the node or the background takes,
 * and under drRequestAccept asks the host about it.
 */
#include "editing/drop_target.h"

#include "automation/wrappers.h"
#include "editing/data_object.h"
#include "editing/editing_commands.h"
#include "editing/highlights.h"
#include "editing/input_window.h"
#include "graphics/data_objects.h"
#include "model/document.h"
#include "model/events.h"
#include "model/settings.h"
#include "nodes/box.h"
#include "nodes/table.h"
#include "platform/scope.h"

DropTarget::DropTarget(const EditingContext& editing, CLIPFORMAT itemFormat)
    : document(editing.document), window(editing.window), commands(editing.commands),
      highlighted(editing.highlights.dropTarget), itemFormat(itemFormat)
{}

HRESULT DropTarget::Register(IDropTarget& target)
{
    const HWND container = window.GetContainerWindow();
    // RegisterDragDrop fails for a window that already has a target, so an earlier registration is
    // removed first. That there may be none does not matter here.
    RevokeDragDrop(container);
    const HRESULT result = RegisterDragDrop(container, &target);
    // Kept so that Revoke acts on the window that was registered, even if the container window is
    // another by then. Null after a failure.
    registeredWindow = SUCCEEDED(result) ? container : nullptr;
    return result;
}

HRESULT DropTarget::Revoke()
{
    // The exchange forgets the window before the call, so a second Revoke answers
    // DRAGDROP_E_NOTREGISTERED.
    return registeredWindow ? RevokeDragDrop(std::exchange(registeredWindow, nullptr)) : DRAGDROP_E_NOTREGISTERED;
}

void DropTarget::Enter(IDataObject& dragged, DWORD keyState, POINTL screenPoint, DWORD& effect)
{
    // Set before Over, because Locate gives no point while there is no data.
    data = &dragged;
    Over(keyState, screenPoint, effect);
}

void DropTarget::Over(DWORD keyState, POINTL screenPoint, DWORD& effect)
{
    const std::optional<Point> point = Locate(screenPoint);
    // Held weakly, because the events below run host code that may delete the node before it is
    // highlighted.
    const WeakRef<Node> node = point ? NodeAt(*point) : nullptr;
    if (!point)
        effect = DROPEFFECT_NONE;
    else if (HostDecides())
        TellHost([&](auto* dragged) {
            document.Events().FireDragOver(node.Get(), dragged, {*point, keyState, effect});
        });
    else
    {
        const auto type = TypeFor(node.Get());
        // Without a matching type IsAllowed is not reached, so the host is asked only about data
        // that the place can take.
        effect = type && IsAllowed(node.Get(), *type) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }

    // The highlight only ever moves on to another node that accepts.
    if (node && (effect == DROPEFFECT_COPY || effect == DROPEFFECT_MOVE) && document.GetSettings().FeedbackOnDragOver)
        Highlight(node.Get());
}

void DropTarget::Leave()
{
    Highlight(nullptr);
    data = nullptr;
}

void DropTarget::Drop(DWORD keyState, POINTL screenPoint, DWORD& effect)
{
    // Runs on every way out, also when something throws, but after the handlers below. They still
    // need the data, and so does a host that calls CreateItemsFromDragData from its drop event.
    const ScopeExit dragIsOver([&] { data = nullptr; });
    Highlight(nullptr);
    const std::optional<Point> point = Locate(screenPoint);
    Node* node = point ? NodeAt(*point) : nullptr;
    if (!point)
        effect = DROPEFFECT_NONE;
    else if (HostDecides())
        TellHost([&](auto* dragged) { document.Events().FireDropIn(node, dragged, {*point, keyState, effect}); });
    else
        effect = (node ? DropOnNode(*node, *point) : DropOnDocument(*point)) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

bool DropTarget::CreateItemsFromDragData(Point center)
{
    FORMATETC wanted{itemFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM};
    StorageMedium medium;
    if (!data || FAILED(data->GetData(&wanted, &medium)) || medium.tymed != TYMED_ISTREAM || !medium.pstm)
        return false;
    // A failure while pasting arrives as a failed HRESULT and is answered with false.
    return SUCCEEDED(Guard([&] { commands.PasteItemStream(*medium.pstm, center); }));
}

void DropTarget::Highlight(Node* node)
{
    // Over comes repeatedly while the mouse stays on one node, and this spares the repaint.
    // Otherwise both the node that loses the highlight and the one that gets it are invalidated.
    if (highlighted == node)
        return;
    for (const Node* changed : {highlighted.Get(), node})
        if (changed)
            document.InvalidateDocRect(changed->GetRepaintRect(Dependants::Exclude));
    highlighted = node;
}

// The document point, or nothing where the control takes no drop.
std::optional<Point> DropTarget::Locate(POINTL screenPoint) const
{
    if (!data || draggingOwnItems)
        return std::nullopt;
    const Point point(screenPoint.x, screenPoint.y);
    const RECT area = document.GetLocalRect();
    // The registered window is the container's, so a windowless control also hears of points that
    // lie outside its own area.
    if (window.IsWindowless() && !PtInRect(&area, document.ScreenToClientPoint(point)))
        return std::nullopt;
    return document.ScreenToDocPoint(point);
}

Node* DropTarget::NodeAt(Point point) const
{
    Node* node =
        commands.FindNodeAtExcluding(point, LockedOrHidden::Include, nullptr, IEditingCommands::SelectedItems::Include);
    // A hidden node counts as background, unless the host decides: then it is passed on like any
    // other. Locked nodes are found in either case.
    return node && node->hidden && !HostDecides() ? nullptr : node;
}

bool DropTarget::HostDecides() const
{
    const EDragDropMode mode = document.GetSettings().DragDropMode;
    return mode == drProgrControl || mode == drProgrControlVB;
}

template <class Raise>
void DropTarget::TellHost(Raise raise) const
{
    // A reference of its own keeps the object alive during the event, even if the handler brings
    // about a Leave that clears the member.
    const ComPtr<IDataObject> dragged = data;
    if (document.GetSettings().DragDropMode == drProgrControl)
        return raise(dragged.Get());
    const ComPtr<IVBDataObject> wrapper = MakeCom<DataObjWrapper>(*dragged, HasDragDataType(dtChartData));
    raise(wrapper.Get());
}

bool DropTarget::HasDragDataType(EDragDataType type) const
{
    if (type == dtChartData)
        return data && OffersFormat(*data, itemFormat);
    return DataObjectHasDataType(data.Get(), type);
}

bool DropTarget::IsAllowed(Node* node, EDragDataType type) const
{
    // The other modes accept without an event. Under drRequestAccept the question comes with each
    // Over that finds a type, and once more at the drop.
    return document.GetSettings().DragDropMode != drRequestAccept || document.Events().FireRequestDrop(node, type);
}

// What a node, or else the background, would take first.
std::optional<EDragDataType> DropTarget::TypeFor(const Node* node) const
{
    // The order is the preference. Data with both a picture and text gives dtPicture over a node;
    // text alone gives dtText over a node and nothing over the background.
    for (const EDragDataType type : {dtPicture, node ? dtText : dtChartData})
        if (HasDragDataType(type))
            return type;
    return std::nullopt;
}

bool DropTarget::DropOnDocument(Point point)
{
    const auto type = TypeFor(nullptr);
    if (!type || !IsAllowed(nullptr, *type))
        return false;
    if (type == dtPicture)
    {
        // An offered format is no promise: the data may still fail to yield a picture, and then
        // nothing has been changed.
        const auto picture = PictureFromDataObject(data.Get());
        if (!picture)
            return false;
        commands.SetBackgroundPicture(picture.Get());
        document.SetModified();
    }
    else if (!CreateItemsFromDragData(point))
        return false;
    document.Events().FireDropAccepted(nullptr, *type);
    return true;
}

bool DropTarget::DropOnNode(Node& node, Point point)
{
    // The host's answers to the events below may delete the node, so this is tested after each
    // question before the node is touched.
    const Pin alive(node);
    UndoRecord record = document.UndoRecorder().BeginModify();
    // Recorded before the drop changes the node, so that undo finds its earlier state.
    record.AddItem(node);

    bool accepted = HasDragDataType(dtPicture) && IsAllowed(&node, dtPicture) && alive && DropPicture(node);
    // Unlike TypeFor, this does not stop at the first match: a node is offered the picture and
    // then the text.
    if (alive && HasDragDataType(dtText))
    {
        accepted = IsAllowed(&node, dtText) && alive;
        if (accepted)
            DropText(node, point);
    }
    document.Events().DocModified();
    record.Commit();
    return accepted;
}

bool DropTarget::DropPicture(Node& node)
{
    const auto picture = PictureFromDataObject(data.Get());
    if (!picture)
        return false;
    if (auto* box = dynamic_cast<CBox*>(&node))
        WrapperOf(box)->put_Picture(picture.Get());
    else
        WrapperOf(static_cast<CTable*>(&node))->put_Picture(picture.Get());
    document.Events().FireDropAccepted(&node, dtPicture);
    document.SetModified();
    return true;
}

void DropTarget::DropText(Node& node, Point point)
{
    const std::wstring text = TextFromDataObject(data.Get());
    auto* table = dynamic_cast<CTable*>(&node);
    // Text goes into the cell under the point. With no cell there, it becomes the box's text or
    // the table's caption.
    const auto cell = table ? table->CellFromPoint(point) : std::nullopt;
    if (cell)
        table->SetCellText(cell->column, cell->row, text);
    else
        node.SetEditText(text);

    Rect area = node.GetRepaintRect(Dependants::Exclude);
    document.AddShadowExtent(area, node);
    document.InvalidateDocRect(area);
    // The event takes the row first, whereas SetCellText takes the column first.
    if (cell)
        document.Events().DropAcceptedByTableCell(dtText, *table, cell->row, cell->column);
    else
        document.Events().FireDropAccepted(&node, dtText);
    document.SetModified();
}
