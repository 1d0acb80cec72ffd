/*
 * Applies the event's rules to the active instance's record: how far the player is, which rewards
 * are collected, and what the wheel may land on. The progression, the rewards and the wheel each
 * fetch that record through a data provider on every call, so without an instance reads give
 * defaults and writes do nothing. They meet in the record's fields: resetting the wheel sets
 * CanSpinWheel, and while it is set the progression lets no level be played. Most setters change
 * memory only; SetFarthestUnlockedLevelIndex and SetResultState also save.
 */
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersModel.h"

#include <algorithm>

#include "game/levels/assets/LevelAsset.h"
#include "runtime/util/collections/CollectionExtensions.h"
#include "runtime/util/random/EngineRandom.h"
#include "runtime/util/tools/EngineLog.h"
#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

// The returned function captures nothing, so it can be copied and kept for any length of time. A
// log line reads like "SlidesAndLaddersEmptyRewardPool: SlidesAndLaddersConfig.SlidesRewards is
// empty".
ClientErrorReporter LogClientErrors() {
    return [](const std::string& errorName, const std::string& detail) { runtime::util::EngineLog::Error(errorName + ": " + detail); };
}

// Draws with replacement: five draws from a pool of three give five items, some of them repeated.
// Amounts are taken as configured and not summed.
std::vector<ItemAmount> DrawFromPool(const std::vector<ItemAmount>& pool, int count, Random::IRandom& random, const std::string& settingName,
                                     const ClientErrorReporter& reportClientError) {
    std::vector<ItemAmount> drawn;
    // Tested before the pool, so asking for nothing from an empty pool reports no error.
    if (count <= 0) return drawn;
    if (pool.empty()) {
        if (reportClientError) reportClientError("SlidesAndLaddersEmptyRewardPool", "SlidesAndLaddersConfig." + settingName + " is empty");
        return drawn;
    }
    // The upper bound passed is the pool's size, so the draw relies on Range staying below it;
    // at() would throw on an index beyond the end instead of reading past it.
    for (int i = 0; i < count; ++i) drawn.push_back(pool.at(static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())))));
    return drawn;
}

// Merges both lists into one entry per item id, in order of first appearance. Collected A2, B1, A3
// with instance rewards B4, C1 gives A5, B5, C1.
std::vector<ItemAmount> FinalChest(const std::vector<ItemAmount>& collected, const std::vector<ItemAmount>& instanceRewards) {
    std::vector<ItemAmount> summed;
    auto add = [&summed](const ItemAmount& item) {
        const auto same = std::find_if(summed.begin(), summed.end(), [&](const ItemAmount& s) { return s.ItemId == item.ItemId; });
        if (same == summed.end()) summed.push_back(item);
        else same->Amount += item.Amount;
    };
    for (const ItemAmount& item : collected) add(item);
    for (const ItemAmount& item : instanceRewards) add(item);
    return summed;
}

