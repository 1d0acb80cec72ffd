/*
 * Compares and merges two copies of the saved piggy bank state, and registers that state and the
 * configuration section for reflection and JSON. The merge hinges on the last free-open level,
 * which tells which copy is further along.
 */
#include "game/store/piggybank/model/PiggyBankData.h"

#include <algorithm>

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::PiggyBank {

// Covers each saved field; one left out here would let two differing states pass as equal.
bool PiggyBankPersistableState::DataEqual(const PiggyBankPersistableState& other) const {
    return StartingLevel == other.StartingLevel && FreeOpenLevel == other.FreeOpenLevel && CollectedCoins == other.CollectedCoins &&
           Capacity == other.Capacity && TutorialShown == other.TutorialShown && UnlockVisualsHandled == other.UnlockVisualsHandled;
}

void PiggyBankPersistableState::MergeFromOther(const PiggyBankPersistableState& newest, const PiggyBankPersistableState*) {
    // On a tie at level 25, 300 and 450 coins merge to 450.
    if (FreeOpenLevel == newest.FreeOpenLevel) {
        StartingLevel = std::max(StartingLevel, newest.StartingLevel);
        CollectedCoins = std::max(CollectedCoins, newest.CollectedCoins);
    } else if (FreeOpenLevel < newest.FreeOpenLevel) {
        StartingLevel = newest.StartingLevel;
        FreeOpenLevel = newest.FreeOpenLevel;
        CollectedCoins = newest.CollectedCoins;
    }
    Capacity = std::max(Capacity, newest.Capacity);
    UnlockVisualsHandled = UnlockVisualsHandled || newest.UnlockVisualsHandled;
    TutorialShown = TutorialShown || newest.TutorialShown;
}

void PiggyBankPersistableState::Describe(core::reflection::Registry& registry) {
    using S = PiggyBankPersistableState;
    // The short names are the keys in the saved JSON, so changing one would leave existing saves
    // unread for that field.
    registry.Class<S>()
        .Constructor<>()
        .Property("StartingLevel", &S::StartingLevel, JsonSerializable("sl"))
        .Property("FreeOpenLevel", &S::FreeOpenLevel, JsonSerializable("nf"))
        .Property("CollectedCoins", &S::CollectedCoins, JsonSerializable("cc"))
        .Property("Capacity", &S::Capacity, JsonSerializable("ca"))
        .Property("TutorialShown", &S::TutorialShown, JsonSerializable("ts"))
        .Property("UnlockVisualsHandled", &S::UnlockVisualsHandled, JsonSerializable("lu"));
}

void RegisterPiggyBankDataTypes(core::reflection::Registry& registry) {
    using C = PiggyBankConfig;
    Vantrel::RegisterConfigSection<C>(registry, "PiggyBankConfig")
        .BUBBLES_JSON_PROPERTY(C, Enabled)
        .BUBBLES_JSON_PROPERTY(C, LevelRequired)
        .BUBBLES_JSON_PROPERTY(C, CoinsPerLevel)
        .BUBBLES_JSON_PROPERTY(C, CoinsPerBooster)
        .BUBBLES_JSON_PROPERTY(C, CoinsRequiredForPaidOpening)
        .BUBBLES_JSON_PROPERTY(C, InitialCapacity)
        .BUBBLES_JSON_PROPERTY(C, CapacityIncrease)
        .BUBBLES_JSON_PROPERTY(C, MaximumCapacity)
        .BUBBLES_JSON_PROPERTY(C, InitialInterval)
        .BUBBLES_JSON_PROPERTY(C, Interval)
        .BUBBLES_JSON_PROPERTY(C, OfferItems);
    PiggyBankPersistableState::Describe(registry);
}

}  // namespace VantrelModules::PiggyBank
