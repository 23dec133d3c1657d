/*
 * Watches one source for the end of the run its player expects, and posts that end to the player's
 * finished callback at most once per expected run.
 */
#include "endrelay.h"

#include "audio/source.h"
#include "engine.h"
#include "platform/clock/clock.h"
#include "player.h"

namespace media {

EndRelay::EndRelay(Player& player, const Source& source)
    : source_(source), state_(std::make_shared<State>(State{&player})) {
    Engine::instance().watchEnds(this);
}

EndRelay::~EndRelay() {
    Engine::instance().unwatchEnds(this);
}

void EndRelay::expect(std::uint32_t run) {
    state_->run = run;
    reported_ = false;
}

void EndRelay::check() {
    const std::uint32_t run = state_->run;
    // Run 0 means that nothing is expected yet. The run is compared again when the post is
    // delivered, since a new start may come in between.
    if (reported_ || run == 0 || source_.endedRun() != run)
        return;
    reported_ = true;
    std::weak_ptr<State> weak = state_;
    platform::Clock::instance().post([weak, run] {
        const auto state = weak.lock();
        if (state && state->run == run && state->player->finished)
            state->player->finished(true);
    });
}

} // namespace media
