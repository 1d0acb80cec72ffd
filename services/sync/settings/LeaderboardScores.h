// The level leaderboards' two score records, kept beside the settings classes; neither is a
// settings object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/reflection/fwd.h"

namespace Vantrel {

// A score of this device: "l", "s", "v", "sc".
struct LocalScore {
    static constexpr std::string_view QualifiedName = "Vantrel.LocalScore";
    static void Describe(core::reflection::Registry& registry);
    virtual ~LocalScore() = default;

    std::int32_t Leaderboard = 0;
    std::int32_t Score = 0;
    std::int32_t VideoId = 0;
    bool SubmittedToCloud = false;

    // The cloud user whose best this is while it waits to be sent (none for a score made signed
    // out, which goes to whoever signs in). A plain field: the leaderboards store it as "u".
    std::optional<std::string> cloudUserId;
};

// A score as the cloud lists it: "leaderboard", "score", "videoId", "userId"; the three plain
// fields are filled by the leaderboards and never serialised.
struct CloudScore {
    static constexpr std::string_view QualifiedName = "Vantrel.CloudScore";
    static void Describe(core::reflection::Registry& registry);
    virtual ~CloudScore() = default;

    std::int32_t Leaderboard = 0;
    std::int32_t Score = 0;
    std::int32_t VideoId = 0;
    std::optional<std::string> UserId;

    std::optional<std::string> facebookId;
    std::optional<std::string> displayName;
    std::string deviceId;
};

}  // namespace Vantrel
