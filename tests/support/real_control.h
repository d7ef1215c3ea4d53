// A control made by the module's own class factory, as a host gets it, for a unit test that works on its items: its
// automation interface, and the interfaces through which the items and editing see it. A SharedTables must outlive it.
#pragma once

#include "diagrex_idl.h"
#include "editing/editing_commands.h"
#include "model/document.h"
#include "platform/com_ptr.h"

struct RealControl
{
    RealControl();

    const ComPtr<IDiagrex> com;
    IDocument& document;
    IEditingCommands& editing;
};
