// The season pass's side of the feature manager's contract for the type "season-pass": one season
// at a time, metadata version 7, fresh and merged player records.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/seasonpass/model/SeasonPassData.h"
#include "game/seasonpass/model/SeasonPassPorts.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"
#include "services/liveops/features/handlers/OptionalHandlerInterfaces.h"
#include "services/liveops/features/manager/IFeatureManager.h"

namespace VantrelModules::SeasonPass {

using SeasonPassConfigGetter = PuzzleGames::Configuration::IConfigGetter<SeasonPassConfig>;

class ISeasonPassFeatureHandler
    : public FM::FeatureTypeHandler<SeasonPassInstanceCustomData, SeasonPassMetadata, SeasonPassTypeCustomData>,
      public FM::IFeatureNotifications {
public:
    // The active season's corrected end in Unix seconds; -1 without a season.
    virtual std::int64_t GetFeatureEndTime() = 0;
};

class SeasonPassFeatureHandler final : public ISeasonPassFeatureHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SeasonPass.SeasonPassFeatureHandler";
    static constexpr const char* FEATURE_TYPE_ID = "season-pass";
    static constexpr const char* DisplayName = "\xF0\x9F\x8E\x9F\xEF\xB8\x8F Season Pass";  // U+1F39F U+FE0F
    static constexpr const char* VersionNote = "Added Main View Show Context";
    // The display name and version note, for the dashboard.
    static void Describe(core::reflection::Registry& registry);

    // The manager is held weakly: it owns this handler once it is registered.
    SeasonPassFeatureHandler(const std::shared_ptr<FM::IFeatureManager>& featureManager, std::shared_ptr<SeasonPassConfigGetter> config,
                             std::shared_ptr<ISeasonPassMetadataUpgrader> metadataUpgrader);
    // For a manager made after its handlers.
    void SetFeatureManager(const std::shared_ptr<FM::IFeatureManager>& manager) { featureManager = manager; }

    std::int64_t GetFeatureEndTime() override;
    std::shared_ptr<SeasonPassInstanceCustomData> NewFeatureInstanceCustomData(const std::shared_ptr<FM::FeatureData>&) override {
        return std::make_shared<SeasonPassInstanceCustomData>();
    }
    std::shared_ptr<SeasonPassTypeCustomData> NewFeatureTypeCustomData() override { return std::make_shared<SeasonPassTypeCustomData>(); }
    void MergeFeatureInstanceStates(SeasonPassInstanceCustomData& toMerge, const SeasonPassInstanceCustomData* current,
                                    const SeasonPassInstanceCustomData* cloud) override;
    // Past seasons' unclaimed rewards by season id: every id of either copy, the current copy's
    // entry where both hold one.
    void MergeFeatureTypeState(SeasonPassTypeCustomData& toMerge, const SeasonPassTypeCustomData* current,
                               const SeasonPassTypeCustomData* cloud) override;
    // Ends the season at Unix time 1, so it is due at the next check.
    void FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& activatedFeatureInstanceData) override;
    void FadeToBlack() override {}
    std::string FeatureType() const override { return FEATURE_TYPE_ID; }
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return 7; }
    JSON::HashtablePtr UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) override;
    std::optional<FM::FeatureNotificationSettings> GetFeatureNotificationSettings() override;
    std::string GetNotificationText(const runtime::util::TimeSpan&, const std::shared_ptr<FM::ActivatedFeatureInstanceData>&) override {
        return {};
    }

private:
    std::weak_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<SeasonPassConfigGetter> config;
    std::shared_ptr<ISeasonPassMetadataUpgrader> metadataUpgrader;
};

}  // namespace VantrelModules::SeasonPass
