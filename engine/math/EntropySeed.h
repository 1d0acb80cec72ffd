// The seed of a generator that would otherwise draw one from the platform's entropy source (ids of
// sessions, packages, requests). A run that must repeat itself byte for byte (a replay, a seeded
// command-line run) fixes the sequence for the process; left unfixed, every seed is fresh entropy.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// Thread-safe; a fixed sequence repeats when the seeds are drawn in the same order.
std::uint64_t EntropySeed();
// Fixes the sequence from `seed`, or (nothing) goes back to the entropy source.
void FixEntropySeeds(std::optional<std::uint64_t> seed);

}  // namespace engine
