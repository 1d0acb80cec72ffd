/*
 * Keeps the running boosters and the coins held for them. The factory turns an activated feature
 * instance into a booster, and the collection stores it under its type. Activation lives on the
 * booster, while reservations live in a separate list in the collection, so the two must change
 * together: using a booster consumes its held price, and switching it off returns it. Both paths
 * end by deactivating the booster.
 */
#include "game/inventory/scheduled/ScheduledBoosters.h"

#include <algorithm>
#include <stdexcept>

#include "engine/console/StackTrace.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/localisation/L.h"

namespace VantrelModules::ScheduledBoosters {

ScheduledBooster::ScheduledBooster(std::weak_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<FM::ActivatedFeatureInstanceData> instance,
                                   std::shared_ptr<ScheduledBoosterMetaData> metaData, std::optional<ScheduledBoosterDefinition> definition)
    : featureManager_(std::move(featureManager)), instance_(std::move(instance)), metaData_(std::move(metaData)), definition_(std::move(definition)) {}

// Yields 0 once the feature manager is gone or when there is no instance, which the formatted time
// then treats as ended.
std::int32_t ScheduledBooster::GetSecondsLeft() const {
    const auto manager = featureManager_.lock();
    return manager && instance_ ? manager->GetStabilizedTimeLeftToFeatureDurationEnd(*instance_) : 0;
}

std::string ScheduledBooster::GetTimeRemainingAsFormattedString() const {
    namespace L10n = VantrelModules::Localization;
    return L10n::L::FormatSecondsAsColumnSeparated(GetSecondsLeft(), L10n::L::Get("Ended"), L10n::TimeFormatOptions::DetailedDaysFormatting);
}

// The cast yields null when the instance carries another feature's state, so callers must test the
// result.
std::shared_ptr<ScheduledBoosterInstanceCustomData> ScheduledBooster::GetInstanceCustomData() const {
    return instance_ ? std::dynamic_pointer_cast<ScheduledBoosterInstanceCustomData>(instance_->GetCustomInstanceData()) : nullptr;
}

// Missing instance state counts as unused. With a count of 0 the booster is free; after one use
// the count is 1 and it has to be paid for.
bool ScheduledBooster::IsFree() const {
    const auto data = GetInstanceCustomData();
    return !data || data->NumberOfBoostersUsed < 1;
}

// Only a missing manager or instance gives null. Missing metadata still gives a booster, with an
// empty type, price 0 and no definition. The definition is looked up before the metadata is moved
// into the booster.
std::shared_ptr<IScheduledBooster> ScheduledBoosterFactory::Create(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) const {
    const auto manager = featureManager_.lock();
    if (!manager || !instance) return nullptr;
    auto metaData = manager->GetFeatureInstanceMetaData<ScheduledBoosterMetaData>(instance->FeatureData());
    std::optional<ScheduledBoosterDefinition> definition = metaData ? definitions_.GetDefinition(metaData->ScheduledBoosterType) : std::nullopt;
    return std::make_shared<ScheduledBooster>(manager, instance, std::move(metaData), std::move(definition));
}

std::vector<VantrelModules::Analytics::EventParam> LimitedBoosterUsedEvent::Params() const {
    return VantrelModules::Analytics::ListParams(*this, ParamMembers());
}

ScheduledBoosterCollection::ScheduledBoosterCollection(std::shared_ptr<IScheduledBoosterProvider> provider,
                                                       std::shared_ptr<IScheduledBoosterInventoryProvider> inventory,
                                                       std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics)
    : provider_(std::move(provider)), inventory_(std::move(inventory)), analytics_(std::move(analytics)) {
    // Checked once here so that the other methods can use all three without testing them.
    if (!provider_ || !inventory_ || !analytics_) throw std::invalid_argument("The scheduled boosters need the provider, the inventory provider and the analytics");
}

// Types stay unique because the first booster is kept and a later one of the same type is refused;
// the lookups and removal by type rely on this.
void ScheduledBoosterCollection::AddBooster(std::shared_ptr<IScheduledBooster> booster) {
    if (!booster) return;
    const std::string type = booster->Type();
    if (GetBooster(type)) {
        analytics_->LogEvent(VantrelModules::Analytics::ClientErrorEvent(std::string(kDuplicateMessage), engine::CaptureStackTrace()));
        return;
    }
    boosters_.emplace_back(type, std::move(booster));
}

// Leaves any reservation for the type in place; ReleaseReservations returns those coins later.
void ScheduledBoosterCollection::RemoveBooster(const std::string& type) {
    std::erase_if(boosters_, [&](const auto& entry) { return entry.first == type; });
}

std::shared_ptr<IScheduledBooster> ScheduledBoosterCollection::GetBooster(const std::string& type) const {
    for (const auto& [key, booster] : boosters_)
        if (key == type) return booster;
    return nullptr;
}

// Returns a copy of the list, so a caller can add or remove boosters while walking it.
std::vector<std::shared_ptr<IScheduledBooster>> ScheduledBoosterCollection::GetBoosters() const {
    std::vector<std::shared_ptr<IScheduledBooster>> all;
    for (const auto& entry : boosters_) all.push_back(entry.second);
    return all;
}

std::vector<std::shared_ptr<IScheduledBooster>> ScheduledBoosterCollection::GetBoosters(ScheduledBoosterLocation location) const {
    std::vector<std::shared_ptr<IScheduledBooster>> found;
    // A booster without instance state or a definition is left out here, though GetBooster still
    // finds it by type.
    for (const auto& [key, booster] : boosters_)
        if (booster->GetInstanceCustomData() && booster->Definition() && booster->Definition()->location == location) found.push_back(booster);
    return found;
}

bool ScheduledBoosterCollection::IsLocationValid(ScheduledBoosterLocation location, const levels::LevelCollectionEntry* levelAsset) const {
    return location != ScheduledBoosterLocation::PreGame || !provider_->IsTutorialLevel(levelAsset);
}

// When several boosters share a place, the one added first wins.
std::shared_ptr<IScheduledBooster> ScheduledBoosterCollection::GetBoosterForLocation(ScheduledBoosterLocation location) const {
    const auto found = GetBoosters(location);
    return found.empty() ? nullptr : found.front();
}

// Available coins already exclude reservations, so coins held for one booster cannot pay for
// another: with 100 stored and 60 reserved, a price of 50 is refused because only 40 are
// available.
bool ScheduledBoosterCollection::CanBuyBooster(const std::string& type) const {
    const auto booster = GetBooster(type);
    return booster && inventory_->GetCoins() >= booster->Price();
}

// Payment follows the reservation and not the booster's current price, so a free booster with
// nothing reserved is used without any coins being taken.
bool ScheduledBoosterCollection::UseScheduledBoosterIfPossible(const std::shared_ptr<IScheduledBooster>& booster, const std::string& levelSessionId,
                                                               const std::string& context) {
    if (!booster || !booster->IsActive()) return false;
    const std::string type = booster->Type();
    for (auto it = reserved_.begin(); it != reserved_.end(); ++it) {
        if (it->first != type) continue;
        // The price is copied before the erase, which invalidates the iterator. Leaving the loop
        // right after is needed for the same reason, and enough because a type is reserved at most
        // once.
        const int price = it->second;
        reserved_.erase(it);
        // The consumption also lowers the reservation.
        inventory_->ConsumeCoins(price, std::string(kAnalyticsTagPrefix) + type);
        break;
    }
    UseBooster(booster, levelSessionId, context);
    return true;
}

// The amount is recorded next to the type so that the later consumption or return uses exactly
// what was held. The check on the type keeps a repeated call from holding the price twice.
void ScheduledBoosterCollection::ReservePrice(const std::shared_ptr<IScheduledBooster>& booster) {
    if (!booster || IsPriceReserved(booster->Type())) return;
    inventory_->ReserveCoins(booster->Price());
    reserved_.emplace_back(booster->Type(), booster->Price());
}

bool ScheduledBoosterCollection::IsPriceReserved(const std::string& type) const {
    return std::any_of(reserved_.begin(), reserved_.end(), [&](const auto& entry) { return entry.first == type; });
}

// Safe to call for a booster without a reservation: the loop finds nothing and only the
// deactivation happens.
void ScheduledBoosterCollection::SwitchOff(const std::shared_ptr<IScheduledBooster>& booster) {
    if (!booster) return;
    const std::string type = booster->Type();
    for (auto it = reserved_.begin(); it != reserved_.end(); ++it) {
        if (it->first != type) continue;
        const int price = it->second;
        reserved_.erase(it);
        inventory_->UnreserveCoins(price);
        break;
    }
    booster->Deactivate();
}

void ScheduledBoosterCollection::ReleaseReservations() {
    // Boosters are collected first because SwitchOff erases from the reservation list, which would
    // break a loop running over it.
    std::vector<std::shared_ptr<IScheduledBooster>> held;
    for (const auto& [type, price] : reserved_)
        if (auto booster = GetBooster(type)) held.push_back(std::move(booster));
    for (const auto& booster : held) SwitchOff(booster);
    // A booster removed meanwhile still gives its coins back.
    for (const auto& [type, price] : reserved_) inventory_->UnreserveCoins(price);
    // The loop above returns coins without erasing entries, so the list is emptied here; otherwise
    // a second call would return them again.
    reserved_.clear();
}

// The event is filled and logged before the count rises, because the count decides IsFree. On a
// first use the count is 0, so the event reports free; it then becomes 1 and the next use reports
// paid. The session id and context are not used.
void ScheduledBoosterCollection::UseBooster(const std::shared_ptr<IScheduledBooster>& booster, const std::string&, const std::string&) {
    LimitedBoosterUsedEvent event;
    event.BoosterType = booster->Type();
    event.IsFree = booster->IsFree();
    event.TimeLeft = booster->GetSecondsLeft();
    analytics_->LogEvent(event);
    if (const auto data = booster->GetInstanceCustomData()) ++data->NumberOfBoostersUsed;
    booster->Deactivate();
}

}  // namespace VantrelModules::ScheduledBoosters
