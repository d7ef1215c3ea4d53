/*
 * Edits the active box, arrow or table of the selected diagrams. ChooseDialog comes first: it asks
 * the first diagram for the kind of its active item, and so settles the table of fields and the
 * dialog that the later steps use. Fill then reads the item's properties, and ApplyTo writes them
 * to the active item of each diagram it is given. Most values live in their controls in between,
 * but colours, picture and font are kept in members, which the buttons change through the pickers
 * and DrawButton paints.
 */
#include "proppages/active_item_page.h"

#include "graphics/colors.h"
#include "graphics/pictures.h"
#include "platform/gdi.h"
#include "platform/late_binding.h"
#include "proppages/choices.h"
#include "proppages/pickers.h"
#include "resources/property_page_ids.h"

namespace
{
// The properties are looked up by these names at run time, so a misspelt one shows up only when
// the page reads or writes it.
constexpr Field kBoxFields[] = {
    {L"Style", IDC_ITEM_STYLE, Editor::Choice, kBoxStyles},
    {L"PenStyle", IDC_ITEM_PEN_STYLE, Editor::Choice, kPenStyles},
    {L"FillColor", IDC_ITEM_FILL_COLOR, Editor::Color},
    {L"FrameColor", IDC_ITEM_FRAME_COLOR, Editor::Color},
    {L"TextColor", IDC_ITEM_TEXT_COLOR, Editor::Color},
    {L"Text", IDC_ITEM_TEXT, Editor::Text},
    {L"ToolTip", IDC_ITEM_TOOL_TIP, Editor::Text},
    {L"Tag", IDC_ITEM_TAG, Editor::Number},
    {L"ZIndex", IDC_ITEM_Z_INDEX, Editor::Number},
    {L"TextStyle", IDC_ITEM_TEXT_STYLE, Editor::TextStyle},
    {L"Transparent", IDC_ITEM_TRANSPARENT, Editor::CheckBox},
    {L"Locked", IDC_ITEM_LOCKED, Editor::CheckBox},
    {L"PenWidth", IDC_ITEM_PEN_WIDTH, Editor::Number},
    {L"Picture", IDC_ITEM_PICTURE, Editor::Picture},
};

// A table's caption goes through the controls that serve a box's text, so Caption, CaptionColor
// and CaptionStyle are paired with the text identifiers.
constexpr Field kTableFields[] = {
    {L"PenStyle", IDC_ITEM_PEN_STYLE, Editor::Choice, kPenStyles},
    {L"FillColor", IDC_ITEM_FILL_COLOR, Editor::Color},
    {L"FrameColor", IDC_ITEM_FRAME_COLOR, Editor::Color},
    {L"CaptionColor", IDC_ITEM_TEXT_COLOR, Editor::Color},
    {L"Caption", IDC_ITEM_TEXT, Editor::Text},
    {L"ToolTip", IDC_ITEM_TOOL_TIP, Editor::Text},
    {L"Tag", IDC_ITEM_TAG, Editor::Number},
    {L"ZIndex", IDC_ITEM_Z_INDEX, Editor::Number},
    {L"CaptionStyle", IDC_ITEM_TEXT_STYLE, Editor::TextStyle},
    {L"Locked", IDC_ITEM_LOCKED, Editor::CheckBox},
    {L"PenWidth", IDC_ITEM_PEN_WIDTH, Editor::Number},
    {L"ColumnsCount", IDC_TABLE_COLUMNS, Editor::Number},
    {L"RowsCount", IDC_TABLE_ROWS, Editor::Number},
    {L"CaptionHeight", IDC_TABLE_CAPTION_HEIGHT, Editor::ShortNumber},
    {L"Picture", IDC_ITEM_PICTURE, Editor::Picture},
};

// Without a Picture row the page neither reads nor writes a picture for an arrow, and `picture`
// stays null after Fill.
constexpr Field kArrowFields[] = {
    {L"Style", IDC_ITEM_STYLE, Editor::Choice, kArrowStyles},
    {L"PenStyle", IDC_ITEM_PEN_STYLE, Editor::Choice, kPenStyles},
    {L"ArrowHead", IDC_ITEM_ARROW_HEAD, Editor::Choice, kArrowHeads},
    {L"Color", IDC_ITEM_LINE_COLOR, Editor::Color},
    {L"TextColor", IDC_ITEM_TEXT_COLOR, Editor::Color},
    {L"FillColor", IDC_ITEM_FILL_COLOR, Editor::Color},
    {L"Segments", IDC_ITEM_SEGMENTS, Editor::ShortNumber},
    {L"PenWidth", IDC_ITEM_PEN_WIDTH, Editor::Number},
    {L"Tag", IDC_ITEM_TAG, Editor::Number},
    {L"Text", IDC_ITEM_TEXT, Editor::Text},
    {L"Locked", IDC_ITEM_LOCKED, Editor::CheckBox},
    {L"Dynamic", IDC_ITEM_DYNAMIC, Editor::CheckBox},
    {L"ZIndex", IDC_ITEM_Z_INDEX, Editor::Number},
    {L"PrpStartOrientation", IDC_ITEM_PRP_START, Editor::Choice, kPerpendicularStarts},
};

// Boxes and arrows share a dialog, in which some controls lie on top of each other.
constexpr int kOnlyForBoxes[] = {IDC_ITEM_TEXT_STYLE_LABEL,  IDC_ITEM_TEXT_STYLE,    IDC_ITEM_TOOL_TIP_LABEL,
                                 IDC_ITEM_TOOL_TIP,          IDC_ITEM_PICTURE_GROUP, IDC_ITEM_PICTURE,
                                 IDC_ITEM_PICTURE_FRAME,     IDC_ITEM_CLEAR_PICTURE, IDC_ITEM_TRANSPARENT,
                                 IDC_ITEM_FRAME_COLOR_LABEL, IDC_ITEM_FRAME_COLOR,   IDC_ITEM_FRAME_COLOR_FRAME};
// A control that both kinds use, such as IDC_ITEM_STYLE, belongs in neither list, or it would be
// hidden for one of them.
constexpr int kOnlyForArrows[] = {IDC_ITEM_DYNAMIC,        IDC_ITEM_ARROW_HEAD_LABEL, IDC_ITEM_ARROW_HEAD,
                                  IDC_ITEM_SEGMENTS_LABEL, IDC_ITEM_SEGMENTS,         IDC_ITEM_LINE_COLOR_LABEL,
                                  IDC_ITEM_LINE_COLOR,     IDC_ITEM_LINE_COLOR_FRAME, IDC_ITEM_PRP_START_LABEL,
                                  IDC_ITEM_PRP_START};

// The empty table for other kinds doubles as the sign that there is nothing to edit: ActiveItemOf
// and ShowControlsOfKind both test for it.
Fields FieldsOf(EActiveItem kind)
{
    switch (kind)
    {
    case aiBox: return kBoxFields;
    case aiArrow: return kArrowFields;
    case aiTable: return kTableFields;
    default: return {};
    }
}

template <class Interface>
ComPtr<Interface> ObjectIn(const VARIANT& value)
{
    // IDispatch derives from IUnknown and both pointers share a slot of the union, so punkVal
    // serves for either type.
    return value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN ? Query<Interface>(value.punkVal) : nullptr;
}

// A colour crosses IDispatch unsigned, and the system colours do not fit a signed number.
Variant ColorVariant(OLE_COLOR color)
{
    // The system colour 0x8000000F is 2147483663, beyond the 2147483647 that a VT_I4 can hold.
    Variant value;
    value.vt = VT_UI4;
    value.ulVal = color;
    return value;
}
}  // namespace

