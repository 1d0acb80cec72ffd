/*
 * Forwards both the hash and the index pick to the runtime's shared text helpers and keeps no
 * state.
 */
#include "game/leaderboards/placeholders/StableTextHash.h"

#include "runtime/util/text/TextHash.h"

namespace VantrelModules::PuzzleCloud {

std::int32_t StableTextHash(std::string_view text) { return runtime::util::TextHash(text); }

std::size_t IndexForSeed(std::int32_t seed, std::size_t count) { return runtime::util::IndexForHash(seed, count); }

}  // namespace VantrelModules::PuzzleCloud
