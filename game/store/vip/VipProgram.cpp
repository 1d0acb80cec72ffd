/*
 * Turns three stored values (the start day, the day of the last claim and the start reward flag)
 * plus today's day id into what a subscriber is owed. A delivered item reaches
 * UserBoughtVipSubscription, which writes those values; the query methods compute from them on
 * each call and cache nothing. A caller reads PendingBonus first, hands the items out itself, and
 * then calls ConsumePendingBonus, which moves the last claim to today and ends the subscription
 * once its days are used up. Changes go through Save, which also refreshes the public VIP flag,
 * and two events tell listeners about the VIP state and about claims.
 */
#include "game/store/vip/VipProgram.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/console/StackTrace.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/util/time/DateHelper.h"
#include "runtime/util/time/TimeSpan.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/sync/settings/IUserSettings.h"
#include "services/sync/settings/PublicUserSettings.h"

namespace Fablewick::Vip {

namespace {

// Held weakly, so this static does not keep the manager alive: once its last owner lets go,
// Instance() returns null.
std::weak_ptr<VipManager>& TheInstance() {
    static std::weak_ptr<VipManager> instance;
    return instance;
}

int DeviceToday() { return runtime::util::DateHelper::GetDayID(); }

// Negative once the day has begun. The local midnight is converted to UTC before the subtraction,
// because both tick counts must be on the same clock; otherwise the result would be off by the
// time zone's offset.
long long DeviceSecondsUntil(int dayId) {
    using runtime::util::DateTime;
    const DateTime start = runtime::util::DateHelper::GetLocalTimeFromDayID(dayId).ToUniversalTime();
    return (start.Ticks() - DateTime::UtcNow().Ticks()) / runtime::util::TimeSpan::TicksPerSecond;
}

}  // namespace

void VipPersistableState::Reset() {
    StartDayId = VipManager::DAY_ID_NOT_DEFINED;
    LatestConsumedBonusDayId = VipManager::DAY_ID_NOT_DEFINED;
    InstantBonusPending = false;
}

void VipPersistableState::MergeFromOther(const VipPersistableState& newest, const VipPersistableState*) {
    // The three values move together, since a claim day only means something next to its own start
    // day. A player who is not VIP has start day -1, which is below a real day id, so such a copy
    // takes over the other's subscription whole.
    if (newest.StartDayId > StartDayId) {
        StartDayId = newest.StartDayId;
        LatestConsumedBonusDayId = newest.LatestConsumedBonusDayId;
        InstantBonusPending = newest.InstantBonusPending;
    } else if (newest.StartDayId == StartDayId) {
        InstantBonusPending = InstantBonusPending || newest.InstantBonusPending;
    }
}

std::string VipPersistableState::GetDebugInfo() const {
    return "StartDay: " + std::to_string(StartDayId) + " Latest: " + std::to_string(LatestConsumedBonusDayId);
}

VipManager::VipManager(VipServices services) : services_(std::move(services)) {
    // State() and Save() use the user settings without checking them, so they are required here.
    // The two clock functions get device defaults below for the same reason; the other services
    // may stay empty and are checked where they are used.
    if (!services_.userSettings) throw std::invalid_argument("The VIP manager needs the user settings");
    if (!services_.today) services_.today = &DeviceToday;
    if (!services_.secondsUntilDay) services_.secondsUntilDay = &DeviceSecondsUntil;
}

std::shared_ptr<VipManager> VipManager::CreateInstance(VipServices services) {
    auto manager = std::make_shared<VipManager>(std::move(services));
    TheInstance() = manager;
    return manager;
}

std::shared_ptr<VipManager> VipManager::Instance() { return TheInstance().lock(); }

std::shared_ptr<VipProgramConfig> VipManager::Config() const { return services_.config ? services_.config() : nullptr; }

std::shared_ptr<VipPersistableState> VipManager::State() const {
    std::shared_ptr<VipPersistableState> state = services_.userSettings->GetSettings<VipPersistableState>();
    return state ? state : std::make_shared<VipPersistableState>();
}

int VipManager::Today() const { return services_.today(); }

bool VipManager::UserIsVip() const { return State()->StartDayId != DAY_ID_NOT_DEFINED; }

// Claims are recorded by day, so the next bonus is due the day after the last claim, however many
// bonuses that claim covered.
int VipManager::GetNextBonusDayId() const { return State()->LatestConsumedBonusDayId + 1; }

// Counts the days since the purchase, held within 0 to 30. With start day 100, day 100 gives 0,
// day 103 gives 3 and day 140 gives 30, so days after the end of the subscription add no further
// bonuses.
int VipManager::GetBonusId(int dayId) const { return std::clamp(dayId - State()->StartDayId, 0, TOTAL_SUBSCRIPTION_DAYS); }

// Counts from the last claim and not from today: with start day 100 and the last claim on day 110,
// 20 days are left even if today is day 115.
int VipManager::GetDaysLeft() const {
    const auto state = State();
    return std::clamp(TOTAL_SUBSCRIPTION_DAYS - (state->LatestConsumedBonusDayId - state->StartDayId), 0, TOTAL_SUBSCRIPTION_DAYS);
}

long long VipManager::GetSecondsLeftUntilNextBonus() const { return services_.secondsUntilDay(GetNextBonusDayId()); }

std::string VipManager::GetSecondsLeftUntilNextBonusStr() const {
    // A bonus that is already due gives a negative time, which is shown as zero.
    const long long seconds = std::max(0LL, GetSecondsLeftUntilNextBonus());
    char text[48];
    if (seconds < ONE_DAY_IN_SECONDS) {
        // 3725 seconds give "01:02:05"; in the longer form below, 90061 seconds give
        // "01:01:01:01".
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld:%02lld", seconds / ONE_DAY_IN_SECONDS, seconds / 3600 % 24, seconds / 60 % 60,
                      seconds % 60);
    }
    return text;
}