// The field table starts empty because the kind of item is not known until ChooseDialog has seen
// the first object.
CPropPageActiveItem::CPropPageActiveItem()
    : FieldPage({IDD_BOX_OR_ARROW_PAGE, IDS_ACTIVE_ITEM_TITLE, IDS_ACTIVE_ITEM_DOC}, {})
{}

UINT CPropPageActiveItem::ChooseDialog(IUnknown& first)
{
    const auto diagram = Query<IDiagrex>(&first);
    ThrowIfFailed(diagram ? diagram->get_ActiveItemType(&kind) : E_UNEXPECTED);
    fields = FieldsOf(kind);
    // With no active item the box and arrow dialog is used as well, and ShowControlsOfKind then
    // hides its controls.
    return kind == aiTable ? IDD_TABLE_PAGE : IDD_BOX_OR_ARROW_PAGE;
}

void CPropPageActiveItem::Fill(IUnknown& first)
{
    ShowControlsOfKind();
    // What was kept for an earlier item is dropped before the early return below. With `colors`
    // empty, a click on a colour button does nothing, and a font chosen earlier is not applied to
    // another item.
    colors.clear();
    picture = nullptr;
    font = nullptr;

    const auto item = ActiveItemOf(&first);
    if (!item)
        return;
    for (const Field& field : fields)
        if (field.editor == Editor::Color)
            colors[field.control] = GetProperty(*item, field.property).ulVal;
        else if (field.editor == Editor::Picture)
            picture = ObjectIn<IPicture>(GetProperty(*item, field.property));
        else
            ShowField(Dialog(), field, *item);
}

// The values are written whether or not the user changed them, so with several diagrams their
// active items of this kind take on what the page shows. The font is the exception: it is written
// only once one has been chosen.
void CPropPageActiveItem::ApplyTo(IUnknown& object)
{
    const auto item = ActiveItemOf(&object);
    if (!item)
        return;
    for (const Field& field : fields)
        if (field.editor == Editor::Color)
            PutProperty(*item, field.property, ColorVariant(colors[field.control]));
        else if (field.editor == Editor::Picture)
            PutProperty(*item, field.property, Variant(Query<IDispatch>(picture).Get()));
        else
            ApplyField(Dialog(), field, *item);

    // Each item gets a font of its own.
    if (ComPtr<IFont> copy; font && SUCCEEDED(font->Clone(&copy)))
        PutProperty(*item, L"Font", Variant(Query<IDispatch>(copy).Get()), DISPATCH_PROPERTYPUTREF);
}

