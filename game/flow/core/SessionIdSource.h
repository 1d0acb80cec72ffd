// The source of level-session ids: version-4 GUIDs from a seedable stream, so that tests and
// seeded runs of the command line print the same ids.
#pragma once

#include "engine/math/Random.h"

#include <cstdint>
#include <string>

namespace VantrelModules::PuzzleCore::LevelPlaying {

class ISessionIdSource {
public:
    virtual ~ISessionIdSource() = default;
    // 36 characters, lower case, hyphenated.
    virtual std::string NewSessionId() = 0;
};

class SeededSessionIdSource final : public ISessionIdSource {
public:
    explicit SeededSessionIdSource(std::uint32_t seed) : random_(seed) {}
    // Seeded from the device clock: a run that asked for no seed gets fresh ids.
    static std::uint32_t SeedFromDeviceClock();
    std::string NewSessionId() override;

private:
    engine::RandomState random_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
