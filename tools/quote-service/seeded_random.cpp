/*
 * Turns one caller-held state into raw, uniform and near-normal numbers, each drawn through
 * nextRandom.
 */
#include "seeded_random.h"

namespace quotarium::service {

std::uint64_t nextRandom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double uniformRandom(std::uint64_t& state) {
    return static_cast<double>(nextRandom(state) >> 11) * 0x1.0p-53;
}

double normalRandom(std::uint64_t& state) {
    double sum = 0;
    for (int i = 0; i < 4; ++i) {
        sum += uniformRandom(state);
    }
    // Four uniforms have mean 2 and variance 1/3, so centring on 2 and scaling by the square root
    // of 3 gives deviation 1.
    return (sum - 2.0) * 1.7320508075688772;
}

}  // namespace quotarium::service
