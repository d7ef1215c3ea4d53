// The undo history as a host reaches it.
#include "control/diagrex.h"
#include "model/selection.h"

STDMETHODIMP CDiagrex::Undo() { return StepThroughHistory(&UndoHistory::Undo); }

STDMETHODIMP CDiagrex::Redo() { return StepThroughHistory(&UndoHistory::Redo); }

HRESULT CDiagrex::StepThroughHistory(void (UndoHistory::*step)())
{
    return Command([&] {
        RefuseWhileLoading();
        mouse.CancelDrag();
        (undoHistory.*step)();
        if (CSelection* multiSelection = GetMultiSelection())
            multiSelection->InvalidateBounds();
        crossings.InvalidateAll();
        items.NoteAllExtentsChanged();
        RepositionHostedControls();
        InvalidateAll();
    });
}

STDMETHODIMP CDiagrex::UndoPossible(VARIANT_BOOL* result) { return Return(result, undoHistory.CanUndo()); }

STDMETHODIMP CDiagrex::RedoPossible(VARIANT_BOOL* result) { return Return(result, undoHistory.CanRedo()); }

STDMETHODIMP CDiagrex::get_UndoDepth(long* result) { return Return(result, undoHistory.GetDepth()); }

STDMETHODIMP CDiagrex::put_UndoDepth(long value)
{
    return Command([&] {
        if (value < 0)
            return E_INVALIDARG;
        undoHistory.SetDepth(value);
        return S_OK;
    });
}

STDMETHODIMP CDiagrex::ClearUndoBuffer()
{
    undoHistory.Clear();
    return Answer(S_OK);
}

STDMETHODIMP CDiagrex::BeginUndoRecord()
{
    return Command([&] { return undoHistory.BeginRecord() ? S_OK : E_FAIL; });
}

STDMETHODIMP CDiagrex::EndUndoRecord()
{
    return Command([&] { return undoHistory.EndRecord() ? S_OK : E_FAIL; });
}

STDMETHODIMP CDiagrex::MergeUndoRecords(long recordCount)
{
    return Command([&] { return undoHistory.MergeRecords(recordCount) ? S_OK : S_FALSE; });
}

STDMETHODIMP CDiagrex::RecordCustomAction(long actionId)
{
    return Command([&] { undoHistory.RecordCustomAction(actionId); });
}
