/*
 * Turns boot, account, inventory and timer events into changes of the life count and its cap, and
 * into the events that features follow. Create only subscribes to boot completion; Initialize then
 * builds the regeneration service and makes the other subscriptions, so grants are acted on from
 * that point. A grant arrives as an inventory change, is applied, and its item is then consumed.
 * The maximum is worked out on demand from stored and configured values, while the service holds
 * its own cap, which SetCap must update.
 */
#include "game/store/lives/LivesManager.h"

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "game/inventory/timed/UnlimitedItems.h"
#include "runtime/config/timers/TimeTracker.h"
#include "runtime/json/JsonValue.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/ILocalStorageString.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace Fablewick::Lives {

using economy::InventoryItem;

std::shared_ptr<LivesManager> LivesManager::Create(Services services) {
    if (!services.timeTracker || !services.config || !services.inventory || !services.lifeCycle || !services.unlimitedItemsAnalytics ||
        !services.maxLivesStore || !services.recordStore)
        throw std::invalid_argument("LivesManager needs the time tracker, the lives configuration, the inventory, the life-cycle events, "
                                    "the unlimited-items analytics and its two stores");
    // Uses plain new because the constructor is private and out of reach for std::make_shared.
    std::shared_ptr<LivesManager> manager(new LivesManager(std::move(services)));
    LivesManager* self = manager.get();
    // The callback holds a raw pointer because the manager owns the subscription; a shared_ptr in
    // it would let the manager keep itself alive while subscribed.
    manager->bootCompleted_ = manager->services_.lifeCycle->BootCompleted().Subscribe([self] { self->Initialize(); });
    return manager;
}

LivesManager::LivesManager(Services services) : services_(std::move(services)) {}

game::LivesConfig LivesManager::Config() const {
    const auto section = services_.config->Get();
    // A missing section gives a default LivesConfig, so callers need no null check.
    return section ? *section : game::LivesConfig{};
}

int LivesManager::ConfiguredMaxLives() const {
    const game::LivesConfig config = Config();
    return HasLoggedIntoExternalAccount() ? config.LoggedInMaxlives : config.NotLoggedInMaxlives;
}

int LivesManager::PersistedMaxLives() const {
    const std::string text = services_.maxLivesStore->Load();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int: "8" gives 8, while "8x" or an overflowing
    // number gives 0, which counts as no raised maximum.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// With 8 stored and 5 configured the result is 8; with nothing stored the 0 loses and the result
// is 5.
int LivesManager::LifeRegenerationMaxCount() const { return std::max(PersistedMaxLives(), ConfiguredMaxLives()); }

bool LivesManager::HasLoggedIntoExternalAccount() const { return services_.account && services_.account->IsUserLoggedIn(); }

bool LivesManager::IsOutOfLives() const { return services_.inventory->GetAmount(InventoryItem::Life) < 1; }

void LivesManager::UseLifeIfNotUnlimited(const std::string& analyticsTag) {
    if (GetTimeLeftForInfiniteLives() < 1) services_.inventory->Consume(InventoryItem::Life, 1, analyticsTag);
}

int LivesManager::GetTimeLeftForInfiniteLives() const {
    const auto timer = services_.timeTracker->GetTimer(kUnlimitedLivesTimer);
    // No timer means 0, and a timer past its end is clamped from a negative value to 0.
    return timer ? static_cast<int>(std::max<std::int64_t>(0, timer->GetTimeLeftInSeconds())) : 0;
}

int LivesManager::GetRegenerationTimeLeft() const { return regenerating_ ? regenerating_->GetSecondsLeftForRegeneration() : 0; }

void LivesManager::SetCap(int cap) {
    // Without effect before Initialize, which builds the service with the maximum valid at that
    // time.
    if (regenerating_) regenerating_->ChangeMaxItems(cap);
}

void LivesManager::UseAccount(std::shared_ptr<ILivesAccount> account) {
    // Drops the previous account's subscriptions first, so its logins and logouts no longer act on
    // the lives.
    accountSubscriptions_.Clear();
    services_.account = std::move(account);
    // Before boot completion the account is only kept; Initialize calls FollowAccount itself,
    // which avoids subscribing twice.
    if (initialized_) FollowAccount();
}

void LivesManager::FollowAccount() {
    if (!services_.account) return;
    accountSubscriptions_ += services_.account->LoggedIn().Subscribe([this] { OnLoggedIn(); });
    accountSubscriptions_ += services_.account->LoggedOut().Subscribe([this] { OnLoggedOut(); });
}

void LivesManager::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    bootCompleted_.Unsubscribe();
    // Read before FollowAccount, because OnLoggedIn depends on this flag. A record that does not
    // decode to a table leaves it false, and the next login then counts as the first.
    if (const auto record = VantrelModules::JSON::MiniJSON::jsonDecodeStrict(services_.recordStore->Load()); record && record->isHashtable())
        hasConnectedPreviously_ = record->asHashtable()->getBool("hcp");
    regenerating_ = std::make_unique<Vantrel::RegeneratingItemService>(services_.timeTracker, services_.inventory, InventoryItem::Life,
                                                                       LifeRegenerationMaxCount(), Config().LifeRegenerationTime);
    subscriptions_ += regenerating_->TimerDone().Subscribe([this] { lifeWasRegenerated_.Invoke(); });
    regenerating_->StartOrStopTimestampsAsNeeded();
    FollowAccount();
    const int configured = ConfiguredMaxLives();
    const int persisted = PersistedMaxLives();
    // Either branch leaves the cap at the larger value: 8 stored against 5 configured sets 8,
    // while 0 stored against 5 sets 5 only if the service reports another cap.
    if (persisted >= configured)
        SetCap(persisted);
    else if (configured != RegenerationCap())
        SetCap(configured);
    // Subscribed after the service has started and the cap is set, so changes made up to here
    // raise no LivesChanged.
    subscriptions_ += services_.inventory->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
        if (change) OnInventoryChanged(*change);
    });
    subscriptions_ += services_.timeTracker->TimerExpired().Subscribe([this](const std::shared_ptr<VantrelModules::TimeTracking::ITimer>& timer) {
        if (timer) OnTimerExpired(*timer);
    });
}

