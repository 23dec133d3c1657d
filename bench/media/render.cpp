// Renders a MIDI file through the player's own sequencer, synthesizer and mixer into a
// 16-bit wave file as fast as it can, and prints the song's length in milliseconds. Like
// fluidsynth's file renderer it goes on after the song until the last note has died away.
//
//   cantivo_render SOUNDFONT IN.mid OUT.wav

#include "audio/audioformat.h"
#include "audio/mixer.h"
#include "sequencer/sequencer.h"
#include "smf/smfreader.h"
#include "synth/synthesizer.h"

#include <QFile>

#include <fluidsynth.h>
#include <sndfile.h>

#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: cantivo_render SOUNDFONT IN.mid OUT.wav\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[2]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 1;
    }
    const QByteArray bytes = in.readAll();
    auto song = std::make_shared<midifile::Song>();
    std::string error;
    if (!midifile::read(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                        static_cast<std::size_t>(bytes.size()), *song, &error)) {
        std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
        return 1;
    }

    media::Synthesizer synth;
    synth.setSoundFonts({QString::fromLocal8Bit(argv[1])});
    synth.waitUntilReady();
    if (synth.soundFont().isEmpty())
        return 1;
    media::Mixer mixer(synth);
    auto sequencer = std::make_shared<media::Sequencer>(song, media::ChasePlan(*song), synth);
    mixer.add(sequencer);
    sequencer->start(0);

    SF_INFO info{};
    info.samplerate = media::SampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(argv[3], SFM_WRITE, &info);
    if (!out) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[3], sf_strerror(nullptr));
        return 1;
    }
    constexpr int block = 4096;
    std::vector<float> buffer(2 * block);
    for (std::int64_t left = sequencer->endFrame(); left > 0; left -= block) {
        const int n = static_cast<int>(std::min<std::int64_t>(left, block));
        mixer.render(buffer.data(), n);
        sf_writef_float(out, buffer.data(), n);
    }
    while (fluid_synth_get_active_voice_count(synth.fluid()) > 0) {
        mixer.render(buffer.data(), block);
        sf_writef_float(out, buffer.data(), block);
    }
    sf_close(out);
    std::printf("%d\n", song->lengthMs);
    return 0;
}
