/*
 * Counts the kernel's blocks and keeps small caches of them. KrnAlloc charges the budget and the
 * counters, and the pool functions fall back on it when no slot holds a block. Live decides the
 * life of a slot table: it is made on a take while no block is out and dropped when the last one
 * returns.
 */
#include "kernel/KrnMem.h"

#include <cstdlib>

void* KrnAlloc(std::size_t size) {
    if (KrnAllocBudget >= 0) {
        // With a budget of 2, two calls pass and the third fails, leaving the budget at 0.
        if (KrnAllocBudget == 0) {
            ++KrnAllocFails;
            return nullptr;
        }
        --KrnAllocBudget;
    }
    void* block = std::malloc(size == 0 ? 32 : size);
    if (block)
        ++LiveBlkCnt;
    else
        ++KrnAllocFails;
    return block;
}

void KrnFree(void* block) {
    if (block) --LiveBlkCnt;
    std::free(block);
}

void* KrnRealloc(void* block, std::size_t size) {
    void* moved = std::realloc(block, size);
    if (!block && moved) ++LiveBlkCnt;
    return moved;
}

int SetPolCap(BlkPol& pool, int capacity) {
    pool.Capacity = capacity > 0 ? capacity : 0;
    return pool.Capacity;
}

void* GetPolBlk(BlkPol& pool, std::size_t size) {
    if (pool.Live == 0 && pool.Slots.empty() && pool.Capacity > 0) pool.Slots.assign(pool.Capacity, nullptr);
    ++pool.Live;
    for (void*& slot : pool.Slots) {
        if (slot) {
            void* block = slot;
            slot = nullptr;
            return block;
        }
    }
    void* block = KrnAlloc(size);
    // A take that failed is no live block; the table made for it goes again.
    if (!block && --pool.Live == 0) DelPolTbl(pool, nullptr);
    return block;
}

void PutPolBlk(void* block, BlkPol& pool, PolClnFn callback) {
    if (!block) return;
    if (callback) callback(block);
    const int before = pool.Live--;
    if (before != 1) {
        for (void*& slot : pool.Slots) {
            if (!slot) {
                slot = block;
                return;
            }
        }
        KrnFree(block);
        return;
    }
    // The returning block was already cleaned and is freed separately; the cached ones get the
    // callback here once more, so it must bear a cleaned record.
    DelPolTbl(pool, callback);
    KrnFree(block);
}

void DelPolTbl(BlkPol& pool, PolClnFn callback) {
    for (void* block : pool.Slots) {
        if (!block) continue;
        if (callback) callback(block);
        KrnFree(block);
    }
    pool.Slots.clear();
    pool.Slots.shrink_to_fit();
}
