/*
 * Answers which boosters exist, are unlocked or are owned, and keeps the marks of boosters that
 * need attention. Unlock queries compare the metadata list, asked for anew on each call, with a
 * level index or with the farthest unlocked level of the main progression. Marks live in the
 * persisted settings object, where a key's presence is the mark. BoosterMarksState offers the same
 * marks to the level-playing code as a set: Get copies them out, and SaveLocalSettings writes the
 * edited set back and saves.
 */
#include "game/inventory/boosters/BoostersForSaga.h"

#include <random>
#include <stdexcept>

namespace VantrelModules::Inventory {

// The pick function is not checked, because Pick has its own random source when none is given.
BoostersForSaga::BoostersForSaga(Services services) : services_(std::move(services)) {
    if (!services_.inventory || !services_.boosters || !services_.state || !services_.userSettings || !services_.mainProgression)
        throw std::invalid_argument("BoostersForSaga needs the inventory, the booster metadata, the settings object, the user settings and the main progression");
}

std::shared_ptr<BoosterManagerPersistableState> BoostersForSaga::State() const { return services_.state->Get(); }

// Returns an index from 0 to n - 1. n must be at least 1, so callers rule out an empty list first.
int BoostersForSaga::Pick(int n) const {
    if (services_.pick) return services_.pick(n);
    // Static, so the generator is seeded once and shared by all instances.
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, n - 1)(engine);
}

// A linear search that skips null entries; if an id occurs twice, the first entry wins.
std::shared_ptr<const BoosterMetaData> BoostersForSaga::GetBoosterMetaData(const board::InventoryItem& item) const {
    for (const auto& meta : services_.boosters())
        if (meta && meta->Id == item) return meta;
    return nullptr;
}

bool BoostersForSaga::IsInventoryItemABooster(const board::InventoryItem& item) const { return GetBoosterMetaData(item) != nullptr; }

bool BoostersForSaga::IsBoosterUnlocked(const board::InventoryItem& item, int atMainLevelIndex) const {
    const auto meta = GetBoosterMetaData(item);
    return meta && atMainLevelIndex >= meta->unlockAtLevelIndex;
}

// True only at the exact level where the booster unlocks: with an unlock index of 12 it holds at
// 12 but not at 13, where IsBoosterUnlocked still does.
bool BoostersForSaga::IsBoosterUnlockedAtLevelIndex(const board::InventoryItem& item, int atMainLevelIndex) const {
    const auto meta = GetBoosterMetaData(item);
    return meta && atMainLevelIndex == meta->unlockAtLevelIndex;
}

int BoostersForSaga::FarthestUnlockedMainLevelIndex() const { return services_.mainProgression->GetFarthestUnlockedLevelIndex(); }

// When several boosters share an unlock level, only the first in the list is returned.
std::optional<board::BoosterMetaData> BoostersForSaga::GetBoosterUnlockingAt(int levelIndex) const {
    for (const auto& meta : services_.boosters())
        if (meta && meta->unlockAtLevelIndex == levelIndex) return ToBoardMetaData(*meta);
    return std::nullopt;
}

int BoostersForSaga::GetNumberOfBoosters(const board::InventoryItem& item) const {
    return item.empty() ? 0 : services_.inventory->GetAmount(item);
}

// Counts boosters with an unlock index of 0 or less as unlocked, unlike GetUnlockedBoosters. Null
// when nothing is unlocked yet.
std::shared_ptr<const BoosterMetaData> BoostersForSaga::GetRandomUnlockedBoosterType() const {
    const int farthest = FarthestUnlockedMainLevelIndex();
    BoosterList unlocked;
    for (const auto& meta : services_.boosters())
        if (meta && meta->unlockAtLevelIndex <= farthest) unlocked.push_back(meta);
    if (unlocked.empty()) return nullptr;
    return unlocked[static_cast<std::size_t>(Pick(static_cast<int>(unlocked.size())))];
}

std::vector<board::InventoryItem> BoostersForSaga::GetUnlockedBoosters() const {
    const int farthest = FarthestUnlockedMainLevelIndex();
    std::vector<board::InventoryItem> unlocked;
    // Boosters with an unlock index of 0 or less are left out. With the farthest level at 5 and
    // unlock indices 0, 3 and 8, only the one at 3 is listed.
    for (const auto& meta : services_.boosters())
        if (meta && meta->unlockAtLevelIndex > 0 && meta->unlockAtLevelIndex <= farthest) unlocked.push_back(meta->Id);
    return unlocked;
}

