/*
 * Keeps one run of daily quests over a persisted state and reports each change to the delegate of
 * the open map. Winning or skipping a quest only stores a pending reward and a cooldown; consuming
 * that reward appends to CompletedQuests, whose size is the current quest index. Checkin needs the
 * delegate first, then starts a challenge if none runs, gives the head start, collects, renews an
 * expired challenge and books missed days. Checkout drops the delegate and sends the saved changes
 * to the cloud in one go. Long steps are coroutines that yield to the delegate's presentations, so
 * the state is saved around them.
 */
#include "game/sidefeatures/dailyquest/model/DailyQuest.h"

#include "core/fibers/FiberCtrl.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/util/time/DateHelper.h"
#include "runtime/util/tools/EngineLog.h"
#include "services/sync/settings/IUserSettings.h"
#include "ui/toolkit/elements/camera/UICamera.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace VantrelModules::DailyQuest {

using runtime::util::DateHelper;
using runtime::util::DateTime;
using runtime::util::TimeSpan;

namespace {

// Weak, so the model lives only as long as its owners hold it; after the last one lets go,
// Instance returns null and CreateInstance builds a new model.
std::weak_ptr<DailyQuest> instance;

// The hours are the total and do not wrap into days: 90061 seconds give "25:01:01".
std::string HoursMinutesSeconds(long long seconds) {
    const TimeSpan span = TimeSpan::FromSeconds(static_cast<double>(seconds));
    char text[48];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", static_cast<int>(span.TotalHours()), span.Minutes(), span.Seconds());
    return text;
}

// The cast cuts off fractions, so 0.9 seconds left already counts as 0; an end in the past gives a
// negative number.
long long SecondsUntil(const DateTime& end) { return static_cast<long long>((end - DateTime::Now()).TotalSeconds()); }

// Clears a flag when the coroutine that set it ends or is torn down with its fiber.
struct ClearOnExit {
    // A reference, so the owner of the flag must outlive the coroutine that holds this guard.
    bool& flag;
    ~ClearOnExit() { flag = false; }
};
// Gives UI input back when the coroutine that took it ends or is torn down.
struct InputDisabledWhileAlive {
    InputDisabledWhileAlive() { OmbrelUI::UICamera::DisableInput(); }
    ~InputDisabledWhileAlive() { OmbrelUI::UICamera::EnableInput(); }
    // A copy would enable input a second time without having disabled it.
    InputDisabledWhileAlive(const InputDisabledWhileAlive&) = delete;
    InputDisabledWhileAlive& operator=(const InputDisabledWhileAlive&) = delete;
};

// Takes the pointer by value, so the coroutine's own frame keeps the model alive until the claim
// ends; the member coroutine it runs holds only a bare this.
Fibers::Coroutine Claim(std::shared_ptr<DailyQuest> self) {
    Fibers::Coroutine claim = self->ClaimPendingReward();
    co_yield std::move(claim);
}

}  // namespace

// While a model is alive it is returned as it is and the services passed in are dropped.
std::shared_ptr<DailyQuest> DailyQuest::CreateInstance(DailyQuestServices services) {
    if (auto existing = instance.lock()) return existing;
    auto created = std::make_shared<DailyQuest>(std::move(services));
    instance = created;
    return created;
}

std::shared_ptr<DailyQuest> DailyQuest::Instance() { return instance.lock(); }
// Only forgets the model: owners keep using theirs, and the next CreateInstance makes a second one
// beside it.
void DailyQuest::ResetInstance() { instance.reset(); }

DailyQuest::DailyQuest(DailyQuestServices services) : services_(std::move(services)) {
    // The progression is the one service IsChallengeAvailable uses without a null check; the
    // others may be missing.
    if (!services_.mainProgression) throw std::invalid_argument("The daily quest needs the main progression");
    if (services_.levelDatabases) services_.levelDatabases->RegisterLevelDatabaseListener(std::string(kDailyMap));
    PersistableState& state = *State();
    // Both steps run before the test, so an upgrade cannot short-circuit the repair, and the
    // repair sees the upgraded structure. One save then covers both.
    const bool upgraded = PersistableState::UpdateStructureToLatestVersionIfNeeded(state, DateTime::UtcNow());
    const bool repaired = state.RepairQuestTimer(DateTime::Now());
    if (upgraded || repaired) SaveState();
}

