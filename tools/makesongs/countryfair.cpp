// A lively two-step in G major, written as a single-track file: accordion over tuba,
// strummed banjo and a snappy beat.

#include "arrangement.h"
#include "songs.h"

// Every part goes into one Track, since a format 0 file has just one; Track::add() sorts by tick,
// so each part can still be added from the start after the one before it.
smf::Writer countryFair() {
    const SongInfo song{"Country Fair", 144, 4, 1, false};
    const std::uint32_t bar = song.barLength();
    // Four lines of four bars and a closing bar make 17 chords, so the ending starts after bars -
    // 1 = 16 bars.
    const auto chords = parseChords("G C G D | G C D G | C G D G | C G D G | G");
    const int bars = static_cast<int>(chords.size());

    smf::Writer file(0, ticksPerQuarter);
    smf::Track& track = file.addTrack();
    addSongHeader(track, song);
    setUpChannel(track, 0, 21, 100, 60, 40);
    setUpChannel(track, 1, 105, 84, 84, 40);
    setUpChannel(track, 2, 58, 100, 64, 30);
    setUpChannel(track, drumChannel, 0, 90, 64, 30);
    track.text(0, 4, QStringLiteral("Accordion, Banjo, Tuba, Drums"));

    addMelody(
        track, 0, 0,
        "D5:2 G5:2 B5:2 G5:2 | E5:2 G5:2 C6:2 G5:2 | B5:2 A5:2 G5:2 D5:2 | F#5:2 A5:2 D6:4 |"
        "D6:2 B5:2 G5:2 B5:2 | C6:2 E6:2 C6:2 G5:2 | A5:2 F#5:2 D5:2 F#5:2 | G5:6 -:2 |"
        "C6:2 E6:2 C6:2 G5:2 | B5:2 D6:2 B5:2 G5:2 | A5:2 B5:1 A5:1 F#5:2 D5:2 | G5:2 B5:2 D6:4 |"
        "E6:2 D6:2 C6:2 B5:2 | D6:2 B5:2 G5:2 B5:2 | A5:2 C6:2 F#5:2 A5:2 | G5:6 -:2 |"
        "G5:8",
        96);
    // The chords strike on eighths 2 and 6, beats two and four, between the bass notes on eighths
    // 0 and 4.
    addChordStrikes(track, {1, 64, 72}, 0, chords, bar, {2, 6}, 1);
    addBass(track, 2, 0, chords, bar, 31, 96, {{0, 2, 0}, {4, 2, 7}});
    // One character is a sixteenth, so a bar of four beats takes 16.
    addDrums(track, 0, bars - 1,
             {{drum::kick, "x.......x.......", 90},
              {drum::snare, "....x.......x...", 80},
              {drum::tambourine, "..o...o...o...o.", 56}});
    addDrums(track, static_cast<std::uint32_t>(bars - 1) * bar, 1,
             {{drum::kick, "x...............", 100}, {drum::crash, "x...............", 90}});
    return file;
}
