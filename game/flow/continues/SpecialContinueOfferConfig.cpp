/*
 * Registers the section's two integers with the reflection registry, so that configuration can
 * fill them under the section's name.
 */
#include "game/flow/continues/SpecialContinueOfferConfig.h"

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

#include <string>

namespace VantrelModules::PuzzleCore::LevelPlaying {

void SpecialContinueOfferConfig::Describe(core::reflection::Registry& registry) {
    // SectionName is a string_view, which doesn't turn into a std::string by itself, hence the
    // explicit copy.
    Vantrel::RegisterConfigSection<SpecialContinueOfferConfig>(registry, std::string(SectionName))
        .BUBBLES_JSON_PROPERTY(SpecialContinueOfferConfig, NeedToFailXTimes)
        .BUBBLES_JSON_PROPERTY(SpecialContinueOfferConfig, Probability);
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
