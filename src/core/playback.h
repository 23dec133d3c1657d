#pragma once
// Song start, stop, sequencer reset and the play queue.

namespace cantivo {

void playsong();
// Whether the last song start found no playable song: the song is not open then, and "Next"
// goes on to the next song all the same.
bool laststartfailed();
void stopsong();
void resetseq();
void resetlist();
void playnext();
// Records the song being left among the recent songs.
void addrecent();

} // namespace cantivo
