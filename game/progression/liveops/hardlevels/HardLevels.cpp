/*
 * Decides which hard level ranges are running and tells callers whether a level falls in one. The
 * handler describes the feature to the manager and upgrades its stored metadata; the activation
 * object keeps no list of its own and asks the feature manager for the running instances on every
 * query. Level questions go through Match, which pairs a level with a running instance by database
 * descriptor and human number. RefreshFeatures first activates, then ends unreached instances, and
 * raises the change event, which HardLevels passes on to its own subscribers.
 */
#include "game/progression/liveops/hardlevels/HardLevels.h"

#include <stdexcept>
#include <vector>

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/prefs/FileErrors.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"

namespace VantrelModules::HardLevels {

using runtime::util::DateTime;
using runtime::util::DateTimeKind;
using runtime::util::TimeSpan;

// These two member names are also the keys UpgradeMetaData writes into the version 3 "LevelRange"
// table, so a rename has to be made in both places.
void HardLevelRange::Describe(core::reflection::Registry& registry) {
    registry.Class<HardLevelRange>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(HardLevelRange, FromHumanNumber)
        .BUBBLES_JSON_PROPERTY(HardLevelRange, ToHumanNumber);
}

// LevelDatabaseContext, LevelRange and ShowInfoViews are the top-level keys of the table the last
// upgrade step builds; stored metadata and these properties have to stay in step.
void HardLevelsMetaData::Describe(core::reflection::Registry& registry) {
    FM::DescribeCustomData<HardLevelsMetaData, FM::FeatureMetaData>(registry)
        .BUBBLES_JSON_PROPERTY(HardLevelsMetaData, LevelDatabaseContext)
        .BUBBLES_JSON_PROPERTY(HardLevelsMetaData, LevelRange)
        .BUBBLES_JSON_PROPERTY(HardLevelsMetaData, ShowInfoViews);
}

// The popup flag is the one piece of per-instance state kept here, and being a registered property
// makes it part of the JSON form.
void HardLevelsInstanceCustomData::Describe(core::reflection::Registry& registry) {
    FM::DescribeCustomData<HardLevelsInstanceCustomData, FM::FeatureInstanceCustomData>(registry).BUBBLES_JSON_PROPERTY(
        HardLevelsInstanceCustomData, ShowedStartedPopup);
}

void HardLevelsFeatureHandler::Describe(core::reflection::Registry& registry) {
    registry.Class<HardLevelsFeatureHandler>()
        .Implements<FM::IFeatureTypeHandler>()
        .Attribute(FM::MainMapFeatureAttribute{})
        .Attribute(FM::DisplayNameAttribute{DisplayName})
        .Attribute(FM::VersionDescriptionAttribute{VersionNote});
}

// A null copy counts as "not shown". The flag is combined with OR, so a merge can turn it on but
// never loses a true held by either side: current false and cloud true give true.
void HardLevelsFeatureHandler::MergeFeatureInstanceStates(HardLevelsInstanceCustomData& toMerge, const HardLevelsInstanceCustomData* current,
                                                          const HardLevelsInstanceCustomData* cloud) {
    toMerge.ShowedStartedPopup = (current && current->ShowedStartedPopup) || (cloud && cloud->ShowedStartedPopup);
}

// Nothing is deactivated here; only the end time moves, and the instance stops later when a scan
// or a popup finds it due. The value is 1 because an end at 0 or below means no end at all.
void HardLevelsFeatureHandler::FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& activatedFeatureInstanceData) {
    if (activatedFeatureInstanceData && activatedFeatureInstanceData->FeatureData())
        activatedFeatureInstanceData->FeatureData()->SetEndUnixTime(1);
}

namespace {

// Checks the version 2 shape before anything is read from it. A null table, a missing "LevelRange"
// or a missing endpoint throws, so the caller may use metaData and both keys without further
// checks.
JSON::HashtablePtr RangeEndpoints(const JSON::HashtablePtr& metaData) {
    JSON::HashtablePtr range = metaData ? metaData->getHashtable("LevelRange") : nullptr;
    if (!range || !range->ContainsKey("IndexFrom") || !range->ContainsKey("IndexTo"))
        throw std::runtime_error(HardLevelsFeatureHandler::UnexpectedMetaDataMessage);
    return range;
}

}  // namespace

