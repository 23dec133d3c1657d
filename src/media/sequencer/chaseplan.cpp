/*
 * Builds, in one pass over a song, the lists from which a start at any position can restore the
 * channels. The constructor fills them, walkBefore() picks the checkpoint to begin from, and
 * next() merges that checkpoint with the always-sent events before going through the remaining
 * set-up events one by one. All lists hold or follow indexes into setups_, whose order is the
 * song's.
 */
#include "chaseplan.h"

#include "smf/eventcursor.h"

#include <algorithm>
#include <array>
#include <limits>

namespace media {

namespace {

// Marks a slot that no event has filled yet.
constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
// Per channel: 128 controllers, then program, pitch bend and channel pressure.
constexpr int slotsPerChannel = 131;

bool setsUpChannel(const midifile::MidiEvent& e) {
    const int kind = e.kind();
    return kind == 0xB0 || kind == 0xC0 || kind == 0xD0 || kind == 0xE0 || kind == 0xF0;
}

// Events whose meaning depends on what came before them.
bool alwaysSent(const midifile::MidiEvent& e) {
    if (e.kind() == 0xF0)
        return true;
    if (e.kind() != 0xB0)
        return false;
    switch (e.data1) {
    case 0: // bank select
    case 32:
    case 6: // data entry
    case 38:
    case 96: // data increment and decrement
    case 97:
    case 98: // parameter numbers
    case 99:
    case 100:
    case 101:
        return true;
    default:
        return false;
    }
}

int slotOf(const midifile::MidiEvent& e) {
    // Pitch bend on channel 2 gets 2 * 131 + 129 = 391. System exclusive events never come here,
    // so the default is channel pressure.
    const int base = e.channel() * slotsPerChannel;
    switch (e.kind()) {
    case 0xB0:
        return base + e.data1;
    case 0xC0:
        return base + 128;
    case 0xE0:
        return base + 129;
    default:
        return base + 130;
    }
}

} // namespace

ChasePlan::ChasePlan(const midifile::Song& song) {
    std::array<std::uint32_t, 16 * slotsPerChannel> last;
    last.fill(none);
    checkpoints_.emplace_back();
    for (midifile::EventCursor cursor(song); !cursor.done(); cursor.next()) {
        const midifile::MidiEvent& e = cursor.event();
        if (!setsUpChannel(e))
            continue;
        // Tested after other events are skipped, so each multiple of 1024 is met once. Checkpoint
        // k covers the set-up events below k * 1024; checkpoint 0 is empty.
        if (setups_.size() % checkpointEvery == 0 && !setups_.empty()) {
            std::vector<std::uint32_t> checkpoint;
            std::copy_if(last.begin(), last.end(), std::back_inserter(checkpoint),
                         [](std::uint32_t v) { return v != none; });
            // The slots are in channel order; sorting the indexes brings back song order, which
            // the merge in next() relies on.
            std::sort(checkpoint.begin(), checkpoint.end());
            checkpoints_.push_back(std::move(checkpoint));
        }
        const auto index = static_cast<std::uint32_t>(setups_.size());
        setups_.push_back(e);
        positions_.push_back(cursor.position());
        if (alwaysSent(e))
            kept_.push_back(index);
        else
            last[static_cast<std::size_t>(slotOf(e))] = index;
    }
}

ChasePlan::Walk ChasePlan::walkBefore(std::size_t position) const {
    Walk walk;
    walk.setupsEnd = static_cast<std::size_t>(
        std::lower_bound(positions_.begin(), positions_.end(), position) - positions_.begin());
    // With 2500 set-up events before the start, checkpoint 2 is used and events 2048 to 2499
    // follow. The limit matters when a song has exactly 1024: the division gives 1, but only
    // checkpoint 0 exists.
    walk.checkpoint = std::min(walk.setupsEnd / checkpointEvery, checkpoints_.size() - 1);
    walk.inSetups = walk.checkpoint * checkpointEvery;
    walk.boundary = walk.inSetups;
    return walk;
}

const midifile::MidiEvent* ChasePlan::next(Walk& walk) const {
    const std::vector<std::uint32_t>& checkpoint = checkpoints_[walk.checkpoint];
    const bool fromCheckpoint = walk.inCheckpoint < checkpoint.size();
    // Kept events from the boundary on are also met in setups_, so they stop here or they would be
    // sent twice. An index is never in both lists, so the merge has no ties.
    const bool fromKept = walk.inKept < kept_.size() && kept_[walk.inKept] < walk.boundary;
    if (fromCheckpoint && (!fromKept || checkpoint[walk.inCheckpoint] < kept_[walk.inKept]))
        return &setups_[checkpoint[walk.inCheckpoint++]];
    if (fromKept)
        return &setups_[kept_[walk.inKept++]];
    if (walk.inSetups < walk.setupsEnd)
        return &setups_[walk.inSetups++];
    return nullptr;
}

} // namespace media