// Lists every wanted booster that is unlocked, once per mention, then fills up to the requested
// number with random repeats of those. For wanted A, B, C with C still locked and 4 to give, the
// result is A, B and two picks from A and B. The number does not cut the list short: asking for 1
// still returns both A and B.
std::vector<board::InventoryItem> BoostersForSaga::GetUnlockedBoostersFromWantedList(const std::vector<board::InventoryItem>& wantedList,
                                                                                     int numberOfBoostersToGive) const {
    const int farthest = FarthestUnlockedMainLevelIndex();
    std::vector<board::InventoryItem> result;
    std::vector<board::InventoryItem> unlockedWanted;
    int left = numberOfBoostersToGive;
    for (const auto& id : wantedList) {
        const auto meta = GetBoosterMetaData(id);
        if (!meta || meta->unlockAtLevelIndex > farthest) continue;
        result.push_back(id);
        unlockedWanted.push_back(id);
        --left;
    }
    // Nothing to repeat in an empty list: the unlocked ones (none) are the answer.
    if (wantedList.empty()) return result;
    // With none of the wanted boosters unlocked, the first wanted one is repeated although it is
    // locked, so the requested number is still reached.
    for (; left > 0; --left)
        result.push_back(unlockedWanted.empty() ? wantedList.front()
                                                : unlockedWanted[static_cast<std::size_t>(Pick(static_cast<int>(unlockedWanted.size())))]);
    return result;
}

// Tests only that the key exists, not its value, which is why unmarking must erase the entry
// rather than set it to 0.
bool BoostersForSaga::IsBoosterNeedingAttention(const board::InventoryItem& item) const {
    const auto state = State();
    return state && state->NeedAttention.contains(item);
}

void BoostersForSaga::MarkBoosterToGetAttention(const board::InventoryItem& item, bool mark) {
    if (const auto state = State()) {
        if (mark)
            state->NeedAttention[item] = 1;
        else
            state->NeedAttention.erase(item);
    }
    // Runs even when there was no settings object to change.
    services_.userSettings->SaveLocalSettings();
}

BoosterMarksState::BoosterMarksState(std::shared_ptr<Vantrel::IUserSettingsGetter<BoosterManagerPersistableState>> state,
                                     std::shared_ptr<Vantrel::IUserSettings> userSettings)
    : state_(std::move(state)), userSettings_(std::move(userSettings)) {
    if (!state_ || !userSettings_) throw std::invalid_argument("BoosterMarksState needs the settings object and the user settings");
}

// Rebuilds the set in place and returns a reference to it. Edits made through that reference are
// lost if Get is called again before SaveLocalSettings.
PuzzleCore::LevelPlaying::BoosterManagerPersistableState& BoosterMarksState::Get() {
    marks_.boostersNeedingAttention.clear();
    if (const auto state = state_->Get())
        for (const auto& [id, value] : state->NeedAttention) marks_.boostersNeedingAttention.insert(id);
    return marks_;
}

void BoosterMarksState::SaveLocalSettings() {
    if (const auto state = state_->Get()) {
        // The set is the full truth here: a stored mark that is not in it is erased. Get must
        // therefore have loaded the set before it is edited and saved.
        std::erase_if(state->NeedAttention, [this](const auto& entry) { return !marks_.boostersNeedingAttention.contains(entry.first); });
        // emplace adds the new marks with 1 and leaves the value of those already stored as it
        // was.
        for (const std::string& id : marks_.boostersNeedingAttention) state->NeedAttention.emplace(id, 1);
    }
    userSettings_->SaveLocalSettings();
}

// Copies field by field between two separate types of the same name. A field added to either one
// has to be added here too, or it keeps its default on the board's side.
board::BoosterMetaData ToBoardMetaData(const BoosterMetaData& meta) {
    board::BoosterMetaData board;
    board.Id = meta.Id;
    board.unlockAtLevelIndex = meta.unlockAtLevelIndex;
    board.PreGameShopItemIdentifier = meta.preGameShopItemIdentifier;
    board.title = meta.title;
    board.unlockPrefab = meta.unlockPrefab;
    board.preGame = meta.preGame;
    board.InGameShopItemIdentifier = meta.inGameShopItemIdentifier;
    return board;
}

void DescribeBoosterUnlockTypes(core::reflection::Registry& registry) { BoosterManagerPersistableState::Describe(registry); }

}  // namespace VantrelModules::Inventory
