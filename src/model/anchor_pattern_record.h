// An anchor pattern in a binary record: a flag, and then the name under which it is registered.
#pragma once

#include "model/anchor_pattern.h"
#include "storage/record.h"

// GCC 12 at -O2 warns falsely that copying an empty literal into a string reads past its end.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
// A name that is not registered gives no pattern. A pattern that already has the stored name stays, which is how undo
// keeps one that has no name.
inline void TransferAnchorPattern(RecordArchive& record, ComPtr<AnchorPattern>& pattern)
{
    if (!record.Exchange(static_cast<bool>(pattern)))
        return pattern.Reset();

    const std::wstring id = record.Exchange(pattern ? pattern->GetId() : L"");
    if (!pattern || pattern->GetId() != id)
        pattern = FindAnchorPattern(id);
}
#pragma GCC diagnostic pop
