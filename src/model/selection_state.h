// What is selected: the active item and, from two items on, the multi-selection that includes it. Each operation makes
// its whole change first and raises its events afterwards, so a sink always finds a selection that makes sense.
// Nothing here records undo or marks the document modified.
#pragma once

#include "model/item_lists.h"
#include "model/item_ref.h"

#include <span>

class CSelection;
class DiagramEvents;
class IDocument;

class SelectionState
{
public:
    explicit SelectionState(IDocument& document);
    ~SelectionState();

    CChartObject* GetActiveItem() const { return active.Get(); }
    CSelection* GetMultiSelection() const { return multi.get(); }
    bool IsItemSelected(const CChartObject& item) const;
    size_t GetSelectionCount() const;
    std::vector<CChartObject*> GetItems() const;  // in the order of their selection
    ItemsByKind& Lists() { return lists; }

    // These repaint.
    // Selects the item alone, unless it is active already. A locked or hidden one counts as none.
    void SetActiveItem(CChartObject* item);
    // What a click with Ctrl does.
    void ToggleSelection(CChartObject& item);
    // What a rubber band does: every member of the former selection is reported removed, and then every new member
    // added. The first item becomes the active one.
    void Replace(std::span<CChartObject* const> items);
    // Makes the item active, whatever its state and AllowMultiSel.
    void Add(CChartObject& item);
    bool Remove(CChartObject& item);  // false when it was not selected

    // These neither repaint nor raise events; but each item that SelectItemSilently brings into a multi-selection is
    // owed its SelObjAdded, which waits for Announce.
    void SelectItemSilently(CChartObject& item);  // an active item stays active
    void SetActiveItemSilently(CChartObject* item);
    void ClearSelectionSilently();
    // Raises what is owed, in order. Whoever selects silently calls it once the whole change is made.
    void Announce();

    // Raises nothing at all.
    void Forget() noexcept;
    void Swap(SelectionState& other) noexcept;

    // While the lists defer their removals, a removal from the multi-selection owes the whole view a repaint rather
    // than asking for it each time. This pays it once they no longer defer.
    void RepaintIfOwed();

    // The multi-selection reports its changes here.
    void OnItemAdded(const CSelection& selection, CChartObject& item);
    void OnItemRemoved(const CSelection& selection, CChartObject& item);

private:
    struct PendingEvent
    {
        void (DiagramEvents::*raise)(CChartObject&);
        ItemRef item;
    };

    void Join(CChartObject& item);
    void Deactivate();
    void Activate(CChartObject* item);
    void DropMultiSelection();
    void Repaint(const CChartObject* item);

    IDocument& document;
    ItemRef active;
    std::unique_ptr<CSelection> multi;
    ItemsByKind lists;
    std::vector<PendingEvent> pendingEvents;
    bool repaintOwed = false;
};
