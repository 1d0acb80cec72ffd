// The booster-unlocked popup and the boosters module's composition.
#include "game/flow/start/BoosterUnlockedPopup.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/flow/start/BoosterSuggesterSystemBuilder.h"
#include "services/localisation/L.h"

#include <stdexcept>

namespace VantrelModules::PuzzleCore::LevelPlaying {

namespace {

// A headless run may have no localisation; the source text then stands.
std::string Localized(const std::string& text) {
    using VantrelModules::Localization::L;
    return L::HasRuntime() ? L::Get(text) : text;
}

}  // namespace

BoosterUnlockedPopup::BoosterUnlockedPopup(std::shared_ptr<board::IBoostersForSaga> boosters,
                                           std::shared_ptr<ISagaRewardFlows> rewardFlows,
                                           std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<BoosterConfig>> configGetter)
    : boosters(std::move(boosters)), rewardFlows(std::move(rewardFlows)), configGetter(std::move(configGetter)) {
    // Plain names would mean the parameters here, which are already moved from and empty; this->
    // reaches the members.
    if (!this->boosters || !this->rewardFlows || !this->configGetter)
        throw std::invalid_argument("BoosterUnlockedPopup needs the boosters, the reward flows and the booster configuration");
}

// Asks the getter on every call and keeps no copy, so a changed section takes effect at the next
// question. A missing section counts as amount 0, which means no popup.
int BoosterUnlockedPopup::UnlockAmountOf(const std::string& boosterId) {
    std::shared_ptr<BoosterConfig> config = configGetter->Get();
    return config ? config->GetUnlockAmount(boosterId) : 0;
}

void BoosterUnlockedPopup::TryShowPopup(int unlockedLevelIndex, placements::PopupFlow& popupFlow) {
    // A popup is added only when it will show something: an added one counts as shown and
    // applies its type, which could keep the level start view shut after every level.
    if (std::optional<board::BoosterMetaData> unlocking = boosters->GetBoosterUnlockingAt(unlockedLevelIndex)) {
        // A booster unlocking at this level takes the turn even when its amount is 0: the method
        // then returns without trying the paintbrush, so one call adds at most one popup.
        if (UnlockAmountOf(unlocking->Id) > 0) popupFlow.AddPopup(ShowPopup(unlocking->Id));
        return;
    }
    // Catches a paintbrush that is unlocked without unlocking at this very level. ShowPopup sets
    // the attention mark tested here, so the paintbrush isn't offered again while that mark
    // stands.
    if (boosters->IsBoosterUnlocked(kPaintbrush) && !boosters->IsBoosterNeedingAttention(kPaintbrush) &&
        UnlockAmountOf(kPaintbrush) > 0)
        popupFlow.AddPopup(ShowPopup(kPaintbrush));
}

// The id is taken by value so that the coroutine owns it; a reference to the id in TryShowPopup's
// local would dangle once that method returned.
Fibers::Coroutine BoosterUnlockedPopup::ShowPopup(std::string boosterId) {
    // The section may have changed since the popup was added.
    const int amount = UnlockAmountOf(boosterId);
    // Leaves before the mark is set, so a booster whose amount dropped to 0 gets neither mark nor
    // gift.
    if (amount <= 0) co_return;
    // Marked ahead of the present, so the mark is there even if the present's flow doesn't run to
    // its end.
    boosters->MarkBoosterToGetAttention(boosterId, true);
    // Built before the co_yield: GCC 12 mishandles braced and literal temporaries in its operand.
    std::vector<GiftItem> gift;
    // One item carries the whole amount: an amount of 3 is a single entry of 3, not three entries.
    gift.push_back(GiftItem{boosterId, amount});
    Fibers::Coroutine present = rewardFlows->GivePresent(std::move(gift), Localized(std::string("Booster Unlocked!")),
                                                         Localized(std::string("Hard work pays off in the fur-ture!")), false,
                                                         GiftRewardTier::BRONZE, std::string("booster unlocked"));
    co_yield std::move(present);
}

FBWBoostersSystemBuilder::FBWBoostersSystemBuilder(std::shared_ptr<board::IBoostersForSaga> boosters,
                                                   std::shared_ptr<ISagaRewardFlows> rewardFlows,
                                                   std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> configuration,
                                                   std::shared_ptr<placements::IMapPopupManager> mapPopupManager)
    : boosters(std::move(boosters)),
      rewardFlows(std::move(rewardFlows)),
      configuration(std::move(configuration)),
      mapPopupManager(std::move(mapPopupManager)) {}

// All services are tested before the popup is registered, so a failed build leaves the popup
// manager untouched.
std::shared_ptr<VantrelModules::Foundation::ISystem> FBWBoostersSystemBuilder::Build() {
    if (!boosters || !rewardFlows || !configuration || !mapPopupManager)
        throw std::invalid_argument("FBWBoostersSystemBuilder needs the boosters, the reward flows, the configuration and the map "
                                    "popup manager");
    // The popup and the pre-game boosters share this getter and so read the same section.
    auto configGetter = configuration->GetConfiguration<BoosterConfig>();
    mapPopupManager->RegisterPopupObject(std::make_shared<BoosterUnlockedPopup>(boosters, rewardFlows, configGetter));
    auto system = std::make_shared<FBWBoostersSystem>();
    // Only the pre-game boosters are put into the system; the popup is reached through the popup
    // manager.
    system->preGameBoosters = std::make_shared<PreGameBoosters>(configGetter);
    return system;
}

void FBWBoostersSystemBuilder::Describe(core::reflection::Registry& registry) {
    // Registering the field makes the pre-game boosters visible on the system by reflection; the
    // suggester's builder takes that interface in its constructor.
    registry.Class<FBWBoostersSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("preGameBoosters", &FBWBoostersSystem::preGameBoosters);
    VantrelModules::Foundation::RegisterSystemBuilder<FBWBoostersSystemBuilder>(registry)
        .Constructor<std::shared_ptr<board::IBoostersForSaga>, std::shared_ptr<ISagaRewardFlows>,
                     std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>,
                     std::shared_ptr<placements::IMapPopupManager>>();
}

// The one entry point for this module's types. BoosterConfig is described once here, although both
// builders ask for its getter, and the interfaces come before the builders.
void RegisterGameFlowStartTypes(core::reflection::Registry& registry) {
    BoosterConfig::Describe(registry);
    registry.Interface<IPreGameBoosters>();
    registry.Interface<IPreGameBoosterCollector>();
    // Under its own name, which the popup configuration names it by.
    registry.Class<BoosterUnlockedPopup>();
    FBWBoostersSystemBuilder::Describe(registry);
    BoosterSugesterSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
