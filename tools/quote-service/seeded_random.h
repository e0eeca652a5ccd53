#pragma once

#include <cstdint>

namespace quotarium::service {

// Random numbers from a 64-bit state that the caller keeps, so that every price sequence has
// a generator of its own and one seed always gives one sequence, on every platform.

// The next number of a SplitMix64 sequence: small, fast and the same everywhere.
std::uint64_t nextRandom(std::uint64_t& state);
// Uniform in [0, 1).
double uniformRandom(std::uint64_t& state);
// Roughly normal with mean 0 and deviation 1 (a sum of four uniforms), in plain arithmetic so
// that it does not depend on the maths library.
double normalRandom(std::uint64_t& state);

}  // namespace quotarium::service
