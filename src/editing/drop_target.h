// What the control does with pictures, text and items that OLE drags over it. DragDropMode says who judges a drag: the
// control, the control after asking the host, or the host alone.
#pragma once

#include "diagrex_idl.h"
#include "editing/editing_context.h"
#include "geometry/geometry.h"
#include "model/item_ref.h"
#include "platform/com_ptr.h"

#include <optional>

class Node;

class DropTarget
{
public:
    // `itemFormat` is the clipboard format of the control's item stream.
    DropTarget(const EditingContext& editing, CLIPFORMAT itemFormat);

    // The registration holds a reference on the target, the control, so it is revoked when the control is deactivated.
    HRESULT Register(IDropTarget& target);
    HRESULT Revoke();

    // `effect` comes in as OLE proposes it, and goes out as the answer.
    void Enter(IDataObject& dragged, DWORD keyState, POINTL screenPoint, DWORD& effect);
    void Over(DWORD keyState, POINTL screenPoint, DWORD& effect);
    void Leave();
    void Drop(DWORD keyState, POINTL screenPoint, DWORD& effect);

    // Adds the items of the drag in progress around a point. False when it carries none, or damaged ones.
    bool CreateItemsFromDragData(Point center);

    // Also serves the moves inside the control. Null clears it.
    void Highlight(Node* node);

    bool draggingOwnItems = false;  // the control does not take those back

private:
    std::optional<Point> Locate(POINTL screenPoint) const;
    Node* NodeAt(Point point) const;
    bool HostDecides() const;
    bool HasDragDataType(EDragDataType type) const;
    bool IsAllowed(Node* node, EDragDataType type) const;
    std::optional<EDragDataType> TypeFor(const Node* node) const;

    template <class Raise>
    void TellHost(Raise raise) const;
    bool DropOnDocument(Point point);
    bool DropOnNode(Node& node, Point point);
    bool DropPicture(Node& node);
    void DropText(Node& node, Point point);

    IDocument& document;
    IInputWindow& window;
    IEditingCommands& commands;
    WeakRef<Node>& highlighted;  // the node that a drop would go to
    CLIPFORMAT itemFormat;
    ComPtr<IDataObject> data;  // from Enter until Leave or Drop
    HWND registeredWindow = nullptr;
};
