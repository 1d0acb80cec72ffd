// The JSON forms of the two score records.
#include "services/sync/settings/LeaderboardScores.h"

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

namespace Vantrel {

// Binds the members of the two score records to their JSON names, one list per record. The JSON
// name is given apart from the member's own, so renaming a member leaves stored text readable,
// while changing a JSON name cuts it off from data already written.
void LocalScore::Describe(core::reflection::Registry& registry) {
    registry.Class<LocalScore>()
        .Constructor<>()
        .Property("Leaderboard", &LocalScore::Leaderboard, JsonSerializable("l"))
        .Property("Score", &LocalScore::Score, JsonSerializable("s"))
        .Property("VideoId", &LocalScore::VideoId, JsonSerializable("v"))
        .Property("SubmittedToCloud", &LocalScore::SubmittedToCloud, JsonSerializable("sc"));
}

// Shares no JSON name with LocalScore: a score of 50 is "s":50 there and "score":50 here.
void CloudScore::Describe(core::reflection::Registry& registry) {
    registry.Class<CloudScore>()
        .Constructor<>()
        .Property("Leaderboard", &CloudScore::Leaderboard, JsonSerializable("leaderboard"))
        .Property("Score", &CloudScore::Score, JsonSerializable("score"))
        .Property("VideoId", &CloudScore::VideoId, JsonSerializable("videoId"))
        .Property("UserId", &CloudScore::UserId, JsonSerializable("userId"));
}

}  // namespace Vantrel
