// Edits the text of a box, a caption or a cell in an edit window over the item.
#pragma once

#include "geometry/geometry.h"
#include "model/inplace_editable.h"
#include "model/item_ref.h"
#include "model/item_types.h"
#include "platform/window.h"

class IDocument;
class IInputWindow;
class Node;

class InplaceEditor
{
public:
    InplaceEditor(IDocument& document, IInputWindow& window);

    // The edit window lives, hidden most of the time, as long as its parent.
    void CreateEditWindow(HWND parent);

    // Whether a double-click may start editing.
    bool CanEditInPlace(const CChartObject& item) const;

    // Edits a box's text, a table's caption or, when a cell is given, that cell. It first accepts an edit that is under
    // way. It does nothing without a window, or for a cell that does not exist.
    void Begin(Node& node, std::optional<CellPosition> cell = {});
    // Nothing when no edit is under way.
    void End(EditedText text);

    bool IsEditing() const { return static_cast<bool>(editedNode); }
    bool IsEditing(const CChartObject& item) const;

private:
    MessageResult OnEditMessage(const Message& message);
    void Hide();
    void Store(Node& node, std::optional<CellPosition> cell, const std::wstring& text);

    IDocument& document;
    IInputWindow& window;
    Window editWindow;
    WeakRef<Node> editedNode;
    std::optional<CellPosition> editedCell;
};
