#pragma once
// Large arrays of a song are filled once, page by page: backed by huge pages where the system
// offers them, they take one page fault per 2 MiB instead of one per 4 KiB.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace midifile {

// Asks for huge pages for the memory at p, if it is large enough to hold one.
void preferHugePages(void* p, std::size_t bytes);

// A buffer of `size` bytes for a song file's contents, to be filled by a read.
std::vector<std::uint8_t> songBuffer(std::size_t size);

} // namespace midifile
