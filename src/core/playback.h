#pragma once
// Song start, stop, sequencer reset and the play queue.

namespace cantivo {

void playsong();
void stopsong();
void resetseq();
void resetlist();
void playnext();
// Records the song being left among the recent songs.
void addrecent();

} // namespace cantivo
