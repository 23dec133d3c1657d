#include "endrelay.h"

#include "platform/clock/clock.h"
#include "player.h"

namespace media {

EndRelay::EndRelay(Player& player) : state_(std::make_shared<State>(State{&player})) {}

EndRelay::~EndRelay() = default;

std::function<void(std::uint64_t)> EndRelay::callback() const {
    std::weak_ptr<State> weak = state_;
    return [weak](std::uint64_t run) {
        platform::Clock::instance().post([weak, run] {
            const auto state = weak.lock();
            if (state && state->run == run && state->player->finished)
                state->player->finished(true);
        });
    };
}

void EndRelay::expect(std::uint64_t run) {
    state_->run = run;
}

} // namespace media
