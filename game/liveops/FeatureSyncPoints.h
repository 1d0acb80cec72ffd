// The game's feature sync points: the middle of every full-screen change (old screen out, new one
// not yet taken) and every fade to black of the view manager.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "services/liveops/features/system/IFeatureSyncPoints.h"
#include "ui/toolkit/views/IUIViewManager.h"

namespace Fablewick::FeatureManager {

class FeatureSyncPoints final : public VantrelModules::FeatureManager::IFeatureSyncPoints {
public:
    // Registers on the mid-change hooks (and leaves them when destroyed) and follows `fadedToBlack`,
    // the view manager's faded-to-black event.
    FeatureSyncPoints(std::shared_ptr<screens::IFullScreenManager> fullScreenManager, engine::EventView<> fadedToBlack);
    // The mid-change hooks only, for a view manager that does not fade.
    explicit FeatureSyncPoints(std::shared_ptr<screens::IFullScreenManager> fullScreenManager);
    ~FeatureSyncPoints() override;
    FeatureSyncPoints(const FeatureSyncPoints&) = delete;
    FeatureSyncPoints& operator=(const FeatureSyncPoints&) = delete;

    engine::EventView<> SafeForFeaturesToSync() override { return safeForFeaturesToSync_; }

private:
    // Raises the event and finishes at once.
    Fibers::Coroutine OnMidChange(std::shared_ptr<screens::ChangeInfo> change);

    std::shared_ptr<screens::IFullScreenManager> fullScreenManager_;
    engine::Event<> safeForFeaturesToSync_;
    engine::Subscription fadedToBlack_;
};

class FeatureManagerClientSystem final : public VantrelModules::Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.FeatureManager.FeatureManagerClientSystem";
    static void Describe(core::reflection::Registry& registry);

    std::shared_ptr<VantrelModules::FeatureManager::IFeatureSyncPoints> featureSyncPoints;
};

class FeatureManagerCientSystemBuilder final : public VantrelModules::Foundation::SystemBuilderFor<FeatureManagerClientSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.FeatureManager.FeatureManagerCientSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // The fades are those of the toolkit's view manager (its faded-to-black event is not part of
    // the view manager's interface); another view manager gives the mid-change sync point only.
    // Both must outlive the system. Throws std::invalid_argument without the full-screen manager.
    FeatureManagerCientSystemBuilder(std::shared_ptr<screens::IFullScreenManager> fullScreenManager,
                                     std::shared_ptr<OmbrelUI::IUIViewManager> uIViewManager);

    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override { return BuildSystem(); }
    std::shared_ptr<FeatureManagerClientSystem> BuildSystem();

private:
    std::shared_ptr<screens::IFullScreenManager> fullScreenManager_;
    std::shared_ptr<OmbrelUI::IUIViewManager> uIViewManager_;
};

// The client system and its builder.
void RegisterGameLiveopsTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::FeatureManager
