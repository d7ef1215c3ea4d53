// The multi-selection: an item that holds the selected items and is dragged, drawn and hit-tested as one. Before it is
// `created` it is the rubber band. It is never stored, and the control keeps it outside its lists.
// It ends with Discard (item_ref.h).
#pragma once

#include "model/chart_object.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CSelection final : public CChartObject
{
public:
    enum class Origin
    {
        Command,
        RubberBand
    };
    CSelection(IDocument& document, Origin origin);

    ItemType GetType() const override { return ItemType::Selection; }

    // The items, in the order of their selection. An item is removed before it is deleted.
    size_t GetCount() const { return places.size(); }
    CChartObject& GetItem(size_t index) const;  // the first one is found without walking the others
    const std::vector<CChartObject*>& GetItems() const;
    bool Contains(const CChartObject& item) const { return places.contains(&item); }

    // The serial numbers of the items in the order of their selection: the first `count` of `serials`. Selecting more
    // items extends that list without changing what is there, so the images that undo keeps of a growing selection
    // share it rather than each copying the whole selection.
    struct SerialNumbers
    {
        std::shared_ptr<const std::vector<uint32_t>> serials;
        size_t count;
    };
    SerialNumbers GetSerialNumbers() const;

    // These report to the document, which raises SelObjAdded and SelObjRemoved.
    void AddItem(CChartObject& item);  // nothing when it is in already
    bool RemoveItem(CChartObject& item);

    // Containers
    bool HasContainedItems() const;
    void PutIntoContainer(CBox& container, Point point);
    void BeginLeaveContainers(UndoRecord& undo);
    void LeaveContainers();
    void RefitContainers();

    // The bounds follow the items lazily, so ask these rather than `bounds`.
    Rect GetBoundingRect() const override;
    Rect GetRotatedBoundingRect() const override { return GetBoundingRect(); }
    Rect GetRepaintRect(Dependants dependants) const override;
    // Call when selected items have changed by other means than the selection's own drag.
    void InvalidateBounds();

    bool HitTest(Point point) const override;
    std::optional<long> HitTestHandles(Point point) override;
    void GetHandlePoints(std::vector<Point>& points) const override;
    void VisitHierarchy(CCollectionVisitor& visitor) override;

    bool AllowCreate(Point point) override;
    void StartModify(Interaction* interaction) override;
    void UpdateModify(Interaction& interaction) override;
    bool AllowModify(Point point, Interaction& interaction) override;
    void CompleteModify(Interaction& interaction) override;
    void CancelModify(Interaction* interaction) override;
    std::optional<EMouseCursor> GetAllowedCursor() const override { return mcPointer; }
    std::optional<EMouseCursor> GetForbiddenCursor() const override { return mcCannotCreate; }

    void Draw(Tessel::Canvas& canvas, const RenderOptions& options) override;
    void DrawShadow(Tessel::Canvas&, COLORREF, short, const RenderOptions&) override {}
    void DrawSelectionHandles(Tessel::Canvas&, COLORREF, const RenderOptions&) override {}

    const EMultiSelStyle MultiSelStyle;

private:
    enum class Purpose
    {
        Visit,
        Drag
    };

    void Unhook() noexcept override;
    bool IsRubberBandOrDragged() const { return !created || modifying; }
    void UpdateItemBounds() const;
    template <class Action>
    void ForEachContainedItem(Action action);
    void VisitUncarried(CCollectionVisitor& visitor) const;
    bool IsCarriedByOther(CChartObject& item, Purpose purpose) const;
    bool IsCarriedDuringDrag(CChartObject& item, const Interaction& interaction) const;
    void CollectDraggedItems(Interaction* interaction);
    void CollectMovedArrows();
    void FinishDrag() noexcept;

    void CloseGaps() const;

    // A removal leaves a gap, so that many removals cost no more than one walk. The gaps close when somebody walks
    // the items, or when they outnumber the items.
    mutable std::vector<CChartObject*> slots;
    mutable std::unordered_map<const CChartObject*, size_t> places;  // in `slots`
    mutable size_t front = 0;                                        // no item before it
    mutable std::shared_ptr<std::vector<uint32_t>> serialLog;        // begun anew after a removal
    mutable Rect itemBounds;  // after a removal it is only large enough, which is all that repainting needs
    mutable bool itemBoundsExact = true;

    // During a drag
    std::vector<ItemRef> draggedItems;  // the movable selected items, and the nodes that rigid arrows pull along
    std::vector<WeakRef<CArrow>> movedArrows;
    std::unordered_set<const CChartObject*> movedArrowSet;
    Point lastPosition;
};
