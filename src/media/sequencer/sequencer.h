#pragma once
// Plays a song's events into the synthesizer, each at the frame of its time. Starting from a
// point inside the song first sends what the song set up before it (programs, controllers,
// pitch bend, system exclusive; the tempo is in the event times) without its notes. Pausing,
// stopping and the song's end leave no note sounding. The song's clock waits while the
// synthesizer's sound font loads.
//
// Each period sends only as many events as its budget allows; a crowd of events due at one
// moment is carried over to the following periods, so that no period runs late.

#include "audio/source.h"
#include "chaseplan.h"
#include "smf/eventcursor.h"
#include "smf/song.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace media {

class Synthesizer;

class Sequencer : public Source {
public:
    // The chase plan is the song's own (made off the user-interface thread: it walks every
    // event).
    Sequencer(std::shared_ptr<const midifile::Song> song, ChasePlan chasePlan, Synthesizer& synth);

    // The song frame reached; read from any thread.
    std::int64_t cursor() const { return cursor_.load(std::memory_order_relaxed); }
    std::int64_t endFrame() const { return endFrame_; }

    void sendDueEvents(int& budget) override;
    std::int64_t framesToNextEvent(std::int64_t limit) const override;
    void advance(float* out, int frames) override;
    bool waitsForSynthesizer() const override;

protected:
    void onStart(std::int64_t frame) override;
    void onPause() override;
    void onResume() override {}
    void onStop() override;

private:
    bool clockRuns() const;
    void send(const midifile::MidiEvent& event);
    // Returns true once everything before the start point has been chased.
    bool chase(int& budget);
    void noteOffs();
    // Note-offs and all-sound-off; the controllers reset too when asked.
    void silence(bool resetControllers);
    void releaseAtEnd();

    std::shared_ptr<const midifile::Song> song_;
    Synthesizer& synth_;
    // The next event to send.
    midifile::EventCursor events_;
    ChasePlan chasePlan_;
    std::int64_t endFrame_ = 0;
    std::atomic<std::int64_t> cursor_{0};
    // Output thread only.
    bool started_ = false;
    bool ended_ = false;
    bool carried_ = false;
    bool chasing_ = false;
    ChasePlan::Walk chase_;
    std::uint8_t sounding_[16][128] = {};
};

} // namespace media
