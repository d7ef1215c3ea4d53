/*
 * Moves one value between an automation property and its dialog control, in the way its editor
 * asks for. ShowField reads the property and fills the control; ApplyField reads the control and
 * writes the property, unless there is no value to write. A text style missing from the list is
 * marked on the first combo box entry, and NoteChoice lifts that mark once the user picks.
 */
#include "proppages/field.h"

#include "diagrex_idl.h"
#include "platform/bstr.h"
#include "platform/late_binding.h"
#include "platform/window_text.h"
#include "storage/value_codecs.h"

#include <algorithm>

namespace
{
constexpr const wchar_t* kTextStyleNames[] = {L"tsCenter", L"tsTop",    L"tsBottom",  L"tsLeft",
                                              L"tsRight",  L"tsLeftML", L"tsRightML", L"tsCenterML"};
// Runs parallel to the names above: the same index must mean the same style in both arrays.
constexpr ETextStyle kTextStyles[] = {tsCenter, tsTop, tsBottom, tsLeft, tsRight, tsLeftML, tsRightML, tsCenterML};

// The data of the first entry says that it only stands in for a text style that the list lacks.
void MarkStandIn(HWND comboBox, bool standIn) { SendMessageW(comboBox, CB_SETITEMDATA, 0, standIn); }
bool ShowsStandIn(HWND comboBox) { return SendMessageW(comboBox, CB_GETITEMDATA, 0, 0) == TRUE; }

void ShowChoices(HWND comboBox, Choices choices, long index)
{
    SendMessageW(comboBox, CB_RESETCONTENT, 0, 0);
    for (const wchar_t* name : choices)
        SendMessageW(comboBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    // A negative index turns into a huge unsigned number, so one comparison rejects both ends.
    // Selecting -1 clears the combo box.
    SendMessageW(comboBox, CB_SETCURSEL, static_cast<size_t>(index) < choices.size() ? index : -1, 0);
}

void ShowTextStyle(HWND comboBox, long style)
{
    const auto* listed = std::ranges::find(kTextStyles, style);
    const bool standIn = listed == std::end(kTextStyles);
    ShowChoices(comboBox, kTextStyleNames, standIn ? 0 : static_cast<long>(listed - kTextStyles));
    // The mark has to follow ShowChoices, which empties the list and the entries' data with it.
    MarkStandIn(comboBox, standIn);
}

std::optional<Variant> ValueOf(HWND control, Editor editor)
{
    switch (editor)
    {
    case Editor::Number: return Variant(StringToLong(WindowText(control)));
    // 40000 is stored as 32767 rather than refused or wrapped.
    case Editor::ShortNumber: return Variant(std::clamp<long>(StringToLong(WindowText(control)), SHRT_MIN, SHRT_MAX));
    case Editor::Text: return Variant(WindowText(control));
    case Editor::CheckBox: return Variant(SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED);
    case Editor::Choice:
    case Editor::TextStyle:
        // The mark sits on the first entry but counts for the whole combo box, so it blocks
        // writing whichever entry is selected.
        if (const auto index = static_cast<long>(SendMessageW(control, CB_GETCURSEL, 0, 0));
            index != CB_ERR && !ShowsStandIn(control))
            return Variant(editor == Editor::Choice ? index : static_cast<long>(kTextStyles[index]));
        return std::nullopt;
    default: return std::nullopt;
    }
}
}  // namespace

void ShowField(HWND dialog, const Field& field, IDispatch& object)
{
    const HWND control = GetDlgItem(dialog, field.control);
    const Variant value = GetProperty(object, field.property);
    // A value that cannot be converted shows as 0. An automation True converts to -1, which is why
    // the check box tests for nonzero rather than for 1.
    const long number = ChangeType(value, VT_I4).value_or(Variant(0)).lVal;
    switch (field.editor)
    {
    case Editor::Number:
    case Editor::ShortNumber: SetWindowTextW(control, std::to_wstring(number).c_str()); break;
    case Editor::Text: SetWindowTextW(control, value.vt == VT_BSTR ? View(value.bstrVal).data() : L""); break;
    case Editor::CheckBox: SendMessageW(control, BM_SETCHECK, number ? BST_CHECKED : BST_UNCHECKED, 0); break;
    case Editor::Choice: ShowChoices(control, field.choices, number); break;
    case Editor::TextStyle: ShowTextStyle(control, number); break;
    default: break;
    }
}

void ApplyField(HWND dialog, const Field& field, IDispatch& object)
{
    // No value means that the property stays as it is, as with a combo box without a selection.
    // Colours and pictures also end up here without one.
    if (const auto value = ValueOf(GetDlgItem(dialog, field.control), field.editor))
        PutProperty(object, field.property, *value);
}

void NoteChoice(HWND comboBox) { MarkStandIn(comboBox, false); }
