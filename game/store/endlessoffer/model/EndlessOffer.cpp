/*
 * Runs the offer on three shared sources read anew on each call: the feature manager for the
 * active instance and its time, the handler for progress and tiers, and the config section for
 * limits. The activation handler starts or ends an instance at a screen change; the controller
 * then hands out a facade whose progress is the position the tier provider counts from. The
 * classes hold only these shared services, so separate objects over one handler see the same
 * progress.
 */
#include "game/store/endlessoffer/model/EndlessOffer.h"

#include <algorithm>
#include <stdexcept>

#include "services/localisation/L.h"
#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::EndlessOffer {

// The one source of remaining time for both the facade's text and the activation's number, so the
// two agree. The clamp turns an instance past its end, say at -5, into 0, the same answer as no
// instance.
std::int32_t SecondsLeft(FM::IFeatureManager& featureManager, IEndlessOfferFeatureHandler& handler) {
    const auto instance = featureManager.GetActivatedFeature(handler);
    return instance ? std::max(0, featureManager.GetStabilizedTimeLeftToFeatureDurationEnd(*instance)) : 0;
}

EndlessOffer::EndlessOffer(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<IEndlessOfferFeatureHandler> handler,
                           std::shared_ptr<Vantrel::IUserSettings> userSettings)
    : featureManager(std::move(featureManager)), handler(std::move(handler)), userSettings(std::move(userSettings)) {
    // The parameters were moved from in the initialiser list and are empty by now, so the checks
    // must go through this->; testing the bare name would throw every time. The same holds in the
    // constructors below, and the methods dereference these members without a check.
    if (!this->featureManager) throw std::invalid_argument("featureManager");
    if (!this->handler) throw std::invalid_argument("handler");
    if (!this->userSettings) throw std::invalid_argument("userSettings");
}

std::string EndlessOffer::GetTimeLeft() {
    using Localization::L;
    return L::FormatSecondsAsColumnSeparated(SecondsLeft(*featureManager, *handler), L::Get("Ended"),
                                             Localization::TimeFormatOptions::DetailedDaysFormatting);
}

bool EndlessOffer::IsActivated() { return featureManager->HasActiveFeature(*handler); }

// 0 means either a fresh instance or none at all; IsActivated tells the two apart.
std::int32_t EndlessOffer::GetProgress() {
    const auto data = handler->InstanceCustomData();
    return data ? data->Progress : 0;
}

// Goes from 4 to 5 with one save. Without an instance it computes 1, and SetProgress then drops
// it.
void EndlessOffer::IncrementProgress() { SetProgress(GetProgress() + 1); }

void EndlessOffer::SetProgress(std::int32_t progress) {
    const auto data = handler->InstanceCustomData();
    if (!data) return;
    data->Progress = progress;
    userSettings->SaveLocalSettings();
}

EndlessOfferActivation::EndlessOfferActivation(std::shared_ptr<FM::IFeatureManager> featureManager,
                                               std::shared_ptr<IEndlessOfferFeatureHandler> handler, std::shared_ptr<EndlessOfferConfigGetter> config,
                                               std::shared_ptr<PuzzleGames::GameCore::IMainLevels> mainLevels)
    : featureManager(std::move(featureManager)), handler(std::move(handler)), config(std::move(config)), mainLevels(std::move(mainLevels)) {
    if (!this->featureManager) throw std::invalid_argument("featureManager");
    if (!this->handler) throw std::invalid_argument("handler");
    if (!this->config) throw std::invalid_argument("config");
    if (!this->mainLevels) throw std::invalid_argument("mainLevels");
}

bool EndlessOfferActivation::FeatureEnabled() {
    const auto section = config->Get();
    return section && section->Enabled;
}

bool EndlessOfferActivation::HasActiveFeature() { return featureManager->HasActiveFeature(*handler); }

std::int32_t EndlessOfferActivation::GetSecondsLeft() { return SecondsLeft(*featureManager, *handler); }

bool EndlessOfferActivation::ShouldActivate() {
    const auto section = config->Get();
    if (!section || !section->Enabled || !featureManager->CanActivateFeature(*handler)) return false;
    // Steps back to the level before the farthest unlocked one: index 12 gives 11. At index 0 the
    // clamp keeps 0 instead of passing -1 to the lookup.
    const int levelIndex = std::max(0, mainLevels->GetFarthestUnlockedLevelIndex() - 1);
    return mainLevels->GetHumanNumberFromLevelIndex(levelIndex) >= section->LevelRequired;
}

EndlessOfferProgressionRequirements::EndlessOfferProgressionRequirements(std::shared_ptr<PuzzleGames::GameCore::IMainLevels> mainLevels,
                                                                         std::shared_ptr<EndlessOfferConfigGetter> config)
    : mainLevels(std::move(mainLevels)), config(std::move(config)) {
    if (!this->mainLevels) throw std::invalid_argument("mainLevels");
    if (!this->config) throw std::invalid_argument("config");
}

bool EndlessOfferProgressionRequirements::AreRequirementsMet() {
    const auto section = config->Get();
    // Compares the raw index, so a LevelRequired of 20 is met from index 20 on, while
    // ShouldActivate compares a human level number; the two scales are not interchangeable.
    return section && mainLevels->GetFarthestUnlockedLevelIndex() >= section->LevelRequired;
}

