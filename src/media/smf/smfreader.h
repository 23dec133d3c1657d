#pragma once
// Reads Standard MIDI Files of formats 0, 1 and 2, also inside the RIFF "RMID" form of .rmi
// files. Damaged files are read as far as they go: a track whose length is wrong or whose end
// event is missing keeps every event that could be read, and junk after the last track is
// ignored. Only bytes that hold no MIDI at all fail.

#include "song.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace midifile {

// Fills `song`, which keeps the bytes, and returns true, or returns false with the reason in
// `error`.
bool read(std::vector<std::uint8_t> bytes, Song& song, std::string* error = nullptr);
// The same with a copy of the bytes.
bool read(const std::uint8_t* data, std::size_t size, Song& song, std::string* error = nullptr);

} // namespace midifile
