/*
 * Describes the configuration section and its nested reward type to the registry, pairing each
 * field with the name it has in JSON.
 */
#include "game/sidefeatures/livesexchange/model/LivesExchangeConfig.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::LivesExchange {

// The first name of each property is the member's own and the one in JsonSerializable is the JSON
// key. They differ for RequiredLivesSentAmount, whose key is "RequiredLivesSent"; renaming a key
// stops existing configuration from reaching its field.
void LivesExchangeConfig::Describe(core::reflection::Registry& registry) {
    registry.Class<Reward>(std::string(Reward::QualifiedName))
        .Constructor<>()
        .Property("RequiredLivesSentAmount", &Reward::RequiredLivesSentAmount, JsonSerializable("RequiredLivesSent"))
        .Property("Items", &Reward::Items, JsonSerializable("Items"));
    // SendLivesRewards is a list of the Reward type described just above, so both descriptions
    // belong together.
    Vantrel::RegisterConfigSection<LivesExchangeConfig>(registry, std::string(SectionName))
        .Property("LivesInboxCapacity", &LivesExchangeConfig::LivesInboxCapacity, JsonSerializable("LivesInboxCapacity"))
        .Property("SendLivesCooldown", &LivesExchangeConfig::SendLivesCooldown, JsonSerializable("SendLivesCooldown"))
        .Property("RequestLivesCooldown", &LivesExchangeConfig::RequestLivesCooldown, JsonSerializable("RequestLivesCooldown"))
        .Property("AmountOfLivesReceivedAfterRequest", &LivesExchangeConfig::AmountOfLivesReceivedAfterRequest,
                  JsonSerializable("AmountOfLivesReceivedAfterRequest"))
        .Property("SendLivesRewards", &LivesExchangeConfig::SendLivesRewards, JsonSerializable("SendLivesRewards"));
}

}  // namespace VantrelModules::LivesExchange
