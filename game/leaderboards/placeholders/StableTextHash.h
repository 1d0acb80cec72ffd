// The seed of a text: a 32-bit hash that is the same in every run and on every device, so a player
// who has no name or picture of their own is always shown the same placeholder ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace VantrelModules::PuzzleCloud {

// The game's one text hash (runtime::util::TextHash), under the name the leaderboards use.
std::int32_t StableTextHash(std::string_view text);

// The entry of a list of `count` entries (count > 0) that a seed picks: |seed rem count|, the
// remainder taking the seed's sign, so -5 and 5 pick the same entry. Every 32-bit seed gives an
// index below `count`.
std::size_t IndexForSeed(std::int32_t seed, std::size_t count);

}  // namespace VantrelModules::PuzzleCloud
