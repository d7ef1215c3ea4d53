/*
 * Edits text in a single EDIT child window that is reused from one edit to the next. Begin closes
 * the edit under way, lays the window over the text and fills it. End reads and hides it, and on
 * Accept has Store write the text back as an undo step and raise the event for that kind of text.
 * The edited node is held weakly, so when it is deleted meanwhile, the typed text is dropped.
 */
#include "editing/inplace_editor.h"

#include "editing/input_window.h"
#include "model/document.h"
#include "model/events.h"
#include "model/settings.h"
#include "nodes/box.h"
#include "nodes/table.h"
#include "platform/window_text.h"

namespace
{
// Null when a cell is asked of a node that is not a table, or when the table has no such cell.
// Store looks the target up again, since the cell may have gone during the edit.
InplaceEditable* EditableOf(Node& node, std::optional<CellPosition> cell)
{
    if (!cell)
        return &node;
    return node.GetType() == ItemType::Table ? static_cast<CTable&>(node).GetCell(cell->column, cell->row) : nullptr;
}

Rect EditRectOf(const Node& node, std::optional<CellPosition> cell)
{
    Rect rect = node.GetBoundingRect();
    if (node.GetType() != ItemType::Table)
        return rect;
    const auto& table = static_cast<const CTable&>(node);
    // Without a cell the strip of the caption is edited: a table with its top at 100 and a caption
    // height of 25 gives a rectangle from 100 to 125.
    rect.bottom = Add(rect.top, table.GetCaptionHeight());
    return cell ? table.GetCellRect(cell->column, cell->row) : rect;
}

}  // namespace

InplaceEditor::InplaceEditor(IDocument& document, IInputWindow& window)
    : document(document), window(window), editWindow([this](const Message& message) { return OnEditMessage(message); })
{}

void InplaceEditor::CreateEditWindow(HWND parent)
{
    // Created without WS_VISIBLE, which End relies on: that style is the sign that an edit is
    // open. Subclassing lets OnEditMessage see messages before the edit control does.
    editWindow.Subclass(CreateWindowExW(0, L"EDIT", L"DGR_INPLACEEDIT",
                                        WS_CHILD | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0, 0, 1, 1, parent,
                                        nullptr, ModuleInstance(), nullptr));
}

MessageResult InplaceEditor::OnEditMessage(const Message& message)
{
    if (message.id == WM_DESTROY)
        editedNode = {};
    if (message.id != WM_KEYDOWN)
        return std::nullopt;

    // End raises events, and a handler may release the control. This keeps it until the message is
    // done.
    const auto keepAlive = document.HoldControl();
    const Settings& settings = document.GetSettings();
    if (message.wParam == VK_RETURN && settings.InplaceEditAcceptOnEnter)
        End(EditedText::Accept);
    else if (message.wParam == VK_ESCAPE && settings.InplaceEditCancelOnEsc)
        End(EditedText::Drop);
    // In a dialog the edit window would answer Esc by closing its parent, which is the control.
    else if (message.wParam != VK_ESCAPE)
        return std::nullopt;
    // The edit control does not get a key answered here. Esc ends here even when it cancels
    // nothing, while Enter without InplaceEditAcceptOnEnter goes on and starts a new line.
    return 0;
}

// Begin does not make these tests itself.
bool InplaceEditor::CanEditInPlace(const CChartObject& item) const
{
    if (document.GetSettings().StaticMode || item.IsLockedOrHidden())
        return false;
    if (item.GetType() == ItemType::Box)
        return static_cast<const CBox&>(item).AllowInplaceEdit;
    return item.GetType() == ItemType::Table && static_cast<const CTable&>(item).AllowInplaceEdit;
}

bool InplaceEditor::IsEditing(const CChartObject& item) const { return editedNode.Get() == &item; }

void InplaceEditor::Begin(Node& node, std::optional<CellPosition> cell)
{
    // End raises events that may delete the node, so the reference is tested before `node` is used
    // again.
    const WeakRef<Node> target(node);
    End(EditedText::Accept);
    const InplaceEditable* editable = target && editWindow ? EditableOf(node, cell) : nullptr;
    if (!editable)
        return;

    const Rect place = document.DocToClientRect(EditRectOf(node, cell));
    editedNode = target;
    editedCell = cell;
    MoveWindow(editWindow, place.left, place.top, place.Width(), place.Height(), FALSE);
    SetWindowTextW(editWindow, editable->GetEditText().c_str());
    ShowWindow(editWindow, SW_SHOW);
    SetFocus(editWindow);
}

void InplaceEditor::End(EditedText text)
{
    // Cleared before any event, so that a sink which ends the editing finds it ended.
    const auto node = std::exchange(editedNode, {});
    const auto cell = editedCell;
    // The window's own style is read because IsWindowVisible would also say no when just a parent
    // is hidden.
    if (!editWindow || !(GetWindowLongW(editWindow, GWL_STYLE) & WS_VISIBLE))
        return;

    // Read before Hide, which can move the focus and so set off other code.
    const std::wstring edited = WindowText(editWindow);
    Hide();
    if (text == EditedText::Accept && node)
        Store(*node, cell, edited);
}

void InplaceEditor::Hide()
{
    // Taken before the window shrinks to one pixel, and converted from screen to parent
    // coordinates, so that the whole uncovered area is repainted.
    RECT covered{};
    GetWindowRect(editWindow, &covered);
    MapWindowPoints(nullptr, GetParent(editWindow), reinterpret_cast<POINT*>(&covered), 2);
    SetWindowPos(editWindow, nullptr, 0, 0, 1, 1, SWP_HIDEWINDOW | SWP_NOZORDER | SWP_NOACTIVATE);
    document.InvalidateLocalRect(covered);
    // Focus that has already gone elsewhere, as after a click in another window, is left there.
    if (GetFocus() == editWindow)
        window.SetFocus();
}

void InplaceEditor::Store(Node& node, std::optional<CellPosition> cell, const std::wstring& text)
{
    InplaceEditable* editable = EditableOf(node, cell);
    if (!editable)
        return;
    const Pin pin(node);
    // Old text and kind are read before the change, because the events need them afterwards.
    const std::wstring oldText = editable->GetEditText();
    const EditKind kind = editable->GetEditKind();

    UndoRecord record = document.UndoRecorder().BeginModify();
    record.AddItem(node);
    editable->SetEditText(text);
    document.InvalidateAll();
    if (text != oldText)
        document.SetModified();
    record.Commit();

    // The change may have cost the node its life, and the casts below need it alive.
    if (!pin)
        return;
    if (kind == EditKind::Box)
        document.Events().BoxTextEdited(static_cast<CBox&>(node), oldText, text);
    else if (kind == EditKind::TableCaption)
        document.Events().TableCaptionEdited(static_cast<CTable&>(node), oldText, text);
    else if (kind == EditKind::TableCell)
        document.Events().CellTextEdited(static_cast<CTable&>(node), cell->row, cell->column, oldText, text);
}
