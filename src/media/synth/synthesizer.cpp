#include "synthesizer.h"

#include "smf/song.h"
#include "soundfontfile.h"
#include "soundfontpath.h"

#include <QFileInfo>

#include <fluidsynth.h>

#include <dlfcn.h>

#include <cstdio>
#include <thread>

namespace media {

namespace {

// FluidSynth's warnings (a missing preset, for one) would flood standard error.
void muteChatter() {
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
    if (auto set = reinterpret_cast<SetThreadCount>(dlsym(RTLD_DEFAULT, "omp_set_num_threads")))
        set(1);
}

} // namespace

Synthesizer::~Synthesizer() {
    std::lock_guard lock(loading_->handOver);
    if (loading_->done.load())
        release(*loading_);
    else
        loading_->abandoned = true;
}

void Synthesizer::startLoading() {
    if (started_.exchange(true))
        return;
    loading_->candidates = candidates_;
    std::thread([loading = loading_] { finish(loading); }).detach();
}

void Synthesizer::waitUntilReady() {
    if (!started_.exchange(true)) {
        loading_->candidates = candidates_;
        finish(loading_);
        return;
    }
    loading_->done.wait(false);
}

void Synthesizer::finish(const std::shared_ptr<Loading>& loading) {
    load(*loading);
    std::lock_guard lock(loading->handOver);
    if (loading->abandoned) {
        release(*loading);
        return;
    }
    loading->done.store(true, std::memory_order_release);
    loading->done.notify_all();
}

void Synthesizer::release(Loading& loading) {
    if (loading.synth)
        delete_fluid_synth(loading.synth);
    if (loading.settings)
        delete_fluid_settings(loading.settings);
    loading.synth = nullptr;
    loading.settings = nullptr;
}

void Synthesizer::load(Loading& loading) {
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
        const QStringList candidates =
            loading.candidates.isEmpty() ? soundFontCandidates() : loading.candidates;
        for (const QString& path : candidates) {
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
    if (loaded.isEmpty()) {
        std::fprintf(stderr, "cantivo: no sound font found, MIDI songs play silent. Install the "
                             "timgm6mb-soundfont or fluid-soundfont-gm package, or set "
                             "CANTIVO_SOUNDFONT to a .sf2 file.\n");
        if (synth)
            delete_fluid_synth(synth);
        delete_fluid_settings(settings);
    } else {
        loading.settings = settings;
        loading.synth = synth;
        loading.soundFont = loaded;
    }
}

QString Synthesizer::soundFont() const {
    return ready() ? loading_->soundFont : QString();
}

bool Synthesizer::render(float* out, int frames) {
    fluid_synth_t* synth = fluid();
    if (synth && fluid_synth_get_active_voice_count(synth) > 0)
        quietFrames_ = 0;
    if (!synth || quiet())
        return false;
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
        fluid_synth_pitch_bend(synth, channel, e.data1 | (e.data2 << 7));
        break;
    case 0xF0: {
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
    if (controller == 0 || controller == 32)
        mode_.bankSelect(synth, channel, controller, value);
    else
        fluid_synth_cc(synth, channel, controller, value);
}

} // namespace media
