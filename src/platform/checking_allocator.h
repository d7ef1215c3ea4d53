// In the checked build, operator new guards both ends of each block, and operator delete poisons a block and holds it
// back for a while. An overrun, a second delete or a write after delete stops the program.
#pragma once

// When a checked module is unloaded with blocks still allocated, it sets this environment variable to their number.
// The module exports nothing that a test could ask, and is gone by then anyway.
inline constexpr wchar_t kLeakedBlocksVariable[] = L"DIAGREX_LEAKED_BLOCKS";
