// What editing asks of the control's other topics: finding items, scrolling, the document's bounds, dropping,
// dragging out and pasting.
#pragma once

#include "diagrex_idl.h"
#include "geometry/geometry.h"
#include "model/document.h"
#include "model/item_types.h"

#include <optional>

class CTable;
class UndoRecord;

class IEditingCommands
{
public:
    enum class SelectedItems
    {
        Include,
        Skip
    };

    virtual Node* FindNodeAtExcluding(Point point, LockedOrHidden rule, const CChartObject* excluded,
                                      SelectedItems selected) const = 0;
    virtual CChartObject* FindItemOfTypeAt(Point point, ItemType type) const = 0;  // neither locked nor hidden
    virtual CArrow* FindNearestArrow(Point point, long tolerance, LockedOrHidden rule) const = 0;
    // True when an item's button took the click.
    virtual bool ClickInteractorAt(Point point) = 0;

    virtual void ScrollToClamped(Point position) = 0;
    virtual void RaiseScroll() = 0;
    // What AutoSizeDoc does; callers test the setting.
    virtual void FitDocToItems() = 0;
    virtual void ExtendDocToItem(const CChartObject& item) = 0;

    // After a move by the mouse. `leaveRecord` holds the containers that the moved items were in, as they were then.
    virtual void DropItemOnNode(CChartObject& item, Point point, UndoRecord leaveRecord) = 0;
    // Offers the selection to OLE drag and drop, and answers the effect of the drop.
    virtual DWORD StartDragDrop() = 0;
    virtual void DragCellText(CTable& table, long row, long column) = 0;
    // With its selection, events and undo steps. Dropped items are centred on the point; pasted ones keep their places.
    virtual void PasteItemStream(IStream& stream, std::optional<Point> dropPoint = {}) = 0;
    // As the host's Picture property does, with its notifications.
    virtual HRESULT SetBackgroundPicture(IPictureDisp* picture) = 0;

protected:
    ~IEditingCommands() = default;
};