DailyQuestConfig DailyQuest::Config() const { return *SharedConfig(); }

std::shared_ptr<const DailyQuestConfig> DailyQuest::SharedConfig() const {
    // Read in place by the checks the map's views make on every frame; copied only for a caller
    // that keeps it.
    static const auto none = std::make_shared<const DailyQuestConfig>();
    // Falls back to the shared default when there is no getter or it has no config yet, so callers
    // may dereference the result unchecked.
    if (services_.config)
        if (auto config = services_.config->Get()) return config;
    return none;
}

// Never null. Without user settings, or while they hold no state, one in-memory state is created
// on first use and kept; it is not merged into the settings state if that appears later.
std::shared_ptr<PersistableState> DailyQuest::State() const {
    if (services_.userSettings)
        if (auto state = services_.userSettings->GetSettings<PersistableState>()) return state;
    if (!ownState_) ownState_ = std::make_shared<PersistableState>();
    return ownState_;
}

DateTime DailyQuest::CurrentQuestExpiryEnd() const { return State()->QuestTimerEnd(); }

levels::LevelProxy DailyQuest::CurrentQuestLevel() const {
    const std::vector<int> path{CurrentQuestIndex()};
    // With a database the proxy is bound to it; otherwise it carries just the map identifier and
    // the same one-element path.
    if (services_.levelDatabases)
        if (auto database = services_.levelDatabases->GetLevelDatabase(levels::MapIdentifier(std::string(kDailyMap))))
            return levels::LevelProxy(*database, path);
    return levels::LevelProxy(levels::MapIdentifier(std::string(kDailyMap)), path);
}

bool DailyQuest::IsCurrentQuestLevel(const levels::LevelProxy& level) const {
    // The path length is checked before the index, so a nested level with the same last number
    // does not match.
    return level.MapId().ToString() == kDailyMap && level.IndexPath().size() == 1 && level.Index() == CurrentQuestIndex();
}

// Counted in calendar terms from the start, not from progress: 7 quests and a start 2 days ago
// leave 5, however many were played.
int DailyQuest::DaysLeftInChallenge() const {
    const auto state = State();
    if (!state->IsChallengeRunning()) return 0;
    return MaxDailyQuests() - DateHelper::DifferenceInDays(ReadDate(state->ChallengeStartDateString), DateTime::Now(), true);
}

// A date that has passed may stay in the state; it no longer counts as a cooldown, so nothing has
// to clear it.
bool DailyQuest::HasQuestCooldown() const { return State()->QuestCooldownEndDateString && GetSecondsLeftInCooldown() > 0; }

bool DailyQuest::IsChallengeAvailable() const {
    const std::shared_ptr<const DailyQuestConfig> config = SharedConfig();
    return config->InUse && services_.mainProgression->GetFarthestUnlockedLevelHumanNumber() >= config->LevelRequiredForDailyQuests;
}

bool DailyQuest::WantAttention() const { return IsChallengeAvailable() && (HasPendingReward() || !HasQuestCooldown()); }

int DailyQuest::MaxDailyQuests() const { return static_cast<int>(SharedConfig()->Quests.size()); }
std::vector<DailyQuestInfo> DailyQuest::DailyQuestInfos() const { return Config().Quests; }
bool DailyQuest::HasPendingReward() const { return State()->PendingReward.has_value(); }
// The number of collected quests is also the zero-based index of the next: 3 completed means index
// 3. A won level does not move it until its reward is consumed.
int DailyQuest::CurrentQuestIndex() const { return static_cast<int>(State()->CompletedQuests.size()); }
// Missed quests are taken off the end of the list: with 7 quests and 2 missed the last open index
// is 7 - 2 - 1 = 4.
int DailyQuest::FurthestAvailableQuestIndex() const { return MaxDailyQuests() - State()->MissedQuestCount - 1; }

