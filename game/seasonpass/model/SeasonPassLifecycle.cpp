/*
 * Moves a season through its start, its end and the changes to the maximum of lives that go with
 * them. The controller works when its placement runs and the synchronizer when settings have
 * synced; they share no object state, only the activation and lives services and the two helpers
 * below. The synchronizer raises the maximum, and either of them can put it back. The coroutines
 * are static and take their shared pointers by value, so a suspended one keeps its services alive
 * even if the object that started it is gone.
 */
#include "game/seasonpass/model/SeasonPassLifecycle.h"

#include <stdexcept>

namespace VantrelModules::SeasonPass {

namespace {

// Without a configuration section this is 0, which both users read as no pass holder's maximum, so
// they leave the lives alone.
int PassHolderMaxLives(SeasonPassConfigGetter& config) {
    const auto section = config.Get();
    return section ? section->NumberOfLivesAfterSeasonPassPurchase : 0;
}

// Only the maximum this feature set is put back: another source's raise stays.
void RestoreDefaultMaxLives(Fablewick::Lives::ILivesManager& lives, int passHolderMax) {
    // With a pass holder's maximum of 8, a current maximum of 8 is reset and one of 10 is left as
    // it is. The comparison uses the configuration of the moment, not a remembered value.
    if (passHolderMax > 0 && lives.LifeRegenerationMaxCount() == passHolderMax) lives.ChangeMaxLives(0);
}

}  // namespace

SeasonPassLifecycleController::SeasonPassLifecycleController(SeasonPassLifecycleServices services) : services(std::move(services)) {
    const auto& s = this->services;
    if (!s.activation || !s.livesManager || !s.assetFactory || !s.viewControllersFactory || !s.unclaimedRewards || !s.config)
        throw std::invalid_argument("The season's lifecycle needs all its services");
}

// Neither argument is used: the mediator isn't needed and the break result is left untouched.
Fibers::Coroutine SeasonPassLifecycleController::Run(std::shared_ptr<placements::IPlacementViewMediator>, Fibers::EnumeratorResult<bool>) {
    return RunLifecycle(services);
}

Fibers::Coroutine SeasonPassLifecycleController::RunLifecycle(SeasonPassLifecycleServices services) {
    ISeasonPassActivation& activation = *services.activation;
    // A disabled feature with a season still active skips the ShouldDeactivateFeature question and
    // goes straight on to the ending below. Disabled without a season, there is nothing to do.
    if (activation.FeatureEnabled()) {
        // A season started here is still asked in the same run whether it should end.
        if (activation.ShouldActivateFeature()) activation.ActivateFeature();
        if (!activation.ShouldDeactivateFeature()) co_return;
    } else if (!activation.HasActiveFeature()) {
        co_return;
    }
    // Comes before any step of the ending, so leaving here changes nothing and a later run can try
    // again.
    if (!services.assetFactory->AreAssetsReady()) co_return;
    activation.OnBeginFeatureDeactivation();
    // Asked while the season is still active, because the rewards are those of the current pass.
    // With none left, or no view controller from the factory, the season ends without a view.
    if (!services.unclaimedRewards->GetAllUnclaimedRewardsForCurrentPassAggregated().empty()) {
        if (auto ended = services.viewControllersFactory->CreateEndedViewController()) {
            Fibers::Coroutine show = ended->ShowView();
            co_yield std::move(show);
        }
    }
    // Stays behind the yield, so the season is still active while the ended view is handed over to
    // be shown.
    activation.DeactivateFeature();
    RestoreDefaultMaxLives(*services.livesManager, PassHolderMaxLives(*services.config));
}

SeasonPassFeatureSynchronizer::SeasonPassFeatureSynchronizer(Vantrel::IUserSettings& userSettings,
                                                             std::shared_ptr<Fablewick::Lives::ILivesManager> livesManager,
                                                             std::shared_ptr<SeasonPassConfigGetter> config,
                                                             std::shared_ptr<ISeasonPassProgression> progression,
                                                             std::shared_ptr<ISeasonPassActivation> activation, std::function<void()> startAssetsDownload)
    : livesManager(std::move(livesManager)),
      config(std::move(config)),
      progression(std::move(progression)),
      activation(std::move(activation)),
      startAssetsDownload(std::move(startAssetsDownload)) {
    if (!this->livesManager || !this->config || !this->progression || !this->activation)
        throw std::invalid_argument("The season's synchronizer needs the lives, the configuration, the progression and the activation");
    // Subscribed last, once the services are known to be there. The callback holds a bare this, so
    // the subscription must not outlive the object; as the last member, synced is destroyed first.
    synced = userSettings.SettingsSynced().Subscribe([this] { OnSettingsSynced(); });
}

void SeasonPassFeatureSynchronizer::OnSettingsSynced() {
    const int passHolderMax = PassHolderMaxLives(*config);
    if (activation->FeatureEnabled() && activation->HasActiveFeature()) {
        if (startAssetsDownload) startAssetsDownload();
        // The equality check keeps repeated syncs from setting the same maximum again: with 8
        // configured, a maximum of 5 becomes 8 at one sync and is left alone at the next.
        if (!progression->HasPurchasedSeasonPass() || passHolderMax <= 0 || livesManager->LifeRegenerationMaxCount() == passHolderMax) return;
        livesManager->ChangeMaxLives(passHolderMax);
        return;
    }
    // Reached when the feature is off or no season is active, which covers a season that ended
    // without the controller's own reset.
    RestoreDefaultMaxLives(*livesManager, passHolderMax);
}

SeasonPassFlow::SeasonPassFlow(std::shared_ptr<ISeasonPassViewControllersFactory> viewControllersFactory,
                               std::shared_ptr<ISeasonPassUpdateToPlayCondition> updateToPlayCondition)
    : viewControllersFactory(std::move(viewControllersFactory)), updateToPlayCondition(std::move(updateToPlayCondition)) {
    if (!this->viewControllersFactory || !this->updateToPlayCondition)
        throw std::invalid_argument("The season pass flow needs the view controllers factory and the update-to-play condition");
}

Fibers::Coroutine SeasonPassFlow::Run() { return RunFlow(viewControllersFactory, updateToPlayCondition); }

Fibers::Coroutine SeasonPassFlow::RunFlow(std::shared_ptr<ISeasonPassViewControllersFactory> factory,
                                          std::shared_ptr<ISeasonPassUpdateToPlayCondition> updateToPlayCondition) {
    // The flow ends after this branch even if the factory gives no view, so the main view never
    // opens while an update is required.
    if (updateToPlayCondition->SeasonPassRequiresClientUpdate()) {
        if (auto update = factory->CreateUpdateToPlayViewController()) {
            Fibers::Coroutine show = update->ShowView();
            co_yield std::move(show);
        }
        co_return;
    }
    if (auto mainView = factory->CreateMainViewController()) {
        Fibers::Coroutine show = mainView->ShowView(Fibers::EnumeratorResult<bool>());
        co_yield std::move(show);
    }
}

}  // namespace VantrelModules::SeasonPass
