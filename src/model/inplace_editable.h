// Something whose text the in-place editor can change: a box, the caption of a table, a cell.
#pragma once

#include <string>
#include <string_view>

enum class EditKind
{
    Box,
    TableCaption,
    TableCell,
    None
};

// What becomes of the typed text when the editing ends.
enum class EditedText
{
    Accept,
    Drop
};

class InplaceEditable
{
public:
    virtual std::wstring GetEditText() const = 0;
    virtual void SetEditText(std::wstring_view text) = 0;
    virtual EditKind GetEditKind() const = 0;

protected:
    ~InplaceEditable() = default;
};
