#include "mcitest.h"

#include "media/engine.h"

#include <fluidsynth.h>

namespace mcitest {

smf::Writer songOf(int ms) {
    smf::Writer file(0, 500);
    smf::Track& t = file.addTrack();
    t.program(0, 0, 48).controller(0, 0, 7, 100);
    for (int at = 0; at + 300 <= ms; at += 30000)
        t.note(std::uint32_t(at), 300, 0, 60, 100);
    t.text(std::uint32_t(ms), 6, "end");
    return file;
}

void Control::SetUp() {
    mediatest::useSmallSoundFont();
    // The program's one synthesizer outlives a test: each starts from its power-on state,
    // without the voices, controllers and reverb that an earlier test's songs left.
    if (fluid_synth_t* fluid = media::Engine::instance().synthesizer().fluid())
        fluid_synth_system_reset(fluid);
    window = std::make_unique<QWidget>();
    mci = new mci::MMControl(window.get());
    mci->Done = [this](std::int16_t code) { done.push_back(code); };
    mci->StatusUpdate = [this] { ++statusUpdates; };
}

void Control::TearDown() {
    window.reset();
}

void Control::open(const QString& path, const QString& device) {
    mci->setDeviceType(device);
    mci->setFileName(path);
    command("Open", false, true);
}

void Control::command(const char* name, bool notify, bool wait) {
    mci->setNotify(notify);
    mci->setWait(wait);
    mci->setCommand(QString::fromLatin1(name));
}

QString Control::song(int ms, const QString& name) {
    return mediatest::save(songOf(ms), name);
}

} // namespace mcitest