// Upgrades one version at a time: each accepted pair is a single step, and a jump such as 1 to 3
// ends in NotSupportedError. Steps 0 to 1 and, for some tables, 1 to 2 hand back the same table;
// the others build a new one holding just the listed keys.
JSON::HashtablePtr HardLevelsFeatureHandler::UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) {
    if (fromVersion == 0 && toVersion == 1) return metaData;
    if (fromVersion == 1 && toVersion == 2) {
        // Version 1 tables come in two shapes. With "levelRanges" of {10, 14} and {30, 34}, only
        // the first survives, as IndexFrom 10 and IndexTo 14; the second is dropped.
        if (metaData && metaData->ContainsKey("levelRanges")) {
            JSON::ArrayListPtr ranges = metaData->getArrayList("levelRanges");
            JSON::HashtablePtr first = ranges && !ranges->empty() ? (*ranges)[0].tryHashtable() : nullptr;
            // An empty list has no range to carry over.
            if (!first) throw std::runtime_error(UnexpectedMetaDataMessage);
            return JSON::Hashtable::Make({{"LevelDatabaseContext", metaData->get("levelDatabaseContext")},
                                          {"ShowInfoViews", metaData->get("showInfoViews")},
                                          {"LevelRange", JSON::Hashtable::Make({{"IndexFrom", first->get("indexFrom").asInt()},
                                                                               {"IndexTo", first->get("indexTo").asInt()}})}});
        }
        // A table that already has the version 2 key passes through unchanged; its endpoints are
        // not checked until the next step.
        if (metaData && metaData->ContainsKey("LevelRange")) return metaData;
        throw std::runtime_error(UnexpectedMetaDataMessage);
    }
    if (fromVersion == 2 && toVersion == 3) {
        // Must come first: it also rejects a null metaData, which the following lines dereference.
        JSON::HashtablePtr range = RangeEndpoints(metaData);
        return JSON::Hashtable::Make({{"LevelDatabaseContext", metaData->get("LevelDatabaseContext")},
                                      {"ShowInfoViews", metaData->get("ShowInfoViews")},
                                      {"LevelRange", JSON::Hashtable::Make({{"FromHumanNumber", GetHumanNumber(range->get("IndexFrom").asInt())},
                                                                           {"ToHumanNumber", GetHumanNumber(range->get("IndexTo").asInt())}})}});
    }
    throw RuntimeTools::NotSupportedError("hard levels metadata cannot be upgraded from version " + std::to_string(fromVersion) + " to " +
                                          std::to_string(toVersion));
}

// The step from version 2 to 3 depends on this, so the main level database has to be loaded before
// such metadata is upgraded; otherwise std::logic_error leaves the upgrade.
int HardLevelsFeatureHandler::GetHumanNumber(int index) const {
    std::shared_ptr<levels::LevelDatabase> database = mainLevelDatabaseGetter->Get();
    if (!database) throw std::logic_error("The main level database is not loaded");
    return database->GetLevel(index).HumanNumber();
}

HardLevelsActivation::HardLevelsActivation(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<HardLevelsFeatureHandler> handler,
                                           std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                           std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression)
    : featureManager(std::move(featureManager)),
      handler(std::move(handler)),
      userSettings(std::move(userSettings)),
      mainProgression(std::move(mainProgression)) {
    // The parameters share the members' names and have already been moved from, so "this->" is
    // needed to test the stored pointers. userSettings may be null; saving is then skipped.
    if (!this->featureManager) throw std::invalid_argument("featureManager");
    if (!this->handler) throw std::invalid_argument("handler");
    if (!this->mainProgression) throw std::invalid_argument("mainProgression");
}

// The result may be null, and callers skip such an instance.
std::shared_ptr<HardLevelsMetaData> HardLevelsActivation::MetaDataOf(const FM::ActivatedFeatureInstanceData& instance) {
    return featureManager->GetFeatureInstanceMetaData<HardLevelsMetaData>(instance.FeatureData());
}

namespace {

// For a range of 20 to 25, Any accepts 20 through 25, Start only 20 and End only 25. A filter
// value outside the enum matches nothing.
bool InRange(const HardLevelRange& range, int humanNumber, RangeMatchFilter filter) {
    switch (filter) {
    case RangeMatchFilter::Any: return range.FromHumanNumber <= humanNumber && humanNumber <= range.ToHumanNumber;
    case RangeMatchFilter::Start: return humanNumber == range.FromHumanNumber;
    case RangeMatchFilter::End: return humanNumber == range.ToHumanNumber;
    }
    return false;
}

}  // namespace

