// A driving synth tune in E minor: saw lead, pulsing synth bass, warm pad and a steady beat.
// Two bars of beat and bass come first.

#include "arrangement.h"
#include "songs.h"

smf::Writer nightDrive() {
    const SongInfo song{"Night Drive", 116, 4, 1, true};
    const std::uint32_t bar = song.barLength();
    // Two intro bars, 16 bars of tune and a closing bar make 19 chords. The melody text holds only
    // the last 17 bars, which is why the lead starts at 2 * bar while pad, bass and drums start at
    // 0.
    const auto chords = parseChords("Em Em | Em C G D | Em C G D | Em C G D | Em C D Em | Em");
    const int bars = static_cast<int>(chords.size());

    smf::Writer file(1, ticksPerQuarter);
    smf::Track& conductor = file.addTrack();
    addSongHeader(conductor, song);
    conductor.text(0, 6, QStringLiteral("Intro"));
    conductor.text(2 * bar, 6, QStringLiteral("Theme"));
    // The theme takes 8 bars after the 2 of the intro, so the bridge begins at 2 + 8 = 10, with
    // the third line of the melody. Both markers and the lead must move if the intro changes
    // length.
    conductor.text(10 * bar, 6, QStringLiteral("Bridge"));

    smf::Track& lead = file.addTrack();
    nameTrack(lead, "Lead");
    setUpChannel(lead, 0, 81, 72, 70, 56);
    addMelody(lead, 0, 2 * bar,
              "B4:2 E5:2 G5:2 F#5:2 | E5:4 G5:2 E5:2 | D5:2 G5:2 B5:2 A5:2 | F#5:6 D5:2 |"
              "B4:2 E5:2 G5:2 B5:2 | C6:4 B5:2 G5:2 | A5:2 G5:2 D5:2 G5:2 | F#5:8 |"
              "E6:4 D6:2 B5:2 | C6:4 G5:4 | B5:3 A5:1 G5:2 D5:2 | A5:8 |"
              "B4:2 E5:2 G5:2 F#5:2 | E5:2 G5:2 C6:2 B5:2 | A5:2 F#5:2 D5:2 F#5:2 | E5:8 |"
              "E5:8",
              90);

    smf::Track& pad = file.addTrack();
    nameTrack(pad, "Pad");
    setUpChannel(pad, 1, 89, 64, 50, 80);
    addHeldChords(pad, {1, 62, 58}, 0, chords, bar);

    smf::Track& bass = file.addTrack();
    nameTrack(bass, "Synth Bass");
    setUpChannel(bass, 2, 38, 78, 64, 20);
    // Eight steps of one eighth each, with the root raised an octave on steps 3 and 7: 0 0 0 12 0
    // 0 0 12.
    std::vector<BassStep> pulse;
    for (int e = 0; e < 8; ++e)
        pulse.push_back({e, 1, e == 3 || e == 7 ? 12 : 0});
    addBass(bass, 2, 0, chords, bar, 28, 92, pulse);

    smf::Track& drums = file.addTrack();
    nameTrack(drums, "Drums");
    setUpChannel(drums, drumChannel, 0, 90, 64, 36);
    // The beat runs for 18 bars, the intro included, and leaves the 19th to the single stroke
    // below.
    addDrums(drums, 0, bars - 1,
             {{drum::kick, "x...x...x...x...", 100},
              {drum::snare, "....x.......x...", 88},
              {drum::closedHat, "x.x.x.x.x.x.x.x.", 56},
              {drum::openHat, "..o...o...o...o.", 60}});
    addDrums(drums, static_cast<std::uint32_t>(bars - 1) * bar, 1,
             {{drum::kick, "x...............", 104}, {drum::crash, "x...............", 96}});
    return file;
}
