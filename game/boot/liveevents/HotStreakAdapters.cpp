/*
 * Joins the hot streak manager to the views that read it and to the map. The start view's port and
 * the game view's port turn a missing manager into neutral values, so callers need no null checks
 * of their own. The two ports shape the tier bonus differently: the start view keeps an item with
 * its amount, while the game view gets it spread into single boosters. The build function
 * completes the services with a provider, creates the manager over the map popups and then adds
 * the map button.
 */
#include "game/boot/liveevents/HotStreakAdapters.h"

#include "game/board/session/DatabaseLevelProxy.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/mapevents/hotstreak/HotStreakManager.h"
#include "game/mapevents/hotstreak/HotStreakProvider.h"
#include "game/mapevents/hotstreak/ui/HotStreakMapButton.h"
#include "game/mapevents/hotstreak/ui/HotStreakProgressView.h"
#include "game/progression/mainlevels/LevelProxyExtensionMethods.h"
#include "runtime/config/configuration/ConfigGetter.h"

namespace Fablewick::Economy {

namespace HS = VantrelModules::PuzzleGame::HotStreak;
namespace lp = VantrelModules::PuzzleCore::LevelPlaying;

bool StartViewHotStreak::IsHotStreakActive() const { return manager_ && manager_->IsHotStreakActive(); }
// Without a manager the answer is -1 and not 0, so it stays distinct from a timer that has just
// run down.
double StartViewHotStreak::SecondsLeft() const { return manager_ ? manager_->SecondsLeft() : -1; }
int StartViewHotStreak::Progress() const { return manager_ ? manager_->Progress() : 0; }
int StartViewHotStreak::MaxWins() const { return manager_ ? manager_->MaxWins() : 0; }

std::vector<lp::HotStreakBonusItem> StartViewHotStreak::CurrentTierBonus() const {
    std::vector<lp::HotStreakBonusItem> bonus;
    if (!manager_) return bonus;
    for (const game::ItemAmount& item : manager_->CurrentTierBonus()) bonus.push_back({item.ItemId, item.Amount});
    return bonus;
}

bool GameViewHotStreakFeatures::BeehiveEnabled() const { return beehive_ && beehive_->BeehiveEnabled(); }

std::vector<board::InventoryItem> GameViewHotStreakFeatures::HotStreakTierBonus() const {
    // An empty finder is tested first because calling an empty std::function throws. The local
    // shared pointer keeps the manager alive until its bonus has been copied out.
    const auto manager = findManager_ ? findManager_() : nullptr;
    return manager ? HotStreakBonusItems(*manager) : std::vector<board::InventoryItem>{};
}

bool GameViewMainLevels::IsMainLevelDatabase(const board::ILevelProxy& level) const { return level.IsMainLevel(); }

std::string GameViewMainLevels::ContextWithFeatures(const board::ILevelProxy& level) const {
    // The context is computed from the proxy wrapped inside a DatabaseLevelProxy, so a level of
    // another kind yields an empty string.
    const auto* proxy = dynamic_cast<const board::DatabaseLevelProxy*>(&level);
    return proxy ? VantrelModules::PuzzleGame::MainLevels::LevelProxyExtensionMethods::GetContextWithFeatures(proxy->Proxy()) : std::string();
}

std::vector<board::InventoryItem> HotStreakBonusItems(const HS::HotStreakManager& manager) {
    // A bonus of item 7 with amount 2 and item 9 with amount 1 becomes 7, 7, 9. An amount of zero
    // or less adds nothing.
    std::vector<board::InventoryItem> items;
    // One resolved booster per unit of each bonus.
    for (const game::ItemAmount& item : manager.CurrentTierBonus())
        for (int unit = 0; unit < item.Amount; ++unit) items.emplace_back(item.ItemId);
    return items;
}

std::shared_ptr<HS::HotStreakManager> BuildHotStreak(HS::HotStreakServices services,
                                                     const std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>& configuration,
                                                     placements::IMapPopupManager& mapPopups,
                                                     VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry* sideButtons) {
    // Must run before `services` is moved into Create, or the manager would not get this provider.
    // Without a configuration factory the provider is built with a null config.
    services.provider = std::make_shared<HS::HotStreakProvider>(configuration ? configuration->GetConfiguration<HS::HotStreakConfig>() : nullptr,
                                                                std::make_shared<HS::UI::HotStreakViewsOnScreen>());
    auto manager = HS::HotStreakManager::Create(std::move(services), mapPopups);
    if (sideButtons) sideButtons->Register(std::make_shared<HS::UI::HotStreakMapButtonProvider>());
    return manager;
}

void RegisterHotStreakTypes(core::reflection::Registry& registry) { HS::RegisterHotStreakTypes(registry); }

void RegisterHotStreakComponents(engine::ComponentRegistry& registry) {
    HS::UI::RegisterHotStreakViewComponents(registry);
    HS::UI::RegisterHotStreakMapButtonComponents(registry);
}

}  // namespace Fablewick::Economy
