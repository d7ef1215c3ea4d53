// A dialog control that shows an automation property. Each page is a table of these, in the order of their application.
#pragma once

#include "platform/win32.h"

#include <span>

// The entries of a combo box. An entry's index is the enumeration's value; the later values have no entry.
using Choices = std::span<const wchar_t* const>;

enum class Editor
{
    Number,
    ShortNumber,
    Text,
    CheckBox,
    Choice,
    TextStyle,
    Color,   // these two are owner-drawn buttons,
    Picture  // and their page keeps the value
};

struct Field
{
    const wchar_t* property;
    int control;
    Editor editor;
    Choices choices{};
};

using Fields = std::span<const Field>;

// Throws when the property cannot be read.
void ShowField(HWND dialog, const Field& field, IDispatch& object);

// What the object makes of the value is its own business. A combo box that shows no real choice writes nothing.
void ApplyField(HWND dialog, const Field& field, IDispatch& object);

// Call it when the user picks an entry: from then on the entry is a real choice.
void NoteChoice(HWND comboBox);
