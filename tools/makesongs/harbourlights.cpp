// A slow waltz in D major: flute over a picked guitar, fretless bass and brushes.

#include "arrangement.h"
#include "songs.h"

// Three beats make a bar 6 eighths or 12 sixteenths long, and the figures below have to fit that:
// melody bars add up to 6, the guitar figure has 6 steps and the drum rows have 12 characters.
smf::Writer harbourLights() {
    const SongInfo song{"Harbour Lights", 92, 3, 2, false};
    const std::uint32_t bar = song.barLength();
    const auto chords = parseChords("D D G A | Bm G A D | G A F#m Bm | G A7 D D | D");
    const int bars = static_cast<int>(chords.size());

    // The first track carries only the song header; the instruments follow, each on a track and
    // channel of its own.
    smf::Writer file(1, ticksPerQuarter);
    smf::Track& conductor = file.addTrack();
    addSongHeader(conductor, song);

    smf::Track& flute = file.addTrack();
    nameTrack(flute, "Flute");
    setUpChannel(flute, 0, 73, 104, 56, 64);
    addMelody(flute, 0, 0,
              "F#5:4 A5:2 | D6:4 A5:2 | B5:3 A5:1 G5:2 | E5:6 |"
              "F#5:4 D5:2 | G5:2 B5:2 D6:2 | E5:2 A5:2 C#6:2 | D6:6 |"
              "B5:4 G5:2 | A5:4 E5:2 | F#5:2 A5:2 C#6:2 | B5:6 |"
              "G5:2 B5:2 D6:2 | C#6:3 B5:1 A5:2 | F#5:2 A5:2 E5:2 | D5:6 |"
              "D5:6",
              88);

    smf::Track& guitar = file.addTrack();
    nameTrack(guitar, "Guitar");
    setUpChannel(guitar, 1, 24, 96, 76, 56);
    addBrokenChords(guitar, {1, 58, 70}, 0, chords, bar, {0, 1, 2, 3, 2, 1});

    smf::Track& bass = file.addTrack();
    nameTrack(bass, "Bass");
    setUpChannel(bass, 2, 35, 104, 64, 30);
    // The root holds for 4 eighths and the fifth, 7 semitones up, for the last 2.
    addBass(bass, 2, 0, chords, bar, 38, 92, {{0, 4, 0}, {4, 2, 7}});

    smf::Track& drums = file.addTrack();
    nameTrack(drums, "Brushes");
    setUpChannel(drums, drumChannel, 0, 84, 64, 50);
    addDrums(drums, 0, bars - 1,
             {{drum::kick, "x...........", 64},
              {drum::snare, "....o...o...", 46},
              {drum::ride, "x...x.o.x...", 54}});
    // The pattern stops after 16 of the 17 bars; the last bar gets a single ride stroke.
    addDrums(drums, static_cast<std::uint32_t>(bars - 1) * bar, 1,
             {{drum::ride, "x...........", 70}});
    return file;
}
