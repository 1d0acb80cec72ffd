/*
 * Builds a fresh table on each call from four injected sources and keeps nothing between calls.
 * The progression source must be set; the other three may be null and then stand for a player who
 * never paid, a count of 0 and no attribution.
 */
#include "game/liveops/PuzzleTargetingParametersProvider.h"

#include "game/progression/mainlevels/IMainProgression.h"
#include "services/analytics/external/MeasurementPartners.h"

namespace VantrelModules::PuzzleGame::LiveOps {

// Inside the parentheses of each initializer the name means the parameter, not the field, so each
// pointer moves from the argument into the field of the same name.
PuzzleTargetingParametersProvider::PuzzleTargetingParametersProvider(
    std::shared_ptr<MainLevels::IMainProgression> mainProgression, std::shared_ptr<IInAppPurchaseSettings> userSettings,
    std::shared_ptr<IInterstitialPresenterDataProvider> interstitialPresenterDataProvider,
    std::shared_ptr<Analytics::IPersistableAttributionCache> persistableAttributionCache)
    : mainProgression(std::move(mainProgression)),
      userSettings(std::move(userSettings)),
      interstitialPresenterDataProvider(std::move(interstitialPresenterDataProvider)),
      persistableAttributionCache(std::move(persistableAttributionCache)) {}

bool PuzzleTargetingParametersProvider::IsPayingUser() { return userSettings && userSettings->IsPayingUser(); }

JSON::HashtablePtr PuzzleTargetingParametersProvider::GetAdditionalTargetingParameters() {
    auto parameters = JSON::Hashtable::Make();
    parameters->set("levelId", mainProgression->GetFarthestUnlockedLevelHumanNumber());
    parameters->set("isPayingUser", IsPayingUser());
    parameters->set("totalInterstitialsShown", interstitialPresenterDataProvider ? interstitialPresenterDataProvider->TotalInterstitialsShown() : 0);
    const std::optional<Analytics::PersistableAttribution> attribution =
        persistableAttributionCache ? persistableAttributionCache->GetAttribution() : std::nullopt;
    // No record leaves the table with three keys. A record with only a campaign "spring" gives all
    // seven: "campaign" is "spring" and the other three attribution keys are empty texts.
    if (attribution) {
        parameters->set("adGroup", attribution->Adgroup.value_or(""));
        parameters->set("campaign", attribution->Campaign.value_or(""));
        parameters->set("creative", attribution->Creative.value_or(""));
        parameters->set("clickLabel", attribution->ClickLabel.value_or(""));
    }
    return parameters;
}

}  // namespace VantrelModules::PuzzleGame::LiveOps
