/*
 * Advises the kernel to back large song arrays with huge pages.
 */
#include "hugepages.h"

#include <sys/mman.h>

namespace midifile {

namespace {
constexpr std::size_t hugePage = 2 * 1024 * 1024;
} // namespace

void preferHugePages(void* p, std::size_t bytes) {
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    // Only whole aligned pages are advised: 4 MiB starting at 3 MiB gives the range from 4 to 6
    // MiB.
    const std::uintptr_t first = (start + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(hugePage - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

std::vector<std::uint8_t> songBuffer(std::size_t size) {
    std::vector<std::uint8_t> buffer;
    // Reserving first matters: resize writes zeros and so touches the pages, which must come after
    // the advice.
    buffer.reserve(size);
    preferHugePages(buffer.data(), size);
    buffer.resize(size);
    return buffer;
}

} // namespace midifile
