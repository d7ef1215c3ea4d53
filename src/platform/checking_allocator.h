// In the checked build, operator new guards both ends of each block, and operator delete poisons a block and holds it
// back for a while. An overrun or a second delete stops the program; a write after delete is reported and counted when
// the block is retired.
#pragma once

// When a checked module is unloaded with blocks still allocated, it sets this environment variable to their number.
// It is gone by then, so it cannot be asked.
inline constexpr wchar_t kLeakedBlocksVariable[] = L"DIAGREX_LEAKED_BLOCKS";

// While it is loaded, a checked module answers the number of its blocks through this export, so that a test can tell
// whether work that should leave nothing behind keeps memory.
inline constexpr char kLiveBlocksExport[] = "DiagrexLiveBlocks";

// This one retires every freed block that waits, and answers how many blocks were found written after their delete
// since it was last asked, so that a test can fail for what it did.
inline constexpr char kWrittenAfterDeleteExport[] = "DiagrexBlocksWrittenAfterDelete";

using BlockCountFunction = long();

// And this one makes every request fail as if memory had run out once the given number of further blocks has been
// handed out; a negative number stops that. It answers how many of the blocks that it allowed before were not taken, so
// that a test can learn how many a piece of work takes.
inline constexpr char kFailBlocksAfterExport[] = "DiagrexFailBlocksAfter";

using FailBlocksFunction = long(long);
