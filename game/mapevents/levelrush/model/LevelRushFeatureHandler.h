// The "level-rush" feature type as the feature manager drives it: one instance at a time, no
// metadata of its own, and a record per instance that survives the cloud merge without moving the
// presents.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/reflection/fwd.h"
#include "game/mapevents/levelrush/model/LevelRushData.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"
#include "services/liveops/features/handlers/OptionalHandlerInterfaces.h"

namespace Vantrel {
class IUserSettings;
}
namespace VantrelModules::FeatureManager {
class IFeatureManager;
}
namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}

namespace VantrelModules::PuzzleGames::LevelRush {

using ConfigGetterPtr = std::shared_ptr<Configuration::IConfigGetter<LevelRushConfig>>;

// The section as it is now; a missing one reads as switched off with no presents.
LevelRushConfig ReadConfig(const ConfigGetterPtr& configGetter);

class ILevelRushNotificationProvider {
public:
    virtual ~ILevelRushNotificationProvider() = default;
    virtual std::string GetTextForNotification(const runtime::util::TimeSpan& timeLeft,
                                               const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) = 0;
};

struct LevelRushHandlerServices {
    ConfigGetterPtr configGetter;
    std::shared_ptr<ILevelRushNotificationProvider> notificationProvider;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
};

class LevelRushFeatureHandler final : public FM::FeatureTypeHandler<LevelRushInstanceCustomData, FM::FeatureMetaData, FM::FeatureTypeCustomData>,
                                      public FM::IFeatureNotifications {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.LevelRush.LevelRushFeatureHandler";
    static void Describe(core::reflection::Registry& registry);

    // std::invalid_argument naming the first missing service. The user settings and the main
    // progression are held weakly: they are the run's, and the feature manager holds this handler.
    explicit LevelRushFeatureHandler(LevelRushHandlerServices services);
    // The manager that drives this handler; held weakly, as the manager holds the handler.
    void SetFeatureManager(const std::shared_ptr<FM::IFeatureManager>& featureManager) { featureManager_ = featureManager; }

    // The single activated instance's record; null when none is active.
    std::shared_ptr<LevelRushInstanceCustomData> CustomData();

    std::shared_ptr<LevelRushInstanceCustomData> NewFeatureInstanceCustomData(const std::shared_ptr<FM::FeatureData>&) override {
        return std::make_shared<LevelRushInstanceCustomData>();
    }
    std::shared_ptr<FM::FeatureTypeCustomData> NewFeatureTypeCustomData() override { return std::make_shared<FM::FeatureTypeCustomData>(); }
    // The larger claim and the larger progress; the start level follows from the merged farthest
    // unlocked level less the merged progress, so a copy that kept its progress keeps its presents.
    void MergeFeatureInstanceStates(LevelRushInstanceCustomData& toMerge, const LevelRushInstanceCustomData* current,
                                    const LevelRushInstanceCustomData* cloud) override;
    void MergeFeatureTypeState(FM::FeatureTypeCustomData&, const FM::FeatureTypeCustomData*, const FM::FeatureTypeCustomData*) override {}
    void FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) override;
    void FadeToBlack() override {}
    std::string FeatureType() const override { return std::string(kFeatureType); }
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return 0; }
    // std::logic_error: the metadata has one version only.
    JSON::HashtablePtr UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) override;
    std::optional<FM::FeatureNotificationSettings> GetFeatureNotificationSettings() override;
    std::string GetNotificationText(const runtime::util::TimeSpan& timeSpan,
                                    const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instanceData) override;

    LevelRushConfig Config() const { return ReadConfig(services_.configGetter); }
    std::shared_ptr<FM::IFeatureManager> FeatureManager() const { return featureManager_.lock(); }
    void SaveLocal();

private:
    LevelRushHandlerServices services_;
    std::weak_ptr<Vantrel::IUserSettings> userSettings_;
    std::weak_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression_;
    std::weak_ptr<FM::IFeatureManager> featureManager_;
};

}  // namespace VantrelModules::PuzzleGames::LevelRush
