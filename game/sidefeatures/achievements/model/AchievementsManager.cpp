/*
 * Turns game events into stored achievement progress and answers queries about progress, claims
 * and rewards. The constructor indexes the loaded definitions by objective, and each event then
 * walks its own bucket through Evaluate, which writes to the settings object and hands a
 * completion on to be saved, shown and announced. State and configuration are fetched through
 * State and Config on use, so the queries follow what the services currently return.
 */
#include "game/sidefeatures/achievements/model/AchievementsManager.h"

#include "runtime/config/configuration/ConfigGetter.h"
#include "services/sync/settings/IUserSettings.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::Achievements {

using Type = AchievementAsset::ThresholdType;

AchievementsManager::AchievementsManager(std::shared_ptr<GameEvents::IGameEventManager> gameEventManager,
                                         std::shared_ptr<IAchievementsHelper> helper, Services services)
    : ManagerWithMetaData(std::string(AchievementAsset::META_ASSET_FOLDER)), helper_(std::move(helper)), services_(std::move(services)) {
    if (!gameEventManager) throw std::invalid_argument("AchievementsManager needs the game event manager");
    if (!helper_) throw std::invalid_argument("AchievementsManager needs a helper");
    for (const auto& [name, definition] : cachedMetaDataPerItem)
        if (definition) byObjective_[definition->objective].push_back(definition);
    // Subscribing comes last, once the index is filled, as the handler reads it. The lambda
    // captures this, which is why the subscription is a member and the class cannot be copied.
    subscription_ = gameEventManager->Subscribe([this](const GameEvents::GameEvent& e) { HandleGameEvent(e); });
}

void AchievementsManager::HandleGameEvent(const GameEvents::GameEvent& e) {
    const auto found = byObjective_.find(e.type);
    if (found == byObjective_.end()) return;
    // One read of the settings object for the walk: it is fetched from the store on each use.
    const std::shared_ptr<PersistableState> state = State();
    // Completion listeners run inside this loop. The index is filled only in the constructor, so
    // its vectors stay put meanwhile, and the local shared_ptr keeps the state alive.
    for (const std::shared_ptr<AchievementAsset>& d : found->second) Evaluate(e, d, *state);
}

void AchievementsManager::EvaluateAchievement(const GameEvents::GameEvent& e, const std::shared_ptr<AchievementAsset>& definition) {
    Evaluate(e, definition, *State());
}

// The definition must not be null. The objective is checked again here because EvaluateAchievement
// comes in without the index.
void AchievementsManager::Evaluate(const GameEvents::GameEvent& e, const std::shared_ptr<AchievementAsset>& definition, PersistableState& state) {
    const AchievementAsset& d = *definition;
    if (d.objective != e.type) return;
    const auto entry = state.Progressions.find(d.Id());
    const std::int32_t progress = entry == state.Progressions.end() ? 0 : entry->second;
    // Stops completion from being raised again: with a threshold of 3, the event that moves 2 to 3
    // completes it, and the next one returns here.
    if (progress >= d.objectiveThreshold) return;
    if (!d.AllowProgress(e)) return;
    std::int32_t next = progress;
    // There is no default: a number outside the enum leaves next equal to progress, which is below
    // the threshold here, so nothing completes.
    switch (d.thresholdType) {
    case Type::NumberOfEvents: next = progress + 1; break;
    // The sum may pass the threshold: 7 stored plus a value of 5 stores 12 against a threshold of
    // 10, and GetAchievementProgress then reports 10.
    case Type::ValueAccumulatedInEvents: next = progress + e.value; break;
    case Type::ValueInSingleEvent:
    case Type::ValueInSingleEventExact: next = e.value; break;
    }
    // Reuses the iterator found above, so nothing in between may erase this entry.
    if (entry == state.Progressions.end())
        state.SetProgress(d.Id(), next);
    else
        entry->second = next;
    const bool completed = d.thresholdType == Type::ValueInSingleEventExact ? next == d.objectiveThreshold : next >= d.objectiveThreshold;
    if (completed) AchievementCompleted(definition);
}

void AchievementsManager::AchievementCompleted(const std::shared_ptr<AchievementAsset>& d) {
    // Saved before the notification and the listeners, so the completing progress is handed to the
    // settings before anyone reacts to it.
    Save();
    notificationFibers_.Run(helper_->QueueNotificationView(d), true);
    onAchievementCompleted_(*d);
}

bool AchievementsManager::IsAchievementCompleted(const AchievementAsset& d) const { return State()->GetProgress(d.Id()) >= d.objectiveThreshold; }

bool AchievementsManager::IsAchievementClaimed(const AchievementAsset& d) const { return State()->IsClaimed(d.Id()); }

std::int32_t AchievementsManager::GetAchievementProgress(const AchievementAsset& d) const {
    return std::min(State()->GetProgress(d.Id()), d.objectiveThreshold);
}

int AchievementsManager::GetTotalUnclaimedAchievements() const {
    int total = 0;
    for (const auto& [name, d] : cachedMetaDataPerItem)
        if (IsAchievementCompleted(*d) && !IsAchievementClaimed(*d)) ++total;
    return total;
}

void AchievementsManager::ClaimAchievement(const AchievementAsset& d) {
    State()->SetClaimed(d.Id());
    Save();
}

AchievementReward AchievementsManager::GetRewardForAchievement(const AchievementAsset& d) const {
    // GetReward returns a pointer into this local copy, so the entry is returned by value.
    const AchievementsConfig config = Config();
    if (const AchievementReward* reward = GetReward(config, d.Id())) return *reward;
    return AchievementReward{d.Id(), {}};
}

std::int32_t AchievementsManager::GetLevelRequiredForNotification() const { return Config().LevelRequiredForNotification; }

void AchievementsManager::ClearProgressForAchievementsWithTag(std::string_view tag) {
    // Erasing touches the progress map, not the definitions being walked. With a threshold of 5, a
    // stored 3 is dropped and reads as 0 again, while a stored 5 stays.
    for (const auto& [name, d] : cachedMetaDataPerItem)
        if (d->tag == tag && !IsAchievementCompleted(*d)) State()->ClearProgress(d->Id());
}

void AchievementsManager::Save() {
    if (services_.userSettings) services_.userSettings->SaveLocalSettings();
}

std::shared_ptr<PersistableState> AchievementsManager::State() const {
    if (services_.userSettings)
        if (std::shared_ptr<PersistableState> stored = services_.userSettings->GetSettings<PersistableState>()) return stored;
    // Created on first need and then reused, so progress written in one call is seen by the next;
    // ownState_ is mutable because const queries get here too.
    if (!ownState_) ownState_ = std::make_shared<PersistableState>();
    return ownState_;
}

AchievementsConfig AchievementsManager::Config() const {
    std::shared_ptr<AchievementsConfig> config = services_.config ? services_.config->Get() : nullptr;
    return config ? *config : AchievementsConfig();
}

}  // namespace VantrelModules::Achievements
