// The engagement rewards' developer console commands, category "EngagementRewards": they work on
// the facade the module's builder hands them and write to the log category "EngagementRewards".
#pragma once

#include <memory>
#include <string_view>

#include "core/reflection/fwd.h"
#include "game/rewards/engagement/EngagementRewards.h"

namespace VantrelModules::EngagementRewards {

class EngagementRewardsConsoleCommands {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.EngagementRewards.EngagementRewardsConsoleCommands";
    static constexpr std::string_view Category = "EngagementRewards";
    static void Describe(core::reflection::Registry& registry);

    // Held weakly: the commands never keep a module alive past its run. None: each command logs
    // that there is nothing to work on.
    static void SetEngagementRewards(std::weak_ptr<IEngagementRewards> engagementRewards);

    // "GetRewards": asks for every pending reward on a fiber of its own and logs what each holds.
    static void GetRewards();
    // "ConsumeRewards": claims every pending reward on a fiber of its own and logs each outcome.
    static void ConsumeRewards();
    // "PrintPendingRewardIdentifiers".
    static void PrintPendingRewardIdentifiers();
};

}  // namespace VantrelModules::EngagementRewards
