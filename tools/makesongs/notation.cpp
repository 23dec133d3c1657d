/*
 * Turns melody and chord text into lists of notes and chords. Both parsers take their words from
 * words(), read the letter and accidental with pitchClass() and then judge the rest of the word
 * themselves. The first word that does not fit goes to bad(), which throws, so a caller gets the
 * whole list or none of it.
 */
#include "notation.h"

#include <stdexcept>
#include <string>

namespace {

// The views point into the given text, which must outlive them.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '|'))
            ++i;
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '|')
            ++end;
        // After trailing blanks nothing is left, and no empty word may be added.
        if (end > i)
            out.push_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

[[noreturn]] void bad(std::string_view what) {
    throw std::invalid_argument("bad notation: " + std::string(what));
}

// Reads a letter and an optional accidental; returns the pitch class and moves `at` past them.
int pitchClass(std::string_view word, std::size_t& at) {
    // Indexed by letter minus 'A', so the table starts at A = 9 and not at C.
    static constexpr int letters[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (at >= word.size() || word[at] < 'A' || word[at] > 'G')
        bad(word);
    int pc = letters[word[at] - 'A'];
    ++at;
    if (at < word.size() && word[at] == '#') {
        ++pc;
        ++at;
    } else if (at < word.size() && word[at] == 'b') {
        --pc;
        ++at;
    }
    // Cb gives -1 and B# gives 12; this brings them to 11 and 0.
    return (pc + 12) % 12;
}

// Takes digits only, so a sign is refused; the whole word is passed along just for the error
// message.
int number(std::string_view word, std::string_view digits) {
    if (digits.empty())
        bad(word);
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            bad(word);
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::vector<Note> parseMelody(std::string_view text) {
    std::vector<Note> notes;
    for (std::string_view word : words(text)) {
        const std::size_t colon = word.find(':');
        if (colon == std::string_view::npos)
            bad(word);
        const int eighths = number(word, word.substr(colon + 1));
        const std::string_view pitch = word.substr(0, colon);
        if (pitch == "-") {
            notes.push_back({-1, eighths});
            continue;
        }
        std::size_t at = 0;
        const int pc = pitchClass(pitch, at);
        const int octave = number(word, pitch.substr(at));
        // Cb and B# belong to the neighbouring octave.
        int key = (octave + 1) * 12 + pc;
        // Cb4 comes to 5 * 12 + 11 = 71 and must drop to 59, just below C4 at 60; B#4 comes to 60
        // and must rise to 72.
        if (pitch[0] == 'C' && pc == 11)
            key -= 12;
        if (pitch[0] == 'B' && pc == 0)
            key += 12;
        notes.push_back({key, eighths});
    }
    return notes;
}

std::vector<Chord> parseChords(std::string_view text) {
    std::vector<Chord> chords;
    for (std::string_view word : words(text)) {
        std::size_t at = 0;
        // pitchClass() moves past the root, so "F#m" leaves root 6 and the kind "m".
        Chord chord{pitchClass(word, at), {}};
        const std::string_view kind = word.substr(at);
        if (kind.empty())
            chord.intervals = {0, 4, 7};
        else if (kind == "m")
            chord.intervals = {0, 3, 7};
        else if (kind == "7")
            chord.intervals = {0, 4, 7, 10};
        else if (kind == "m7")
            chord.intervals = {0, 3, 7, 10};
        else if (kind == "maj7")
            chord.intervals = {0, 4, 7, 11};
        else
            bad(word);
        chords.push_back(chord);
    }
    return chords;
}