int DailyQuest::UnrecordedMissedQuests() const {
    const TimeSpan late = DateTime::Now() - State()->QuestTimerEnd();
    if (late.Ticks() <= 0) return 0;
    // A begun 24 hours counts in full: 1 hour late is 1 missed quest, 25 hours late are 2.
    const int missed = static_cast<int>(std::ceil(static_cast<float>(late.TotalHours()) / 24.0f));
    // Caps the loss at the quests still open: with 7 quests, 2 missed and 4 collected, one is
    // left, so at most 1 can be lost.
    const int left = std::max(0, FurthestAvailableQuestIndex() + 1 - CurrentQuestIndex());
    return std::min(missed, left);
}

// Parses only when the stored text differs from the last one, so code that rewrites a date has no
// cache to invalidate. The reference shows the new date after the next differing call.
const DateTime& DailyQuest::ReadDateText::For(const std::optional<std::string>& stored) {
    if (text != stored) {
        date = ReadDate(stored);
        text = stored;
    }
    return date;
}

long long DailyQuest::GetSecondsLeftInCooldown() const {
    const auto state = State();
    return state->QuestCooldownEndDateString ? SecondsUntil(cooldownEnd_.For(state->QuestCooldownEndDateString)) : 0;
}

long long DailyQuest::GetSecondsLeftTillQuestExpired() const {
    const auto state = State();
    return state->IsChallengeRunning() ? SecondsUntil(expiryEnd_.For(state->QuestTimerEndDateString)) : 0;
}

// Callers asking many times a second get the same string until the number changes; they return
// copies because the next change overwrites it.
const std::string& DailyQuest::ClockText::For(long long secondsLeft) {
    if (seconds != secondsLeft) {
        text = HoursMinutesSeconds(secondsLeft);
        seconds = secondsLeft;
    }
    return text;
}

std::string DailyQuest::GetSecondsLeftInCooldownStr() const { return cooldownText_.For(GetSecondsLeftInCooldown()); }

std::string DailyQuest::GetSecondsLeftTillQuestExpiredStr() const {
    const long long seconds = GetSecondsLeftTillQuestExpired();
    // The deadline can pass before a check-in moves it, so negative seconds are shown as zero
    // rather than formatted.
    return seconds <= 0 ? "00:00:00" : expiryText_.For(seconds);
}

// GetSecondsLeftInCooldown is 0 without "qce", so more than 0 seconds is HasQuestCooldown.
std::optional<std::string> DailyQuest::QuestCooldownText() const {
    // Read once, so the test and the text agree even if the cooldown runs out between them.
    const long long seconds = GetSecondsLeftInCooldown();
    if (seconds <= 0) return std::nullopt;
    return cooldownText_.For(seconds);
}

std::optional<DailyQuestInfo> DailyQuest::GetQuestInfo(int index) const {
    const DailyQuestConfig config = Config();
    if (index < 0 || index >= static_cast<int>(config.Quests.size())) return std::nullopt;
    return config.Quests[static_cast<std::size_t>(index)];
}

// Completed is tested first and so wins over missed. With 7 quests, 3 collected and 2 missed: 0 to
// 2 are completed, 3 and 4 incomplete, 5 and 6 missed.
QuestState DailyQuest::GetQuestStateForIndex(int questIndex) const {
    if (questIndex < CurrentQuestIndex()) return QuestState::Completed;
    if (questIndex < MaxDailyQuests() - State()->MissedQuestCount) return QuestState::Incomplete;
    return QuestState::Missed;
}

DailyQuestChallengeState DailyQuest::GetCurrentChallengeState() const {
    DailyQuestChallengeState snapshot{DaysLeftInChallenge(), HasPendingReward(), HasQuestCooldown(), CurrentQuestIndex(), {}};
    for (int i = 0; i < MaxDailyQuests(); ++i) snapshot.QuestStates.push_back(GetQuestStateForIndex(i));
    return snapshot;
}

void DailyQuest::RequestCurrentState() { StateUpdated(); }

void DailyQuest::StateUpdated() {
    // The local copy keeps the delegate alive even if the call leads to a Checkout that clears the
    // member.
    if (auto delegate = UpdateDelegate) delegate->OnStateUpdated(GetCurrentChallengeState());
}