void LivesManager::FillAllLives() {
    const int max = LifeRegenerationMaxCount();
    // Lives above the maximum stay: 7 lives with a maximum of 5 remain 7. The amount is set before
    // LivesFilled, so listeners read the filled count.
    if (services_.inventory->GetAmount(InventoryItem::Life) < max) services_.inventory->SetAmount(InventoryItem::Life, max, std::nullopt);
    livesFilled_.Invoke();
}

void LivesManager::OnInventoryChanged(const economy::ItemChangeInfo& change) {
    if (change.Item == InventoryItem::Life) {
        livesChanged_.Invoke(LivesChangedInfo(services_.inventory->GetAmount(InventoryItem::Life), LifeRegenerationMaxCount(),
                                              Config().LifeRegenerationTime));
    } else if (change.Item == InventoryItem::ExtraLives && change.ChangeByAmount > 0) {
        // One fill serves the whole change: 3 extra lives fill once and all 3 are then consumed.
        FillAllLives();
        services_.inventory->Consume(InventoryItem::ExtraLives, change.ChangeByAmount, change.ProductOrCause);
    } else if (change.Item == InventoryItem::UnlimitedLives && change.ChangeByAmount > 0) {
        // Positive changes only: the consume below is a change of its own, which must not grant again.
        EnableUnlimitedLives(change);
        services_.inventory->Consume(InventoryItem::UnlimitedLives, change.ChangeByAmount, change.ProductOrCause);
    }
}

void LivesManager::EnableUnlimitedLives(const economy::ItemChangeInfo& change) {
    const int lives = services_.inventory->GetAmount(InventoryItem::Life);
    services_.inventory->SetAmount(InventoryItem::Life, std::max(LifeRegenerationMaxCount(), lives), std::string("unlimited lives"));
    // Only a direct caller can pass -1, since OnInventoryChanged forwards positive amounts alone.
    const std::int64_t duration = change.ChangeByAmount == -1 ? Config().InfiniteLivesDurationInSeconds : change.ChangeByAmount;
    std::int64_t remaining = 0;
    if (const auto timer = services_.timeTracker->GetTimer(kUnlimitedLivesTimer)) {
        // The time left is read before the old timer is removed, so it carries over: a grant of
        // 1800 with 600 left starts a timer of 2400 and reports 600 to the analytics.
        remaining = std::max<std::int64_t>(0, timer->GetTimeLeftInSeconds());
        services_.timeTracker->RemoveTimer(timer);
    }
    services_.timeTracker->AddTimer(kUnlimitedLivesTimer, duration + remaining);
    services_.unlimitedItemsAnalytics->LogUnlimitedItemActivated(change, static_cast<int>(remaining));
    // Raised once the new timer exists, so listeners asking HasUnlimitedLives see the grant.
    unlimitedLivesChanged_.Invoke();
}

void LivesManager::OnTimerExpired(const VantrelModules::TimeTracking::ITimer& timer) {
    if (timer.GetIdentifier() == kUnlimitedLivesTimer) unlimitedLivesChanged_.Invoke();
}

void LivesManager::OnLoggedIn() {
    const game::LivesConfig config = Config();
    // Needs an account that already reports itself logged in when it raises LoggedIn, because the
    // maximum, here and in FillAllLives, depends on that state.
    if (LifeRegenerationMaxCount() != RegenerationCap()) SetCap(config.LoggedInMaxlives);
    if (hasConnectedPreviously_) return;
    // Taken before the fill, which would otherwise hide the difference: 3 lives and a logged-in
    // maximum of 8 report 5.
    const int before = services_.inventory->GetAmount(InventoryItem::Life);
    FillAllLives();
    hasConnectedPreviously_ = true;
    StoreRecord();
    filledUpByLoggingIn_.Invoke(config.LoggedInMaxlives - before);
}

void LivesManager::OnLoggedOut() {
    // Never lowered here: the lower maximum takes effect at the next start.
    const int notLoggedIn = Config().NotLoggedInMaxlives;
    // A cap of 8 stays when the logged-out maximum is 5; the next Initialize chooses again.
    if (RegenerationCap() < notLoggedIn) SetCap(notLoggedIn);
}

void LivesManager::StoreRecord() {
    auto record = std::make_shared<VantrelModules::JSON::Hashtable>();
    (*record)["hcp"] = hasConnectedPreviously_;
    services_.recordStore->Save(VantrelModules::JSON::MiniJSON::jsonEncode(VantrelModules::JSON::JsonValue(record)));
}

void LivesManager::ChangeMaxLives(int newCount) {
    const int configured = ConfiguredMaxLives();
    // With 5 configured, 3 deletes the stored value and reports 5 without filling. Exactly 5
    // passes on and is stored like a raise.
    if (newCount < configured) {
        services_.maxLivesStore->Delete();
        SetCap(configured);
        maxLivesChanged_.Invoke(MaxLivesChangedInfo{configured, true});
        return;
    }
    // Must come before FillAllLives, which reads the maximum back from this store; otherwise a
    // raise from 5 to 8 would fill only to 5.
    services_.maxLivesStore->Save(std::to_string(newCount));
    SetCap(newCount);
    FillAllLives();
    maxLivesChanged_.Invoke(MaxLivesChangedInfo{newCount, false});
}

}  // namespace Fablewick::Lives
