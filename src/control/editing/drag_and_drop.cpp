// The control as the target and the source of OLE drag and drop.
#include "control/diagrex.h"
#include "editing/data_object.h"
#include "nodes/table.h"
#include "platform/scope.h"

// Passes OLE's drop target calls on to dropTarget, answers as the drop source, and starts drags of
// the selection or of one cell's text. The target calls run inside Command, and those that report
// an effect refuse a null effect pointer with E_POINTER first.
STDMETHODIMP CDiagrex::RegisterDragDrop()
{
    return Command([&] { return dropTarget.Register(*this); });
}

STDMETHODIMP CDiagrex::RevokeDragDrop()
{
    return Command([&] { return dropTarget.Revoke(); });
}

STDMETHODIMP CDiagrex::CreateObjsFromDragData(long docX, long docY)
{
    return Command([&] { return dropTarget.CreateItemsFromDragData({docX, docY}) ? S_OK : E_FAIL; });
}

STDMETHODIMP CDiagrex::DragEnter(IDataObject* data, DWORD keyState, POINTL point, DWORD* effect)
{
    if (!data)
        return E_INVALIDARG;
    return effect ? Command([&] { dropTarget.Enter(*data, keyState, point, *effect); }) : E_POINTER;
}

STDMETHODIMP CDiagrex::DragOver(DWORD keyState, POINTL point, DWORD* effect)
{
    return effect ? Command([&] { dropTarget.Over(keyState, point, *effect); }) : E_POINTER;
}

STDMETHODIMP CDiagrex::DragLeave()
{
    return Command([&] { dropTarget.Leave(); });
}

STDMETHODIMP CDiagrex::Drop(IDataObject*, DWORD keyState, POINTL point, DWORD* effect)
{
    return effect ? Command([&] { dropTarget.Drop(keyState, point, *effect); }) : E_POINTER;
}

STDMETHODIMP CDiagrex::QueryContinueDrag(BOOL escapePressed, DWORD keyState)
{
    // Escape outranks the button, so pressing it while the left button is released cancels the
    // drag. Otherwise the drop happens once the left button is up, whatever other buttons are
    // down.
    if (escapePressed)
        return DRAGDROP_S_CANCEL;
    return keyState & MK_LBUTTON ? S_OK : DRAGDROP_S_DROP;
}

DWORD CDiagrex::StartDragDrop()
{
    if (!clipboardFormat)
        return DROPEFFECT_NONE;
    const auto data = MakeCom<CDataObject>(clipboardFormat, StreamOfSelection());
    // DoDragDrop runs its own loop and can call this control's target methods, which must then see
    // that the items are its own.
    const ScopedValue dragging(dropTarget.draggingOwnItems, true);
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT result = DoDragDrop(data.Get(), this, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
    // An effect counts only after a real drop; a cancelled or failed drag reports none.
    return result == DRAGDROP_S_DROP ? effect : DROPEFFECT_NONE;
}

void CDiagrex::DragCellText(CTable& table, long row, long column)
{
    const auto* cell = table.GetCell(column, row);
    if (!cell)
        return;
    // The terminating null belongs to the text format: "ab" gives 3 characters, which is 6 bytes.
    const std::span bytes(reinterpret_cast<const BYTE*>(cell->Text.c_str()), (cell->Text.size() + 1) * sizeof(wchar_t));
    DWORD effect = DROPEFFECT_NONE;
    DoDragDrop(MakeCom<CDataObject>(CLIPFORMAT{CF_UNICODETEXT}, bytes).Get(), this, DROPEFFECT_COPY, &effect);
}
