/*
 * Turns compact musical descriptions, such as note strings, chords and step patterns, into timed
 * events on an smf::Track. Each part is placed by an absolute start tick, and bar positions are
 * computed from it, so parts can be added independently of one another. Chord parts share one
 * voicing routine, which keeps their harmonies in the same register from bar to bar. Every note
 * also passes through a small velocity variation that depends only on its tick, so the output is
 * the same on each run.
 */
#include "arrangement.h"

#include <QString>

#include <algorithm>
#include <cstring>

namespace {

// A small, fixed unevenness of touch so repeated notes do not sound mechanical.
int touch(std::uint32_t tick, int velocity) {
    static constexpr int offsets[] = {0, -4, 3, -2, 5, -5, 2, -1, 4, -3};
    // The offset follows the position in sixteenths: tick 480 is the fourth, so velocity 80
    // becomes 85. The result is held to 1..127, because MIDI reads a note-on with velocity 0 as a
    // note-off.
    const int v = velocity + offsets[(tick / sixteenth) % 10];
    return v < 1 ? 1 : (v > 127 ? 127 : v);
}

// Notes are released a little before their full length so repeated keys stay distinct.
std::uint32_t sounding(std::uint32_t length) {
    // An eighth of 240 ticks sounds for 216.
    return length - length / 10;
}

} // namespace

void addSongHeader(smf::Track& track, const SongInfo& song) {
    track.text(0, 3, QString::fromLatin1(song.title));
    track.text(0, 2, QStringLiteral("(c) Cantivo demo"));
    // MIDI tempo is in microseconds per quarter note: 120 beats per minute gives 500000. The beat
    // rate must not be zero.
    track.tempo(0, static_cast<std::uint32_t>(60'000'000 / song.beatsPerMinute));
    // The lower number of the time signature is stored as a power of two, so 2 means quarter
    // notes.
    track.meta(0, 0x58, {static_cast<std::uint8_t>(song.beatsPerBar), 2, 24, 8});
    // Flats are negative and wrap into a byte as two's complement: -3 is stored as 0xFD.
    track.meta(0, 0x59,
               {static_cast<std::uint8_t>(song.keySharps),
                song.minor ? std::uint8_t{1} : std::uint8_t{0}});
}

void setUpChannel(smf::Track& track, int channel, int program, int volume, int pan, int reverb) {
    track.program(0, channel, program);
    track.controller(0, channel, 7, volume);
    track.controller(0, channel, 10, pan);
    track.controller(0, channel, 91, reverb);
}

void nameTrack(smf::Track& track, const char* name) {
    track.text(0, 3, QString::fromLatin1(name));
}

std::uint32_t addMelody(smf::Track& track, int channel, std::uint32_t start, std::string_view notes,
                        int velocity, const std::vector<const char*>& lyrics) {
    std::uint32_t tick = start;
    std::size_t syllable = 0;
    for (const Note& n : parseMelody(notes)) {
        const std::uint32_t length = static_cast<std::uint32_t>(n.eighths) * eighth;
        // A negative key is a rest: it moves time on but uses up no syllable.
        if (n.key >= 0) {
            if (syllable < lyrics.size()) {
                // An empty syllable writes no event but is still counted, so later syllables stay
                // with their notes.
                if (std::strlen(lyrics[syllable]) > 0)
                    track.text(tick, 5, QString::fromLatin1(lyrics[syllable]));
                ++syllable;
            }
            track.note(tick, sounding(length), channel, n.key, touch(tick, velocity));
        }
        // Advances by the written length, not the shortened one, or the melody would drift ahead
        // of the other parts.
        tick += length;
    }
    return tick;
}

std::vector<int> voiceChord(const Chord& chord, int centre) {
    const int lowest = centre - 6;
    std::vector<int> keys;
    for (int interval : chord.intervals) {
        const int pc = (chord.root + interval) % 12;
        // Folds each tone into the twelve keys from centre - 6 to centre + 5. With centre 60,
        // lowest is 54: pitch class 0 lands on 60, 4 on 64 and 7 on 55. Adding 12 before the last
        // remainder keeps it from going negative.
        keys.push_back(lowest + ((pc - lowest % 12) + 12) % 12);
    }
    // Folding can change the order of the tones, and addBrokenChords needs index 0 to be the
    // lowest.
    std::sort(keys.begin(), keys.end());
    return keys;
}