// Saves locally and only marks the cloud as behind; Checkout does the sync, so many saves during
// one visit cost a single run.
void DailyQuest::SaveState() {
    NeedSync = true;
    if (services_.userSettings) services_.userSettings->SaveLocalSettings();
    StateUpdated();
}

void DailyQuest::ResetChallenge() {
    State()->Reset(MaxDailyQuests(), DateTime::Now());
    SaveState();
    // Raised after the save, so listeners already read the new challenge.
    onChallengeReset_();
}

void DailyQuest::StartChallenge() {
    if (!State()->IsChallengeRunning() && IsChallengeAvailable()) ResetChallenge();
}

void DailyQuest::SubmitCurrentDailyQuestCompletion() {
    const auto state = State();
    // The index is taken before anything is collected, so the reward belongs to the quest just
    // played; CompletedQuests grows only in ConsumePendingRewardCr.
    state->PendingReward = PendingReward{CurrentQuestIndex(), false};
    state->SetCooldownAfterQuest(DateTime::Now());
    if (services_.userSettings) services_.userSettings->SaveLocalSettings();
    // Syncs right away instead of leaving it to the next Checkout.
    if (services_.cloudSync) services_.cloudSync->SyncUserSettings();
    onQuestCompleted_();
}

void DailyQuest::SkipCurrentQuest() {
    const auto state = State();
    state->PendingReward = PendingReward{CurrentQuestIndex(), true};
    // A skip also wins back one missed quest, if there is one: a count of 2 becomes 1 and one more
    // quest at the end of the list opens.
    state->MissedQuestCount = std::max(0, state->MissedQuestCount - 1);
    state->SetCooldownAfterQuest(DateTime::Now());
    SaveState();
    onQuestCompleted_();
}

void DailyQuest::SkipCooldown() {
    const auto state = State();
    const DateTime now = DateTime::Now();
    state->SkippedCooldowns.push_back(WriteDate(now));
    state->QuestCooldownEndDateString.reset();
    state->QuestTimerEndDateString = WriteDate(NextMidnight(now));
    // The MissedQuests records stay; the count, not the size of that list, decides which quests
    // are open.
    state->MissedQuestCount = std::max(0, state->MissedQuestCount - 1);
    SaveState();
}

void DailyQuest::Checkout() {
    // Cleared first, so no state change from here on reaches the view being closed.
    UpdateDelegate.reset();
    if (!NeedSync) return;
    // Reset before the call, so a save made during the sync marks the state as changed again.
    NeedSync = false;
    if (services_.cloudSync) services_.cloudSync->SyncUserSettings();
}

bool DailyQuest::Expired() const { return State()->HasChallengeExpired(DateTime::Now(), MaxDailyQuests()); }

Fibers::Coroutine DailyQuest::CollectAndRenewIfOver() {
    // The reward comes before the expiry check, so a quest finished in the old challenge is paid
    // from that challenge and not lost to the reset.
    if (HasPendingReward()) {
        Fibers::Coroutine consume = ConsumePendingRewardCr();
        co_yield std::move(consume);
    }
    if (!Expired()) co_return;
    if (auto delegate = UpdateDelegate) {
        Fibers::Coroutine expired = delegate->OnChallengeExpired();
        co_yield std::move(expired);
    }
    // The new challenge's first quest opens at the next midnight.
    ResetChallenge();
    // ResetChallenge has already saved; the cooldown is set on the fresh state and needs its own
    // save.
    State()->SetCooldownAfterQuest(DateTime::Now());
    SaveState();
}

void DailyQuest::ClientError(const std::string& name, const std::string& detail) const {
    if (services_.clientError) services_.clientError(name, detail);
    else runtime::util::EngineLog::Error(name + ": " + detail);
}

