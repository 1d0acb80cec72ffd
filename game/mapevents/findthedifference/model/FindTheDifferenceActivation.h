// When a find-the-difference run may start (server or the once-per-player local run), its set-up
// once started, and the won flag, which is saved as soon as it is set.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "game/mapevents/findthedifference/model/FindTheDifferenceFeatureHandler.h"
#include "game/mapevents/findthedifference/model/FindTheDifferencePorts.h"
#include "services/liveops/features/manager/FeatureActivationBase.h"

namespace Vantrel {
class IUserSettings;
}

namespace VantrelModules::PuzzleGame::FindTheDifference {

class FindTheDifferenceActivation final : public FM::FeatureActivationBase<Data::FindTheDifferenceMetaData> {
public:
    // std::invalid_argument naming a missing one. The level reader gives the human number of the
    // farthest unlocked main level.
    FindTheDifferenceActivation(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<FindTheDifferenceFeatureHandler> handler,
                                std::shared_ptr<Vantrel::IUserSettings> userSettings, std::shared_ptr<ConfigGetter> config,
                                std::shared_ptr<Data::IFindTheDifferenceProvider> provider, std::function<int()> farthestUnlockedLevelHumanNumber);

    bool FeatureEnabled() override;
    // The level requirement (inclusive), then every puzzle's template.
    bool ShouldActivateFeature(const std::shared_ptr<Data::FindTheDifferenceMetaData>& metaData);
    // Every puzzle has a template; an empty list is ready.
    bool IsFeatureReady(const Data::FindTheDifferenceMetaData& metaData);
    // A running instance whose sequence is won.
    bool ShouldShowRewardsView();
    // Marks the running instance's sequence won and saves at once, so a restart keeps the win.
    void MarkPuzzlesCompleted();
    using FeatureActivationBase::ShouldActivateFeature;

    // When true a further local run may start although one was started before.
    bool LocalFeatureRequested = false;

protected:
    std::int32_t LocalFeatureDuration() override;
    bool ShouldActivateFeatureInternal(const std::shared_ptr<Data::FindTheDifferenceMetaData>& metaData) override;
    bool ShouldActivateLocalFeatureInternal(std::int32_t unlockedLevelIndex) override;
    void SetupFeatureInstance(const InstancePtr& activatedFeatureInstance) override;

private:
    void Save();
    std::shared_ptr<FindTheDifferenceFeatureHandler> handler_;
    std::weak_ptr<Vantrel::IUserSettings> userSettings_;
    std::shared_ptr<ConfigGetter> config_;
    std::shared_ptr<Data::IFindTheDifferenceProvider> provider_;
    std::function<int()> farthestUnlockedLevelHumanNumber_;
};

}  // namespace VantrelModules::PuzzleGame::FindTheDifference
