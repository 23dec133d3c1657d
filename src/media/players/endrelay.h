#pragma once
// Carries a source's end from the output thread to its player on the user-interface thread.
// The end of an earlier run, or of a player that has gone, is dropped.

#include <cstdint>
#include <functional>
#include <memory>

namespace media {

class Player;

class EndRelay {
public:
    explicit EndRelay(Player& player);
    ~EndRelay();
    EndRelay(const EndRelay&) = delete;
    EndRelay& operator=(const EndRelay&) = delete;

    // The source's end callback.
    std::function<void(std::uint64_t run)> callback() const;
    // The run whose end counts from now on.
    void expect(std::uint64_t run);

private:
    struct State {
        Player* player;
        std::uint64_t run = 0;
    };
    std::shared_ptr<State> state_;
};

} // namespace media
