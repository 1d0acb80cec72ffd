// The leaderboards' classes for the type registry: the leaderboards' port and builder, the
// portrait database asset, the user images' builder and the leaderboard view's components.
#pragma once

#include "core/reflection/fwd.h"

namespace VantrelModules::PuzzleCloud {

void RegisterLeaderboardsTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleCloud
