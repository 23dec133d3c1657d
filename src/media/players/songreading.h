#pragma once
// Reads a MIDI song's bytes into a song, and plans the chase of a start inside it. A song that
// takes longer than a frame to read is read on a worker thread while the window goes on
// drawing and running its timers; clicks and keys wait until the song is read. The call
// returns once the song is read either way.

#include "sequencer/chaseplan.h"
#include "smf/song.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace media {

struct ReadSong {
    std::shared_ptr<const midifile::Song> song;
    ChasePlan chasePlan;
};

// Nothing, with the reason in `error`, when the bytes hold no MIDI song.
std::optional<ReadSong> readSong(std::vector<std::uint8_t> bytes, QString& error);

} // namespace media
