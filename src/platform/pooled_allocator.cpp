// In the release build, operator new takes blocks of up to 1 KB from pools of one size each, which keep what is freed
// for the next block of that size. A document of tens of thousands of items makes and frees such blocks by the hundred
// thousand; from the system's heap that costs a search of its free lists for each, and, as that heap gives the memory
// of a large document back to the system when it goes, a page fault for every 4 KB of the next one. Larger blocks come
// from the C runtime's heap. The checked build has its own allocator (checking_allocator.cpp).
#ifndef DIAGREX_CHECKED

#include "platform/win32.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <utility>

namespace
{
constexpr size_t kGrain = 16;  // the sizes of the pools' blocks step by this
constexpr size_t kPoolCount = 64;
constexpr size_t kChunkSize = 256 * 1024;  // what a pool takes from the heap at a time

// Before each block, so that new's alignment of 16 is kept: the number of its pool, or this for a block of the heap.
struct alignas(16) Header
{
    size_t pool;
};
constexpr size_t kFromHeap = kPoolCount;

struct FreeBlock
{
    FreeBlock* next;
};

// Zero at first, so that the pools serve static constructors that run before any of this file.
SRWLOCK lock = SRWLOCK_INIT;
FreeBlock* freeBlocks[kPoolCount];
void* chunks;  // each one begins with a pointer to the one taken before it
bool closed;   // once the module's static objects are gone: the pools keep nothing more

constexpr size_t BlockSize(size_t pool) { return sizeof(Header) + (pool + 1) * kGrain; }

// Cuts a new chunk into blocks, handed out in the order of their addresses, so that what is made together lies
// together. Null when the heap has no chunk left.
FreeBlock* Carve(size_t pool)
{
    auto* chunk = static_cast<std::byte*>(std::malloc(kChunkSize));
    if (!chunk)
        return nullptr;
    *reinterpret_cast<void**>(chunk) = std::exchange(chunks, chunk);

    FreeBlock* first = nullptr;
    const size_t size = BlockSize(pool), count = (kChunkSize - sizeof(Header)) / size;
    for (size_t index = count; index-- > 0;)
        first = new (chunk + sizeof(Header) + index * size) FreeBlock{first};
    return first;
}

Header* TakeFromPool(size_t pool)
{
    AcquireSRWLockExclusive(&lock);
    FreeBlock* block = closed ? nullptr : freeBlocks[pool] ? freeBlocks[pool] : Carve(pool);
    if (block)
        freeBlocks[pool] = block->next;
    ReleaseSRWLockExclusive(&lock);
    return block ? new (block) Header{pool} : nullptr;
}

Header* TakeFromHeap(size_t size)
{
    void* memory = size <= SIZE_MAX - sizeof(Header) ? std::malloc(sizeof(Header) + size) : nullptr;
    return memory ? new (memory) Header{kFromHeap} : nullptr;
}

// Constructed before every other static object of the module, so destroyed after them: then the chunks go back to the
// heap, and a block deleted later is forgotten.
struct ChunkRelease
{
    ~ChunkRelease()
    {
        AcquireSRWLockExclusive(&lock);
        closed = true;
        while (chunks)
            std::free(std::exchange(chunks, *static_cast<void**>(chunks)));
        ReleaseSRWLockExclusive(&lock);
    }
} chunkRelease __attribute__((init_priority(101)));
}  // namespace

void* operator new(size_t size)
{
    const size_t pool = size == 0 ? 0 : (size - 1) / kGrain;
    Header* header = pool < kPoolCount ? TakeFromPool(pool) : nullptr;
    if (!header)
        header = TakeFromHeap(size);
    if (!header)
        throw std::bad_alloc();
    return header + 1;
}

void operator delete(void* memory) noexcept
{
    if (!memory)
        return;
    Header* header = static_cast<Header*>(memory) - 1;
    const size_t pool = header->pool;
    if (pool == kFromHeap)
    {
        std::free(header);
        return;
    }

    AcquireSRWLockExclusive(&lock);
    if (!closed)
        freeBlocks[pool] = new (header) FreeBlock{freeBlocks[pool]};
    ReleaseSRWLockExclusive(&lock);
}

void operator delete(void* memory, size_t) noexcept { operator delete(memory); }

#endif
