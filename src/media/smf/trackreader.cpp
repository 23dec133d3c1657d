#include "trackreader.h"

#include <cstring>

namespace midifile::detail {

namespace {

// A variable-length number of at most four bytes.
bool readVariableLength(const std::uint8_t* data, std::size_t size, std::size_t& pos,
                        std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (pos >= size)
            return false;
        const std::uint8_t byte = data[pos++];
        value = (value << 7) | (byte & 0x7F);
        if ((byte & 0x80) == 0)
            return true;
    }
    return false;
}

bool readDataBytes(const std::uint8_t* data, std::size_t size, std::size_t& pos, int count,
                   std::uint8_t* out) {
    for (int i = 0; i < count; ++i) {
        if (pos >= size || data[pos] >= 0x80)
            return false;
        out[i] = data[pos++];
    }
    return true;
}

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
                std::size_t declaredEnd, std::uint16_t trackIndex, std::vector<std::uint8_t>& sysex)
        : data_(data), size_(size), declaredEnd_(declaredEnd < size ? declaredEnd : size),
          pos_(begin), trackIndex_(trackIndex), sysex_(sysex), keptSysex_(sysex.size()),
          kept_(begin) {}

    Track run() {
        for (;;) {
            if (nextTrackStarts()) {
                keep();
                track_.atTrackHeader = true;
                break;
            }
            if (pos_ >= size_)
                break;
            const Step step = readEvent();
            if (step == Step::Broken)
                break;
            if (pos_ <= declaredEnd_ || step == Step::EndOfTrack)
                keep();
            if (step == Step::EndOfTrack)
                break;
        }
        // Events read past the claimed length that led nowhere are junk.
        if (keptEvents_ < track_.events.size()) {
            track_.events.resize(keptEvents_);
            track_.events.shrink_to_fit();
        }
        sysex_.resize(keptSysex_);
        track_.stop = kept_;
        track_.end = pos_;
        return std::move(track_);
    }

private:
    enum class Step { Read, EndOfTrack, Broken };

    // The header of the next track where an event should be: this track's end event is
    // missing. Within the claimed length the header must also give a length that fits.
    bool nextTrackStarts() const {
        if (!tagAt(data_, size_, pos_, "MTrk"))
            return false;
        if (pos_ >= declaredEnd_)
            return true;
        if (size_ - pos_ < 8)
            return false;
        const std::uint8_t* p = data_ + pos_ + 4;
        const std::uint64_t length = (std::uint64_t{p[0]} << 24) | (std::uint64_t{p[1]} << 16) |
                                     (std::uint64_t{p[2]} << 8) | p[3];
        return length <= size_ - pos_ - 8;
    }

    void keep() {
        keptEvents_ = track_.events.size();
        keptSysex_ = sysex_.size();
        kept_ = pos_;
    }

    void add(RawKind kind, std::uint8_t status, std::uint8_t d1, std::uint8_t d2,
             std::uint32_t offset, std::uint32_t size) {
        track_.events.push_back(RawEvent{tick_, kind, status, d1, d2, trackIndex_, offset, size});
    }

    Step readEvent() {
        std::uint32_t delta = 0;
        if (!readVariableLength(data_, size_, pos_, delta) || pos_ >= size_)
            return Step::Broken;
        tick_ += delta;

        std::uint8_t status = data_[pos_];
        if (status < 0x80) {
            if (running_ == 0)
                return Step::Broken;
            status = running_;
        } else {
            ++pos_;
        }

        if (status < 0xF0) {
            std::uint8_t bytes[2] = {0, 0};
            if (!readDataBytes(data_, size_, pos_, channelDataCount(status), bytes))
                return Step::Broken;
            running_ = status;
            add(RawKind::Channel, status, bytes[0], bytes[1], 0, 0);
            return Step::Read;
        }
        if (status == 0xF0 || status == 0xF7)
            return readSysEx(status);
        if (status == 0xFF)
            return readMeta();
        // System common or real-time bytes have no place in a file: step over them.
        std::uint8_t bytes[2];
        return readDataBytes(data_, size_, pos_, systemCommonDataCount(status), bytes)
                   ? Step::Read
                   : Step::Broken;
    }

    Step readSysEx(std::uint8_t status) {
        std::uint32_t length = 0;
        if (!readVariableLength(data_, size_, pos_, length) || length > size_ - pos_)
            return Step::Broken;
        const std::uint8_t* packet = data_ + pos_;
        pos_ += length;
        if (status == 0xF0) {
            if (splitSysEx_)
                sysex_.resize(splitStart_);
            splitSysEx_ = true;
            splitStart_ = sysex_.size();
        } else if (!splitSysEx_) {
            // An escaped packet of raw bytes: nothing a synthesizer needs.
            return Step::Read;
        }
        sysex_.insert(sysex_.end(), packet, packet + length);
        if (length > 0 && packet[length - 1] == 0xF7) {
            sysex_.pop_back();
            splitSysEx_ = false;
            add(RawKind::SysEx, 0xF0, 0, 0, static_cast<std::uint32_t>(splitStart_),
                static_cast<std::uint32_t>(sysex_.size() - splitStart_));
        }
        return Step::Read;
    }

    Step readMeta() {
        if (pos_ >= size_)
            return Step::Broken;
        const std::uint8_t type = data_[pos_++];
        std::uint32_t length = 0;
        if (!readVariableLength(data_, size_, pos_, length) || length > size_ - pos_)
            return Step::Broken;
        const std::size_t at = pos_;
        pos_ += length;
        if (type == 0x2F) {
            add(RawKind::Mark, 0xFF, type, 0, 0, 0);
            return Step::EndOfTrack;
        }
        if (type == 0x51 && length >= 3) {
            const std::uint32_t tempo = (std::uint32_t{data_[at]} << 16) |
                                        (std::uint32_t{data_[at + 1]} << 8) | data_[at + 2];
            if (tempo > 0) {
                add(RawKind::Tempo, 0xFF, type, 0, tempo, 0);
                return Step::Read;
            }
        }
        if (type >= 0x01 && type <= 0x0F) {
            add(RawKind::Text, type, 0, 0, static_cast<std::uint32_t>(at), length);
            return Step::Read;
        }
        add(RawKind::Mark, 0xFF, type, 0, 0, 0);
        return Step::Read;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t declaredEnd_;
    std::size_t pos_;
    std::uint16_t trackIndex_;
    std::vector<std::uint8_t>& sysex_;
    Track track_;
    std::uint64_t tick_ = 0;
    std::uint8_t running_ = 0;
    bool splitSysEx_ = false;
    std::size_t splitStart_ = 0;
    std::size_t keptEvents_ = 0;
    std::size_t keptSysex_;
    std::size_t kept_;
};

} // namespace

bool tagAt(const std::uint8_t* data, std::size_t size, std::size_t pos, const char* tag) {
    return pos <= size && size - pos >= 4 && std::memcmp(data + pos, tag, 4) == 0;
}

Track readTrack(const std::uint8_t* data, std::size_t limit, std::size_t begin,
                std::size_t declaredEnd, std::uint16_t trackIndex,
                std::vector<std::uint8_t>& sysexStore) {
    return TrackParser(data, limit, begin, declaredEnd, trackIndex, sysexStore).run();
}

} // namespace midifile::detail
