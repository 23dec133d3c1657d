// The audio path under pressure, in real time: a dense song plays for ten minutes (or the
// seconds given) through the mixer, period by period on a thread of its own with the deadline
// of a sound card's callback, while the user-interface thread seeks to a new place every
// second and keeps busy in between (allocating, writing and reading a file, sorting).
//
// It counts the periods that missed their deadline (each period of 256 frames must be ready
// one period after it was asked for, counted from a fixed start, so a late wake-up counts
// too), the periods rendered silent while the synthesizer had voices sounding, and the
// periods in which the song, asked to play, did not move on (a seek's chase still under way).
// Target: 0 of each.
//
//   cantivo_realtime_bench [SECONDS [SOUNDFONT]]

#include "audio/audioformat.h"
#include "audio/mixer.h"
#include "audio/threadpriority.h"
#include "sequencer/sequencer.h"
#include "smf/smfreader.h"
#include "smfwriter/smfwriter.h"
#include "synth/synthesizer.h"

#include <QFile>
#include <QTemporaryFile>

#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int period = 256;

// Fifteen channels, a note on each every 25 ms (staggered), each held for 60 ms, and a
// controller sweep: about 1300 events a second and a hundred voices or more at once.
std::shared_ptr<const midifile::Song> denseSong(int seconds) {
    smf::Writer writer(1, 500); // a tick is a millisecond
    for (int channel = 0; channel < 16; ++channel) {
        smf::Track& t = writer.addTrack();
        if (channel == 9)
            continue; // no drums: every note should sound for its whole length
        t.program(0, channel, (channel * 8) % 128);
        for (std::uint32_t ms = channel; ms < std::uint32_t(seconds) * 1000; ms += 25)
            t.note(ms, 60, channel, 48 + int((ms / 25 + channel * 3) % 36), 90);
        for (std::uint32_t ms = 0; ms < std::uint32_t(seconds) * 1000; ms += 100)
            t.controller(ms, channel, 11, 80 + int((ms / 100) % 40));
    }
    const smf::Bytes bytes = writer.bytes();
    auto song = std::make_shared<midifile::Song>();
    if (!midifile::read(bytes.data(), bytes.size(), *song))
        std::abort();
    return song;
}

struct Counts {
    std::atomic<long> periods{0};
    std::atomic<long> late{0};
    // Late because the thread woke up after its deadline: the machine, not the audio path.
    std::atomic<long> wokeLate{0};
    std::atomic<long> wronglySilent{0};
    // Periods in which the song, asked to play, did not move on (a chase still under way).
    std::atomic<long> heldBack{0};
    std::atomic<long> worstUs{0};
};

void renderLoop(media::Mixer& mixer, media::Synthesizer& synth, const media::Sequencer& sequencer,
                Clock::time_point end, Counts& counts) {
    // As the sound card's callback thread runs.
    media::raiseToAudioPriority(media::currentThreadId());
    std::vector<float> out(2 * period);
    const auto length = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double(period) / media::SampleRate));
    const auto start = Clock::now();
    for (long k = 0;; ++k) {
        const auto asked = start + k * length;
        if (asked >= end)
            break;
        std::this_thread::sleep_until(asked);
        const auto woke = Clock::now();
        const bool sounding = fluid_synth_get_active_voice_count(synth.fluid()) > 0;
        const std::int64_t before = sequencer.cursor();
        mixer.render(out.data(), period);
        if (sequencer.playing() && !sequencer.requestPending() && sequencer.runTakenUp() != 0 &&
            sequencer.cursor() == before)
            counts.heldBack.fetch_add(1);
        const auto done = Clock::now();
        counts.periods.fetch_add(1);
        if (done > asked + length) {
            counts.late.fetch_add(1);
            if (woke > asked + length / 2)
                counts.wokeLate.fetch_add(1);
        }
        const long us =
            long(std::chrono::duration_cast<std::chrono::microseconds>(done - woke).count());
        counts.worstUs.store(std::max(counts.worstUs.load(), us));
        if (sounding && std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }))
            counts.wronglySilent.fetch_add(1);
    }
}

// What a busy user-interface thread does between two seeks.
void keepBusy(std::mt19937& random, QTemporaryFile& file) {
    std::vector<std::unique_ptr<std::vector<int>>> blocks;
    for (int i = 0; i < 64; ++i)
        blocks.push_back(std::make_unique<std::vector<int>>(random() % 65536, int(random())));
    std::vector<int> numbers(200000);
    for (int& n : numbers)
        n = int(random());
    std::sort(numbers.begin(), numbers.end());
    file.seek(0);
    file.write(reinterpret_cast<const char*>(numbers.data()), qint64(numbers.size() * 4));
    file.flush();
    file.seek(0);
    (void)file.readAll();
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 600;
    const QString font =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    media::Synthesizer synth;
    synth.setSoundFonts({font});
    synth.waitUntilReady();
    if (!synth.fluid()) {
        std::fprintf(stderr, "cannot load %s\n", qPrintable(font));
        return 1;
    }
    media::Mixer mixer(synth);
    mixer.setRendered(true);
    const auto song = denseSong(seconds + 60);
    auto sequencer = std::make_shared<media::Sequencer>(song, media::ChasePlan(*song), synth);
    mixer.add(sequencer);
    sequencer->start(0);

    Counts counts;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    std::thread renderer([&] { renderLoop(mixer, synth, *sequencer, end, counts); });

    std::mt19937 random(1);
    QTemporaryFile file;
    if (!file.open())
        return 1;
    long seeks = 0;
    auto nextSeek = Clock::now() + std::chrono::seconds(1);
    while (Clock::now() < end) {
        if (Clock::now() >= nextSeek) {
            sequencer->start(std::int64_t(random() % std::uint64_t(sequencer->endFrame() / 2)));
            ++seeks;
            nextSeek += std::chrono::seconds(1);
        }
        keepBusy(random, file);
    }
    renderer.join();
    std::printf("%d s of a song of %zu events, %ld seeks, busy user-interface thread\n", seconds,
                song->eventCount(), seeks);
    std::printf("periods: %ld of %d frames; late: %ld (of which %ld woke up late); rendered "
                "silent while sounding: %ld; held back after a seek: %ld; slowest render: %.2f ms "
                "(deadline %.2f ms)\n",
                counts.periods.load(), period, counts.late.load(), counts.wokeLate.load(),
                counts.wronglySilent.load(), counts.heldBack.load(),
                double(counts.worstUs.load()) / 1000.0, 1000.0 * period / media::SampleRate);
    const long faults = counts.late.load() + counts.wronglySilent.load() + counts.heldBack.load();
    return faults == 0 ? 0 : 1;
}
