/*
 * Serves the lives exchange's reads and writes on the settings object that State() fetches anew
 * for each operation, and follows each change to a stored field with Save(). State() also forwards
 * the inbox's events and reports dropped inbox keys, so even a plain getter can set off that work.
 * The send-lives progression is bounded by the reward at the current index, and that index is
 * brought into range when it is read. The claim life type is not part of the stored state: the
 * manager holds it, and it steers the full-lives check.
 */
#include "game/sidefeatures/livesexchange/model/LivesExchangeManager.h"

#include "game/store/lives/ILivesManager.h"
#include "runtime/util/time/DateTime.h"
#include "runtime/util/tools/EngineLog.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/sync/settings/IUserSettings.h"

#include <algorithm>
#include <stdexcept>

namespace VantrelModules::LivesExchange {

using runtime::util::DateTime;
using runtime::util::TimeSpan;

// services_ is declared before config_ in the class, so it is already filled when config_ is
// initialised from it; swapping the two members would break this. Without a config a default one
// is made, so config_ is never null.
LivesExchangeManager::LivesExchangeManager(LivesExchangeServices services)
    : services_(std::move(services)), config_(services_.config ? services_.config : std::make_shared<LivesExchangeConfig>()) {
    if (!services_.userSettings || !services_.lives || !services_.inventory)
        throw std::invalid_argument("LivesExchangeManager needs the user settings, the lives and the inventory");
    // Called for its side effects: the inbox is subscribed to and keys dropped while reading are
    // reported before the first operation.
    State();
}

// The returned reference stays valid while subscribedState_ holds the object, that is until a
// later State() call meets a different one. Fetch it again rather than keeping it across
// operations.
LivesExchangePersistableState& LivesExchangeManager::State() {
    std::shared_ptr<LivesExchangePersistableState> state = services_.userSettings->GetSettings<LivesExchangePersistableState>();
    if (!state) {
        if (!ownState_) ownState_ = std::make_shared<LivesExchangePersistableState>();
        state = ownState_;
    }
    // The store may hand out another object later, so the subscription follows the pointer.
    // Without this test every call, getters included, would subscribe again.
    if (state != subscribedState_) {
        subscribedState_ = state;
        inboxSubscription_ = state->Inbox.InboxItemChanged().Subscribe([this](const LivesExchangeInboxItemData& data) { inboxItemChanged_(data); });
    }
    if (!state->DroppedKeys.empty()) {
        std::vector<std::string> dropped;
        // Swapping empties the stored list before any report goes out, so a key is reported once,
        // and a clientError handler that calls back into the manager finds nothing left to report.
        dropped.swap(state->DroppedKeys);
        for (const std::string& key : dropped) {
            const std::string detail = "dropped the inbox key `" + key + "`";
            if (services_.clientError) services_.clientError("LivesExchangeInboxKeyUnreadable", detail);
            else runtime::util::EngineLog::Error("LivesExchangeInboxKeyUnreadable: " + detail);
        }
    }
    return *state;
}

void LivesExchangeManager::Save() { services_.userSettings->SaveLocalSettings(); }

bool LivesExchangeManager::HasSeenTutorial() { return State().HasSeenTutorial; }

void LivesExchangeManager::SetHasSeenTutorial(bool seen) {
    State().HasSeenTutorial = seen;
    Save();
}

void LivesExchangeManager::ActivateSendLivesCooldown() {
    // The end of the cooldown is stored, not its start: with 3600 seconds at 10:00:00 UTC the date
    // becomes 11:00:00, and a different config value later does not move it.
    State().NextSendLivesDate = DateTime::UtcNow().AddSeconds(config_->SendLivesCooldown);
    Save();
}

void LivesExchangeManager::ActivateRequestLivesCooldown() {
    State().NextAskForLivesDate = DateTime::UtcNow().AddSeconds(config_->RequestLivesCooldown);
    Save();
}

void LivesExchangeManager::ResetSendLivesCooldown() {
    State().NextSendLivesDate = DateTime::UtcNow();
    Save();
}

void LivesExchangeManager::ResetRequestLivesCooldown() {
    State().NextAskForLivesDate = DateTime::UtcNow();
    Save();
}

bool LivesExchangeManager::IsSendLivesCooldownActive() { return DateTime::UtcNow() <= State().NextSendLivesDate; }
bool LivesExchangeManager::IsRequestLivesCooldownActive() { return DateTime::UtcNow() <= State().NextAskForLivesDate; }
TimeSpan LivesExchangeManager::GetSendLivesCooldownTime() { return State().NextSendLivesDate - DateTime::UtcNow(); }
TimeSpan LivesExchangeManager::GetRequestLivesCooldownTime() { return State().NextAskForLivesDate - DateTime::UtcNow(); }

// The limit comes from the reward at the current index, so a caller that changes both must set the
// index first. With 5 lives required, 7 is stored as 5 and -1 as 0.
void LivesExchangeManager::SetSendLivesProgression(int progression) {
    const auto reward = GetCurrentSendLivesReward();
    const int required = reward && reward->IsUsable() ? reward->RequiredLivesSentAmount : 0;
    State().CurrentSendLivesProgression = std::clamp(progression, 0, required);
    Save();
}

int LivesExchangeManager::GetSendLivesProgression() { return State().CurrentSendLivesProgression; }

// Stored as given; the range is applied in GetSendLivesRewardIndex, so a caller may simply add 1
// after the last reward.
void LivesExchangeManager::SetSendLivesRewardIndex(int index) {
    State().CurrentSendLivesRewardIndex = index;
    Save();
}

int LivesExchangeManager::GetSendLivesRewardIndex() {
    LivesExchangePersistableState& state = State();
    const int count = static_cast<int>(config_->SendLivesRewards.size());
    // A negative index (from an edited copy) would index before the list: it restarts the cycle too.
    if (state.CurrentSendLivesRewardIndex >= count || state.CurrentSendLivesRewardIndex < 0) {
        state.CurrentSendLivesRewardIndex = 0;
        Save();
    }
    return state.CurrentSendLivesRewardIndex;
}

std::optional<LivesExchangeConfig::Reward> LivesExchangeManager::GetCurrentSendLivesReward() {
    const int index = GetSendLivesRewardIndex();
    // An empty list also yields index 0, which must not be used on it; past this test the index
    // lies between 0 and the last reward.
    if (config_->SendLivesRewards.empty()) return std::nullopt;
    return config_->SendLivesRewards[static_cast<std::size_t>(index)];
}

void LivesExchangeManager::AddItemToInbox(const std::string& item, int amount, ObtainType type) {
    State().Inbox.AddItem(item, amount, type);
    Save();
}

void LivesExchangeManager::UseInboxItem(const std::string& item, int amount, ObtainType type) {
    State().Inbox.UseItem(item, amount, type);
    Save();
}

int LivesExchangeManager::GetLivesInboxCapacity() { return config_->LivesInboxCapacity; }

// Reaching the capacity already counts as full: with a capacity of 5, an amount of 5 gives true
// and 4 gives false. Only "Life" is counted, whatever the claim life type is.
bool LivesExchangeManager::IsLivesInboxFull() { return State().Inbox.GetItemOverallAmount(std::string(kLife)) >= config_->LivesInboxCapacity; }

int LivesExchangeManager::GetItemAmountInInbox(const std::string& item) { return State().Inbox.GetItemOverallAmount(item); }

std::vector<LivesExchangeInboxItemData> LivesExchangeManager::GetAllInboxItems() { return State().Inbox.GetAllInboxItems(); }

int LivesExchangeManager::LifeMaximum() const {
    // Without a tournament the maximum is 0, so HasFullLives is true for an amount of 0 or more.
    if (claimLifeType_ == kTournamentLife) return services_.tournament ? services_.tournament->LifeRegenerationMaxCount() : 0;
    return services_.lives->LifeRegenerationMaxCount();
}

bool LivesExchangeManager::HasFullLives() {
    // Unlimited lives count as full for either claim life type, before any amount is compared.
    if (services_.lives->HasUnlimitedLives()) return true;
    return services_.inventory->GetAmount(claimLifeType_) >= LifeMaximum();
}

void LivesExchangeManager::SetCurrentClaimLifeType(const std::string& item) {
    // Checked before the assignment, so a refused item leaves the former type in place.
    // LifeMaximum relies on there being just these two values.
    if (item != kLife && item != kTournamentLife) throw std::invalid_argument("`" + item + "` is not a life.");
    claimLifeType_ = item;
}

}  // namespace VantrelModules::LivesExchange
