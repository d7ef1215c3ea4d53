// Changes one setting of a device context for a scope: DCSetting<SetTextColor> color(dc, red).
#pragma once

#include "platform/win32.h"

namespace Tessel
{
template <auto& Set>
class [[nodiscard]] DCSetting
{
public:
    using Value = decltype(Set(nullptr, 0));

    DCSetting(HDC dc, Value value) : dc(dc), previous(Set(dc, value)) {}
    DCSetting(const DCSetting&) = delete;
    DCSetting& operator=(const DCSetting&) = delete;
    ~DCSetting()
    {
        // A colour or an alignment fails with all bits set; a mode fails with 0, which GDI refuses in turn.
        if (previous != static_cast<Value>(GDI_ERROR))
            Set(dc, previous);
    }

private:
    HDC dc;
    Value previous;
};
}  // namespace Tessel
