/*
 * Runs the pages whose fields are properties of the diagram itself. A page is little more than a
 * table handed to FieldPage, which shows the first diagram's values and later writes the controls
 * back to each object it is given. Both directions walk the table from top to bottom, so the order
 * of the rows is the order of reading and writing. Combo box picks are noted on the way, because a
 * text style that is not listed must not be overwritten until the user has chosen one.
 */
#include "proppages/settings_pages.h"

#include "diagrex_idl.h"
#include "proppages/choices.h"
#include "resources/property_page_ids.h"

namespace
{
// A new setting needs just a row here and its control in the dialog. A Choice row must name the
// list of its own enumeration, since only the index is stored: kBehaviors under PicturePos would
// still compile and offer the wrong names.
constexpr Field kGeneralFields[] = {
    {L"GridSize", IDC_GENERAL_GRID_SIZE, Editor::ShortNumber},
    {L"ShowGrid", IDC_GENERAL_SHOW_GRID, Editor::CheckBox},
    {L"StaticMode", IDC_GENERAL_STATIC_MODE, Editor::CheckBox},
    {L"AlignToGrid", IDC_GENERAL_ALIGN_TO_GRID, Editor::CheckBox},
    {L"ShowShadows", IDC_GENERAL_SHOW_SHADOWS, Editor::CheckBox},
    {L"ShowToolTips", IDC_GENERAL_SHOW_TOOL_TIPS, Editor::CheckBox},
    {L"PicturePos", IDC_GENERAL_PICTURE_POS, Editor::Choice, kPicturePositions},
    {L"Behavior", IDC_GENERAL_BEHAVIOR, Editor::Choice, kBehaviors},
    {L"SelectAfterCreate", IDC_GENERAL_SELECT_AFTER_CREATE, Editor::CheckBox},
    {L"AllowRefLinks", IDC_GENERAL_ALLOW_REF_LINKS, Editor::CheckBox},
    {L"AutoScroll", IDC_GENERAL_AUTO_SCROLL, Editor::CheckBox},
    {L"KbdActive", IDC_GENERAL_KBD_ACTIVE, Editor::CheckBox},
    {L"SelectAfterPaste", IDC_GENERAL_SELECT_AFTER_PASTE, Editor::CheckBox},
    {L"MultiSelStyle", IDC_GENERAL_MULTI_SEL_STYLE, Editor::Choice, kMultiSelStyles},
    {L"ModificationStart", IDC_GENERAL_MODIFICATION_START, Editor::Choice, kModificationStarts},
    {L"DragDropMode", IDC_GENERAL_DRAG_DROP_MODE, Editor::Choice, kDragDropModes},
    {L"ShadowsStyle", IDC_GENERAL_SHADOWS_STYLE, Editor::Choice, kShadowsStyles},
    {L"ShowDisabledHandles", IDC_GENERAL_SHOW_DISABLED_HANDLES, Editor::CheckBox},
    {L"ExpandOnIncoming", IDC_GENERAL_EXPAND_ON_INCOMING, Editor::CheckBox},
    {L"RecursiveExpand", IDC_GENERAL_RECURSIVE_EXPAND, Editor::CheckBox},
    {L"ArrowEndsMovable", IDC_GENERAL_ARROW_ENDS_MOVABLE, Editor::CheckBox},
};

// ArrowHead and ArrowBase draw on one list, as do the two anchors. TextStyle has an editor of its
// own and so needs no list in its row.
constexpr Field kDefaultFields[] = {
    {L"BoxStyle", IDC_DEFAULT_BOX_STYLE, Editor::Choice, kBoxStyles},
    {L"PenStyle", IDC_DEFAULT_PEN_STYLE, Editor::Choice, kPenStyles},
    {L"TextStyle", IDC_DEFAULT_TEXT_STYLE, Editor::TextStyle},
    {L"ArrowStyle", IDC_DEFAULT_ARROW_STYLE, Editor::Choice, kArrowStyles},
    {L"ArrowHead", IDC_DEFAULT_ARROW_HEAD, Editor::Choice, kArrowHeads},
    {L"ArrowBase", IDC_DEFAULT_ARROW_BASE, Editor::Choice, kArrowHeads},
    {L"ArrowSegments", IDC_DEFAULT_ARROW_SEGMENTS, Editor::ShortNumber},
    {L"PenWidth", IDC_DEFAULT_PEN_WIDTH, Editor::Number},
    {L"DynamicArrows", IDC_DEFAULT_DYNAMIC_ARROWS, Editor::CheckBox},
    {L"TableRowsCount", IDC_DEFAULT_TABLE_ROWS_COUNT, Editor::Number},
    {L"TableColumnsCount", IDC_DEFAULT_TABLE_COLUMNS_COUNT, Editor::Number},
    {L"TableRowHeight", IDC_DEFAULT_TABLE_ROW_HEIGHT, Editor::Number},
    {L"TableColWidth", IDC_DEFAULT_TABLE_COL_WIDTH, Editor::Number},
    {L"TableCaption", IDC_DEFAULT_TABLE_CAPTION, Editor::Text},
    {L"TableCaptionHeight", IDC_DEFAULT_TABLE_CAPTION_HEIGHT, Editor::Number},
    {L"PrpArrowStartOrnt", IDC_DEFAULT_PRP_ARROW_START_ORNT, Editor::Choice, kPerpendicularStarts},
    {L"BoxOutgAnchor", IDC_DEFAULT_BOX_OUTG_ANCHOR, Editor::Choice, kAnchors},
    {L"BoxIncmAnchor", IDC_DEFAULT_BOX_INCM_ANCHOR, Editor::Choice, kAnchors},
    {L"BoxesExpandable", IDC_DEFAULT_BOXES_EXPANDABLE, Editor::CheckBox},
    {L"TablesScrollable", IDC_DEFAULT_TABLES_SCROLLABLE, Editor::CheckBox},
};
}  // namespace

// Only the first object supplies what the page shows. If it is no diagram there is nothing to
// show, so this throws, whereas ApplyTo passes over such an object.
void FieldPage::Fill(IUnknown& first)
{
    const auto diagram = Query<IDiagrex>(&first);
    if (!diagram)
        throw ComError(E_UNEXPECTED);
    for (const Field& field : fields)
        ShowField(Dialog(), field, *diagram);
}

// Fields go to the diagram even if the user left them alone, so several diagrams end up with the
// same settings. A combo box without a real choice is skipped, and each diagram keeps its own
// value there.
void FieldPage::ApplyTo(IUnknown& object)
{
    if (const auto diagram = Query<IDiagrex>(&object))
        for (const Field& field : fields)
            ApplyField(Dialog(), field, *diagram);
}

MessageResult FieldPage::ProcessMessage(const Message& message)
{
    // Windows sends this notification when the user changes the selection, not when code does so
    // with CB_SETCURSEL. Filling the page therefore leaves the mark of an unlisted text style in
    // place. For this message lParam is the combo box's handle.
    if (message.id == WM_COMMAND && HIWORD(message.wParam) == CBN_SELCHANGE)
        NoteChoice(reinterpret_cast<HWND>(message.lParam));
    return PropertyPage::ProcessMessage(message);
}

CPropPageGeneral::CPropPageGeneral() : FieldPage({IDD_GENERAL_PAGE, IDS_GENERAL_TITLE}, kGeneralFields) {}

CPropPageDefaults::CPropPageDefaults()
    : FieldPage({IDD_DEFAULTS_PAGE, IDS_DEFAULTS_TITLE, IDS_DEFAULTS_DOC}, kDefaultFields)
{}
