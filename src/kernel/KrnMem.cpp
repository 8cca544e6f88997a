#include "kernel/KrnMem.h"

#include <cstdlib>

void* KrnAlloc(std::size_t size) {
    return std::malloc(size == 0 ? 32 : size);
}

void KrnFree(void* block) {
    std::free(block);
}

void* KrnRealloc(void* block, std::size_t size) {
    return std::realloc(block, size);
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
    return KrnAlloc(size);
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
