#pragma once
// Building blocks for the demo songs: the song header, channel set-up, melodies with
// optional lyrics, chord parts, bass lines and drum patterns. Times are in ticks at
// 480 ticks to the quarter note; patterns are written in eighths or sixteenths of a bar.

#include "notation.h"
#include "smfwriter/smfwriter.h"

#include <cstdint>
#include <string_view>
#include <vector>

constexpr int ticksPerQuarter = 480;
constexpr std::uint32_t eighth = ticksPerQuarter / 2;
constexpr std::uint32_t sixteenth = ticksPerQuarter / 4;
constexpr int drumChannel = 9;

struct SongInfo {
    const char* title;
    int beatsPerMinute;
    int beatsPerBar; // quarter-note beats
    int keySharps;   // negative for flats
    bool minor;

    std::uint32_t barLength() const {
        return static_cast<std::uint32_t>(beatsPerBar) * ticksPerQuarter;
    }
};

// Title, copyright, tempo, time and key signature at the start of a track.
void addSongHeader(smf::Track& track, const SongInfo& song);
// Instrument, volume, pan (0 left .. 127 right) and reverb of a channel at the start.
void setUpChannel(smf::Track& track, int channel, int program, int volume, int pan, int reverb);
void nameTrack(smf::Track& track, const char* name);

// Plays a melody from `start`; returns the tick after it. With lyrics, each sounding note
// takes the next one ("" for none) as a lyric event at its start.
std::uint32_t addMelody(smf::Track& track, int channel, std::uint32_t start, std::string_view notes,
                        int velocity, const std::vector<const char*>& lyrics = {});

// Chord tones in close position within six semitones of `centre`, lowest first.
std::vector<int> voiceChord(const Chord& chord, int centre);

struct ChordPart {
    int channel;
    int centre; // the key the voicing gathers around
    int velocity;
};

// One chord per bar, each held for the whole bar.
void addHeldChords(smf::Track& track, const ChordPart& part, std::uint32_t start,
                   const std::vector<Chord>& chords, std::uint32_t barLength);
// Each bar's chord struck at the given eighths of the bar, each strike `eighths` long.
void addChordStrikes(smf::Track& track, const ChordPart& part, std::uint32_t start,
                     const std::vector<Chord>& chords, std::uint32_t barLength,
                     const std::vector<int>& strikes, int eighths);
// Each bar's chord broken into single notes, one per eighth, taking the chord tones in the
// given order (0 the lowest tone; indexes past the top climb an octave).
void addBrokenChords(smf::Track& track, const ChordPart& part, std::uint32_t start,
                     const std::vector<Chord>& chords, std::uint32_t barLength,
                     const std::vector<int>& order);

struct BassStep {
    int eighth;  // position in the bar
    int eighths; // length
    int above;   // semitones above the chord's root: 0 root, 7 fifth, 12 octave
};

// A bass line repeating `pattern` over each bar's chord; the root lies from `lowest` up.
void addBass(smf::Track& track, int channel, std::uint32_t start, const std::vector<Chord>& chords,
             std::uint32_t barLength, int lowest, int velocity,
             const std::vector<BassStep>& pattern);

struct DrumLine {
    int key;
    const char* steps; // one character a sixteenth: 'x' hit, 'o' soft hit, '.' nothing
    int velocity;
};

// Repeats a one-bar drum pattern for `bars` bars from `start`.
void addDrums(smf::Track& track, std::uint32_t start, int bars, const std::vector<DrumLine>& lines);

// Keys of the General MIDI percussion map used by the songs.
namespace drum {
constexpr int kick = 36, sideStick = 37, snare = 38, clap = 39, closedHat = 42, pedalHat = 44,
              openHat = 46, crash = 49, ride = 51, tambourine = 54, shaker = 70;
}
