/*
 * Parses one track's bytes into events, texts, system-exclusive messages and tempo changes, and
 * tolerates wrong lengths and missing end events. The run loop looks for a following track header,
 * then tries the fast reader for channel events, then reads a single event with full checks.
 * Everything is appended directly to the song, while keep() marks how much of it is confirmed;
 * when the loop ends, whatever lies beyond the last mark is cut off again. The stores for texts,
 * messages and tempo changes are shared between tracks, so tracks must be read one at a time.
 */
#include "trackreader.h"

#include <cstring>
#include <limits>

namespace midifile::detail {

namespace {

// The index travels in the three data bytes of an event, which hold 24 bits.
constexpr std::uint32_t maxSysExIndex = (1u << 24) - 1;

// Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other channel
// messages two.
int channelDataCount(std::uint8_t status) {
    const int kind = status & 0xF0;
    return (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
}

int systemCommonDataCount(std::uint8_t status) {
    switch (status) {
    case 0xF1:
    case 0xF3:
        return 1;
    case 0xF2:
        return 2;
    default:
        return 0;
    }
}

class TrackParser {
public:
    TrackParser(const std::uint8_t* data, std::size_t size, std::size_t begin,
                std::size_t declaredEnd, TrackSink sink)
        : data_(data), size_(size), declaredEnd_(declaredEnd < size ? declaredEnd : size),
          pos_(begin), sink_(sink), song_(sink.song) {
        // Most events take three or four bytes; the array grows in place when there are more.
        sink_.events.reserve((declaredEnd_ - begin) / 4 + 16);
        // The shared stores already hold what earlier tracks added. Marking their sizes now means
        // that a track that yields nothing removes nothing of theirs.
        keep();
        kept_.stop = begin;
    }

    // Leaves the loop at a following track header, at the end of the data, at a broken event or at
    // the end event. Only the marks set by keep() decide what stays, so a broken event needs no
    // clean-up of its own.
    TrackEnd run() {
        for (;;) {
            if (nextTrackStarts()) {
                keep();
                kept_.atTrackHeader = true;
                break;
            }
            if (pos_ >= size_)
                break;
            if (readChannelRun())
                continue;
            const Step step = readEvent();
            if (step == Step::Broken)
                break;
            // Past the claimed length events are only provisional: they stay if an end event or
            // another track header follows, which confirms that the length was wrong.
            if (pos_ <= declaredEnd_ || step == Step::EndOfTrack)
                keep();
            if (step == Step::EndOfTrack)
                break;
        }
        // Events read past the claimed length that led nowhere are junk.
        sink_.events.truncate(keptEvents_);
        sink_.events.shrinkToFit();
        song_.texts.resize(keptTexts_);
        song_.sysex.resize(keptSysEx_);
        song_.joinedSysEx.resize(keptJoined_);
        sink_.tempo.resize(keptTempo_);
        // stop is where the confirmed part ends, end is how far bytes were looked at; the caller
        // searches on from end when the claimed length does not hold.
        kept_.end = pos_;
        return kept_;
    }

private:
    enum class Step { Read, EndOfTrack, Broken };

    // The header of the next track where an event should be: this track's end event is
    // missing. Within the claimed length the header must also give a length that fits.
    bool nextTrackStarts() const {
        if (pos_ >= size_ || data_[pos_] != 'M' || !tagAt(data_, size_, pos_, "MTrk"))
            return false;
        // Past the claimed length the tag alone is enough.
        if (pos_ >= declaredEnd_)
            return true;
        if (size_ - pos_ < 8)
            return false;
        const std::uint8_t* p = data_ + pos_ + 4;
        const std::uint64_t length = (std::uint64_t{p[0]} << 24) | (std::uint64_t{p[1]} << 16) |
                                     (std::uint64_t{p[2]} << 8) | p[3];
        // With 100 bytes left from the tag on, a length of up to 92 fits.
        return length <= size_ - pos_ - 8;
    }

    void keep() {
        keptEvents_ = sink_.events.size();
        keptTexts_ = song_.texts.size();
        keptSysEx_ = song_.sysex.size();
        keptJoined_ = song_.joinedSysEx.size();
        keptTempo_ = sink_.tempo.size();
        kept_.stop = pos_;
        // This tick counts from the track's own start, without startTick, which the caller adds.
        kept_.lastTick = recordedTick_;
    }

    std::uint32_t tick() const { return tickOf(tick_); }
    std::uint32_t tickOf(std::uint64_t trackTick) const {
        // The sum is made in 64 bits and then capped, so very late events gather at the highest
        // tick instead of wrapping to the song's beginning.
        const std::uint64_t t = sink_.startTick + trackTick;
        return t > std::numeric_limits<std::uint32_t>::max()
                   ? std::numeric_limits<std::uint32_t>::max()
                   : static_cast<std::uint32_t>(t);
    }

    // Notes that an event of any kind was kept at the current tick.
    void recorded() { recordedTick_ = tick_; }

    // Reads channel events as long as each surely ends within the claimed length (a channel
    // event takes at most seven bytes), with no check per byte; whatever else comes is left to
    // readEvent. Returns whether it read any.
    bool readChannelRun() {
        if (declaredEnd_ < pos_ + 8)
            return false;
        const std::uint8_t* p = data_ + pos_;
        // The last place where an event may start: eight bytes from here end exactly at the
        // claimed length.
        const std::uint8_t* const last = data_ + declaredEnd_ - 8;
        const std::uint8_t* const first = p;
        std::uint64_t tick = tick_;
        std::uint8_t running = running_;
        // An 'M' may begin a track header, but is also a valid delta of 77. The loop stops there
        // so that run can test for the header; if there is none, readEvent takes the event.
        while (p <= last && *p != 'M') {
            // Seven bits come from each byte, the highest first: 0x81 0x48 gives 1 * 128 + 72 =
            // 200.
            std::uint32_t delta = *p & 0x7F;
            int n = 1;
            if (*p & 0x80) {
                while (n < 4 && (p[n - 1] & 0x80)) {
                    delta = (delta << 7) | (p[n] & 0x7F);
                    ++n;
                }
                // Leaving the loop here or below changes neither p, tick nor running, so readEvent
                // meets the same event again from its first byte.
                if (p[n - 1] & 0x80)
                    break;
            }
            std::uint8_t status = p[n];
            if (status >= 0x80) {
                if (status >= 0xF0)
                    break;
                ++n;
            } else if (running == 0) {
                break;
            } else {
                status = running;
            }
            const std::uint8_t data1 = p[n];
            std::uint8_t data2 = 0;
            if (data1 >= 0x80)
                break;
            if (channelDataCount(status) == 2) {
                data2 = p[n + 1];
                if (data2 >= 0x80)
                    break;
                n += 2;
            } else {
                n += 1;
            }
            // Tick and running status move on only once the event is known to be whole.
            tick += delta;
            running = status;
            sink_.events.push_back(MidiEvent{tickOf(tick), status, data1, data2, 0});
            p += n;
        }
        if (p == first)
            return false;
        pos_ = static_cast<std::size_t>(p - data_);
        tick_ = tick;
        running_ = running;
        recorded();
        // No comparison with the claimed length is needed, since the run cannot pass it.
        keep();
        return true;
    }

    // A variable-length number of at most four bytes.
    bool readVariableLength(std::uint32_t& value) {
        value = 0;
        // Four bytes give at most 28 bits, so the value cannot overflow. A fourth byte that still
        // announces another one makes the number invalid.
        for (int i = 0; i < 4; ++i) {
            if (pos_ >= size_)
                return false;
            const std::uint8_t byte = data_[pos_++];
            value = (value << 7) | (byte & 0x7F);
            if ((byte & 0x80) == 0)
                return true;
        }
        return false;
    }

    Step readEvent() {
        std::uint32_t delta = 0;
        if (!readVariableLength(delta) || pos_ >= size_)
            return Step::Broken;
        // The delta counts even if the event itself stores nothing, so later events keep their
        // times.
        tick_ += delta;

        std::uint8_t status = data_[pos_];
        if (status < 0x80) {
            // A data byte in place of a status repeats the last channel status; before the first
            // channel event there is none to repeat. Meta and system-exclusive events leave
            // running_ as it is.
            if (running_ == 0)
                return Step::Broken;
            status = running_;
        } else {
            ++pos_;
        }

        if (status < 0xF0) {
            MidiEvent e{tick(), status, 0, 0, 0};
            if (pos_ >= size_ || data_[pos_] >= 0x80)
                return Step::Broken;
            e.data1 = data_[pos_++];
            if (channelDataCount(status) == 2) {
                if (pos_ >= size_ || data_[pos_] >= 0x80)
                    return Step::Broken;
                e.data2 = data_[pos_++];
            }
            running_ = status;
            sink_.events.push_back(e);
            recorded();
            return Step::Read;
        }
        if (status == 0xF0 || status == 0xF7)
            return readSysEx(status);
        if (status == 0xFF)
            return readMeta();
        // System common or real-time bytes have no place in a file: step over them.
        for (int i = systemCommonDataCount(status); i > 0; --i) {
            if (pos_ >= size_ || data_[pos_] >= 0x80)
                return Step::Broken;
            ++pos_;
        }
        return Step::Read;
    }

    // Stores the message and an event that points to it, the low byte of the index first: index
    // 300 becomes 44, 1, 0. Messages beyond the highest index are dropped.
    void addSysEx(SysExData data) {
        const auto index = static_cast<std::uint32_t>(song_.sysex.size());
        if (index > maxSysExIndex)
            return;
        song_.sysex.push_back(data);
        sink_.events.push_back(MidiEvent{tick(), 0xF0, static_cast<std::uint8_t>(index),
                                         static_cast<std::uint8_t>(index >> 8),
                                         static_cast<std::uint8_t>(index >> 16)});
        recorded();
    }

    Step readSysEx(std::uint8_t status) {
        std::uint32_t length = 0;
        if (!readVariableLength(length) || length > size_ - pos_)
            return Step::Broken;
        const std::size_t at = pos_;
        pos_ += length;
        // A closing F7 marks the message as whole; without it, more packets are expected to
        // follow.
        const bool complete = length > 0 && data_[at + length - 1] == 0xF7;
        if (status == 0xF0) {
            // A new message while a split one is open means that the old one was never finished,
            // so its collected bytes are dropped.
            if (splitSysEx_)
                song_.joinedSysEx.resize(splitStart_);
            if (complete) {
                splitSysEx_ = false;
                // The closing F7 is left out of the length, just as pop_back removes it from a
                // joined message.
                addSysEx(SysExData{static_cast<std::uint32_t>(at), length - 1, false});
                return Step::Read;
            }
            splitSysEx_ = true;
            splitStart_ = song_.joinedSysEx.size();
        } else if (!splitSysEx_) {
            // An escaped packet of raw bytes: nothing a synthesizer needs.
            return Step::Read;
        }
        song_.joinedSysEx.insert(song_.joinedSysEx.end(), data_ + at, data_ + at + length);
        if (complete) {
            song_.joinedSysEx.pop_back();
            splitSysEx_ = false;
            addSysEx(SysExData{static_cast<std::uint32_t>(splitStart_),
                               static_cast<std::uint32_t>(song_.joinedSysEx.size() - splitStart_),
                               true});
        }
        return Step::Read;
    }

    Step readMeta() {
        if (pos_ >= size_)
            return Step::Broken;
        const std::uint8_t type = data_[pos_++];
        std::uint32_t length = 0;
        if (!readVariableLength(length) || length > size_ - pos_)
            return Step::Broken;
        const std::size_t at = pos_;
        pos_ += length;
        // Done before the type is looked at, so that the end event, and types that are otherwise
        // ignored, also extend the track's length.
        recorded();
        if (type == 0x2F)
            return Step::EndOfTrack;
        if (type == 0x51 && length >= 3) {
            // Three bytes, the highest first: 07 A1 20 gives 500,000 microseconds per quarter
            // note. A tempo of zero is ignored and the previous one stays in force.
            const std::uint32_t tempo = (std::uint32_t{data_[at]} << 16) |
                                        (std::uint32_t{data_[at + 1]} << 8) | data_[at + 2];
            if (tempo > 0)
                sink_.tempo.push_back(TempoChange{tick(), tempo});
        } else if (type >= 0x01 && type <= 0x0F) {
            song_.texts.push_back(
                TextEvent{tick(), sink_.track, type, static_cast<std::uint32_t>(at), length});
        }
        return Step::Read;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t declaredEnd_;
    std::size_t pos_;
    TrackSink sink_;
    Song& song_;
    // The result as of the last keep(); only end is filled in later, by run.
    TrackEnd kept_;
    std::uint64_t tick_ = 0;
    // The tick of the last event recorded, which can lag behind tick_ when a delta led to nothing
    // that was recorded.
    std::uint64_t recordedTick_ = 0;
    std::uint8_t running_ = 0;
    bool splitSysEx_ = false;
    std::size_t splitStart_ = 0;
    std::size_t keptEvents_ = 0;
    std::size_t keptTexts_ = 0;
    std::size_t keptSysEx_ = 0;
    std::size_t keptJoined_ = 0;
    std::size_t keptTempo_ = 0;
};

} // namespace

bool tagAt(const std::uint8_t* data, std::size_t size, std::size_t pos, const char* tag) {
    // Comparing pos with size first keeps the subtraction from wrapping, so a position past the
    // end simply gives false.
    return pos <= size && size - pos >= 4 && std::memcmp(data + pos, tag, 4) == 0;
}

TrackEnd readTrack(const std::uint8_t* data, std::size_t limit, std::size_t begin,
                   std::size_t declaredEnd, TrackSink sink) {
    return TrackParser(data, limit, begin, declaredEnd, sink).run();
}

} // namespace midifile::detail