bool VipManager::IsBonusPending() const { return UserIsVip() && (State()->InstantBonusPending || Today() >= GetNextBonusDayId()); }

// With start day 100, the last claim on day 100 and today day 103, this is 3 - 0 = 3, plus one
// while the start reward is still owed.
int VipManager::GetNumberOfPendingBonuses() const {
    const auto state = State();
    return GetBonusId(Today()) - GetBonusId(state->LatestConsumedBonusDayId) + (state->InstantBonusPending ? 1 : 0);
}

std::vector<game::ItemAmount> VipManager::PendingBonus() const {
    std::vector<game::ItemAmount> owed;
    if (!IsBonusPending()) return owed;
    const auto state = State();
    const auto config = Config();
    if (state->InstantBonusPending && config) owed = config->StartReward.Rewards;
    // The range runs from first up to but not including last, as indexes from zero. A last claim
    // on the start day gives first 0, so on day 103 of a subscription from day 100 the bonuses 0,
    // 1 and 2 are owed.
    const int first = GetBonusId(state->LatestConsumedBonusDayId);
    const int last = GetBonusId(Today());
    // Reached with nothing to add on the purchase day itself, when only the start reward is owed,
    // and also when the clock now shows a day before the last claim.
    if (first >= last) return owed;
    if (!config || config->DailyRewards.empty()) {
        // A remainder by zero otherwise: the start reward is still given, no day bonus is.
        if (services_.analytics)
            services_.analytics->LogEvent(VantrelModules::Analytics::ClientErrorEvent("VipNoDailyRewards", engine::CaptureStackTrace(), std::nullopt,
                                                                                      std::to_string(last - first)));
        return owed;
    }
    for (int bonus = first; bonus < last; ++bonus) {
        // The list repeats when it is shorter than the subscription: with 7 daily rewards, bonus 8
        // uses entry 1.
        const VipProgramConfigDailyReward& day = config->DailyRewards[static_cast<std::size_t>(bonus) % config->DailyRewards.size()];
        owed.insert(owed.end(), day.Rewards.begin(), day.Rewards.end());
    }
    return owed;
}

