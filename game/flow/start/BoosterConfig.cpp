// The "BoosterConfig" section's registration and its unlock amounts.
#include "game/flow/start/BoosterConfig.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

// Scans in list order, so with two entries of one id, amounts 3 and 5, the result is 3. Callers
// can't tell a missing entry from one whose amount is 0.
int BoosterConfig::GetUnlockAmount(const std::string& boosterId) const {
    for (const UnlockAmount& entry : UnlockAmounts)
        if (entry.BoosterId == boosterId) return entry.Amount;
    return 0;
}

// Property names and JSON keys are separate strings; a renamed field needs its key kept if stored
// configurations are still to fill it.
void BoosterConfig::Describe(core::reflection::Registry& registry) {
    registry.Class<UnlockAmount>()
        .Constructor<>()
        .Property("BoosterId", &UnlockAmount::BoosterId, JsonSerializable("BoosterId"))
        .Property("Amount", &UnlockAmount::Amount, JsonSerializable("Amount"));
    // The qualified name is needed: inside BoosterConfig the plain name finds the data member
    // called CustomLimitedBoosterConfig, which hides the type.
    registry.Class<LevelPlaying::CustomLimitedBoosterConfig>()
        .Constructor<>()
        .Property("PaintbrushRows", &LevelPlaying::CustomLimitedBoosterConfig::PaintbrushRows, JsonSerializable("PaintbrushRows"));
    // The section comes after the two types its properties hold, one in a vector and one behind a
    // shared pointer that may be null.
    Vantrel::RegisterConfigSection<BoosterConfig>(registry, "BoosterConfig")
        .Property("UnlockAmounts", &BoosterConfig::UnlockAmounts, JsonSerializable("UnlockAmounts"))
        .Property("UseSuperAimMonocular", &BoosterConfig::UseSuperAimMonocular, JsonSerializable("UseSuperAimMonocular"))
        .Property("PaintbrushRows", &BoosterConfig::PaintbrushRows, JsonSerializable("PaintbrushRows"))
        .Property("ShowSuggestionOnFail", &BoosterConfig::ShowSuggestionOnFail, JsonSerializable("ShowSuggestionOnFail"))
        .Property("SuggestionNeedToFailXTimes", &BoosterConfig::SuggestionNeedToFailXTimes,
                  JsonSerializable("SuggestionNeedToFailXTimes"))
        .Property("CustomLimitedBoosterConfig", &BoosterConfig::CustomLimitedBoosterConfig,
                  JsonSerializable("CustomLimitedBoosterConfig"));
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