ComPtr<IDispatch> CPropPageActiveItem::ActiveItemOf(IUnknown* object) const
{
    const auto diagram = Query<IDiagrex>(object);
    if (!diagram || fields.empty())
        return nullptr;
    // The empty table has been ruled out above, so a kind that is neither box nor arrow is a table
    // here. Asking for the property of the page's own kind keeps, say, box fields from being
    // written to another diagram's active arrow.
    const wchar_t* property = kind == aiBox ? L"ActiveBox" : kind == aiArrow ? L"ActiveArrow" : L"ActiveTable";
    return ObjectIn<IDispatch>(GetProperty(*diagram, property));
}

void CPropPageActiveItem::ShowControlsOfKind()
{
    if (fields.empty())
    {
        for (HWND control = GetWindow(Dialog(), GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT))
            if (GetDlgCtrlID(control) != IDC_ITEM_TEXT_COLOR_FRAME)
                ShowWindow(control, SW_HIDE);
    }
    else if (kind != aiTable)
    {
        // Hides the controls of the other kind. Nothing here shows a control again, so this counts
        // on a dialog in which they have not been hidden for another kind. The two arrays differ
        // in length, and the explicit span gives both branches one type.
        for (const int control : kind == aiBox ? std::span<const int>(kOnlyForArrows) : kOnlyForBoxes)
            ShowWindow(GetDlgItem(Dialog(), control), SW_HIDE);
    }
}

MessageResult CPropPageActiveItem::ProcessMessage(const Message& message)
{
    if (message.id == WM_DRAWITEM)
    {
        // Answered here without going on to the base class; TRUE tells the system that the button
        // has been drawn.
        DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam));
        return TRUE;
    }
    // A modal dialog runs a message loop, in which the host may let go of the page.
    const ComPtr<CPropPageActiveItem> keepAlive = this;
    if (message.id == WM_COMMAND && HIWORD(message.wParam) == BN_CLICKED)
        OnButton(LOWORD(message.wParam));
    return FieldPage::ProcessMessage(message);
}

void CPropPageActiveItem::OnButton(int control)
{
    // Stores a choice, repaints the dialog so that the owner-drawn buttons show it, and marks the
    // page as changed. The check for the dialog has to come first, since the picker that ran
    // before may have outlasted it.
    const auto take = [&](auto& value, auto picked) {
        if (!Dialog())  // deactivated while the user was choosing
            return;
        value = std::move(picked);
        InvalidateRect(Dialog(), nullptr, TRUE);
        SetDirty(true);
    };

    if (colors.contains(control))
    {
        // The picker knows only plain RGB, so a system colour is resolved for it. If the user
        // confirms the same colour, nothing is stored, and the item keeps its system colour
        // instead of a fixed copy. The map is looked up again after the dialog, because a Fill in
        // the meantime would have cleared it.
        const COLORREF shown = OleColorToColorref(colors[control]);
        if (const auto picked = PickColor(Dialog(), shown); picked && picked != shown)
            take(colors[control], *picked);
    }
    else if (control == IDC_ITEM_PICTURE)
    {
        if (auto picked = PickPicture(Dialog()))
            take(picture, picked);
    }
    else if (control == IDC_ITEM_CLEAR_PICTURE && picture)
        take(picture, nullptr);
    else if (control == IDC_ITEM_FONT)
    {
        const auto item = ActiveItemOf(FirstObject());
        // The dialog starts from the font chosen earlier on this page, if there is one, and
        // otherwise from the item's own. Without an item it starts from none.
        const auto current = font || !item ? font : ObjectIn<IFont>(GetProperty(*item, L"Font"));
        if (auto picked = PickFont(Dialog(), current.Get()))
            take(font, picked);
    }
}

void CPropPageActiveItem::DrawButton(const DRAWITEMSTRUCT& button) const
{
    const Rect face = button.rcItem;
    // Only the colour buttons have an entry in the map; the picture button and others get the
    // plain button face.
    const auto swatch = colors.find(static_cast<int>(button.CtlID));
    const COLORREF color = swatch != colors.end() ? OleColorToColorref(swatch->second) : GetSysColor(COLOR_BTNFACE);
    FillRect(button.hDC, &face, GdiObject<HBRUSH>(CreateSolidBrush(color)));

    if (button.CtlID == IDC_ITEM_PICTURE && picture)
    {
        // A picture's own coordinates run upwards, so its top row lies at the full height. For a
        // height of 2540 the source starts at 2540 and extends by -2540, which draws it upright.
        // It is stretched to the face, whatever its proportions.
        const Size size = PictureHimetricSize(picture.Get());
        picture->Render(button.hDC, face.left, face.top, face.Width(), face.Height(), 0, size.cy, size.cx, -size.cy,
                        &face);
    }
    if (button.itemState & ODS_FOCUS)
        DrawFocusRect(button.hDC, &face);
}
