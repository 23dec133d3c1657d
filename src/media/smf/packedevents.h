#pragma once
// The events of one track in one flat array of 8-byte records. The array grows in place
// (realloc), so that a large track is never held twice while it is read.

#include "hugepages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

namespace midifile {

// A channel message or a system-exclusive message, ready for the synthesizer.
struct MidiEvent {
    std::uint32_t tick = 0;
    // 0x80..0xEF for channel messages, 0xF0 for system exclusive.
    std::uint8_t status = 0;
    std::uint8_t data1 = 0;
    std::uint8_t data2 = 0;
    // System exclusive: data1, data2 and this byte hold the message's index in Song::sysex.
    std::uint8_t data3 = 0;

    int channel() const { return status & 0x0F; }
    int kind() const { return status & 0xF0; }
    bool isNoteOn() const { return kind() == 0x90 && data2 != 0; }
    // A note-off, or a note-on with velocity 0.
    bool isNoteOff() const { return kind() == 0x80 || (kind() == 0x90 && data2 == 0); }
    std::uint32_t sysexIndex() const {
        return data1 | (std::uint32_t{data2} << 8) | (std::uint32_t{data3} << 16);
    }
};
static_assert(sizeof(MidiEvent) == 8);
static_assert(std::is_trivially_copyable_v<MidiEvent>);

class PackedEvents {
public:
    PackedEvents() = default;
    ~PackedEvents() { std::free(data_); }
    PackedEvents(PackedEvents&& o) noexcept
        : data_(std::exchange(o.data_, nullptr)), size_(std::exchange(o.size_, 0)),
          capacity_(std::exchange(o.capacity_, 0)) {}
    PackedEvents& operator=(PackedEvents&& o) noexcept {
        std::swap(data_, o.data_);
        std::swap(size_, o.size_);
        std::swap(capacity_, o.capacity_);
        return *this;
    }
    PackedEvents(const PackedEvents&) = delete;
    PackedEvents& operator=(const PackedEvents&) = delete;

    void reserve(std::size_t n) {
        if (n > capacity_)
            reallocate(n);
    }
    void push_back(const MidiEvent& e) {
        if (size_ == capacity_)
            reallocate(capacity_ < 16 ? 16 : capacity_ * 2);
        data_[size_++] = e;
    }
    // Drops the events from n on.
    void truncate(std::size_t n) {
        if (n < size_)
            size_ = n;
    }
    // Gives back what was reserved beyond the events.
    void shrinkToFit() {
        if (size_ == 0) {
            std::free(std::exchange(data_, nullptr));
            capacity_ = 0;
        } else if (size_ < capacity_) {
            reallocate(size_);
        }
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const MidiEvent& operator[](std::size_t i) const { return data_[i]; }
    const MidiEvent* begin() const { return data_; }
    const MidiEvent* end() const { return data_ + size_; }

private:
    void reallocate(std::size_t n) {
        void* grown = std::realloc(data_, n * sizeof(MidiEvent));
        if (!grown)
            throw std::bad_alloc();
        data_ = static_cast<MidiEvent*>(grown);
        if (n > capacity_)
            preferHugePages(data_ + capacity_, (n - capacity_) * sizeof(MidiEvent));
        capacity_ = n;
    }

    MidiEvent* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace midifile
