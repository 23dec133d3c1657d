/*
 * Builds Standard MIDI Files in memory and writes them to disk. The Track methods encode each
 * event and pass it to add(), which files it by absolute tick; chunk() works out delta times and
 * the length at the end, so parts may be added in any order. Writer::bytes() joins header and
 * tracks, rmid() can wrap the result and saveBytes() stores it. Channels and data values out of
 * range are cut to their low bits, not refused.
 */
#include "smfwriter/smfwriter.h"

#include <QFile>

#include <algorithm>

namespace smf {

namespace {

std::uint8_t status(int kind, int channel) {
    return static_cast<std::uint8_t>(kind | (channel & 0x0F));
}

// A data byte needs its top bit clear, or a reader would take it for a status byte; 128 becomes 0.
std::uint8_t data7(int value) {
    return static_cast<std::uint8_t>(value & 0x7F);
}

// Collects groups of 7 bits, lowest first, then writes them highest first with the top bit set on
// all but the last: 480 = 3 * 128 + 96 becomes 83 60. Five groups cover 32 bits, and zero still
// gives one byte.
void appendVariableLength(Bytes& out, std::uint32_t value) {
    std::uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0 && count < 5);
    while (count > 1)
        out.push_back(static_cast<std::uint8_t>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

void appendBigEndian(Bytes& out, std::uint32_t value, int size) {
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// RIFF sizes are little-endian, unlike the numbers inside a MIDI file.
void appendLittleEndian32(Bytes& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendTag(Bytes& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

} // namespace

Track& Track::add(std::uint32_t tick, Bytes data) {
    // upper_bound finds the place after events on the same tick, which keeps their order: with
    // ticks 0, 480, 480, 960 a new 480 goes in just before 960. A program change thus stays ahead
    // of a note added later on its tick.
    auto later = std::upper_bound(events_.begin(), events_.end(), tick,
                                  [](std::uint32_t t, const Event& e) { return t < e.tick; });
    events_.insert(later, Event{tick, std::move(data)});
    return *this;
}

Track& Track::noteOn(std::uint32_t tick, int channel, int key, int velocity) {
    return add(tick, {status(0x90, channel), data7(key), data7(velocity)});
}

Track& Track::noteOff(std::uint32_t tick, int channel, int key) {
    return add(tick, {status(0x90, channel), data7(key), 0});
}

// Add repeated notes on one key in playing order: the note-off is then already in place when the
// next note-on lands on the same tick.
Track& Track::note(std::uint32_t tick, std::uint32_t duration, int channel, int key, int velocity) {
    noteOn(tick, channel, key, velocity);
    return noteOff(tick + duration, channel, key);
}

Track& Track::program(std::uint32_t tick, int channel, int program) {
    return add(tick, {status(0xC0, channel), data7(program)});
}

Track& Track::controller(std::uint32_t tick, int channel, int number, int value) {
    return add(tick, {status(0xB0, channel), data7(number), data7(value)});
}

// The low 7 bits go first, so the centre, 8192, is sent as 00 40.
Track& Track::pitchBend(std::uint32_t tick, int channel, int value14) {
    return add(tick, {status(0xE0, channel), data7(value14), data7(value14 >> 7)});
}

// The value takes three bytes: 500000, or 120 quarters a minute, becomes 07 A1 20. Higher bits are
// dropped.
Track& Track::tempo(std::uint32_t tick, std::uint32_t microsecondsPerQuarter) {
    Bytes data;
    appendBigEndian(data, microsecondsPerQuarter, 3);
    return meta(tick, 0x51, data);
}

Track& Track::meta(std::uint32_t tick, int type, const Bytes& data) {
    Bytes event{0xFF, static_cast<std::uint8_t>(type)};
    appendVariableLength(event, static_cast<std::uint32_t>(data.size()));
    event.insert(event.end(), data.begin(), data.end());
    return add(tick, std::move(event));
}

Track& Track::text(std::uint32_t tick, int type, const QString& latin1) {
    const QByteArray encoded = latin1.toLatin1();
    return meta(tick, type, Bytes(encoded.begin(), encoded.end()));
}

// The length counts what follows F0, a closing F7 included.
Track& Track::sysex(std::uint32_t tick, const Bytes& afterF0) {
    Bytes event{0xF0};
    appendVariableLength(event, static_cast<std::uint32_t>(afterF0.size()));
    event.insert(event.end(), afterF0.begin(), afterF0.end());
    return add(tick, std::move(event));
}

Track& Track::raw(std::uint32_t tick, const Bytes& data) {
    return add(tick, data);
}

Track& Track::omitEnd() {
    writeEnd_ = false;
    return *this;
}

Bytes Track::chunk() const {
    Bytes body;
    std::uint32_t previous = 0;
    for (const Event& e : events_) {
        // Ticks never fall along events_, so this difference cannot wrap: ticks 0, 480, 960 give
        // 0, 480, 480.
        appendVariableLength(body, e.tick - previous);
        body.insert(body.end(), e.data.begin(), e.data.end());
        previous = e.tick;
    }
    // The first 00 is a delta of zero, which puts the end on the last event's tick.
    if (writeEnd_)
        body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});

    Bytes out;
    appendTag(out, "MTrk");
    appendBigEndian(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Writer::Writer(int format, int ticksPerQuarter)
    : format_(format), ticksPerQuarter_(ticksPerQuarter) {}

// A deque leaves earlier elements in place when it grows at the end; a vector could move them and
// break the references songs hold.
Track& Writer::addTrack() {
    return tracks_.emplace_back();
}

Bytes Writer::bytes() const {
    Bytes out;
    appendTag(out, "MThd");
    // The header's length: three fields of two bytes each.
    appendBigEndian(out, 6, 4);
    appendBigEndian(out, static_cast<std::uint32_t>(format_), 2);
    appendBigEndian(out, static_cast<std::uint32_t>(tracks_.size()), 2);
    appendBigEndian(out, static_cast<std::uint32_t>(ticksPerQuarter_), 2);
    for (const Track& t : tracks_) {
        const Bytes chunk = t.chunk();
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

bool Writer::save(const QString& path) const {
    return saveBytes(path, bytes());
}

Bytes rmid(const Bytes& smf) {
    Bytes out;
    appendTag(out, "RIFF");
    const std::uint32_t dataChunkSize = static_cast<std::uint32_t>(smf.size());
    const std::uint32_t padding = dataChunkSize % 2;
    // Counts all that follows this field: 101 bytes of MIDI data need 1 of padding and give 4 + 8
    // + 101 + 1 = 114. The data chunk's own size stays 101, without the padding.
    appendLittleEndian32(out, 4 + 8 + dataChunkSize + padding);
    appendTag(out, "RMID");
    appendTag(out, "data");
    appendLittleEndian32(out, dataChunkSize);
    out.insert(out.end(), smf.begin(), smf.end());
    if (padding)
        out.push_back(0);
    return out;
}

// Opening empties an existing file, so a failed write does not leave the old contents. QFile
// buffers writes, and some errors show only at the flush, so its result counts too.
bool saveBytes(const QString& path, const Bytes& data) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const auto size = static_cast<qint64>(data.size());
    return file.write(reinterpret_cast<const char*>(data.data()), size) == size && file.flush();
}

} // namespace smf
