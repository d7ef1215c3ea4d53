// The cursors that the control shows, by role. A host can replace each of them.
#pragma once

#include "diagrex_idl.h"

#include <array>

class CursorTable
{
public:
    static constexpr size_t kCount = mcCurrent + 1;

    CursorTable();
    CursorTable(const CursorTable&) = delete;
    CursorTable& operator=(const CursorTable&) = delete;
    ~CursorTable();

    // While there is an mcCurrent cursor, it is shown whatever the role.
    void Show(EMouseCursor role) const;

    void Set(EMouseCursor role, HCURSOR cursor) { cursors[role] = cursor; }
    void Destroy(EMouseCursor role);

private:
    std::array<HCURSOR, kCount> cursors;
};