Fibers::Coroutine DailyQuest::Checkin(std::shared_ptr<IUpdateDelegate> updateDelegate) {
    UpdateDelegate = std::move(updateDelegate);
    if (!State()->IsChallengeRunning()) StartChallenge();
    RequestCurrentState();
    if (State()->GiveHeadStart) {
        Fibers::Coroutine headStart = HeadStart();
        co_yield std::move(headStart);
        // Cleared only after the head start has run to its end. If it is torn down midway, the
        // next check-in resumes it, and quests already granted are not repeated because HeadStart
        // counts from the current index.
        State()->GiveHeadStart = false;
        SaveState();
    }
    Fibers::Coroutine collect = CollectAndRenewIfOver();
    co_yield std::move(collect);
    // Computed after collecting, since a collected quest raises the current index and lowers the
    // cap on what can be missed.
    const int missed = UnrecordedMissedQuests();
    if (missed == 0) co_return;
    if (auto delegate = UpdateDelegate) {
        // Told before the loss is booked, so the index is the old one: with 7 quests and none
        // missed before, it is 6.
        Fibers::Coroutine tell = delegate->OnMissedQuests(missed, FurthestAvailableQuestIndex());
        co_yield std::move(tell);
    }
    // State and clock are read after the message has ended, so the new deadline counts from that
    // moment.
    const auto state = State();
    const DateTime now = DateTime::Now();
    state->MissedQuestCount += missed;
    for (int i = 0; i < missed; ++i) state->MissedQuests.push_back(QuestStateInfo{WriteDate(now), false, false});
    // Moving the deadline on keeps the next check-in from counting the same days again; dropping
    // the cooldown makes the current quest playable now.
    state->QuestTimerEndDateString = WriteDate(NextMidnight(now));
    state->QuestCooldownEndDateString.reset();
    SaveState();
    // Booking the missed quests may itself end the challenge, so expiry is checked once more.
    if (Expired()) {
        if (auto delegate = UpdateDelegate) {
            Fibers::Coroutine expired = delegate->OnChallengeExpired();
            co_yield std::move(expired);
        }
        ResetChallenge();
        RequestCurrentState();
    }
}

Fibers::Coroutine DailyQuest::HeadStart() {
    // Never more than the configured quests still open: a larger amount would grant quests that do not exist.
    const int amount = std::min(Config().HeadStartAmountInDays, MaxDailyQuests() - State()->MissedQuestCount);
    // The amount is a target index, not a number to add: with 3 configured and 1 already
    // collected, two more are granted.
    if (CurrentQuestIndex() >= amount) co_return;
    if (auto delegate = UpdateDelegate) {
        Fibers::Coroutine welcome = delegate->OnShowHeadStartView();
        co_yield std::move(welcome);
    }
    // Taken only after the welcome view has ended, so that view still gets its taps.
    InputDisabledWhileAlive inputOff;
    while (CurrentQuestIndex() < amount) {
        const int before = CurrentQuestIndex();
        // Each round grants one quest through the normal reward path, marked as skipped; the loop
        // advances because consuming raises the current index.
        State()->PendingReward = PendingReward{before, true};
        Fibers::Coroutine consume = ConsumePendingRewardCr();
        co_yield std::move(consume);
        RequestCurrentState();
        // A claim running elsewhere holds the consumption: let it finish first.
        if (CurrentQuestIndex() == before) co_yield nullptr;
    }
}

Fibers::Coroutine DailyQuest::ConsumePendingRewardCr() {
    // One consumption at a time: a second caller returns at once and does not wait for the first.
    if (consumingReward_ || !HasPendingReward()) co_return;
    consumingReward_ = true;
    // Also clears the flag when the fiber is torn down during the presentation; a flag left set
    // would block every later collection.
    ClearOnExit running{consumingReward_};
    const auto state = State();
    // A copy, because the pending reward is erased before the presentation uses it.
    const PendingReward reward = *state->PendingReward;
    const int collected = CurrentQuestIndex();
    // The collection is recorded before the presentation grants, so a run killed while the gift
    // shows cannot grant it again; a reward for a quest already collected grants nothing.
    if (reward.QuestIndex < collected) {
        state->PendingReward.reset();
        SaveState();
        co_return;
    }
    // The shorter of the stored and the configured length counts. Stored 7, configured 5, 1
    // missed: the fourth quest is the last, as 3 + 1 >= 5 - 1.
    const int length = std::min(state->MaxDailyQuests, MaxDailyQuests());
    const bool isLastReward = collected + 1 >= length - state->MissedQuestCount;
    const std::optional<DailyQuestInfo> info = GetQuestInfo(reward.QuestIndex);
    SavePublicCompletedQuestIndex(collected + 1);
    state->CompletedQuests.push_back(QuestStateInfo{WriteDate(DateTime::Now()), true, reward.Skipped});
    state->PendingReward.reset();
    SaveState();
    // The config may now hold fewer quests than the reward's index. The quest still counts as
    // collected, so the same reward does not come back at each check-in.
    if (!info) {
        ClientError("DailyQuestRewardOutOfRange", "quest " + std::to_string(reward.QuestIndex) + " of " + std::to_string(MaxDailyQuests()));
    } else if (auto delegate = UpdateDelegate) {
        Fibers::Coroutine present = delegate->OnConsumeReward(reward.QuestIndex, *info, isLastReward);
        co_yield std::move(present);
    }
    onPendingRewardConsumed_();
}

