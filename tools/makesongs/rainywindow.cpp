// A gentle song with words: a clarinet sings the tune over electric piano, bass and soft
// drums. The words come as lyric events, one a sung note.

#include "arrangement.h"
#include "songs.h"

smf::Writer rainyWindow() {
    const SongInfo song{"Rainy Window", 84, 4, 0, true};
    const std::uint32_t bar = song.barLength();
    const auto chords = parseChords("Am F C G | Am F G C | Am F C G | Am F G C | Am");
    const int bars = static_cast<int>(chords.size());

    smf::Writer file(1, ticksPerQuarter);
    smf::Track& conductor = file.addTrack();
    addSongHeader(conductor, song);

    smf::Track& voice = file.addTrack();
    nameTrack(voice, "Melody");
    setUpChannel(voice, 0, 71, 104, 64, 60);
    // A word that goes on ends without a blank; a line ends with a line feed.
    const std::vector<const char*> words = {
        "Rain ",  "on ",   "the ",     "win",    "dow, ",   "grey ", "in ",    "the ",
        "mor",    "ning ", "light,\n", "I ",     "hum ",    "a ",    "lit",    "tle ",
        "tune ",  "and ",  "the ",     "day ",   "feels ",  "",      "",       "right.\n",
        "Drops ", "on ",   "the ",     "glass ", "keep ",   "time ", "with ",  "the ",
        "song ",  "I ",    "play,\n",  "",       "clouds ", "drift", "ing ",   "slow",
        "ly, ",   "roll",  "ing ",     "a",      "",        "",      "way.\n",
    };
    // The words pair with sounding notes only: there are 47 entries for 47 notes, and rests use
    // none up. In the fourth bar, "-:6 D5:2", the rest is passed over and D5 takes the twelfth
    // entry, "I ". A note added or removed without its entry would shift the words after it.
    addMelody(voice, 0, 0,
              "E5:2 E5:1 D5:1 C5:2 D5:2 | A5:3 G5:1 E5:2 D5:2 | E5:2 C5:6 | -:6 D5:2 |"
              "E5:2 E5:1 G5:1 A5:2 G5:2 | F5:2 E5:2 F5:4 | G5:4 F5:2 D5:2 | E5:6 -:2 |"
              "A5:2 A5:1 G5:1 E5:4 | F5:2 A5:2 G5:2 F5:2 | E5:3 D5:1 C5:4 | D5:4 -:4 |"
              "E5:2 E5:2 D5:2 C5:2 | A4:4 C5:2 D5:2 | D5:4 G5:2 F5:2 | E5:8 |"
              "-:8",
              92, words);

    smf::Track& keys = file.addTrack();
    nameTrack(keys, "Electric Piano");
    setUpChannel(keys, 1, 4, 88, 44, 70);
    // Strikes on eighths 0, 3 and 6 put the middle one off the beat.
    addChordStrikes(keys, {1, 60, 60}, 0, chords, bar, {0, 3, 6}, 3);

    smf::Track& bass = file.addTrack();
    nameTrack(bass, "Bass");
    setUpChannel(bass, 2, 33, 104, 64, 24);
    // The root lasts 3 eighths, the fifth 1 as a short step up, and the octave 4: 3 + 1 + 4 fills
    // the bar.
    addBass(bass, 2, 0, chords, bar, 33, 90, {{0, 3, 0}, {3, 1, 7}, {4, 4, 12}});

    smf::Track& drums = file.addTrack();
    nameTrack(drums, "Drums");
    setUpChannel(drums, drumChannel, 0, 80, 64, 50);
    // The drums stop after 16 bars and get no closing stroke. The melody rests in bar 17, so
    // electric piano and bass end the song alone.
    addDrums(drums, 0, bars - 1,
             {{drum::kick, "x.........x.....", 80},
              {drum::sideStick, "....x.......x...", 60},
              {drum::shaker, "x.o.x.o.x.o.x.o.", 50}});
    return file;
}