namespace {

// A level that cannot be loaded has no asset: it is neither played nor taken for the chest.
std::shared_ptr<levels::LevelCollectionEntry> AssetOf(const levels::LevelProxy& level) {
    // Validity is tested before the asset is requested, and a load that throws a standard
    // exception counts as no asset, so callers need only a null check.
    if (!level.IsValid()) return nullptr;
    try {
        return level.LevelAsset();
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

// The progression.

SlidesAndLaddersFeatureProgression::SlidesAndLaddersFeatureProgression(std::shared_ptr<IDataProvider<SlidesAndLaddersInstanceCustomData>> customData,
                                                                       std::shared_ptr<ISlidesAndLaddersLevelDatabase> levelDatabase,
                                                                       std::shared_ptr<Vantrel::IUserSettings> userSettings)
    : customData_(std::move(customData)), levelDatabase_(std::move(levelDatabase)), userSettings_(std::move(userSettings)) {}

// Callers keep the returned pointer in a local, which holds the record alive for the whole method
// even if the instance ends meanwhile.
std::shared_ptr<SlidesAndLaddersInstanceCustomData> SlidesAndLaddersFeatureProgression::Data() { return customData_ ? customData_->Get() : nullptr; }

// The tutorial flags come from the user settings and not from the instance record, so they can be
// read and set without an active instance.
std::shared_ptr<PersistableState> SlidesAndLaddersFeatureProgression::Flags() {
    return userSettings_ ? userSettings_->GetSettings<PersistableState>() : nullptr;
}

ResultState SlidesAndLaddersFeatureProgression::GetResultState() {
    const auto data = Data();
    return data ? data->State : ResultState::None;
}

int SlidesAndLaddersFeatureProgression::CurrentLevelIndex() {
    const auto data = Data();
    // A missing record also reads as 0, so the result alone does not tell whether an instance is
    // active.
    return data ? data->CurrentLevelIndex : 0;
}

void SlidesAndLaddersFeatureProgression::SetCurrentLevelIndex(int value) {
    if (const auto data = Data()) data->CurrentLevelIndex = value;
}

int SlidesAndLaddersFeatureProgression::FarthestUnlockedLevelIndex() {
    const auto data = Data();
    return data ? data->FarthestUnlockedLevelIndex : 0;
}

void SlidesAndLaddersFeatureProgression::SetFarthestUnlockedLevelIndex(int value) {
    const auto data = Data();
    // Without a record nothing changed, so the save is skipped as well.
    if (!data) return;
    data->FarthestUnlockedLevelIndex = value;
    if (userSettings_) userSettings_->SaveLocalSettings();
}

bool SlidesAndLaddersFeatureProgression::HasShownInitialTutorial() {
    const auto flags = Flags();
    return flags && flags->HasShownTutorial;
}

void SlidesAndLaddersFeatureProgression::SetHasShownInitialTutorial(bool value) {
    if (const auto flags = Flags()) flags->HasShownTutorial = value;
}

bool SlidesAndLaddersFeatureProgression::HasShownAdditionalTutorial() {
    const auto flags = Flags();
    return flags && flags->HasShownAdditionalTutorial;
}

void SlidesAndLaddersFeatureProgression::SetHasShownAdditionalTutorial(bool value) {
    if (const auto flags = Flags()) flags->HasShownAdditionalTutorial = value;
}

// Hands out a copy: to add a level, change the copy and pass the whole list back through
// SetCompletedLevels.
std::vector<std::int32_t> SlidesAndLaddersFeatureProgression::CompletedLevels() {
    const auto data = Data();
    return data ? data->CompletedLevels : std::vector<std::int32_t>{};
}

void SlidesAndLaddersFeatureProgression::SetCompletedLevels(std::vector<std::int32_t> value) {
    if (const auto data = Data()) data->CompletedLevels = std::move(value);
}

bool SlidesAndLaddersFeatureProgression::CompletedFeature() {
    const auto data = Data();
    return data && data->CompletedFeature;
}

void SlidesAndLaddersFeatureProgression::SetCompletedFeature(bool value) {
    if (const auto data = Data()) data->CompletedFeature = value;
}

bool SlidesAndLaddersFeatureProgression::CanSpinWheel() {
    const auto data = Data();
    return data && data->CanSpinWheel;
}

void SlidesAndLaddersFeatureProgression::SetCanSpinWheel(bool value) {
    if (const auto data = Data()) data->CanSpinWheel = value;
}

void SlidesAndLaddersFeatureProgression::SetResultState(ResultState state) {
    const auto data = Data();
    if (!data) return;
    // The state must be in the record before the local save and the sync, or both would work on
    // the old one. This is the one setter here that also starts a sync.
    data->State = state;
    if (!userSettings_) return;
    userSettings_->SaveLocalSettings();
    userSettings_->SyncUserSettings();
}

// A pending wheel spin blocks play, and only the farthest unlocked level qualifies: with 7
// unlocked, levels 6 and 8 are both refused. The asset must also load and be a playable level.
bool SlidesAndLaddersFeatureProgression::IsReadyToPlayLevel(const levels::LevelProxy& level) {
    const auto data = Data();
    if (!data || data->CanSpinWheel) return false;
    if (!level.IsValid() || data->FarthestUnlockedLevelIndex != level.Index()) return false;
    return std::dynamic_pointer_cast<levels::LevelAsset>(AssetOf(level)) != nullptr;
}

// The end chest is recognised by the class of the level's asset, not by its position, so an index
// whose level is invalid or fails to load is no end chest.
bool SlidesAndLaddersFeatureProgression::IsLevelIndexEndChest(int index) {
    if (!levelDatabase_) return false;
    return std::dynamic_pointer_cast<levels::RewardLevelAsset>(AssetOf(levelDatabase_->GetLevelProxy(index))) != nullptr;
}

int SlidesAndLaddersFeatureProgression::FeatureSpinCount() {
    const auto data = Data();
    return data ? data->SpinCount : 0;
}

// The rewards.

SlidesAndLaddersRewards::SlidesAndLaddersRewards(std::shared_ptr<IDataProvider<SlidesAndLaddersInstanceCustomData>> customData,
                                                 std::shared_ptr<IDataProvider<SlidesAndLaddersMetaData>> metaData,
                                                 std::shared_ptr<IDataProvider<SlidesAndLaddersConfig>> config,
                                                 std::shared_ptr<ISlidesAndLaddersLevelDatabase> levelDatabase, std::shared_ptr<Random::IRandom> random,
                                                 ClientErrorReporter reportClientError)
    : customData_(std::move(customData)),
      metaData_(std::move(metaData)),
      config_(std::move(config)),
      levelDatabase_(std::move(levelDatabase)),
      random_(random ? std::move(random) : std::make_shared<Random::EngineRandom>()),
      reportClientError_(std::move(reportClientError)) {}

std::vector<ItemAmount> SlidesAndLaddersRewards::AddedChestRewards() {
    const auto data = customData_ ? customData_->Get() : nullptr;
    return data ? data->AddedChestRewards : std::vector<ItemAmount>{};
}

// The added chest rewards are stored as separate entries; summing per item happens here on each
// call, and the record itself is not changed.
std::vector<ItemAmount> SlidesAndLaddersRewards::GetFeatureRewards() {
    const auto meta = metaData_ ? metaData_->Get() : nullptr;
    return FinalChest(AddedChestRewards(), meta ? meta->Rewards : std::vector<ItemAmount>{});
}

bool SlidesAndLaddersRewards::HasClaimedLevelRewardAtIndex(int index) {
    const auto data = customData_ ? customData_->Get() : nullptr;
    return data && std::find(data->RewardsClaimed.begin(), data->RewardsClaimed.end(), index) != data->RewardsClaimed.end();
}

// Call once per index: it is appended without a search, and the handler's merge compares the
// length of this list to decide which record is ahead.
void SlidesAndLaddersRewards::ClaimLevelRewardAtIndex(int index) {
    if (const auto data = customData_ ? customData_->Get() : nullptr) data->RewardsClaimed.push_back(index);
}

void SlidesAndLaddersRewards::AddChestRewards(std::vector<ItemAmount>& rewards) {
    // Edits the caller's list, with or without a record, so the caller ends up with exactly the
    // entries that count: A2, B0 becomes A2.
    std::erase_if(rewards, [](const ItemAmount& item) { return item.Amount < 1; });
    if (const auto data = customData_ ? customData_->Get() : nullptr)
        data->AddedChestRewards.insert(data->AddedChestRewards.end(), rewards.begin(), rewards.end());
}

// A missing config section is treated as an empty pool and reported like one when count is
// positive. The generator can be dereferenced unchecked because the constructor replaces a null
// one.
std::vector<ItemAmount> SlidesAndLaddersRewards::GetRandomSlidesRewards(int count) {
    const auto config = config_ ? config_->Get() : nullptr;
    return DrawFromPool(config ? config->SlidesRewards : std::vector<ItemAmount>{}, count, *random_, "SlidesRewards", reportClientError_);
}

bool SlidesAndLaddersRewards::LevelHasValidChest(int index) {
    // A claimed chest is ruled out first, so a treasure level stops counting as soon as its index
    // is in RewardsClaimed.
    if (HasClaimedLevelRewardAtIndex(index)) return false;
    return levelDatabase_ && levelDatabase_->IsTreasureLevel(index);
}

int SlidesAndLaddersRewards::GetChestRank(int index) { return levelDatabase_ ? levelDatabase_->GetChestRank(index) : 0; }

// The wheel.

SlidesAndLaddersWheelModel::SlidesAndLaddersWheelModel(std::vector<WheelSlot> wheelSlots,
                                                       std::shared_ptr<IDataProvider<SlidesAndLaddersInstanceCustomData>> data,
                                                       std::shared_ptr<Random::IRandom> random, ClientErrorReporter reportClientError)
    : wheelSlots_(std::move(wheelSlots)), data_(std::move(data)), random_(std::move(random)) {
    // Worked out once for CanSpinWheel. An empty wheel has no moving slot either, so it is
    // reported in the same way.
    hasMovingSlot_ = std::any_of(wheelSlots_.begin(), wheelSlots_.end(), [](const WheelSlot& slot) { return !slot.IsReward(); });
    if (!hasMovingSlot_ && reportClientError)
        reportClientError("SlidesAndLaddersWheelWithoutMove", "SlidesAndLaddersSetup.wheelSlots has no slot with a non-zero stepsToAdd");
}

std::optional<WheelSlot> SlidesAndLaddersWheelModel::Roll() {
    const auto data = data_ ? data_->Get() : nullptr;
    // The first roll of a turn may land on any slot; once a spin is counted, only moving slots
    // remain, so rewards cannot follow each other endlessly. Roll only reads the counter and does
    // not raise it. Without a record all slots take part.
    return Roll(data && data->NumberOfCurrentWheelSpins > 0);
}

std::optional<WheelSlot> SlidesAndLaddersWheelModel::Roll(bool noItemsSlots) {
    // Works on a copy, because removing and shuffling slots in the wheel itself would shift the
    // positions the angles are computed from.
    std::vector<WheelSlot> slots = wheelSlots_;
    if (noItemsSlots) std::erase_if(slots, [](const WheelSlot& slot) { return slot.IsReward(); });
    // Happens with an empty wheel, or with a wheel of rewards only once those are excluded, so
    // callers must handle an empty result.
    if (slots.empty()) return std::nullopt;
    // A null generator is allowed here, unlike in the rewards, and falls back to the shared
    // default on each roll.
    Random::IRandom& random = random_ ? *random_ : runtime::util::CollectionExtensions::DefaultRandom();
    runtime::util::CollectionExtensions::Shuffle(slots, random);
    return slots.front();
}

// Looks the slot up by equality, so equal slots all give the angle of the first one, and a slot
// not on the wheel gives that of index 0.
float SlidesAndLaddersWheelModel::GetAngleForWheelSlot(const WheelSlot& slot) const {
    const auto at = std::find(wheelSlots_.begin(), wheelSlots_.end(), slot);
    return CalculateAngle(at == wheelSlots_.end() ? 0 : static_cast<int>(at - wheelSlots_.begin()));
}

// Returns the middle of the slice in degrees, so the result is never on a border between two
// slots. With 8 slots a slice is 45, and index 2 gives 90 + 22.5 = 112.5.
float SlidesAndLaddersWheelModel::CalculateAngle(int index) const {
    // Avoids dividing by a slot count of zero.
    if (wheelSlots_.empty()) return 0.0f;
    const float slice = 360.0f / static_cast<float>(wheelSlots_.size());
    return slice * static_cast<float>(index) + slice * 0.5f;
}

bool SlidesAndLaddersWheelModel::CanSpinWheel() {
    // Without a moving slot, every roll after the first would find no slot, so the wheel refuses
    // to spin whatever the record says. The progression's CanSpinWheel reads the record's flag
    // alone.
    if (!hasMovingSlot_) return false;
    const auto data = data_ ? data_->Get() : nullptr;
    return data && data->CanSpinWheel;
}

// Starts a new turn, and both fields belong together: the zero count lets the next Roll include
// reward slots again, and the flag permits the spin while holding back level play until it is
// cleared. Nothing is saved here.
void SlidesAndLaddersWheelModel::Reset() {
    const auto data = data_ ? data_->Get() : nullptr;
    if (!data) return;
    data->NumberOfCurrentWheelSpins = 0;
    data->CanSpinWheel = true;
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
