#include "midiplayer.h"

#include "audio/audioformat.h"
#include "engine.h"
#include "platform/fs/fs.h"
#include "sequencer/sequencer.h"
#include "songreading.h"
#include "synth/soundfontfile.h"

#include <algorithm>

namespace media {

namespace {
// Far beyond any real song; keeps a stray huge file from filling the memory.
constexpr qint64 maxFileSize = 32LL * 1024 * 1024;
} // namespace

std::unique_ptr<MidiPlayer> MidiPlayer::open(const QString& path, QString& error) {
    fs::InputFile input;
    const fs::Result opened = input.open(path);
    if (!opened.ok) {
        error = opened.description;
        return nullptr;
    }
    if (input.file().size() > maxFileSize) {
        error = QStringLiteral("file too large for a MIDI song");
        return nullptr;
    }
    std::optional<ReadSong> song =
        readSong(input.file(), static_cast<std::size_t>(input.file().size()), error);
    input.close();
    if (!song)
        return nullptr;
    return std::unique_ptr<MidiPlayer>(new MidiPlayer(std::move(*song)));
}

MidiPlayer::MidiPlayer(ReadSong song)
    : song_(std::move(song.song)),
      sequencer_(std::make_shared<Sequencer>(song_, std::move(song.chasePlan),
                                             Engine::instance().synthesizer())),
      relay_(*this, *sequencer_) {
    Engine::instance().mixer().add(sequencer_);
}

MidiPlayer::~MidiPlayer() {
    // The output takes up the stop before it lets the sequencer go: nothing is left sounding.
    const bool playing = sequencer_->playing();
    sequencer_->stop();
    if (playing)
        Engine::instance().wakeOutput(true);
    Engine::instance().mixer().remove(sequencer_.get());
}

std::int32_t MidiPlayer::lengthMs() const {
    return song_->lengthMs;
}

std::int32_t MidiPlayer::positionMs() const {
    if (sequencer_->finished())
        return song_->lengthMs;
    if (sequencer_->requestedState() == Source::State::Stopped)
        return 0;
    // A start the output has not taken up yet reads where it will begin.
    if (sequencer_->runTakenUp() != sequencer_->requestedRun())
        return std::min(msOfFrames(startFrame_), song_->lengthMs);
    const std::int64_t frame = sequencer_->paused()    ? pausedFrame_
                               : sequencer_->playing() ? heardFrame()
                                                       : sequencer_->cursor();
    return std::min(msOfFrames(frame), song_->lengthMs);
}

std::int64_t MidiPlayer::heardFrame() const {
    return std::max(startFrame_, sequencer_->cursor() - Engine::instance().latencyFrames());
}

bool MidiPlayer::play(std::optional<std::int32_t> fromMs) {
    Engine& engine = Engine::instance();
    // A start needs an output that is heard; a seek within a playing medium does not.
    if (!sequencer_->playing() && !engine.readyToPlay())
        return false;
    engine.startOutput();
    engine.synthesizer().startLoading();
    // Nothing else is left to do while the song waits for its sound font.
    if (!engine.synthesizer().ready())
        hurrySoundFontLoads();
    // A start within a song that plays must be heard at once.
    bool cut = false;
    if (fromMs) {
        cut = sequencer_->playing();
        startFrame_ = std::min(framesOfMs(std::max(*fromMs, 0)), sequencer_->endFrame());
        relay_.expect(sequencer_->start(startFrame_));
    } else if (sequencer_->paused() && pausedFrame_ < sequencer_->cursor()) {
        // The output had rendered beyond what was heard: it plays on from what was heard.
        startFrame_ = pausedFrame_;
        relay_.expect(sequencer_->start(startFrame_));
    } else if (sequencer_->paused()) {
        startFrame_ = sequencer_->cursor();
        sequencer_->resume();
    } else if (!sequencer_->playing()) {
        startFrame_ = 0;
        relay_.expect(sequencer_->start(0));
    }
    engine.wakeOutput(cut);
    engine.wakeAfter(sequencer_->endFrame() - startFrame_);
    return true;
}

void MidiPlayer::pause() {
    if (!sequencer_->playing())
        return;
    pausedFrame_ = heardFrame();
    sequencer_->pause();
    Engine::instance().wakeOutput(true);
}

void MidiPlayer::stop() {
    // The end of a song that played to its end is still heard: the next one follows it.
    const bool playing = sequencer_->playing();
    sequencer_->stop();
    if (playing)
        Engine::instance().wakeOutput(true);
}

} // namespace media
