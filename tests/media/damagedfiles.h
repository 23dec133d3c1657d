#pragma once
// Damaged MIDI files, each a few bytes, and what a tolerant reader makes of them.

#include "smfwriter/smfwriter.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace mediatest {

struct Damaged {
    const char* name;
    smf::Bytes bytes;
    // Whether it opens (and plays what can be read) or fails the open.
    bool opens;
    int channelEvents;
    int sysexEvents;
    int lengthMs;
};

inline void PrintTo(const Damaged& d, std::ostream* os) {
    *os << d.name;
}

const std::vector<Damaged>& damagedFiles();

// Helpers to build such files.
smf::Bytes operator+(smf::Bytes a, const smf::Bytes& b);
smf::Bytes be32(std::uint32_t v);
smf::Bytes header(int format, int tracks, int division = 480);
// A track chunk; `claimed` overrides the length written in its header.
smf::Bytes track(const smf::Bytes& body, long long claimed = -1);
extern const smf::Bytes endOfTrack;
// Note 60 on at 0, off at 480 (500 ms at the default tempo).
extern const smf::Bytes note;
extern const smf::Bytes otherNote;

} // namespace mediatest
