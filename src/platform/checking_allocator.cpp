#include "platform/checking_allocator.h"

#ifdef DIAGREX_CHECKED

#include "platform/win32.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
constexpr uint64_t kLive = 0x4556494C4B4C4231, kFreed = 0x454552464B4C4232;
constexpr BYTE kFresh = 0xCD, kPoison = 0xDD;
constexpr size_t kQuarantineLength = 4096, kLargestQuarantined = 4096;

// A request that no document of a test can justify fails as it would on a machine without the memory.
constexpr size_t kLargestBlock = size_t{1} << 30;

struct Block
{
    size_t size;
    uint64_t state;

    BYTE* Bytes() { return reinterpret_cast<BYTE*>(this + 1); }
};

SRWLOCK lock = SRWLOCK_INIT;
Block* quarantine[kQuarantineLength];
size_t nextInQuarantine;
volatile LONG liveBlocks, writtenAfterDelete;
volatile LONG blocksBeforeFailure;  // counts down while failing is armed
volatile LONG failing;

void Report(const char* fault, const Block* block)
{
    std::fprintf(stderr, "checking allocator: %s (block of %u bytes)\n", fault, static_cast<unsigned>(block->size));
    std::fflush(stderr);
}

// A fault at the block's ends may have broken the heap around it, so nothing goes on.
[[noreturn]] void Stop(const char* fault, const Block* block)
{
    Report(fault, block);
    __builtin_trap();
}

// A write into a waiting block harmed nothing else: it is counted for whoever asks, and the program goes on.
void Retire(Block* block)
{
    if (!block)
        return;
    const BYTE* bytes = block->Bytes();
    if (block->size && (bytes[0] != kPoison || std::memcmp(bytes, bytes + 1, block->size - 1) != 0))
    {
        Report("write after delete", block);
        InterlockedIncrement(&writtenAfterDelete);
    }
    std::free(block);
}

// Takes a freed block in and answers the one that has waited longest.
Block* Quarantine(Block* block)
{
    AcquireSRWLockExclusive(&lock);
    Block* oldest = quarantine[nextInQuarantine];
    quarantine[nextInQuarantine] = block;
    nextInQuarantine = (nextInQuarantine + 1) % kQuarantineLength;
    ReleaseSRWLockExclusive(&lock);
    return oldest;
}

void RetireAll()
{
    for (size_t i = 0; i < kQuarantineLength; ++i)
        Retire(Quarantine(nullptr));
}

// Once the count is spent, every request fails until failing is stopped.
bool Refuses()
{
    if (!failing)
        return false;
    if (InterlockedDecrement(&blocksBeforeFailure) >= 0)
        return false;
    InterlockedIncrement(&blocksBeforeFailure);
    return true;
}

// Constructed before every other static object of the module, so destroyed after them.
struct LeakReport
{
    ~LeakReport()
    {
        RetireAll();
        wchar_t count[16];
        if (liveBlocks != 0)
            SetEnvironmentVariableW(kLeakedBlocksVariable, _ltow(liveBlocks, count, 10));
    }
} leakReport __attribute__((init_priority(101)));
}  // namespace

extern "C" __declspec(dllexport) long DiagrexLiveBlocks() { return liveBlocks; }

extern "C" __declspec(dllexport) long DiagrexBlocksWrittenAfterDelete()
{
    RetireAll();
    return InterlockedExchange(&writtenAfterDelete, 0);
}

extern "C" __declspec(dllexport) long DiagrexFailBlocksAfter(long count)
{
    const LONG left = InterlockedExchange(&blocksBeforeFailure, count < 0 ? 0 : count);
    const bool wasFailing = InterlockedExchange(&failing, count >= 0);
    return wasFailing ? left : 0;
}

void* operator new(size_t size)
{
    void* memory = size <= kLargestBlock && !Refuses() ? std::malloc(sizeof(Block) + size + sizeof kLive) : nullptr;
    if (!memory)
        throw std::bad_alloc();
    Block* block = new (memory) Block{size, kLive};
    std::memset(block->Bytes(), kFresh, size);
    std::memcpy(block->Bytes() + size, &kLive, sizeof kLive);
    InterlockedIncrement(&liveBlocks);
    return block->Bytes();
}

void operator delete(void* memory) noexcept
{
    if (!memory)
        return;
    Block* block = static_cast<Block*>(memory) - 1;
    if (block->state != kLive)
        Stop(block->state == kFreed ? "deleted twice" : "write before the block", block);
    if (std::memcmp(block->Bytes() + block->size, &kLive, sizeof kLive) != 0)
        Stop("write past the block", block);
    block->state = kFreed;
    std::memset(block->Bytes(), kPoison, block->size);
    InterlockedDecrement(&liveBlocks);
    Retire(block->size <= kLargestQuarantined ? Quarantine(block) : block);
}

void operator delete(void* memory, size_t) noexcept { operator delete(memory); }

#endif