// Returns the first running instance that fits, in the manager's order, so with overlapping ranges
// the earlier one answers. Null means no match, and callers must handle it.
std::shared_ptr<ActivationData> HardLevelsActivation::Match(const levels::LevelProxy& levelProxy, RangeMatchFilter matchFilter) {
    if (!levelProxy.IsValid()) return nullptr;
    const std::vector<std::string> descriptors = levelProxy.AnalyticsDescriptors();
    // front() is read in the loop below and is undefined on an empty vector.
    if (descriptors.empty()) return nullptr;
    const int humanNumber = levelProxy.HumanNumber();
    for (const auto& instance : featureManager->GetActivatedFeatures(*handler)) {
        if (!instance || !instance->FeatureData()) continue;
        std::shared_ptr<HardLevelsMetaData> metaData = MetaDataOf(*instance);
        if (!metaData || metaData->LevelDatabaseContext != descriptors.front()) continue;
        if (!InRange(metaData->LevelRange, humanNumber, matchFilter)) continue;
        // The cast gives null when the custom data is missing or of another type; ActivationData
        // then reports the started popup as not shown.
        return std::make_shared<ActivationData>(metaData, std::dynamic_pointer_cast<HardLevelsInstanceCustomData>(instance->GetCustomInstanceData()),
                                                instance);
    }
    return nullptr;
}

std::shared_ptr<IActivationData> HardLevelsActivation::GetActivationDataForLevelInRange(const levels::LevelProxy& levelProxy,
                                                                                       RangeMatchFilter matchFilter) {
    return Match(levelProxy, matchFilter);
}

// Returns true if at least one instance was started. The range's start does not matter, so an
// instance may begin before the player reaches it.
bool HardLevelsActivation::TryActivate() {
    const int farthestUnlocked = mainProgression->GetFarthestUnlockedLevelHumanNumber();
    bool activated = false;
    // A copy: each activation changes the manager's lists.
    const FM::IFeatureManager::FeatureList offered = featureManager->GetAvailableFeatures(*handler);
    for (const auto& featureData : offered) {
        if (!featureData || !featureManager->CanActivateFeature(*handler, featureData)) continue;
        std::shared_ptr<HardLevelsMetaData> metaData = featureManager->GetFeatureInstanceMetaData<HardLevelsMetaData>(featureData);
        // With a range ending at 25, a player whose farthest unlocked level is 25 still gets the
        // instance; at 26 the range lies behind and it is skipped.
        if (!metaData || metaData->LevelRange.ToHumanNumber < farthestUnlocked) continue;
        if (featureManager->ActivateFeature(*handler, featureData)) activated = true;
    }
    return activated;
}

bool HardLevelsActivation::TryDeactivateSilently() {
    const int farthestUnlocked = mainProgression->GetFarthestUnlockedLevelHumanNumber();
    bool changed = false;
    const FM::IFeatureManager::InstanceList running = featureManager->GetActivatedFeatures(*handler);
    for (const auto& instance : running) {
        if (!instance || !featureManager->ShouldDeactivateFeature(*handler, instance)) continue;
        std::shared_ptr<HardLevelsMetaData> metaData = MetaDataOf(*instance);
        // Only ranges wholly ahead of the player end here. For a range from 20, a farthest level
        // of 19 goes on to deactivation, while 20 is left for the expired popup to announce.
        if (!metaData || farthestUnlocked >= metaData->LevelRange.FromHumanNumber) continue;
        auto instanceData = std::dynamic_pointer_cast<HardLevelsInstanceCustomData>(instance->GetCustomInstanceData());
        const bool showedStarted = instanceData && instanceData->ShowedStartedPopup;
        // An instance that still runs its own duration and has not greeted the player yet keeps
        // everything as it is, those ended before it included, until the next scan.
        if (featureManager->GetStabilizedTimeLeftToFeatureDurationEnd(*instance) >= 1 && instance->FeatureData()->MaxDuration != 0 &&
            !showedStarted)
            return false;
        featureManager->DeactivateFeature(*handler, instance);
        changed = true;
    }
    return changed;
}

