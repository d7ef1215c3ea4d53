// The selection as items and hosts reach it.
#include "control/diagrex.h"
#include "model/chart_object.h"
#include "model/events.h"

// Changes the selection and the behavior for items and hosts. The selection commands begin an undo
// record before the change and commit it afterwards. RemoveItemFromSelection also serves deletion,
// and tells its caller whether the item really left the selection.
bool CDiagrex::RemoveItemFromSelection(CChartObject& item)
{
    const ItemRef leaving(item);
    if (!IsItemSelected(item))
        return false;
    mouse.CancelModification();
    // Cancelling the modification may have ended the item, so the reference is tested before the
    // item is used.
    if (!leaving || !selection.Remove(item))
        return false;
    SetModified();
    return true;
}

STDMETHODIMP CDiagrex::AddToSelection(IDispatch* diagramItem)
{
    return Command([&] {
        CChartObject* item = ChartObjectFromDispatch(diagramItem);
        // An item that is being deleted or is no longer listed must not enter the selection, which
        // would outlive it.
        if (!item || item->IsBeingDeleted() || !items.Contains(*item))
            return S_FALSE;
        UndoRecord record = undoHistory.BeginSelectionChange();
        selection.Add(*item);
        record.Commit();
        SetModified();
        return S_OK;
    });
}

STDMETHODIMP CDiagrex::RemoveFromSelection(IDispatch* diagramItem)
{
    return Command([&] {
        CChartObject* item = ChartObjectFromDispatch(diagramItem);
        if (!item || !items.Contains(*item))
            return S_FALSE;
        UndoRecord record = undoHistory.BeginSelectionChange();
        const bool removed = RemoveItemFromSelection(*item);
        record.Commit();
        return removed ? S_OK : S_FALSE;
    });
}

STDMETHODIMP CDiagrex::ClearSelection()
{
    return Command([&] {
        // Cancelled before the record begins, so that undo starts from a settled state.
        mouse.CancelModification();
        UndoRecord record = undoHistory.BeginSelectionChange();
        selection.ClearSelectionSilently();
        record.Commit();
        InvalidateAll();
        SetModified();
    });
}

STDMETHODIMP CDiagrex::get_Behavior(EBehavior* result) { return Return(result, settings.Behavior); }

STDMETHODIMP CDiagrex::put_Behavior(EBehavior value)
{
    return Command([&] {
        // Compared before SelectBehavior overwrites the old value.
        if (settings.Behavior != value)
            SetModified();
        SelectBehavior(value);
        // The three creating behaviors give up the active item, and the event is raised even if
        // there was none.
        if (value == bhCreateBox || value == bhCreateArrow || value == bhCreateTable)
        {
            mouse.CancelModification();
            selection.SetActiveItem(nullptr);
            Events().SelectionChanged();
        }
        InvalidateAll();
    });
}

void CDiagrex::SelectBehavior(EBehavior value)
{
    // The setting and the mouse must change together. The modified mark and the repaint are left
    // to put_Behavior.
    settings.Behavior = value;
    mouse.SelectBehavior(value);
}
