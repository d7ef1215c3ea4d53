// What the control does with pictures, text and items that OLE drags over it. DragDropMode says who judges a drag: the
// control, the control after asking the host, or the host alone.
#pragma once

#include "diagrex_idl.h"
#include "geometry/geometry.h"
#include "platform/com_ptr.h"

#include <optional>

class CDiagrex;
class Node;

class DropTarget
{
public:
    explicit DropTarget(CDiagrex& control) : control(control) {}

    // The registration holds a reference on the control, so it is revoked when the control is deactivated.
    HRESULT Register();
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

    CDiagrex& control;
    ComPtr<IDataObject> data;  // from Enter until Leave or Drop
    HWND registeredWindow = nullptr;
};
