#pragma once
// A compact way to write melodies and chords as text.
//
// A melody is a list of notes "E5:2 G5:2 C6:4 -:2": a pitch (letter, optional # or b,
// octave; C4 is middle C) or "-" for a rest, a colon and the length in eighths.
// A chord chart lists one chord per bar: "C Am F G7"; a chord is a root, optionally # or b,
// then one of "", "m", "7", "m7", "maj7".

#include <string_view>
#include <vector>

struct Note {
    int key; // MIDI key, -1 for a rest
    int eighths;
};

struct Chord {
    int root;                   // pitch class, 0 = C
    std::vector<int> intervals; // semitones above the root, the root included
};

// Throws std::invalid_argument on text that is not notation, so a typo stops the build.
std::vector<Note> parseMelody(std::string_view text);
std::vector<Chord> parseChords(std::string_view text);
