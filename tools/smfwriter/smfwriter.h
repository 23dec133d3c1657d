#pragma once
// A small Standard MIDI File writer for test fixtures and the demo songs.
//
//   smf::Writer file(1, 480);
//   smf::Track& t = file.addTrack();
//   t.text(0, 3, "Melody");
//   t.program(0, 0, 73);
//   t.note(0, 480, 0, 72, 100);
//   file.save(path);
//
// Events are kept in tick order; events on the same tick keep the order they were added in.
// Each track ends with an end-of-track event at its last tick unless omitEnd() is called.

#include <QString>

#include <cstdint>
#include <deque>
#include <vector>

namespace smf {

using Bytes = std::vector<std::uint8_t>;

class Track {
public:
    Track& noteOn(std::uint32_t tick, int channel, int key, int velocity);
    // A note-on with velocity 0, as most files write their note-offs.
    Track& noteOff(std::uint32_t tick, int channel, int key);
    Track& note(std::uint32_t tick, std::uint32_t duration, int channel, int key, int velocity);
    Track& program(std::uint32_t tick, int channel, int program);
    Track& controller(std::uint32_t tick, int channel, int number, int value);
    // value14: 0 .. 16383, 8192 is the centre.
    Track& pitchBend(std::uint32_t tick, int channel, int value14);
    Track& tempo(std::uint32_t tick, std::uint32_t microsecondsPerQuarter);
    Track& meta(std::uint32_t tick, int type, const Bytes& data);
    // type: 1 text, 2 copyright, 3 track name, 4 instrument, 5 lyric, 6 marker, 7 cue.
    Track& text(std::uint32_t tick, int type, const QString& latin1);
    // afterF0: the message after its F0 status, normally ending in F7.
    Track& sysex(std::uint32_t tick, const Bytes& afterF0);
    // Written as given after the delta time: running status, damaged data.
    Track& raw(std::uint32_t tick, const Bytes& data);
    // Leaves out the end-of-track event.
    Track& omitEnd();

    // The whole "MTrk" chunk.
    Bytes chunk() const;

private:
    struct Event {
        std::uint32_t tick;
        Bytes data;
    };
    Track& add(std::uint32_t tick, Bytes data);

    std::vector<Event> events_;
    bool writeEnd_ = true;
};

class Writer {
public:
    Writer(int format, int ticksPerQuarter);

    // The reference stays valid for the writer's lifetime.
    Track& addTrack();
    Bytes bytes() const;
    bool save(const QString& path) const;

private:
    int format_;
    int ticksPerQuarter_;
    std::deque<Track> tracks_;
};

// Wraps a Standard MIDI File in the RIFF "RMID" form.
Bytes rmid(const Bytes& smf);

// Writes bytes to a file, replacing it.
bool saveBytes(const QString& path, const Bytes& data);

} // namespace smf