// Gives no items itself. PendingBonus must be read before this call, because afterwards the last
// claim is today and the start reward flag is down, so nothing is owed any more.
void VipManager::ConsumePendingBonus() {
    const auto state = State();
    state->LatestConsumedBonusDayId = Today();
    state->InstantBonusPending = false;
    // With start day 100, a claim on day 129 leaves 1 day and the subscription goes on; a claim on
    // day 130 or later leaves 0 and ends it. The reset comes before the event, so listeners that
    // ask UserIsVip already get false.
    if (GetDaysLeft() <= 0) {
        Reset();
        vipStateChanged_.Invoke(false);
    }
    Save();
    bonusClaimed_.Invoke();
}

// Starts from a cleared state, so a purchase during a running subscription begins a new count of
// 30 days from today. The last claim is set to today as well, which makes the first day bonus due
// tomorrow.
void VipManager::UserBoughtVipSubscription() {
    Reset();
    const auto state = State();
    state->InstantBonusPending = true;
    state->StartDayId = Today();
    state->LatestConsumedBonusDayId = Today();
    vipStateChanged_.Invoke(true);
    if (services_.synchronizeCloud) services_.synchronizeCloud();
    Save();
}

void VipManager::Reset() {
    State()->Reset();
    Save();
}

// The public flag is refreshed before the write, so that it is saved together with the state it is
// derived from.
void VipManager::Save() {
    if (auto publicSettings = services_.userSettings->GetSettings<Vantrel::PublicUserSettings>()) publicSettings->UserIsVip = UserIsVip();
    services_.userSettings->SaveLocalSettings();
}

// A current subscriber keeps the program in use even when the configured level is 0.
bool VipManager::IsInUse() const {
    const auto config = Config();
    return UserIsVip() || (config && config->LevelRequiredForVip > 0);
}

bool VipManager::IsVipProgramUnlocked() const {
    const auto config = Config();
    // Without a level source the player counts as level 0, which is still enough when the required
    // level is 0.
    const int farthest = services_.farthestUnlockedLevel ? services_.farthestUnlockedLevel() : 0;
    return IsInUse() && config && farthest >= config->LevelRequiredForVip;
}

std::string VipManager::DebugGetStateInfo() const { return State()->GetDebugInfo(); }

void VipDeliveryHandler::GiveItems(const std::vector<VantrelModules::GameItems::GameItem>& items, const VantrelModules::GameItems::PurchaseInfoDto&) {
    // An item's amount only has to be above zero: an entry with amount 3 starts the subscription
    // once, not three times.
    for (const auto& item : items)
        if (IsItemSupported(item) && item.Amount > 0) manager_->UserBoughtVipSubscription();
}

// The short keys are the names in the stored data, so changing one would leave values that players
// have already saved unread.
void VipPersistableState::Describe(core::reflection::Registry& registry) {
    registry.Class<VipPersistableState>()
        .Constructor<>()
        .Property("StartDayId", &VipPersistableState::StartDayId, JsonSerializable("sdi"))
        .Property("LatestConsumedBonusDayId", &VipPersistableState::LatestConsumedBonusDayId, JsonSerializable("lcrdi"))
        .Property("InstantBonusPending", &VipPersistableState::InstantBonusPending, JsonSerializable("ibp"));
}

void RegisterVipTypes(core::reflection::Registry& registry) {
    registry.Class<VipProgramConfigDailyReward>().Constructor<>().BUBBLES_JSON_PROPERTY(VipProgramConfigDailyReward, Rewards);
    Vantrel::RegisterConfigSection<VipProgramConfig>(registry, "VipProgramConfig")
        .BUBBLES_JSON_PROPERTY(VipProgramConfig, LevelRequiredForVip)
        .BUBBLES_JSON_PROPERTY(VipProgramConfig, StartReward)
        .BUBBLES_JSON_PROPERTY(VipProgramConfig, DailyRewards);
    VipPersistableState::Describe(registry);
}

}  // namespace Fablewick::Vip
