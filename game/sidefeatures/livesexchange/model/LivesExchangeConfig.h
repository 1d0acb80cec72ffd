// The configuration section "LivesExchangeConfig": the inbox capacity, the two cooldowns, the
// lives a request brings and the send-lives rewards, which cycle endlessly.
#pragma once

#include "core/game/ItemAmount.h"
#include "core/reflection/fwd.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace VantrelModules::LivesExchange {

struct LivesExchangeConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.LivesExchange.LivesExchangeConfig";
    static constexpr std::string_view SectionName = "LivesExchangeConfig";
    static void Describe(core::reflection::Registry& registry);

    struct Reward {
        static constexpr std::string_view QualifiedName = "VantrelModules.LivesExchange.LivesExchangeConfig+Reward";
        std::int32_t RequiredLivesSentAmount = -1;  // "RequiredLivesSent"
        std::vector<game::ItemAmount> Items;        // "Items"
        // A reward can be earned only with a positive requirement.
        bool IsUsable() const { return RequiredLivesSentAmount > 0; }
    };

    std::int32_t LivesInboxCapacity = 0;
    std::int32_t SendLivesCooldown = 0;     // seconds
    std::int32_t RequestLivesCooldown = 0;  // seconds
    std::int32_t AmountOfLivesReceivedAfterRequest = 0;
    std::vector<Reward> SendLivesRewards;
};

}  // namespace VantrelModules::LivesExchange
