#pragma once
// Reads a MIDI song from its open file, and plans the chase of a start inside it, on a worker
// thread. A song that takes longer than a frame to read is read while the window goes on
// drawing and running its timers; clicks and keys wait until the song is read. The call
// returns once the song is read either way.

#include "sequencer/chaseplan.h"
#include "smf/song.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <optional>

class QFile;

namespace media {

struct ReadSong {
    std::shared_ptr<const midifile::Song> song;
    ChasePlan chasePlan;
};

// Reads at most `size` bytes from where the file stands. Nothing, with the reason in `error`,
// when they hold no MIDI song.
std::optional<ReadSong> readSong(QFile& file, std::size_t size, QString& error);

} // namespace media
