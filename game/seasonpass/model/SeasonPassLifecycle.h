// A season's life on the device: the runnable that starts a season when the feature manager offers
// one and ends it when it should end (with the ended view while rewards are unclaimed), the
// synchronizer that keeps the pass holder's maximum of lives in step after each settings sync, and
// the small flow that opens the season's main screen.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "game/screens/placements/IPlacementRunnable.h"
#include "game/seasonpass/model/SeasonPassActivation.h"
#include "game/seasonpass/model/SeasonPassProgression.h"
#include "game/seasonpass/points/SeasonPassPoints.h"
#include "game/seasonpass/rewards/SeasonPassRewards.h"
#include "game/seasonpass/views/assets/SeasonPassAssets.h"
#include "game/seasonpass/views/controllers/SeasonPassViewControllers.h"
#include "game/store/lives/ILivesManager.h"
#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::SeasonPass {

struct SeasonPassLifecycleServices {
    std::shared_ptr<ISeasonPassActivation> activation;
    std::shared_ptr<Fablewick::Lives::ILivesManager> livesManager;
    std::shared_ptr<ISeasonPassAssetFactory> assetFactory;
    std::shared_ptr<ISeasonPassViewControllersFactory> viewControllersFactory;
    std::shared_ptr<ISeasonPassUnclaimedRewards> unclaimedRewards;
    // For the pass holder's maximum, which the end restores only when it is still the one set here.
    std::shared_ptr<SeasonPassConfigGetter> config;
};

// Starts and ends seasons at its placement; never breaks the placement's flow. A season that should
// end waits, still active, until its bundle is loaded, so that its ended view can show.
class SeasonPassLifecycleController final : public placements::IPlacementRunnableCanBreak {
public:
    static constexpr std::string_view kId = "SeasonPassActivation";
    // std::invalid_argument without one of the services.
    explicit SeasonPassLifecycleController(SeasonPassLifecycleServices services);
    std::string ID() const override { return std::string(kId); }
    Fibers::Coroutine Run(std::shared_ptr<placements::IPlacementViewMediator> viewMediator, Fibers::EnumeratorResult<bool> didBreakFlow) override;

private:
    static Fibers::Coroutine RunLifecycle(SeasonPassLifecycleServices services);
    SeasonPassLifecycleServices services;
};

// After every settings sync: while a season runs, asks for its bundle and raises the maximum of
// lives for a pass bought (here or on another device); otherwise restores the default maximum left
// raised by a season that has gone.
class SeasonPassFeatureSynchronizer final {
public:
    // `startAssetsDownload` asks the bundle's download initiator for the running season.
    SeasonPassFeatureSynchronizer(Vantrel::IUserSettings& userSettings, std::shared_ptr<Fablewick::Lives::ILivesManager> livesManager,
                                  std::shared_ptr<SeasonPassConfigGetter> config, std::shared_ptr<ISeasonPassProgression> progression,
                                  std::shared_ptr<ISeasonPassActivation> activation, std::function<void()> startAssetsDownload);

private:
    void OnSettingsSynced();
    std::shared_ptr<Fablewick::Lives::ILivesManager> livesManager;
    std::shared_ptr<SeasonPassConfigGetter> config;
    std::shared_ptr<ISeasonPassProgression> progression;
    std::shared_ptr<ISeasonPassActivation> activation;
    std::function<void()> startAssetsDownload;
    engine::Subscription synced;
};

class ISeasonPassFlow {
public:
    virtual ~ISeasonPassFlow() = default;
    [[nodiscard]] virtual Fibers::Coroutine Run() = 0;
};

// The update-to-play view while the season needs a newer client, else the main view.
class SeasonPassFlow final : public ISeasonPassFlow {
public:
    SeasonPassFlow(std::shared_ptr<ISeasonPassViewControllersFactory> viewControllersFactory,
                   std::shared_ptr<ISeasonPassUpdateToPlayCondition> updateToPlayCondition);
    Fibers::Coroutine Run() override;

private:
    static Fibers::Coroutine RunFlow(std::shared_ptr<ISeasonPassViewControllersFactory> factory,
                                     std::shared_ptr<ISeasonPassUpdateToPlayCondition> updateToPlayCondition);
    std::shared_ptr<ISeasonPassViewControllersFactory> viewControllersFactory;
    std::shared_ptr<ISeasonPassUpdateToPlayCondition> updateToPlayCondition;
};

}  // namespace VantrelModules::SeasonPass
