#pragma once
// Reads a MIDI song's bytes into a song. A song that takes longer than a frame to read is read
// on a worker thread while the window goes on drawing and running its timers; clicks and keys
// wait until the song is read. The call returns once the song is read either way.

#include "smf/song.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace media {

std::shared_ptr<midifile::Song> readSong(std::vector<std::uint8_t> bytes, QString& error);

} // namespace media
