/*
 * Keeps the running boosters in step with the feature manager's instances. At a fade to black,
 * boosters for instances that are already active are made first, then available features are
 * activated and given theirs, and last the boosters that are off and out of time are removed and
 * their instances deactivated. The collection of boosters is shared with the rest of the system,
 * while the manager is held weakly and locked anew for each use, so the work is skipped once it is
 * gone.
 */
#include "game/inventory/scheduled/ScheduledBoosterHandler.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "core/reflection/Registry.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"
#include "services/localisation/L.h"
#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::ScheduledBoosters {

void ScheduledBoosterHandler::Describe(core::reflection::Registry& registry) {
    registry.Class<ScheduledBoosterHandler>().Implements<FM::IFeatureTypeHandler>().Attribute(FM::DisplayNameAttribute{DisplayName});
}

ScheduledBoosterHandler::ScheduledBoosterHandler(std::shared_ptr<FM::IFeatureManager> featureManager,
                                                 std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<ScheduledBoosterConfig>> config,
                                                 std::shared_ptr<ScheduledBoosterCollection> boosters, std::shared_ptr<ScheduledBoosterFactory> factory,
                                                 std::shared_ptr<Vantrel::IUserSettings> userSettings)
    : featureManager_(featureManager),
      config_(std::move(config)),
      boosters_(std::move(boosters)),
      factory_(std::move(factory)),
      userSettings_(std::move(userSettings)) {
    // The configuration and the user settings are not checked, because the methods that use them
    // cope with null. The manager is tested through the parameter, as the member is only a weak
    // pointer.
    if (!featureManager || !boosters_ || !factory_) throw std::invalid_argument("The scheduled booster handler needs the feature manager, the boosters and their factory");
}

void ScheduledBoosterHandler::MergeFeatureInstanceStates(ScheduledBoosterInstanceCustomData& toMerge, const ScheduledBoosterInstanceCustomData* current,
                                                         const ScheduledBoosterInstanceCustomData* cloud) {
    // The larger count wins instead of the sum: 2 here and 3 in the cloud give 3, and merging
    // again changes nothing. A missing side counts as 0, so a free use already spent on either
    // side stays spent.
    toMerge.NumberOfBoostersUsed = std::max(current ? current->NumberOfBoostersUsed : 0, cloud ? cloud->NumberOfBoostersUsed : 0);
}

void ScheduledBoosterHandler::FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) {
    if (!instance || !instance->FeatureInstanceActivationData || !instance->FeatureData()) return;
    // Unix time 1 lies far in the past, so the instance counts as over. The booster itself is not
    // touched here; its removal is left to the fade to black.
    instance->FeatureData()->SetEndUnixTime(1);
    if (userSettings_) userSettings_->SaveLocalSettings();
}

JSON::HashtablePtr ScheduledBoosterHandler::UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) {
    // Only single steps are accepted, so going from 0 to 2 takes two calls; a direct request for
    // it throws.
    if ((fromVersion == 0 && toVersion == 1) || (fromVersion == 1 && toVersion == 2)) return metaData;
    throw std::logic_error("The scheduled booster's metadata cannot be upgraded from version " + std::to_string(fromVersion) + " to " +
                           std::to_string(toVersion));
}

std::optional<FM::FeatureNotificationSettings> ScheduledBoosterHandler::GetFeatureNotificationSettings() {
    const auto section = config_ ? config_->Get() : nullptr;
    return section ? section->FeatureNotificationSettings : std::nullopt;
}

std::string ScheduledBoosterHandler::GetNotificationText(const runtime::util::TimeSpan& timeSpan,
                                                         const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) {
    const auto manager = featureManager_.lock();
    std::string type;
    // Without the manager, the instance or its metadata the type stays empty, and the text is
    // still built with nothing in place of {1}.
    if (manager && instance)
        if (const auto meta = manager->GetFeatureInstanceMetaData<ScheduledBoosterMetaData>(instance->FeatureData())) type = meta->ScheduledBoosterType;
    std::string text = VantrelModules::Localization::L::Get("There is only {0} hours left to buy the limited booster: {1}!");
    // Replaces the first occurrence only, and leaves a translation without the placeholder as it
    // is.
    const auto replace = [&text](std::string_view placeholder, const std::string& value) {
        if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    };
    // The hours as a number with its fraction, the shortest form that reads back the same.
    char hours[32];
    // to_chars writes no terminating zero, so the string is built from the range up to the
    // returned pointer. 1.5 hours reads "1.5", and 32 characters are enough for the shortest form
    // of a double.
    const auto written = std::to_chars(hours, hours + sizeof hours, timeSpan.TotalHours());
    replace("{0}", std::string(hours, written.ptr));
    replace("{1}", type);
    return text;
}

void ScheduledBoosterHandler::CreateBoostersForActiveFeatures() {
    if (createdForActive_) return;
    // Set before the manager is looked up: an expired weak pointer does not come back, so a later
    // try would gain nothing.
    createdForActive_ = true;
    const auto manager = featureManager_.lock();
    if (!manager) return;
    for (const auto& instance : manager->GetActivatedFeatures(*this)) boosters_->AddBooster(factory_->Create(instance));
}

std::shared_ptr<IScheduledBooster> ScheduledBoosterHandler::AddBoosterFor(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) {
    // Has to come before the search, so that an instance from the first batch is found with its
    // booster instead of getting a second one.
    CreateBoostersForActiveFeatures();
    for (const auto& held : boosters_->GetBoosters())
        if (held->FeatureInstanceData() == instance) return held;
    auto booster = factory_->Create(instance);
    if (!booster) return nullptr;
    boosters_->AddBooster(booster);
    // The collection may refuse the new booster when its type is already held. Looking the type up
    // again and comparing pointers shows whether this one was taken; otherwise the caller gets
    // null.
    return boosters_->GetBooster(booster->Type()) == booster ? booster : nullptr;
}

void ScheduledBoosterHandler::FadeToBlack() {
    // Runs before any activation below; afterwards, the new instances would be among the activated
    // ones too and their boosters would be made twice.
    CreateBoostersForActiveFeatures();
    const auto manager = featureManager_.lock();
    if (!manager) return;
    for (const auto& feature : manager->GetAvailableFeatures(*this)) {
        if (!manager->CanActivateFeature(*this, feature)) continue;
        if (const auto instance = manager->ActivateFeature(*this, feature)) boosters_->AddBooster(factory_->Create(instance));
    }
    // A booster switched on stays until the level uses it or the player switches it off.
    std::vector<std::shared_ptr<IScheduledBooster>> ended;
    // The boosters to end are gathered first, so the collection does not change while it is being
    // walked.
    for (const auto& booster : boosters_->GetBoosters())
        if (!booster->IsActive() && booster->FeatureInstanceData() && manager->ShouldDeactivateFeature(*this, booster->FeatureInstanceData()))
            ended.push_back(booster);
    for (const auto& booster : ended) {
        // The list above still owns the booster after its removal, which keeps its instance data
        // readable for the deactivation that follows.
        boosters_->RemoveBooster(booster->Type());
        manager->DeactivateFeature(*this, booster->FeatureInstanceData());
    }
}

}  // namespace VantrelModules::ScheduledBoosters
