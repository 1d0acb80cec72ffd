// The piggy bank's configuration section "PiggyBankConfig" and its settings object "pb".
#pragma once

#include <string_view>
#include <vector>

#include "core/game/ItemAmount.h"
#include "core/reflection/fwd.h"
#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsDescriptor.h"
#include "services/sync/settings/SettingsProviderAttribute.h"

namespace VantrelModules::PiggyBank {

// A section that is not configured reads as these values: off, nothing collected, no offer.
struct PiggyBankConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.PiggyBank.PiggyBankConfig";
    virtual ~PiggyBankConfig() = default;
    bool Enabled = false;
    int LevelRequired = 0;  // human level number the farthest unlocked level must reach
    int CoinsPerLevel = 0;
    int CoinsPerBooster = 0;
    int CoinsRequiredForPaidOpening = 0;
    int InitialCapacity = 0;
    int CapacityIncrease = 0;
    int MaximumCapacity = 0;
    int InitialInterval = 0;  // levels from the starting level to the first free opening
    int Interval = 0;         // levels between free openings
    std::vector<game::ItemAmount> OfferItems;
};

// Levels are human level numbers (the first level is 1).
class PiggyBankPersistableState : public Vantrel::IPersistableState<PiggyBankPersistableState> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PiggyBank.PiggyBankPersistableState";
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"pb", false}; }
    static Vantrel::SettingsDescriptor Descriptor() { return Vantrel::SettingsDescriptor::For<PiggyBankPersistableState>(); }
    static void Describe(core::reflection::Registry& registry);

    void Reset() { *this = PiggyBankPersistableState(); }
    bool DataEqual(const PiggyBankPersistableState& other) const;
    // The side with the later free opening wins the start, the free-open level and the coins; on
    // the same free opening each takes the larger. The larger capacity and either side's flags
    // always win. `last` is not consulted.
    void MergeFromOther(const PiggyBankPersistableState& newest, const PiggyBankPersistableState* last) override;

    int StartingLevel = -1;  // "sl": above 0 once started
    int FreeOpenLevel = -1;  // "nf": the last free opening's level; -1 before the first
    int CollectedCoins = 0;  // "cc"
    int Capacity = 0;        // "ca"
    bool TutorialShown = false;         // "ts"
    bool UnlockVisualsHandled = false;  // "lu": the side button played its unlock since the last emptying
};

// The section and the settings object.
void RegisterPiggyBankDataTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PiggyBank
