// Which boosters the player's map progress has unlocked, which one unlocks at a level, how many the
// player holds, and the attention mark kept in the settings object "bo". Nothing is cached: each
// query reads the booster metadata, the farthest unlocked level and the settings object afresh.
#pragma once

#include "game/board/session/LevelSessionPorts.h"
#include "game/flow/start/BoosterManagerState.h"
#include "game/inventory/boosters/BoosterManagerPersistableState.h"
#include "game/inventory/core/InventoryMetaData.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/sync/settings/IUserSettings.h"
#include "services/sync/settings/UserSettingsGetter.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace VantrelModules::Inventory {

using BoosterList = std::vector<std::shared_ptr<const BoosterMetaData>>;

class BoostersForSaga final : public board::IBoostersForSaga {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.BoostersForSaga";

    struct Services {
        std::shared_ptr<economy::IInventoryManager> inventory;
        // Every booster metadata asset, in the inventory's order; only these are boosters.
        std::function<BoosterList()> boosters;
        std::shared_ptr<Vantrel::IUserSettingsGetter<BoosterManagerPersistableState>> state;
        std::shared_ptr<Vantrel::IUserSettings> userSettings;
        std::shared_ptr<board::IMainProgression> mainProgression;
        // A uniform pick in [0, n); the run's random source when empty.
        std::function<int(int n)> pick;
    };
    // std::invalid_argument when a service other than `pick` is missing.
    explicit BoostersForSaga(Services services);

    bool IsInventoryItemABooster(const board::InventoryItem& item) const override;
    // An id without booster metadata is never unlocked.
    bool IsBoosterUnlocked(const board::InventoryItem& item, int atMainLevelIndex) const override;
    using board::IBoostersForSaga::IsBoosterUnlocked;
    int FarthestUnlockedMainLevelIndex() const override;
    std::optional<board::BoosterMetaData> GetBoosterUnlockingAt(int levelIndex) const override;
    bool IsBoosterNeedingAttention(const board::InventoryItem& item) const override;
    // Saves the local settings after the change.
    void MarkBoosterToGetAttention(const board::InventoryItem& item, bool mark) override;

    // The booster unlocks exactly at that main level index.
    bool IsBoosterUnlockedAtLevelIndex(const board::InventoryItem& item, int atMainLevelIndex) const;
    // 0 for the empty id.
    int GetNumberOfBoosters(const board::InventoryItem& item) const;
    // Among the boosters unlocked at the farthest level (an unlock index of 0 or less counts); none
    // when there is none.
    std::shared_ptr<const BoosterMetaData> GetRandomUnlockedBoosterType() const;
    // The boosters with 0 < unlock index <= the farthest level, in metadata order.
    std::vector<board::InventoryItem> GetUnlockedBoosters() const;
    // Every unlocked booster of the wanted list in its order, then, while fewer than
    // `numberOfBoostersToGive` were given, random repeats of them; with none of them unlocked, the
    // first wanted booster repeated. An empty list gives nothing.
    std::vector<board::InventoryItem> GetUnlockedBoostersFromWantedList(const std::vector<board::InventoryItem>& wantedList,
                                                                        int numberOfBoostersToGive) const;
    // None for an item that is not a booster.
    std::shared_ptr<const BoosterMetaData> GetBoosterMetaData(const board::InventoryItem& item) const;

private:
    std::shared_ptr<BoosterManagerPersistableState> State() const;
    int Pick(int n) const;

    Services services_;
};

// The start flow's view of the marks over the settings object "bo": a set of marked ids, read
// afresh by Get and written back, with a local save, by SaveLocalSettings.
class BoosterMarksState final : public PuzzleCore::LevelPlaying::IBoosterManagerState {
public:
    // std::invalid_argument without either.
    BoosterMarksState(std::shared_ptr<Vantrel::IUserSettingsGetter<BoosterManagerPersistableState>> state,
                      std::shared_ptr<Vantrel::IUserSettings> userSettings);
    PuzzleCore::LevelPlaying::BoosterManagerPersistableState& Get() override;
    // Ids kept keep their value, new ones get 1, ids no longer in the set are removed.
    void SaveLocalSettings() override;

private:
    std::shared_ptr<Vantrel::IUserSettingsGetter<BoosterManagerPersistableState>> state_;
    std::shared_ptr<Vantrel::IUserSettings> userSettings_;
    PuzzleCore::LevelPlaying::BoosterManagerPersistableState marks_;
};

// The asset's fields as the board and the map read a booster's metadata.
board::BoosterMetaData ToBoardMetaData(const BoosterMetaData& meta);

// The settings class under its key, for the store's registry.
void DescribeBoosterUnlockTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Inventory
