#pragma once
// The General MIDI synthesizer: FluidSynth used as a synthesizer only. The sound font loads
// on a worker thread; until it is ready the synthesizer renders silence and the songs wait.
// Without any sound font it stays silent for good, and says so once on standard error.
//
// Everything but loading runs on the output thread. A program that ends while a large sound
// font loads stops the load, which then reads nothing more, and waits for its thread.

#include "audio/audioformat.h"
#include "midimode.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <thread>

#include <fluidsynth/types.h>

namespace midifile {
struct MidiEvent;
class Song;
} // namespace midifile

namespace media {

class Synthesizer {
public:
    // FluidSynth's own default of 0.2 leaves a full General MIDI arrangement near -28 dBFS
    // RMS, well below other music. 0.5 (8 dB more) puts it near -20 dBFS RMS, the usual
    // reference level of digital audio. Dense and loud songs then go over full scale: the
    // mixer's limiter brings their peaks down.
    static constexpr double gain = 0.5;

    Synthesizer() = default;
    // Stops a load that still runs.
    ~Synthesizer();
    Synthesizer(const Synthesizer&) = delete;
    Synthesizer& operator=(const Synthesizer&) = delete;

    // The sound fonts to try, best first, instead of the usual ones; before loading starts.
    void setSoundFonts(const QStringList& candidates) { candidates_ = candidates; }
    // Starts loading the sound font on a worker thread; later calls do nothing.
    void startLoading();
    // Returns once loading has finished, loading on this thread if it had not started.
    void waitUntilReady();
    // Stops a load that still runs, and returns once its thread has ended (the program's end).
    // A stopped load leaves the synthesizer without a sound font.
    void stopLoading();
    // Loading has finished, with or without a sound font.
    bool ready() const { return done_.load(std::memory_order_acquire); }
    bool loadingStarted() const { return started_.load(); }
    // The sound font in use; empty when there is none (or before loading finished).
    QString soundFont() const;

    // Returns false, leaving `interleaved` untouched, when there is nothing to hear.
    bool render(float* interleaved, int frames);
    // Quiet: no voice has sounded for a while, so rendering can be skipped.
    bool quiet() const { return quietFrames_ >= quietAfterFrames; }

    void send(const midifile::MidiEvent& event, const midifile::Song& song);
    void noteOff(int channel, int key);
    void controlChange(int channel, int controller, int value);

    // The FluidSynth instance once ready (null without a sound font), for inspection.
    fluid_synth_t* fluid() const { return ready() ? synth_ : nullptr; }
    MidiMode midiMode() const { return mode_.mode(); }

private:
    static constexpr long quietAfterFrames = 2L * SampleRate;

    // Loads on the calling thread, then makes the synthesizer ready.
    void load();

    std::atomic<bool> started_{false};
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::thread loader_;
    QStringList candidates_;
    // Written by the load only, before `done_`.
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    QString soundFont_;
    MidiModeKeeper mode_;
    long quietFrames_ = quietAfterFrames;
};

} // namespace media
