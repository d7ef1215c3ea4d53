#include "control/cursor_table.h"

#include "platform/module.h"
#include "resources/resource_ids.h"

#include <algorithm>

namespace
{
HCURSOR Own(int id) { return LoadCursorW(ModuleInstance(), MAKEINTRESOURCEW(id)); }
HCURSOR System(const wchar_t* id) { return LoadCursorW(nullptr, id); }

std::array<HCURSOR, CursorTable::kCount> DefaultCursors()
{
    std::array<HCURSOR, CursorTable::kCount> cursors{};
    cursors[mcPointer] = Own(IDC_POINTER);
    cursors[mcCannotCreate] = Own(IDC_CANNOT_CREATE);
    cursors[mcModify] = System(IDC_SIZEALL);
    cursors[mcArrowStart] = Own(IDC_ARROW_START);
    cursors[mcArrowEnd] = Own(IDC_ARROW_END);
    cursors[mcArrowCannotCreate] = Own(IDC_ARROW_CANNOT_CREATE);
    cursors[mcHorzResize] = System(IDC_SIZEWE);
    cursors[mcVertResize] = System(IDC_SIZENS);
    cursors[mcMainDgnlResize] = System(IDC_SIZENWSE);
    cursors[mcSecDgnlResize] = System(IDC_SIZENESW);
    cursors[mcRotateShape] = Own(IDC_ROTATE);
    cursors[mcPan] = System(IDC_SIZEALL);
    return cursors;
}
}  // namespace

CursorTable::CursorTable() : cursors(DefaultCursors()) {}

// The cursors that a host sets for resizing and as mcCurrent stay the host's; the others go with the control.
CursorTable::~CursorTable()
{
    for (EMouseCursor role :
         {mcArrowStart, mcArrowEnd, mcArrowCannotCreate, mcCannotCreate, mcPointer, mcModify, mcRotateShape, mcPan})
        Destroy(role);
}

void CursorTable::Show(EMouseCursor role) const
{
    SetCursor(cursors[mcCurrent] ? cursors[mcCurrent] : cursors.at(role));
}

void CursorTable::Destroy(EMouseCursor role)
{
    // The default cursors are shared with every other control in the process.
    const HCURSOR cursor = std::exchange(cursors[role], nullptr);
    if (cursor && std::ranges::count(DefaultCursors(), cursor) == 0)
        DestroyCursor(cursor);
}
