/*
 * Draws every number from one shared Mersenne Twister engine.
 */
#include "random.h"

#include <chrono>
#include <random>

namespace cantivo {

namespace {
// Built on first use with the default seed, so without Randomize() each run repeats one sequence.
std::mt19937_64& generator() {
    static std::mt19937_64 gen;
    return gen;
}
} // namespace

void Randomize() {
    generator().seed(static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
}

double Rnd() { return std::uniform_real_distribution<double>(0.0, 1.0)(generator()); }

} // namespace cantivo
