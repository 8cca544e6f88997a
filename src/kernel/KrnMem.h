#pragma once

#include <cstddef>
#include <vector>

// Every allocation of the kernel goes through these wrappers. A request of 0 bytes gets 32 bytes, so a
// successful allocation is never null.
void* KrnAlloc(std::size_t size);
// A test hook, never a kernel decision: while 0 or more, the number of KrnAlloc calls that may still
// succeed, the next one failing; -1 (the default) means no limit.
inline long KrnAllocBudget = -1;
// KrnAlloc calls that failed so far: an operation that must not lose data silently compares it before
// and after.
inline long KrnAllocFails = 0;
// Blocks taken with KrnAlloc (or a KrnRealloc of null) and not yet given back: bookkeeping that the
// tests read.
inline long LiveBlkCnt = 0;
void KrnFree(void* block); // null is ignored; also used as the item destructor of lists of plain blocks
void* KrnRealloc(void* block, std::size_t size);

// A block pool: spares the allocator for the most frequent records. While at least one block of the
// pool is out, up to Capacity given-back blocks are cached in the slot table for the next take; when
// the last live block comes back, the cache is flushed and the table freed. With Capacity 0 (the
// default) every take allocates and every give-back frees, while Live still counts the blocks out.
// The table knows its own size, so a capacity changed while blocks are out takes effect with the
// next table and never makes the pool write or scan past the table it has.
struct BlkPol {
    std::vector<void*> Slots; // empty when no table exists
    int Capacity = 0;
    int Live = 0;
};

using PolClnFn = void (*)(void* block);

// Sets the capacity (0 or more; a negative value counts as 0) and returns it.
int SetPolCap(BlkPol& pool, int capacity);
// A block for one record of the given size; the block is not cleared. Null when no cached block exists
// and the allocation fails.
void* GetPolBlk(BlkPol& pool, std::size_t size);
// Gives a block back; the callback (may be null) cleans the record first. A null block is ignored.
void PutPolBlk(void* block, BlkPol& pool, PolClnFn callback);
// Cleans and frees every cached block and frees the table.
void DelPolTbl(BlkPol& pool, PolClnFn callback);
