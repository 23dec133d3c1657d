#pragma once
// Resets under way: the sequencer reset itself, and the "Reset" button, the player's Stop
// button and the song-end reloads around it. A song switch asked for meanwhile is refused, as
// while a song starts: the reset's closing "Close" or its resumed song would undo it.

namespace cantivo {

class ResetRun {
public:
    ResetRun();
    ~ResetRun();
    ResetRun(const ResetRun&) = delete;
    ResetRun& operator=(const ResetRun&) = delete;
};

bool resetrunning();

} // namespace cantivo
