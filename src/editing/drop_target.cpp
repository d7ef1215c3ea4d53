#include "editing/drop_target.h"

#include "automation/wrappers.h"
#include "control/diagrex.h"
#include "editing/data_object.h"
#include "graphics/data_objects.h"
#include "model/events.h"
#include "nodes/box.h"
#include "nodes/table.h"
#include "platform/scope.h"

HRESULT DropTarget::Register()
{
    const HWND window = control.GetContainerWindow();
    RevokeDragDrop(window);
    const HRESULT result = RegisterDragDrop(window, &control);
    registeredWindow = SUCCEEDED(result) ? window : nullptr;
    return result;
}

HRESULT DropTarget::Revoke()
{
    return registeredWindow ? RevokeDragDrop(std::exchange(registeredWindow, nullptr)) : DRAGDROP_E_NOTREGISTERED;
}

void DropTarget::Enter(IDataObject& dragged, DWORD keyState, POINTL screenPoint, DWORD& effect)
{
    data = &dragged;
    Over(keyState, screenPoint, effect);
}

void DropTarget::Over(DWORD keyState, POINTL screenPoint, DWORD& effect)
{
    const std::optional<Point> point = Locate(screenPoint);
    const WeakRef<Node> node = point ? NodeAt(*point) : nullptr;
    if (!point)
        effect = DROPEFFECT_NONE;
    else if (HostDecides())
        TellHost([&](auto* dragged) {
            control.Events().FireDragOver(node.Get(), dragged, {*point, keyState, effect});
        });
    else
    {
        const auto type = TypeFor(node.Get());
        effect = type && IsAllowed(node.Get(), *type) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }

    // The highlight only ever moves on to another node that accepts.
    if (node && (effect == DROPEFFECT_COPY || effect == DROPEFFECT_MOVE) && control.GetSettings().FeedbackOnDragOver)
        Highlight(node.Get());
}

void DropTarget::Leave()
{
    Highlight(nullptr);
    data = nullptr;
}

void DropTarget::Drop(DWORD keyState, POINTL screenPoint, DWORD& effect)
{
    const ScopeExit dragIsOver([&] { data = nullptr; });
    Highlight(nullptr);
    const std::optional<Point> point = Locate(screenPoint);
    Node* node = point ? NodeAt(*point) : nullptr;
    if (!point)
        effect = DROPEFFECT_NONE;
    else if (HostDecides())
        TellHost([&](auto* dragged) { control.Events().FireDropIn(node, dragged, {*point, keyState, effect}); });
    else
        effect = (node ? DropOnNode(*node, *point) : DropOnDocument(*point)) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

bool DropTarget::CreateItemsFromDragData(Point center)
{
    FORMATETC wanted{control.clipboardFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_ISTREAM};
    StorageMedium medium;
    if (!data || FAILED(data->GetData(&wanted, &medium)) || medium.tymed != TYMED_ISTREAM || !medium.pstm)
        return false;
    return SUCCEEDED(Guard([&] { control.PasteItemStream(*medium.pstm, center); }));
}

void DropTarget::Highlight(Node* node)
{
    WeakRef<Node>& highlighted = control.highlights.dropTarget;
    if (highlighted == node)
        return;
    for (const Node* changed : {highlighted.Get(), node})
        if (changed)
            control.InvalidateDocRect(changed->GetRepaintRect(Dependants::Exclude));
    highlighted = node;
}

// The document point, or nothing where the control takes no drop.
std::optional<Point> DropTarget::Locate(POINTL screenPoint) const
{
    if (!data || draggingOwnItems)
        return std::nullopt;
    const Point point(screenPoint.x, screenPoint.y);
    const RECT area = control.GetLocalRect();
    if (control.IsWindowless() && !PtInRect(&area, control.ScreenToClientPoint(point)))
        return std::nullopt;
    return control.ScreenToDocPoint(point);
}

Node* DropTarget::NodeAt(Point point) const
{
    Node* node = control.FindNodeAtExcluding(point, LockedOrHidden::Include, nullptr, CDiagrex::SelectedItems::Include);
    return node && node->hidden && !HostDecides() ? nullptr : node;
}

bool DropTarget::HostDecides() const
{
    const EDragDropMode mode = control.GetSettings().DragDropMode;
    return mode == drProgrControl || mode == drProgrControlVB;
}

template <class Raise>
void DropTarget::TellHost(Raise raise) const
{
    const ComPtr<IDataObject> dragged = data;
    if (control.GetSettings().DragDropMode == drProgrControl)
        return raise(dragged.Get());
    const ComPtr<IVBDataObject> wrapper = MakeCom<DataObjWrapper>(*dragged, HasDragDataType(dtChartData));
    raise(wrapper.Get());
}

bool DropTarget::HasDragDataType(EDragDataType type) const
{
    if (type == dtChartData)
        return data && OffersFormat(*data, control.clipboardFormat);
    return DataObjectHasDataType(data.Get(), type);
}

bool DropTarget::IsAllowed(Node* node, EDragDataType type) const
{
    return control.GetSettings().DragDropMode != drRequestAccept || control.Events().FireRequestDrop(node, type);
}

// What a node, or else the background, would take first.
std::optional<EDragDataType> DropTarget::TypeFor(const Node* node) const
{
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
        const auto picture = PictureFromDataObject(data.Get());
        if (!picture)
            return false;
        control.put_Picture(picture.Get());
        control.SetModified();
    }
    else if (!CreateItemsFromDragData(point))
        return false;
    control.Events().FireDropAccepted(nullptr, *type);
    return true;
}

bool DropTarget::DropOnNode(Node& node, Point point)
{
    const Pin alive(node);
    UndoRecord record = control.UndoRecorder().BeginModify();
    record.AddItem(node);

    bool accepted = HasDragDataType(dtPicture) && IsAllowed(&node, dtPicture) && alive && DropPicture(node);
    if (alive && HasDragDataType(dtText))
    {
        accepted = IsAllowed(&node, dtText) && alive;
        if (accepted)
            DropText(node, point);
    }
    control.Events().DocModified();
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
    control.Events().FireDropAccepted(&node, dtPicture);
    control.SetModified();
    return true;
}

void DropTarget::DropText(Node& node, Point point)
{
    const std::wstring text = TextFromDataObject(data.Get());
    auto* table = dynamic_cast<CTable*>(&node);
    const auto cell = table ? table->CellFromPoint(point) : std::nullopt;
    if (cell)
        table->SetCellText(cell->column, cell->row, text);
    else
        node.SetEditText(text);

    Rect area = node.GetRepaintRect(Dependants::Exclude);
    control.AddShadowExtent(area, node);
    control.InvalidateDocRect(area);
    if (cell)
        control.Events().DropAcceptedByTableCell(dtText, *table, cell->row, cell->column);
    else
        control.Events().FireDropAccepted(&node, dtText);
    control.SetModified();
}