void addHeldChords(smf::Track& track, const ChordPart& part, std::uint32_t start,
                   const std::vector<Chord>& chords, std::uint32_t barLength) {
    // A held chord is a single strike on eighth 0 that lasts the bar: 1920 ticks make 8 eighths.
    addChordStrikes(track, part, start, chords, barLength, {0},
                    static_cast<int>(barLength / eighth));
}

void addChordStrikes(smf::Track& track, const ChordPart& part, std::uint32_t start,
                     const std::vector<Chord>& chords, std::uint32_t barLength,
                     const std::vector<int>& strikes, int eighths) {
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const std::uint32_t barStart = start + static_cast<std::uint32_t>(bar) * barLength;
        for (int strike : strikes) {
            const std::uint32_t tick = barStart + static_cast<std::uint32_t>(strike) * eighth;
            for (int key : voiceChord(chords[bar], part.centre))
                track.note(tick, sounding(static_cast<std::uint32_t>(eighths) * eighth),
                           part.channel, key, touch(tick, part.velocity));
        }
    }
}

void addBrokenChords(smf::Track& track, const ChordPart& part, std::uint32_t start,
                     const std::vector<Chord>& chords, std::uint32_t barLength,
                     const std::vector<int>& order) {
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const std::vector<int> keys = voiceChord(chords[bar], part.centre);
        const int size = static_cast<int>(keys.size());
        std::uint32_t tick = start + static_cast<std::uint32_t>(bar) * barLength;
        const std::uint32_t barEnd = tick + barLength;
        for (std::size_t i = 0; tick < barEnd; ++i, tick += eighth) {
            const int index = order[i % order.size()];
            // With three chord tones, index 4 takes the second tone an octave up. Neither order
            // nor the chord may be empty, since both sizes are divisors.
            const int key = keys[static_cast<std::size_t>(index % size)] + 12 * (index / size);
            // Notes start every eighth but are two eighths long, so each rings into the next, and
            // the last one rings past the bar line.
            track.note(tick, sounding(eighth * 2), part.channel, key, touch(tick, part.velocity));
        }
    }
}

void addBass(smf::Track& track, int channel, std::uint32_t start, const std::vector<Chord>& chords,
             std::uint32_t barLength, int lowest, int velocity,
             const std::vector<BassStep>& pattern) {
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const std::uint32_t barStart = start + static_cast<std::uint32_t>(bar) * barLength;
        // Puts the root within the twelve keys from lowest up: lowest 28 and root 0 give 36.
        const int root = lowest + ((chords[bar].root - lowest % 12) + 12) % 12;
        for (const BassStep& step : pattern) {
            const std::uint32_t tick = barStart + static_cast<std::uint32_t>(step.eighth) * eighth;
            // The first beat of the bar is played 8 louder.
            const int accent = step.eighth == 0 ? 8 : 0;
            track.note(tick, sounding(static_cast<std::uint32_t>(step.eighths) * eighth), channel,
                       root + step.above, touch(tick, velocity + accent));
        }
    }
}

void addDrums(smf::Track& track, std::uint32_t start, int bars,
              const std::vector<DrumLine>& lines) {
    for (int bar = 0; bar < bars; ++bar) {
        for (const DrumLine& line : lines) {
            const std::size_t steps = std::strlen(line.steps);
            // The bar length comes from the pattern itself: 16 characters make 1920 ticks. Lines
            // of unequal length would drift apart from the second bar on.
            const std::uint32_t barStart =
                start + static_cast<std::uint32_t>(bar) * steps * sixteenth;
            for (std::size_t i = 0; i < steps; ++i) {
                if (line.steps[i] == '.')
                    continue;
                const std::uint32_t tick = barStart + static_cast<std::uint32_t>(i) * sixteenth;
                // Soft hits get 60 percent of the velocity, so 90 becomes 54; any character but
                // 'o' and '.' is a full hit.
                const int velocity = line.steps[i] == 'o' ? line.velocity * 6 / 10 : line.velocity;
                track.note(tick, sixteenth / 2, drumChannel, line.key, touch(tick, velocity));
            }
        }
    }
}
