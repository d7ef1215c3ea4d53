// Around many deletions in a row: the item lists and the selected lists close their gaps once, at its end, or whenever
// somebody looks at them before. Every event settles them before its sinks run.
#pragma once

#include "model/document.h"
#include "model/item_lists.h"
#include "model/selection_state.h"

class DeletionBatch
{
public:
    explicit DeletionBatch(IDocument& document)
        : repaint{document.Selection()}, items(document.Items()), selected(document.Selection().Lists())
    {}
    DeletionBatch(const DeletionBatch&) = delete;
    DeletionBatch& operator=(const DeletionBatch&) = delete;

private:
    // Ends after the deferrals, so that the last batch to end repaints the selection.
    struct OwedRepaint
    {
        ~OwedRepaint() { selection.RepaintIfOwed(); }
        SelectionState& selection;
    } repaint;
    ItemsByKind::Deferral<ItemLists> items;
    ItemsByKind::Deferral<ItemsByKind> selected;
};
