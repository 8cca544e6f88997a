#include "platform/LargeBlock.h"

#include <cstdlib>
#include <cstring>
#include <sys/mman.h>

namespace {

// Whole huge pages: the system then places the mapping, and moves it when it grows, at an address
// where huge pages fit.
std::size_t MappedLength(std::size_t bytes) {
    constexpr std::size_t hugePage = std::size_t{2} << 20;
    return (bytes + hugePage - 1) / hugePage * hugePage;
}

} // namespace

void* GrowBlock(void* data, std::size_t bytes, std::size_t grownBytes) {
    if (grownBytes < LargeBlockBytes) return std::realloc(data, grownBytes);
    void* const grown = bytes >= LargeBlockBytes
                            ? ::mremap(data, MappedLength(bytes), MappedLength(grownBytes), MREMAP_MAYMOVE)
                            : ::mmap(nullptr, MappedLength(grownBytes), PROT_READ | PROT_WRITE,
                                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (grown == MAP_FAILED) return nullptr;
    // Before the first touch, which decides the page size. Advice on a part would split the mapping,
    // and a split mapping can no longer be remapped as one.
    ::madvise(grown, MappedLength(grownBytes), MADV_HUGEPAGE);
    if (bytes < LargeBlockBytes && bytes > 0) {
        std::memcpy(grown, data, bytes);
        std::free(data);
    }
    return grown;
}

void FreeBlock(void* data, std::size_t bytes) {
    if (bytes >= LargeBlockBytes)
        ::munmap(data, MappedLength(bytes));
    else
        std::free(data);
}
