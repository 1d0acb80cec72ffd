// The JSON description of the stored record.
#include "game/levels/attempts/UncompletedLevelAttemptData.h"

#include "core/reflection/Registry.h"
#include "runtime/json/DateTimeEncoder.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonSerializer.h"

#include <memory>
#include <mutex>

namespace VantrelModules::PuzzleCore::LevelPlaying {

void UncompletedLevelAttemptData::Describe(core::reflection::Registry& registry) {
    // Dates travel as invariant-culture text. The serializer keeps custom encoders across resets,
    // so one registration per process serves every registry.
    static std::once_flag once;
    // A second thread waits here until the encoder is registered, so no caller goes on to describe
    // the class before that. If the lambda throws, the flag stays unset and the next call tries
    // again.
    std::call_once(once, [] {
        JsonSerializer::RegisterCustomEncoder<runtime::util::DateTime>(
            std::make_shared<JSON::DateTimeEncoder<runtime::util::DateTime>>());
    });
    using D = UncompletedLevelAttemptData;
    // The strings, not the member names, tie the fields to stored records: changing one leaves the
    // value saved under the old key unread.
    registry.Class<D>()
        .Constructor<>()
        .Property("isInitialized", &D::isInitialized, JsonSerializable("isInitialized"))
        .Property("levelAttemptEnded", &D::levelAttemptEnded, JsonSerializable("levelAttemptEnded"))
        .Property("consumesNormalLives", &D::consumesNormalLives, JsonSerializable("consumesNormalLives"))
        .Property("levelSessionId", &D::levelSessionId, JsonSerializable("levelSessionId"))
        .Property("levelHumanNumber", &D::levelHumanNumber, JsonSerializable("levelHumanNumber"))
        .Property("levelAttemptTimeStamp", &D::levelAttemptTimeStamp, JsonSerializable("levelAttemptTimeStamp"))
        .Property("levelAttemptCount", &D::levelAttemptCount, JsonSerializable("levelAttemptCount"));
}

// The braces fill the snapshot by position, so the values must follow its declared order; swapping
// the two int32 values would still compile. levelAttemptEnded is not looked at here:
// OnBootCompleted tests it before calling.
UncompletedLevelAttempt UncompletedLevelAttempt::From(const UncompletedLevelAttemptData& data) {
    return UncompletedLevelAttempt{data.consumesNormalLives, data.levelSessionId, data.levelHumanNumber, data.levelAttemptTimeStamp,
                                   data.levelAttemptCount};
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
