/*
 * Validates the collaborators of the season pass activation and answers from them which metadata
 * the running season carries, what the feature type's record holds and whether the feature is on.
 * The first two are looked up in the feature manager through the handler, the third in the
 * configuration section. Nothing is cached here, so callers must be ready for a different answer,
 * or null, on the next call.
 */
#include "game/seasonpass/model/SeasonPassActivation.h"

#include <stdexcept>

namespace VantrelModules::SeasonPass {

SeasonPassFeatureDataProvider::SeasonPassFeatureDataProvider(std::shared_ptr<FM::IFeatureManager> featureManager,
                                                             std::shared_ptr<ISeasonPassFeatureHandler> handler)
    : featureManager(std::move(featureManager)), handler(std::move(handler)) {
    // The parameters share the members' names and have been moved from by now, so the test has to
    // go through this-> to see the stored pointer.
    if (!this->featureManager) throw std::invalid_argument("featureManager");
    if (!this->handler) throw std::invalid_argument("handler");
}

std::shared_ptr<SeasonPassMetadata> SeasonPassFeatureDataProvider::GetSeasonPassMetadata() {
    const auto instance = featureManager->GetActivatedFeature(*handler);
    // An instance without feature data has nothing to decode, so it counts as no season.
    if (!instance || !instance->FeatureData()) return nullptr;
    return featureManager->GetFeatureInstanceMetaData<SeasonPassMetadata>(instance->FeatureData());
}

std::shared_ptr<SeasonPassTypeCustomData> SeasonPassFeatureDataProvider::GetSeasonPassTypeCustomData() {
    return std::dynamic_pointer_cast<SeasonPassTypeCustomData>(featureManager->GetFeatureTypeCustomData(*handler));
}

SeasonPassActivation::SeasonPassActivation(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<ISeasonPassFeatureHandler> handler,
                                           std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                           std::shared_ptr<IProgressionRequirements> progressionRequirements,
                                           std::shared_ptr<SeasonPassConfigGetter> config)
    : FeatureActivationBase(std::move(featureManager), std::move(handler)),
      userSettings(std::move(userSettings)),
      progressionRequirements(std::move(progressionRequirements)),
      config(std::move(config)) {
    if (!this->userSettings) throw std::invalid_argument("userSettings");
    if (!this->progressionRequirements) throw std::invalid_argument("progressionRequirements");
    if (!this->config) throw std::invalid_argument("config");
}

bool SeasonPassActivation::FeatureEnabled() {
    // Fetched once, so the null test and the flag come from the same section; without a section
    // the feature is off.
    const auto section = config->Get();
    return section && section->FeatureEnabled;
}

}  // namespace VantrelModules::SeasonPass
