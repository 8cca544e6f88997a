#pragma once

#include <cstddef>
#include <new>

// Memory for arrays of plain records that grow to many megabytes. Blocks from LargeBlockBytes on are
// mappings of their own that ask for huge pages: filling them costs a few page faults instead of one
// per 4 KB page (on some virtual machines most of the time it takes to read a large drawing), and
// growing them remaps their pages instead of copying them. Smaller blocks come from malloc.
inline constexpr std::size_t LargeBlockBytes = std::size_t{1} << 20;

// The block of `bytes` at data (nullptr with 0 bytes) grown to grownBytes, its contents kept; nullptr,
// with the old block untouched, when memory runs out.
void* GrowBlock(void* data, std::size_t bytes, std::size_t grownBytes);

// Gives back the block of `bytes` at data.
void FreeBlock(void* data, std::size_t bytes);

// For standard containers that grow as large: std::vector<T, LargeBlockAllocator<T>>.
template <class T> struct LargeBlockAllocator {
    using value_type = T;
    LargeBlockAllocator() = default;
    template <class U> LargeBlockAllocator(const LargeBlockAllocator<U>&) {}
    T* allocate(std::size_t n) {
        void* block = GrowBlock(nullptr, 0, n * sizeof(T));
        if (!block) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t n) { FreeBlock(block, n * sizeof(T)); }
    bool operator==(const LargeBlockAllocator&) const = default;
};
