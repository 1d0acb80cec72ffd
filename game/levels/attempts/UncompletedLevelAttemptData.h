// UncompletedLevelAttemptData: the stored form of the uncompleted-attempt record, and the snapshot
// of a pending attempt that observers receive.
#pragma once

#include "core/reflection/fwd.h"
#include "runtime/util/time/DateTime.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// Kept as compact JSON under the keys named beside each field, in this order. A new object (all
// defaults) stands for a missing, tampered or undecodable entry.
struct UncompletedLevelAttemptData {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.UncompletedLevelAttemptData";
    static void Describe(core::reflection::Registry& registry);

    bool isInitialized = false;                     // "isInitialized"
    bool levelAttemptEnded = false;                 // "levelAttemptEnded": no attempt is pending
    bool consumesNormalLives = false;               // "consumesNormalLives"
    std::string levelSessionId;                     // "levelSessionId"
    std::int32_t levelHumanNumber = 0;              // "levelHumanNumber"
    runtime::util::DateTime levelAttemptTimeStamp;  // "levelAttemptTimeStamp": UTC of the first move
    std::int32_t levelAttemptCount = 0;             // "levelAttemptCount": since the last completed level
};

// A pending attempt as the record found it at start-up.
struct UncompletedLevelAttempt {
    bool ConsumesNormalLives = false;
    std::string LevelSessionId;
    std::int32_t LevelHumanNumber = 0;
    runtime::util::DateTime LevelAttemptTimeStamp;
    std::int32_t LevelAttemptCount = 0;

    static UncompletedLevelAttempt From(const UncompletedLevelAttemptData& data);
    friend bool operator==(const UncompletedLevelAttempt&, const UncompletedLevelAttempt&) = default;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
