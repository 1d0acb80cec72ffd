// The "find-the-difference" feature type: one instance at a time, metadata version 2 that cannot
// be upgraded, the won flag and the local-run flag merged with OR, and the run's metadata (the
// built-in local game for a local run).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/reflection/fwd.h"
#include "game/mapevents/findthedifference/model/FindTheDifferenceData.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/liveops/features/handlers/IFeatureTypeHandler.h"

namespace VantrelModules::FeatureManager {
class IFeatureManager;
}

namespace VantrelModules::PuzzleGame::FindTheDifference {

namespace FM = VantrelModules::FeatureManager;
using ConfigGetter = PuzzleGames::Configuration::IConfigGetter<Data::FindTheDifferenceConfig>;

class IFindTheDifferenceFeatureHandler
    : public FM::FeatureTypeHandler<Data::FindTheDifferenceInstanceCustomData, Data::FindTheDifferenceMetaData, Data::FindTheDifferenceCustomData> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.FindTheDifference.IFindTheDifferenceFeatureHandler";
    virtual int SecondsLeft() = 0;
    virtual bool IsLocalFeature() = 0;
    virtual std::shared_ptr<Data::FindTheDifferenceMetaData> GetMetaData() = 0;
};

// Lifetime: the feature manager holds the handler and outlives it; the handler holds it weakly.
class FindTheDifferenceFeatureHandler final : public IFindTheDifferenceFeatureHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.FindTheDifference.FindTheDifferenceFeatureHandler";
    static constexpr const char* DisplayName = "Find the Difference ??";
    static constexpr const char* VersionDescription = "Added RequiredLevel, which is used to set a level requirement to start this feature";
    static constexpr std::int32_t kMetaDataVersion = 2;
    static void Describe(core::reflection::Registry& registry);

    // std::invalid_argument naming a missing one.
    FindTheDifferenceFeatureHandler(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<ConfigGetter> config);

    // -1 without an active instance.
    int SecondsLeft() override;
    bool IsLocalFeature() override;
    // The local game for a local instance, else the instance's metadata; null without one.
    std::shared_ptr<Data::FindTheDifferenceMetaData> GetMetaData() override;

    std::shared_ptr<Data::FindTheDifferenceInstanceCustomData> NewFeatureInstanceCustomData(const std::shared_ptr<FM::FeatureData>&) override {
        return std::make_shared<Data::FindTheDifferenceInstanceCustomData>();
    }
    std::shared_ptr<Data::FindTheDifferenceCustomData> NewFeatureTypeCustomData() override {
        return std::make_shared<Data::FindTheDifferenceCustomData>();
    }
    void MergeFeatureInstanceStates(Data::FindTheDifferenceInstanceCustomData& toMerge, const Data::FindTheDifferenceInstanceCustomData* current,
                                    const Data::FindTheDifferenceInstanceCustomData* cloud) override;
    void MergeFeatureTypeState(Data::FindTheDifferenceCustomData& toMerge, const Data::FindTheDifferenceCustomData* current,
                               const Data::FindTheDifferenceCustomData* cloud) override;
    // The run ends at Unix second 1, so it counts as over.
    void FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) override;
    void FadeToBlack() override {}
    std::string FeatureType() const override { return std::string(Data::kFeatureType); }
    bool AllowMultipleFeatureInstances() const override { return false; }
    std::int32_t MetaDataVersion() const override { return kMetaDataVersion; }
    // Always std::logic_error: an older run is ended by the feature manager.
    JSON::HashtablePtr UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) override;

    // The section now; a missing one reads as switched off.
    Data::FindTheDifferenceConfig Config() const;
    std::shared_ptr<FM::ActivatedFeatureInstanceData> ActiveInstance();
    std::shared_ptr<Data::FindTheDifferenceInstanceCustomData> InstanceData();
    std::shared_ptr<Data::FindTheDifferenceCustomData> TypeData();

private:
    std::weak_ptr<FM::IFeatureManager> featureManager_;
    std::shared_ptr<ConfigGetter> config_;
};

void RegisterFindTheDifferenceTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleGame::FindTheDifference
