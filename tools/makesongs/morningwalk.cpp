// A bright walking tune in C major: piano over strings, bass and light drums.

#include "arrangement.h"
#include "songs.h"

smf::Writer morningWalk() {
    const SongInfo song{"Morning Walk", 104, 4, 0, false};
    const std::uint32_t bar = song.barLength();
    const auto chords = parseChords("C G Am F | C F G C | F G Em Am | F G C C | C");
    const int bars = static_cast<int>(chords.size());

    smf::Writer file(1, ticksPerQuarter);
    smf::Track& conductor = file.addTrack();
    addSongHeader(conductor, song);

    smf::Track& piano = file.addTrack();
    nameTrack(piano, "Piano");
    setUpChannel(piano, 0, 0, 110, 60, 40);
    // parseMelody() skips bar lines and checks no bar: the lengths must add up to 8 eighths, as in
    // 3 + 1 + 4, or all that follows shifts against the chords.
    addMelody(piano, 0, 0,
              "E5:2 G5:2 C6:2 G5:2 | A5:3 G5:1 D5:4 | E5:2 A5:2 G5:2 E5:2 | F5:4 C5:4 |"
              "E5:2 G5:2 C6:2 D6:2 | C6:3 A5:1 F5:4 | G5:2 F5:2 E5:2 D5:2 | C5:6 -:2 |"
              "A5:2 C6:2 A5:2 F5:2 | G5:2 B5:2 D6:4 | B5:2 G5:2 E5:2 G5:2 | A5:6 -:2 |"
              "F5:2 A5:2 C6:2 A5:2 | B5:2 D6:2 B5:2 G5:2 | C6:2 G5:2 E5:2 D5:2 | C5:8 |"
              "C5:8",
              92);
    // The chords share channel 0 with the melody, so one setUpChannel() call serves both, and a
    // key sounding in both parts would be ended by the first note-off. Two strikes of 4 eighths
    // fill the bar.
    addChordStrikes(piano, {0, 60, 62}, 0, chords, bar, {0, 4}, 4);

    smf::Track& strings = file.addTrack();
    nameTrack(strings, "Strings");
    setUpChannel(strings, 1, 48, 72, 80, 70);
    addHeldChords(strings, {1, 64, 54}, 0, chords, bar);

    smf::Track& bass = file.addTrack();
    nameTrack(bass, "Bass");
    setUpChannel(bass, 2, 32, 108, 64, 20);
    // Quarter notes walk root, fifth, octave, fifth: starts 0, 2, 4 and 6, each 2 eighths long.
    addBass(bass, 2, 0, chords, bar, 36, 96, {{0, 2, 0}, {2, 2, 7}, {4, 2, 12}, {6, 2, 7}});

    smf::Track& drums = file.addTrack();
    nameTrack(drums, "Drums");
    setUpChannel(drums, drumChannel, 0, 96, 64, 40);
    addDrums(drums, 0, bars - 1,
             {{drum::kick, "x.......x.......", 92},
              {drum::sideStick, "....x.......x...", 70},
              {drum::closedHat, "x.o.x.o.x.o.x.o.", 62}});
    // With 17 chords this is 16 * bar, the first tick of the closing bar.
    addDrums(drums, static_cast<std::uint32_t>(bars - 1) * bar, 1,
             {{drum::kick, "x...............", 100}, {drum::crash, "x...............", 90}});
    return file;
}
