#pragma once
#include "endrelay.h"
#include "player.h"
#include "songreading.h"

namespace media {

class Sequencer;

class MidiPlayer : public Player {
public:
    // The file is read whole; a file that holds no MIDI fails.
    static std::unique_ptr<MidiPlayer> open(const QString& path, QString& error);
    ~MidiPlayer() override;

    std::int32_t lengthMs() const override;
    std::int32_t positionMs() const override;
    bool play(std::optional<std::int32_t> fromMs) override;
    void pause() override;
    void stop() override;

    const midifile::Song& song() const { return *song_; }

private:
    explicit MidiPlayer(ReadSong song);

    std::shared_ptr<const midifile::Song> song_;
    std::shared_ptr<Sequencer> sequencer_;
    EndRelay relay_;
    // What is heard of the current stretch of playing.
    std::int64_t heardFrame() const;

    // Where the current stretch of playing began: the position never reads earlier.
    std::int64_t startFrame_ = 0;
    // Where a pause was heard: the output had rendered further, which was not heard.
    std::int64_t pausedFrame_ = 0;
};

} // namespace media
