/*
 * Loads a sound font into FluidSynth, then passes MIDI events to it and renders its voices as
 * stereo floats. startLoading and waitUntilReady compete for started_, so load runs at most once.
 * It publishes the synthesizer by setting done_, and the playing methods reach it through fluid(),
 * which is null until then. quietFrames_ links send and render: a note or a sounding voice clears
 * it, and rendered frames add to it.
 */
#include "synthesizer.h"

#include "smf/song.h"
#include "soundfontfile.h"
#include "soundfontpath.h"

#include <QFileInfo>

#include <fluidsynth.h>

#include <dlfcn.h>

#include <cstdio>

namespace media {

namespace {

// FluidSynth's errors as it prints them, except those of a load that has been stopped: its
// reads then fail on purpose.
void sayError(int, const char* message, void*) {
    // The stop is looked up for the calling thread, so errors from other threads still print.
    if (!soundFontLoadStopped())
        std::fprintf(stderr, "fluidsynth: error: %s\n", message);
}

// FluidSynth's warnings (a missing preset, for one) would flood standard error.
void muteChatter() {
    fluid_set_log_function(FLUID_ERR, sayError, nullptr);
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
}

// FluidSynth built with OpenMP reads a sound font's samples on a team of threads. Starting
// the team and its waits cost more than the team saves, most of all on a busy machine: the
// load runs on its one thread. The setting holds for the calling thread only. Without OpenMP
// there is nothing to set.
void loadOnOneThread() {
    using SetThreadCount = void (*)(int);
    // Looking the function up at run time avoids linking to OpenMP; null means it is not loaded.
    if (auto set = reinterpret_cast<SetThreadCount>(dlsym(RTLD_DEFAULT, "omp_set_num_threads")))
        set(1);
}

} // namespace

Synthesizer::~Synthesizer() {
    // The loader thread writes the two pointers below, so it must have ended first.
    stopLoading();
    // The synthesizer uses its settings and therefore goes before them.
    if (synth_)
        delete_fluid_synth(synth_);
    if (settings_)
        delete_fluid_settings(settings_);
}

void Synthesizer::startLoading() {
    // exchange returns the old value: only the first caller sees false and goes on.
    if (started_.exchange(true))
        return;
    loader_ = std::thread([this] { load(); });
}

void Synthesizer::waitUntilReady() {
    if (!started_.exchange(true)) {
        load();
        return;
    }
    done_.wait(false);
}

void Synthesizer::stopLoading() {
    // Set before the join, so that the load sees it between fonts or reads and ends early.
    stop_.store(true);
    if (loader_.joinable())
        loader_.join();
}

void Synthesizer::load() {
    const SoundFontLoadStop stoppable(stop_);
    muteChatter();
    loadOnOneThread();
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", SampleRate);
    fluid_settings_setnum(settings, "synth.gain", gain);
    // Only the output thread plays it.
    fluid_settings_setint(settings, "synth.threadsafe-api", 0);
    fluid_synth_t* synth = new_fluid_synth(settings);

    QString loaded;
    if (synth) {
        addSoundFontLoader(synth, settings);
        const QStringList candidates = candidates_.isEmpty() ? soundFontCandidates() : candidates_;
        for (const QString& path : candidates) {
            if (stop_.load())
                break;
            const QFileInfo info(path);
            if (!info.isFile())
                continue;
            if (fluid_synth_sfload(synth, QFile::encodeName(path).constData(), 1) != FLUID_FAILED) {
                loaded = path;
                break;
            }
            std::fprintf(stderr, "cantivo: cannot load the sound font %s\n",
                         QFile::encodeName(path).constData());
        }
    }
    // A load stopped inside fluid_synth_sfload can still have set loaded, because loadAfterOurs
    // then hands over an empty font.
    if (stop_.load()) {
        // What a stopped load made is of no use.
        loaded.clear();
    } else if (loaded.isEmpty()) {
        std::fprintf(stderr, "cantivo: no sound font found, MIDI songs play silent. Install the "
                             "timgm6mb-soundfont or fluid-soundfont-gm package, or set "
                             "CANTIVO_SOUNDFONT to a .sf2 file.\n");
    }
    // The fields stay null here, so fluid() gives null even once loading is done.
    if (loaded.isEmpty()) {
        if (synth)
            delete_fluid_synth(synth);
        delete_fluid_settings(settings);
    } else {
        settings_ = settings;
        synth_ = synth;
        soundFont_ = loaded;
    }
    // This release store follows the writes to the fields and pairs with the acquire load in
    // ready(): a thread that sees true also sees them.
    done_.store(true, std::memory_order_release);
    done_.notify_all();
}

QString Synthesizer::soundFont() const {
    return ready() ? soundFont_ : QString();
}

bool Synthesizer::render(float* out, int frames) {
    fluid_synth_t* synth = fluid();
    // Counting starts over while a voice is active, so two seconds are still rendered after the
    // last one ends.
    if (synth && fluid_synth_get_active_voice_count(synth) > 0)
        quietFrames_ = 0;
    if (!synth || quiet())
        return false;
    // Left samples go to out[0], out[2] and so on, right ones to out[1], out[3]; out needs room
    // for 2 * frames floats.
    fluid_synth_write_float(synth, frames, out, 0, 2, out, 1, 2);
    quietFrames_ += frames;
    return true;
}

void Synthesizer::send(const midifile::MidiEvent& e, const midifile::Song& song) {
    fluid_synth_t* synth = fluid();
    if (!synth)
        return;
    const int channel = e.channel();
    switch (e.kind()) {
    case 0x80:
        fluid_synth_noteoff(synth, channel, e.data1);
        break;
    case 0x90:
        // MIDI defines a note-on with velocity 0 as a note-off.
        if (e.data2 == 0) {
            fluid_synth_noteoff(synth, channel, e.data1);
        } else {
            fluid_synth_noteon(synth, channel, e.data1, e.data2);
            quietFrames_ = 0;
        }
        break;
    case 0xA0:
        fluid_synth_key_pressure(synth, channel, e.data1, e.data2);
        break;
    case 0xB0:
        controlChange(channel, e.data1, e.data2);
        break;
    case 0xC0:
        fluid_synth_program_change(synth, channel, e.data1);
        break;
    case 0xD0:
        fluid_synth_channel_pressure(synth, channel, e.data1);
        break;
    case 0xE0:
        // data1 holds the low seven bits: 0 and 64 give 8192, the centre.
        fluid_synth_pitch_bend(synth, channel, e.data1 | (e.data2 << 7));
        break;
    case 0xF0: {
        // Resets are tried first; other messages go on to FluidSynth.
        const std::span<const std::uint8_t> data = song.sysexBytes(e);
        if (!mode_.handleSysEx(synth, data.data(), data.size()))
            fluid_synth_sysex(synth, reinterpret_cast<const char*>(data.data()),
                              static_cast<int>(data.size()), nullptr, nullptr, nullptr, 0);
        break;
    }
    default:
        break;
    }
}

void Synthesizer::noteOff(int channel, int key) {
    if (fluid_synth_t* synth = fluid())
        fluid_synth_noteoff(synth, channel, key);
}

void Synthesizer::controlChange(int channel, int controller, int value) {
    fluid_synth_t* synth = fluid();
    if (!synth)
        return;
    // Bank select bypasses fluid_synth_cc, so that the current mode decides the bank.
    if (controller == 0 || controller == 32)
        mode_.bankSelect(synth, channel, controller, value);
    else
        fluid_synth_cc(synth, channel, controller, value);
}

} // namespace media
