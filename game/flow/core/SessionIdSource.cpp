/*
 * Draws session ids from a random stream that advances with each one.
 */
#include "game/flow/core/SessionIdSource.h"

#include "engine/encoding/Encoding.h"
#include "runtime/util/time/DeviceClock.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

std::uint32_t SeededSessionIdSource::SeedFromDeviceClock() {
    const auto ticks = static_cast<std::uint64_t>(runtime::util::DeviceClock::Current().UtcNowTicks());
    // Folds the upper half of the ticks into the lower, so both halves influence the 32-bit seed.
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

std::string SeededSessionIdSource::NewSessionId() {
    return engine::NewUuidV4([this] { return static_cast<std::uint8_t>(random_.NextUInt() >> 24); });
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
