#pragma once
// Carries a source's end from the output thread to its player on the user-interface thread.
// The output only marks the run that ended (an atomic) and wakes the engine, which asks
// every relay to look; the end of an earlier run, or of a player that has gone, is dropped.

#include <cstdint>
#include <memory>

namespace media {

class Player;
class Source;

class EndRelay {
public:
    EndRelay(Player& player, const Source& source);
    ~EndRelay();
    EndRelay(const EndRelay&) = delete;
    EndRelay& operator=(const EndRelay&) = delete;

    // The run whose end counts from now on.
    void expect(std::uint32_t run);
    // User-interface thread: reports the expected run's end once it has come.
    void check();

private:
    struct State {
        Player* player;
        std::uint32_t run = 0;
    };
    const Source& source_;
    std::shared_ptr<State> state_;
    bool reported_ = false;
};

} // namespace media