EndlessOfferGlobalCooldown::EndlessOfferGlobalCooldown(std::shared_ptr<FM::IFeatureManager> featureManager,
                                                       std::shared_ptr<IEndlessOfferFeatureHandler> handler,
                                                       std::shared_ptr<EndlessOfferConfigGetter> config,
                                                       std::shared_ptr<Vantrel::IUserSettings> userSettings)
    : featureManager(std::move(featureManager)), handler(std::move(handler)), config(std::move(config)), userSettings(std::move(userSettings)) {
    if (!this->featureManager) throw std::invalid_argument("featureManager");
    if (!this->handler) throw std::invalid_argument("handler");
    if (!this->config) throw std::invalid_argument("config");
    if (!this->userSettings) throw std::invalid_argument("userSettings");
}

bool EndlessOfferGlobalCooldown::IsCoolingDown() {
    const auto data = handler->TypeCustomData();
    const auto section = config->Get();
    const std::int64_t stamp = data ? data->GlobalCooldownTimestamp : 0;
    const std::int64_t cooldown = section ? section->GlobalCooldown : 0;
    // The end is inclusive: a stamp of 1000 with a cooldown of 60 still cools at 1060 and is over
    // at 1061. Missing type data counts as stamp 0, a missing section as cooldown 0. The sum is
    // taken in 64 bits, so it does not wrap at the 32-bit limit.
    return stamp + cooldown >= featureManager->ServerTime();
}

void EndlessOfferGlobalCooldown::Reset() {
    const auto data = handler->TypeCustomData();
    if (!data) return;
    data->GlobalCooldownTimestamp = featureManager->ServerTime();
    userSettings->SaveLocalSettings();
}

EndlessOfferTierDataProvider::EndlessOfferTierDataProvider(std::shared_ptr<IEndlessOfferFeatureHandler> handler) : handler(std::move(handler)) {
    if (!this->handler) throw std::invalid_argument("handler");
}

std::vector<EndlessOfferTierData> EndlessOfferTierDataProvider::GetNextTiers(std::int32_t count, std::int32_t index) {
    const auto metaData = handler->MetaData();
    const auto data = handler->InstanceCustomData();
    if (!metaData || !data) return {};
    // The index counts from the current progress, not from the chain's start: progress 3, index 1
    // and count 2 ask for positions 4 and 5. A negative sum yields an empty list.
    return TierChain(*metaData).From(data->Progress + index, count);
}

EndlessOfferController::EndlessOfferController(std::shared_ptr<FM::IFeatureManager> featureManager,
                                               std::shared_ptr<IEndlessOfferFeatureHandler> handler,
                                               std::shared_ptr<Vantrel::IUserSettings> userSettings)
    : featureManager(std::move(featureManager)), handler(std::move(handler)), userSettings(std::move(userSettings)) {
    if (!this->featureManager) throw std::invalid_argument("featureManager");
    if (!this->handler) throw std::invalid_argument("handler");
    if (!this->userSettings) throw std::invalid_argument("userSettings");
}

std::shared_ptr<IEndlessOffer> EndlessOfferController::GetEndlessOffer() {
    if (!featureManager->HasActiveFeature(*handler)) return nullptr;
    // A chain without looping tiers ends: once its tiers are claimed there is nothing to offer.
    const auto metaData = handler->MetaData();
    const auto data = handler->InstanceCustomData();
    if (!metaData || !data || !TierChain(*metaData).At(data->Progress)) return nullptr;
    return std::make_shared<EndlessOffer>(featureManager, handler, userSettings);
}

EndlessOfferActivationHandler::EndlessOfferActivationHandler(std::shared_ptr<screens::IFullScreenManager> fullScreenManager,
                                                             std::shared_ptr<FM::IFeatureManager> featureManager,
                                                             std::shared_ptr<IEndlessOfferFeatureHandler> handler,
                                                             std::shared_ptr<IEndlessOfferActvation> activation,
                                                             std::shared_ptr<Vantrel::IUserSettings> userSettings)
    : fullScreenManager(std::move(fullScreenManager)),
      featureManager(std::move(featureManager)),
      handler(std::move(handler)),
      activation(std::move(activation)),
      userSettings(std::move(userSettings)) {
    if (!this->fullScreenManager) throw std::invalid_argument("fullScreenManager");
    if (!this->featureManager) throw std::invalid_argument("featureManager");
    if (!this->handler) throw std::invalid_argument("handler");
    if (!this->activation) throw std::invalid_argument("activation");
    if (!this->userSettings) throw std::invalid_argument("userSettings");
    // Registered last: if a check threw after this, the destructor would not run and the manager
    // would keep a pointer to a dead object.
    this->fullScreenManager->MidChange().Register(this, &EndlessOfferActivationHandler::OnMidChange);
}

EndlessOfferActivationHandler::~EndlessOfferActivationHandler() {
    // Must name the same object and method as the registration. The manager is still alive here
    // because this object shares its ownership.
    fullScreenManager->MidChange().Unregister(this, &EndlessOfferActivationHandler::OnMidChange);
}

void EndlessOfferActivationHandler::Update() {
    if (activation->HasActiveFeature()) {
        if (featureManager->ShouldDeactivateFeature(*handler)) featureManager->DeactivateFeature(*handler);
        // Ending and starting never share a call, so a successor begins at the next Update at the
        // earliest.
        return;
    }
    if (!activation->ShouldActivate()) return;
    featureManager->ActivateFeature(*handler);
    // Comes after ActivateFeature because the progress belongs to the new instance; before that
    // call there is no active one to write to.
    if (const auto data = handler->InstanceCustomData()) data->Progress = 0;
    userSettings->SaveLocalSettings();
}

// Has no co_await, so the work is done in one run of the coroutine; the change itself is ignored.
Fibers::Coroutine EndlessOfferActivationHandler::OnMidChange(std::shared_ptr<screens::ChangeInfo>) {
    Update();
    co_return;
}

}  // namespace VantrelModules::EndlessOffer