// Both results are stored before they are combined, so a successful activation cannot
// short-circuit the deactivation scan. Subscribers get one event at most, even when both changed
// something.
void HardLevelsActivation::RefreshFeatures() {
    const bool activated = TryActivate();
    const bool deactivated = TryDeactivateSilently();
    if (activated || deactivated) onHardLevelsChanged.Invoke();
}

void HardLevelsActivation::Deactivate() { featureManager->DeactivateFeature(*handler); }

// Completed looks for a range ending exactly at the level, so for 20 to 25 only level 25 ends it.
// Other states throw before any lookup; when nothing matches, no event is raised.
void HardLevelsActivation::DeactivateHardLevels(const levels::LevelProxy& levelProxy, EventState eventState) {
    RangeMatchFilter filter;
    if (eventState == EventState::Completed) filter = RangeMatchFilter::End;
    else if (eventState == EventState::Expired) filter = RangeMatchFilter::Any;
    else throw std::logic_error(WrongStateMessage);
    std::shared_ptr<ActivationData> match = Match(levelProxy, filter);
    if (!match) return;
    featureManager->DeactivateFeature(*handler, match->Instance());
    onHardLevelsChanged.Invoke();
}

// False when no instance covers the level, whereas ShouldDeactivate answers true in that case.
// Choose between them by what "no instance" should mean to the caller.
bool HardLevelsActivation::IsFeatureExpired(const levels::LevelProxy& levelProxy) {
    std::shared_ptr<ActivationData> match = Match(levelProxy, RangeMatchFilter::Any);
    return match && featureManager->ShouldDeactivateFeature(*handler, match->Instance());
}

bool HardLevelsActivation::ShouldDeactivate(const levels::LevelProxy& levelProxy) {
    std::shared_ptr<ActivationData> match = Match(levelProxy, RangeMatchFilter::Any);
    return !match || featureManager->ShouldDeactivateFeature(*handler, match->Instance());
}

// Once the flag is set, TryDeactivateSilently no longer holds back for this instance. Saving comes
// last so that the settings include both the flag and the new time stamp.
void HardLevelsActivation::MarkHardlLevelAsActivated(const levels::LevelProxy& levelProxy) {
    std::shared_ptr<ActivationData> match = Match(levelProxy, RangeMatchFilter::Any);
    if (!match) return;
    auto instanceData = std::dynamic_pointer_cast<HardLevelsInstanceCustomData>(match->Instance()->GetCustomInstanceData());
    if (instanceData) instanceData->ShowedStartedPopup = true;
    match->Instance()->FeatureInstanceActivationData->ActivationServerTimeStamp = featureManager->ServerTime();
    if (userSettings) userSettings->SaveLocalSettings();
}

HardLevelsExpiry HardLevelsActivation::GetExpirationDateForHardLevels(const levels::LevelProxy& levelProxy) {
    const DateTime epoch(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    std::shared_ptr<ActivationData> match = Match(levelProxy, RangeMatchFilter::Any);
    if (!match) return {epoch};
    const std::int64_t end = match->Instance()->FeatureData()->CorrectedEndUnixTime();
    // The last whole second the calendar holds after the epoch.
    const std::int64_t lastSecond = (DateTime::MaxTicks - epoch.Ticks()) / TimeSpan::TicksPerSecond;
    if (end == FM::FeatureData::NoEnd || end > lastSecond) return {std::nullopt};
    return {epoch.AddTicks(end * TimeSpan::TicksPerSecond)};
}

HardLevels::HardLevels(std::shared_ptr<IHardLevelsActivation> activation) : activation(std::move(activation)) {
    if (!this->activation) throw std::invalid_argument("activation");
    // The callback captures this, so the subscription is kept in a member. relay is declared after
    // onHardLevelsChanged and is therefore destroyed before the event it raises.
    relay = this->activation->OnHardLevelsChanged().Subscribe([this] { onHardLevelsChanged.Invoke(); });
}

bool HardLevels::IsLevelHard(const levels::LevelProxy& levelProxy) {
    return activation->GetActivationDataForLevelInRange(levelProxy, RangeMatchFilter::Any) != nullptr;
}

}  // namespace VantrelModules::HardLevels