// True means the claim has started, not that it has finished. The model must be owned by a
// shared_ptr, as CreateInstance makes it.
bool DailyQuest::ManualConsumePendingReward() {
    if (!HasPendingReward()) return false;
    Fibers::FiberCtrl::Pool().Run(Claim(shared_from_this()));
    return true;
}

Fibers::Coroutine DailyQuest::ClaimPendingReward() {
    InputDisabledWhileAlive inputOff;
    // Uses the same path as a check-in, so claiming the reward that ends a challenge also renews
    // it while the map stays open.
    Fibers::Coroutine collect = CollectAndRenewIfOver();
    co_yield std::move(collect);
}

void DailyQuest::SavePublicCompletedQuestIndex(int index) { State()->CompletedQuestNumber = index; }

int DailyQuest::CompletedQuestIndexForFriend(const VantrelCloud::Api::CloudUser& user) const {
    if (!services_.userSettings) return 0;
    const auto state = services_.userSettings->GetFriendSettings<PublicState>(user);
    // 0 stands both for a friend without stored progress and for one who has collected nothing.
    return state ? state->CompletedQuestNumber : 0;
}

std::vector<VantrelCloud::Api::CloudUser> DailyQuest::CachedFriends() const {
    return services_.cachedFriends ? services_.cachedFriends() : std::vector<VantrelCloud::Api::CloudUser>{};
}

std::string DailyQuest::GetCurrentStateString() const {
    // Ends here without printing the state, even if a challenge was started before it became
    // unavailable.
    if (!IsChallengeAvailable()) return "No Challenge Available";
    const auto state = State();
    std::string text;
    auto line = [&text](const std::string& value) { text += value + "\n"; };
    line("MaxDailyQuests: " + std::to_string(state->MaxDailyQuests));
    line("ChallengeStartDate: " + state->ChallengeStartDateString.value_or(""));
    line("QuestTimerEnd: " + state->QuestTimerEndDateString.value_or(""));
    line("QuestCooldownEnd: " + state->QuestCooldownEndDateString.value_or(""));
    line("Missed Quest Count: " + std::to_string(state->MissedQuestCount));
    line("Pending Reward: " + (state->PendingReward ? state->PendingReward->ToString() : std::string("none")));
    line("Completed Quests (" + std::to_string(state->CompletedQuests.size()) + "):");
    for (const QuestStateInfo& quest : state->CompletedQuests)
        line("Quest: " + quest.DateString + " skipped: " + (quest.Skipped ? "True" : "False"));
    if (state->CompletedQuests.empty()) line("No completed quests");
    line("Missed Quests (" + std::to_string(state->MissedQuests.size()) + "):");
    for (const QuestStateInfo& quest : state->MissedQuests) line("Quest: " + quest.DateString + " ");
    if (state->MissedQuests.empty()) line("No missed quests");
    line("Skipped Cooldowns (" + std::to_string(state->SkippedCooldowns.size()) + "):");
    for (const std::string& date : state->SkippedCooldowns) line("Skipped on: " + date + " ");
    if (state->SkippedCooldowns.empty()) line("No skipped cooldowns");
    return text;
}

}  // namespace VantrelModules::DailyQuest
