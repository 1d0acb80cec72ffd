/*
 * Picks an interstitial provider, shows its ad and keeps a stored record of completions that later
 * decides whether another may be shown. The constructor loads the record into storageData, the
 * requirements read that copy, and Completed updates and saves it, which closes the loop.
 * Providers and requirements should be registered before a show is started, since ShowInterstitial
 * consults both lists at that moment. The resume mark is pushed before the ad and popped after it.
 */
#include "services/ads/InterstitialPresenter.h"

#include <algorithm>
#include <mutex>

#include "core/reflection/ClassBuilder.h"
#include "runtime/config/identity/InstallTime.h"
#include "runtime/json/DateTimeEncoder.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/ads/AdConfiguration.h"
#include "services/ads/RewardedVideoPresenter.h"

namespace VantrelModules::Ads {

void InterstitialProviderManagerData::Describe(core::reflection::Registry& registry) {
    // Dates travel in the serializer's date form; its custom encoders outlive its resets, so one
    // registration a process serves every registry.
    static std::once_flag once;
    // Runs once per process, while the property registration below runs on every call because it
    // belongs to the given registry.
    std::call_once(once, [] {
        JsonSerializer::RegisterCustomEncoder<runtime::util::DateTime>(std::make_shared<JSON::DateTimeEncoder<runtime::util::DateTime>>());
    });
    registry.Class<InterstitialProviderManagerData>()
        .Constructor<>()
        .Property("LastInterstitialShown", &InterstitialProviderManagerData::LastInterstitialShown, JsonSerializable("LastInterstitialShown"))
        .Property("TotalInterstitialsShown", &InterstitialProviderManagerData::TotalInterstitialsShown,
                  JsonSerializable("TotalInterstitialsShown"));
}

std::shared_ptr<VantrelPrefs::ILocalStorageObject<InterstitialProviderManagerData>> MakeInterstitialStorage() {
    return std::make_shared<VantrelPrefs::LocalStorageJSONObject<InterstitialProviderManagerData>>(
        std::make_shared<VantrelPrefs::SignedPrefString>("Interstitial", "ProviderManagerData", VantrelPrefs::FlushPolicy::Immediate));
}

InterstitialPresenter::InterstitialPresenter(std::shared_ptr<VantrelPrefs::ILocalStorageObject<InterstitialProviderManagerData>> storage,
                                             std::shared_ptr<RuntimeTools::IVantrelDateTime> dateTimeGetter,
                                             std::shared_ptr<IInterstitialAnalytics> interstitialAnalytics,
                                             std::shared_ptr<SessionHandler::ISessionHandler> sessionHandler)
    : storage(std::move(storage)),
      dateTimeGetter(std::move(dateTimeGetter)),
      interstitialAnalytics(std::move(interstitialAnalytics)),
      sessionHandler(std::move(sessionHandler)) {
    // On a first run the defaults are saved so that the Load below has a record to read. The
    // this-> is essential: the parameter of the same name has been moved from and is null by now.
    if (!this->storage->Exists()) this->storage->Save(InterstitialProviderManagerData{});
    storageData = this->storage->Load();
}

// The order of the list matters, because ShowInterstitial takes the first provider that has an ad.
void InterstitialPresenter::Register(std::shared_ptr<IInterstitialProvider> provider) { RegisterByPriority(providers, std::move(provider)); }

bool InterstitialPresenter::IsInterstitialAvailable() {
    return std::any_of(providers.begin(), providers.end(), [](const auto& p) { return p->IsInterstitialAvailable(); });
}

void InterstitialPresenter::RegisterRequirement(std::shared_ptr<IInterstitialRequirement> requirement) {
    interstitialRequirements.push_back(std::move(requirement));
}

void InterstitialPresenter::RequestInterstitial() {
    // Asks every provider, not just the first, so that a later one can step in when an earlier one
    // has no ad.
    for (const auto& provider : providers) provider->RequestInterstitial();
}

bool InterstitialPresenter::InterstitialRequirementsAreMet() {
    // Stops at the first unmet requirement; with none registered the result is true, so shows are
    // then limited by availability alone.
    return std::all_of(interstitialRequirements.begin(), interstitialRequirements.end(),
                       [this](const auto& r) { return r->RequirementIsMet(storageData); });
}

void InterstitialPresenter::Completed(const std::string& providerName, InterstitialCompletedParameters parameters) {
    interstitialAnalytics->LogInterstitialCompleted(providerName, parameters.didForceClose);
    // Stamped at completion, so the minimum gap runs from the end of the ad and its length does
    // not eat into the wait.
    storageData.LastInterstitialShown = dateTimeGetter->UtcNow();
    storageData.TotalInterstitialsShown += 1;
    // Saved straight away, so the gap and the count survive a restart.
    storage->Save(storageData);
}

Fibers::Coroutine InterstitialPresenter::ShowInterstitial() {
    // A refused show ends silently, before the resume mark is pushed, so no mark is left behind.
    if (!InterstitialRequirementsAreMet()) co_return;
    const auto found = std::find_if(providers.begin(), providers.end(), [](const auto& p) { return p->IsInterstitialAvailable(); });
    if (found == providers.end()) co_return;
    // Copying the pointer keeps the provider alive while the coroutine is suspended and frees it
    // from the iterator, which a later Register could invalidate.
    const std::shared_ptr<IInterstitialProvider> provider = *found;
    const std::string providerName = provider->AdProviderDisplayName();
    sessionHandler->PushIgnoreNextOnResumeEventIfNoNewIntent();
    std::function<void()> started = [this, providerName] { interstitialAnalytics->LogInterstitialImpression(providerName); };
    // Both callbacks capture this, so the presenter must outlive the show; the name is captured by
    // value and is the same in both log entries.
    std::function<void(InterstitialCompletedParameters)> completed = [this, providerName](InterstitialCompletedParameters parameters) {
        Completed(providerName, parameters);
    };
    Fibers::Coroutine show = provider->ShowInterstitial(std::move(started), std::move(completed));
    co_yield std::move(show);
    sessionHandler->PopIgnoreNextOnResumeEventIfNoNewIntent();
}

Fibers::Coroutine InterstitialPresenter::FetchAndShowInterstitial(int timeoutSeconds) {
    if (!IsInterstitialAvailable()) RequestInterstitial();
    // The limit is fixed once, before the polling. With a timeout of 5, a request at 12:00:00
    // polls until 12:00:05 at the latest, and leaves at 12:00:02 if an ad is ready then. Zero or a
    // negative value means no waiting.
    const runtime::util::DateTime deadline = dateTimeGetter->UtcNow().AddSeconds(timeoutSeconds);
    while (!IsInterstitialAvailable() && dateTimeGetter->UtcNow() < deadline) co_yield nullptr;
    // Started even after a timeout; ShowInterstitial then finds no ready provider and ends. The
    // requirements are tested here, after the wait, so they see the current time.
    Fibers::Coroutine show = ShowInterstitial();
    co_yield std::move(show);
}

bool InterstitialTimeRequirement::RequirementIsMet(const InterstitialProviderManagerData& data) {
    const auto rules = configuration->ActiveInterstitialConfiguration();
    // A section without its interstitial rules allows none.
    if (!rules) return false;
    if (installTime->GetSecondsSinceFirstInstall() < rules->MinimumSecondsBeforeFirstAd) return false;
    // With a minimum gap of 60 and a last ad that ended at 12:00:00, this turns true at 12:01:00
    // exactly.
    return (dateTime->UtcNow() - data.LastInterstitialShown).TotalSeconds() >= rules->MinimumSecondsBetweenInterstitials;
}

}  // namespace VantrelModules::Ads
